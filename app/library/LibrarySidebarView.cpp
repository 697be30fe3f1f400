#include "app/library/LibrarySidebarView.h"

#include "app/localization/Localization.h"
#include "app/model/AppModel.h"
#include "app/ui/SymbolIcons.h"

#include <QEvent>
#include <QHeaderView>

namespace quillarbor {

namespace {

constexpr std::array libraryRows = { LibraryFilter::all, LibraryFilter::text, LibraryFilter::richText,
    LibraryFilter::links, LibraryFilter::images, LibraryFilter::files };
constexpr std::array collectionRows = { LibraryFilter::pinned, LibraryFilter::recentlyDeleted };

} // namespace

LibrarySidebarView::LibrarySidebarView(AppModel& model, QWidget* parent) : QTreeWidget(parent), model_(model)
{
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(10);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::StrongFocus);
    setIconSize(QSize(16, 16));
    setMinimumWidth(170);
    setMaximumWidth(230);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    viewport()->setBackgroundRole(QPalette::Window);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    setAccessibleName(QString::fromStdString(localized("Categories")));

    auto addSection = [&](std::string_view heading, auto filters) {
        auto* section = new QTreeWidgetItem(this);
        section->setText(0, QString::fromStdString(localized(heading)));
        section->setFlags(Qt::ItemIsEnabled);
        QFont font = section->font(0);
        font.setWeight(QFont::DemiBold);
        font.setPointSizeF(font.pointSizeF() * 0.88);
        section->setFont(0, font);
        for (LibraryFilter filter : filters) {
            auto* row = new QTreeWidgetItem(section);
            row->setText(0, QString::fromStdString(title(filter)));
            row->setIcon(0, symbolIcon(systemImage(filter)));
            row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            row->setData(0, Qt::UserRole, static_cast<int>(filter));
            row->setSizeHint(0, QSize(0, 28));
            items_[filter] = row;
        }
        section->setExpanded(true);
    };
    addSection(localizable("Library"), libraryRows);
    addSection(localizable("Collections"), collectionRows);
    setItemsExpandable(false);

    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (applying_) {
            return;
        }
        QList<QTreeWidgetItem*> selected = selectedItems();
        if (selected.isEmpty()) {
            // The list always has a category: clicking away or on a heading keeps it.
            applyFilter();
            return;
        }
        QVariant filter = selected.front()->data(0, Qt::UserRole);
        if (filter.isValid()) {
            model_.setLibraryFilter(static_cast<LibraryFilter>(filter.toInt()));
        }
    });
    connect(&model_, &AppModel::libraryFilterChanged, this, &LibrarySidebarView::applyFilter);
    // A bulk change or a capture may announce several changes in one turn; the counts are
    // taken once, on the next turn (or when asked for first).
    connect(&model_, &AppModel::historyChanged, this, [this] {
        if (!recountPending_) {
            recountPending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (recountPending_) {
                        recount();
                    }
                },
                Qt::QueuedConnection);
        }
    });
    recount();
    applyFilter();
    applyColors();
}

void LibrarySidebarView::applyColors()
{
    // Secondary texts take the palette of the moment, so they follow light and dark.
    const QBrush secondary = palette().brush(QPalette::PlaceholderText);
    for (int i = 0; i < topLevelItemCount(); ++i) {
        topLevelItem(i)->setForeground(0, secondary);
    }
    for (auto& [filter, item] : items_) {
        item->setForeground(1, secondary);
    }
}

void LibrarySidebarView::changeEvent(QEvent* event)
{
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange) {
        applyColors();
    }
}

std::string_view LibrarySidebarView::systemImage(LibraryFilter filter)
{
    switch (filter) {
    case LibraryFilter::all:
        return "square.stack";
    case LibraryFilter::text:
        return "text.alignleft";
    case LibraryFilter::richText:
        return "textformat";
    case LibraryFilter::links:
        return "link";
    case LibraryFilter::images:
        return "photo";
    case LibraryFilter::screenshots:
        return "viewfinder";
    case LibraryFilter::files:
        return "doc";
    case LibraryFilter::pinned:
        return "star";
    case LibraryFilter::recentlyDeleted:
        return "trash";
    }
    return "square.stack";
}

void LibrarySidebarView::countEntry(Tally& tally, const ClipboardEntry& entry, ClipboardKind kind)
{
    auto counts
        = [&tally](LibraryFilter filter) -> std::int64_t& { return tally[static_cast<std::size_t>(filter)]; };
    if (entry.isInTrash()) {
        ++counts(LibraryFilter::recentlyDeleted);
        return;
    }
    ++counts(LibraryFilter::all);
    if (entry.isPinned) {
        ++counts(LibraryFilter::pinned);
    }
    if (entry.screenshot && entry.screenshot->isCapture) {
        ++counts(LibraryFilter::screenshots);
    }
    switch (kind) {
    case ClipboardKind::text:
        ++counts(LibraryFilter::text);
        break;
    case ClipboardKind::richText:
        ++counts(LibraryFilter::richText);
        break;
    case ClipboardKind::link:
        ++counts(LibraryFilter::links);
        break;
    case ClipboardKind::image:
        ++counts(LibraryFilter::images);
        break;
    case ClipboardKind::file:
        ++counts(LibraryFilter::files);
        break;
    case ClipboardKind::other:
        break;
    }
}

std::map<LibraryFilter, std::int64_t> LibrarySidebarView::fromTally(const Tally& tally)
{
    std::map<LibraryFilter, std::int64_t> result;
    for (LibraryFilter filter : allLibraryFilters) {
        result[filter] = tally[static_cast<std::size_t>(filter)];
    }
    return result;
}

std::map<LibraryFilter, std::int64_t> LibrarySidebarView::counts(const std::vector<ClipboardEntry>& entries)
{
    Tally tally {};
    for (const ClipboardEntry& entry : entries) {
        countEntry(tally, entry, effectiveKind(entry));
    }
    return fromTally(tally);
}

void LibrarySidebarView::recount()
{
    recountPending_ = false;
    // Right after a launch the entries may still be read: counted when they are in, which
    // changes the history.
    if (!model_.history().hasEntries()) {
        return;
    }
    // The store keeps its counts until the history changes again.
    const HistoryStore::FilterCounts& tally = model_.history().filterCounts();
    if (shown_ == tally) {
        return;
    }
    shown_ = tally;
    for (auto& [filter, item] : items_) {
        item->setText(
            1, QString::fromStdString(localizedFormat("%lld", { tally[static_cast<std::size_t>(filter)] })));
    }
}

std::int64_t LibrarySidebarView::count(LibraryFilter filter) const
{
    return model_.history().filterCounts()[static_cast<std::size_t>(filter)];
}

std::vector<LibraryFilter> LibrarySidebarView::rowFilters() const
{
    std::vector<LibraryFilter> filters(libraryRows.begin(), libraryRows.end());
    filters.insert(filters.end(), collectionRows.begin(), collectionRows.end());
    return filters;
}

QTreeWidgetItem* LibrarySidebarView::itemOf(LibraryFilter filter) const
{
    auto found = items_.find(filter);
    return found == items_.end() ? nullptr : found->second;
}

LibraryFilter LibrarySidebarView::selectedFilter() const
{
    QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty()) {
        return model_.libraryFilter();
    }
    return static_cast<LibraryFilter>(selected.front()->data(0, Qt::UserRole).toInt());
}

void LibrarySidebarView::choose(LibraryFilter filter)
{
    if (QTreeWidgetItem* item = itemOf(filter)) {
        setCurrentItem(item);
    }
}

void LibrarySidebarView::applyFilter()
{
    applying_ = true;
    QTreeWidgetItem* item = itemOf(model_.libraryFilter());
    if (item) {
        setCurrentItem(item);
    } else {
        // The screenshots filter has no row: nothing is highlighted then.
        clearSelection();
    }
    applying_ = false;
}

} // namespace quillarbor

#include "moc_LibrarySidebarView.cpp"
