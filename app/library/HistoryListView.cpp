#include "app/library/HistoryListView.h"

#include "app/entry/LibraryFilter.h"
#include "app/library/HistoryListModel.h"
#include "app/library/HistoryTable.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizedText.h"
#include "app/model/AppModel.h"
#include "app/model/WindowSettings.h"
#include "app/originlink/OriginalImageReference.h"
#include "app/ui/FileManager.h"
#include "app/ui/SheetPresentation.h"
#include "app/ui/SymbolIcons.h"
#include "base/Settings.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quillarbor {

namespace {

constexpr std::int64_t firstResultLimit = 100;

std::unordered_set<Uuid> idSet(const std::vector<ClipboardEntry>& entries)
{
    std::unordered_set<Uuid> ids;
    for (const ClipboardEntry& entry : entries) {
        ids.insert(entry.id);
    }
    return ids;
}

QToolButton* toolButton(QWidget* parent, std::string_view title, std::string_view symbol)
{
    auto* button = new QToolButton(parent);
    button->setText(localizedText(title));
    button->setIcon(symbolIcon(symbol));
    button->setToolTip(localizedText(title));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setIconSize(QSize(16, 16));
    return button;
}

} // namespace

HistoryListView::HistoryListView(
    AppModel& model, EntryImageCache& images, SourceApplicationIconCache& icons, QWidget* parent)
    : QWidget(parent), model_(model), rows_(new HistoryListModel(model, this)),
      table_(new HistoryTable(*rows_, images, icons, this))
{
    setMinimumWidth(330);
    buildToolbar();

    auto* empty = new QWidget(this);
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch();
    emptySymbol_ = new QLabel(empty);
    emptySymbol_->setAlignment(Qt::AlignCenter);
    emptyTitle_ = new QLabel(empty);
    emptyTitle_->setAlignment(Qt::AlignCenter);
    QFont titleFont = emptyTitle_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.35);
    titleFont.setWeight(QFont::DemiBold);
    emptyTitle_->setFont(titleFont);
    emptyDescription_ = new QLabel(empty);
    emptyDescription_->setAlignment(Qt::AlignCenter);
    emptyDescription_->setWordWrap(true);
    emptyDescription_->setForegroundRole(QPalette::PlaceholderText);
    emptyLayout->addWidget(emptySymbol_);
    emptyLayout->addSpacing(6);
    emptyLayout->addWidget(emptyTitle_);
    emptyLayout->addWidget(emptyDescription_);
    emptyLayout->addStretch();

    stack_ = new QStackedWidget(this);
    stack_->addWidget(table_);
    stack_->addWidget(empty);

    auto* status = new QWidget(this);
    status->setAutoFillBackground(true);
    status->setBackgroundRole(QPalette::Window);
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(18, 8, 18, 8);
    statusFilter_ = new QLabel(status);
    statusCount_ = new QLabel(status);
    for (QLabel* label : { statusFilter_, statusCount_ }) {
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * 0.9);
        label->setFont(font);
        label->setForegroundRole(QPalette::PlaceholderText);
    }
    QFont filterFont = statusFilter_->font();
    filterFont.setWeight(QFont::Medium);
    statusFilter_->setFont(filterFont);
    statusLayout->addWidget(statusFilter_);
    statusLayout->addStretch();
    statusLayout->addWidget(statusCount_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(stack_, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    layout->addWidget(status);

    HistoryTableActions actions;
    actions.onActivate = [this](std::vector<ClipboardEntry> entries) { copy(std::move(entries), false); };
    actions.onCopy
        = [this](std::vector<ClipboardEntry> entries, bool plain) { copy(std::move(entries), plain); };
    actions.onPin = [this](std::vector<ClipboardEntry> entries) { togglePinned(entries); };
    actions.onDelete = [this](std::vector<ClipboardEntry> entries) { remove(entries); };
    actions.onRestore = [this](std::vector<ClipboardEntry> entries) { restore(entries); };
    actions.onReveal = [](ClipboardEntry entry) { revealInFileManager(entry); };
    actions.onCopyPath = [this](ClipboardEntry entry) { model_.copyOriginalPaths(entry); };
    actions.onCopyReferences
        = [this](std::vector<ClipboardEntry> entries) { model_.copyOriginalImageReferences(entries, true); };
    actions.pasteboardWriter = [](const ClipboardEntry& entry) { return pasteboardWriter(entry); };
    actions.onReachEnd = [this] { model_.loadMoreLibraryResults(); };
    actions.onSelectionChanged = [this](std::set<Uuid> ids) { model_.setSelectedEntryIDs(std::move(ids)); };
    table_->setActions(std::move(actions));
    table_->setReferencesAvailable([](const std::vector<const ClipboardEntry*>& entries) {
        return originalImageHashes(entries).has_value();
    });

    connect(&model_, &AppModel::historyChanged, this, &HistoryListView::refresh);
    connect(&model_, &AppModel::libraryResultLimitChanged, this, &HistoryListView::refresh);
    // A search's answer arrives after its keystroke; the rows it replaces stay until then.
    connect(&model_, &AppModel::libraryEntriesChanged, this, &HistoryListView::refresh);
    for (auto signal : { &AppModel::libraryFilterChanged, &AppModel::sourceApplicationFilterChanged,
             &AppModel::searchQueryChanged }) {
        connect(&model_, signal, this, [this] {
            resetResultLimit();
            refresh();
        });
    }
    connect(&model_, &AppModel::selectedEntryIDsChanged, this, [this] {
        table_->applySelection(model_.selectedEntryIDs());
        updateChrome();
    });
    connect(&model_, &AppModel::searchQueryChanged, this, [this] {
        QString text = QString::fromStdString(model_.searchQuery());
        if (search_->text() != text) {
            search_->setText(text);
        }
    });
    connect(rows_, &HistoryListModel::entryIDsChanged, this, &HistoryListView::visibleEntryIDsChanged);

    visibleIDs_ = rows_->entryIDs();
    table_->applySelection(model_.selectedEntryIDs());
    refresh();
}

HistoryListView::~HistoryListView() = default;

void HistoryListView::buildToolbar()
{
    toolbar_ = new QWidget(this);
    auto* layout = new QHBoxLayout(toolbar_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    search_ = new QLineEdit(toolbar_);
    search_->setPlaceholderText(localizedText("Search history"));
    search_->setClearButtonEnabled(true);
    search_->addAction(symbolIcon("magnifyingglass"), QLineEdit::LeadingPosition);
    search_->setMinimumWidth(160);
    search_->setMaximumWidth(230);
    search_->setText(QString::fromStdString(model_.searchQuery()));
    connect(search_, &QLineEdit::textChanged, this,
        [this](const QString& text) { model_.setSearchQuery(text.toStdString()); });
    // Escape empties a search first; on an empty field it goes on to the window.
    search_->installEventFilter(this);
    layout->addWidget(search_);

    sourceButton_ = new QToolButton(toolbar_);
    sourceButton_->setIcon(symbolIcon("square.grid.2x2"));
    sourceButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sourceButton_->setPopupMode(QToolButton::InstantPopup);
    sourceButton_->setToolTip(localizedText("Filter by source application"));
    sourceButton_->setMaximumWidth(170);
    sourceButton_->setAutoRaise(true);
    auto* menu = new QMenu(sourceButton_);
    sourceButton_->setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, &HistoryListView::rebuildSourceMenu);
    layout->addWidget(sourceButton_);

    copyButton_ = toolButton(toolbar_, localizable("Copy"), "doc.on.doc");
    connect(copyButton_, &QToolButton::clicked, this, [this] { copy(selectedEntries(), false); });
    restoreButton_ = toolButton(toolbar_, localizable("Restore"), "arrow.uturn.backward");
    connect(restoreButton_, &QToolButton::clicked, this, [this] {
        HistoryStore::IdSet ids(model_.selectedEntryIDs().begin(), model_.selectedEntryIDs().end());
        model_.history().restore(ids);
    });
    favorite_ = toolButton(toolbar_, localizable("Add to Favorites"), "star");
    connect(favorite_, &QToolButton::clicked, this, [this] { togglePinned(selectedEntries()); });
    deleteButton_ = toolButton(toolbar_, localizable("Delete"), "trash");
    connect(deleteButton_, &QToolButton::clicked, this, [this] { remove(selectedEntries()); });
    for (QToolButton* button : { copyButton_, restoreButton_, favorite_, deleteButton_ }) {
        layout->addWidget(button);
    }
}

bool HistoryListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier
            && !search_->text().isEmpty()) {
            search_->clear();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HistoryListView::retranslate()
{
    search_->setPlaceholderText(localizedText("Search history"));
    sourceButton_->setToolTip(localizedText("Filter by source application"));
    const std::pair<QToolButton*, std::string_view> titled[] = { { copyButton_, localizable("Copy") },
        { restoreButton_, localizable("Restore") }, { deleteButton_, localizable("Delete") } };
    for (const auto& [button, title] : titled) {
        button->setText(localizedText(title));
        button->setToolTip(localizedText(title));
    }
    // The rest depends on the selection and the filter as well.
    updateChrome();
    table_->viewport()->update();
}

void HistoryListView::rebuildSourceMenu()
{
    QMenu* menu = sourceButton_->menu();
    menu->clear();
    const std::optional<std::string>& filter = model_.sourceApplicationFilter();
    QAction* all = menu->addAction(
        symbolIcon(filter ? "square.grid.2x2" : "checkmark"), localizedText("All Applications"));
    connect(all, &QAction::triggered, this, [this] { model_.setSourceApplicationFilter(std::nullopt); });
    menu->addSeparator();
    for (const SourceApplicationFilterOption& option : model_.sourceApplicationOptions()) {
        QAction* item = menu->addAction(symbolIcon(filter == option.bundleIdentifier ? "checkmark" : "app"),
            QString::fromStdString(option.name));
        connect(item, &QAction::triggered, this,
            [this, identifier = option.bundleIdentifier] { model_.setSourceApplicationFilter(identifier); });
    }
}

QString HistoryListView::sourceFilterTitle() const
{
    const std::optional<std::string>& filter = model_.sourceApplicationFilter();
    if (!filter) {
        return localizedText("All Applications");
    }
    for (const SourceApplicationFilterOption& option : model_.sourceApplicationOptions()) {
        if (option.bundleIdentifier == *filter) {
            return QString::fromStdString(option.name);
        }
    }
    return localizedText("Source Application");
}

std::vector<ClipboardEntry> HistoryListView::selectedEntries() const
{
    std::vector<ClipboardEntry> selected;
    for (const ClipboardEntry* entry : rows_->entries()) {
        if (model_.selectedEntryIDs().contains(entry->id)) {
            selected.push_back(*entry);
        }
    }
    return selected;
}

void HistoryListView::refresh()
{
    // Read here rather than at every paint: the settings file is not read per row.
    table_->setCompactRows(
        model_.settings().boolean(librarySettings::compactRows, librarySettings::defaultCompactRows));
    table_->setShowSourceApplication(model_.settings().boolean(
        librarySettings::showSourceApplication, librarySettings::defaultShowSourceApplication));
    rows_->refresh();
    updateChrome();
}

void HistoryListView::resetResultLimit()
{
    if (model_.libraryResultLimit() != firstResultLimit) {
        model_.setLibraryResultLimit(firstResultLimit);
    }
}

void HistoryListView::visibleEntryIDsChanged()
{
    std::vector<Uuid> ids = rows_->entryIDs();
    if (ids == visibleIDs_) {
        return;
    }
    visibleIDs_ = ids;
    // The selection never names a row the list does not show, and something is selected
    // whenever the list has rows.
    std::set<Uuid> kept;
    for (const Uuid& id : ids) {
        if (model_.selectedEntryIDs().contains(id)) {
            kept.insert(id);
        }
    }
    if (kept.empty() && !ids.empty()) {
        kept.insert(ids.front());
    }
    if (kept != model_.selectedEntryIDs()) {
        model_.setSelectedEntryIDs(std::move(kept));
    }
}

void HistoryListView::updateChrome()
{
    const bool empty = rows_->rowCount() == 0;
    const bool recentlyDeleted = model_.libraryFilter() == LibraryFilter::recentlyDeleted;
    stack_->setCurrentIndex(empty ? 1 : 0);
    table_->setRecentlyDeleted(recentlyDeleted);
    if (empty) {
        const bool searching = !model_.searchQuery().empty();
        emptySymbol_->setPixmap(symbolPixmap(searching ? "magnifyingglass" : "clipboard", 40,
            palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
        emptyTitle_->setText(emptyTitle());
        emptyDescription_->setText(emptyDescription());
    }
    statusFilter_->setText(QString::fromStdString(title(model_.libraryFilter())));
    statusCount_->setText(statusText());

    const std::size_t selectedCount = model_.selectedEntryIDs().size();
    const bool hasSelection = selectedCount > 0;
    copyButton_->setIcon(symbolIcon(selectedCount > 1 ? "doc.on.doc.fill" : "doc.on.doc"));
    copyButton_->setToolTip(
        selectedCount >= 2 ? localizedText("Copy selected items") : localizedText("Copy"));
    restoreButton_->setVisible(recentlyDeleted);
    favorite_->setVisible(!recentlyDeleted);
    // Read in place: the chrome follows every change of the history, and a selected entry may
    // be a copy of hundreds of megabytes.
    const std::set<Uuid>& selectedIDs = model_.selectedEntryIDs();
    bool allPinned = std::ranges::all_of(rows_->entries(),
        [&](const ClipboardEntry* entry) { return entry->isPinned || !selectedIDs.contains(entry->id); });
    favorite_->setText(
        allPinned ? localizedText("Remove from Favorites") : localizedText("Add to Favorites"));
    favorite_->setToolTip(favorite_->text());
    favorite_->setIcon(symbolIcon(allPinned ? "star.slash" : "star"));
    for (QToolButton* button : { copyButton_, restoreButton_, favorite_, deleteButton_ }) {
        button->setEnabled(hasSelection);
    }
    sourceButton_->setText(sourceFilterTitle());
}

QString HistoryListView::emptyTitle() const
{
    if (!model_.history().hasEntries()) {
        // Right after a launch, while a large history is still read.
        return localizedText("Loading History…");
    }
    if (!model_.searchQuery().empty()) {
        return localizedText("No Results");
    }
    return model_.libraryFilter() == LibraryFilter::recentlyDeleted
        ? localizedText("Recently Deleted Is Empty")
        : localizedText("Clipboard History Is Empty");
}

QString HistoryListView::emptyDescription() const
{
    if (!model_.history().hasEntries()) {
        return {};
    }
    return model_.searchQuery().empty()
        ? localizedText("Copy something in another app and it will appear here.")
        : localizedText("Try a different word or filter.");
}

QString HistoryListView::statusText() const
{
    return QString::fromStdString(
        localizedFormat("%lld selected", { static_cast<std::int64_t>(model_.selectedEntryIDs().size()) }));
}

bool HistoryListView::isShowingEmptyState() const
{
    return stack_->currentIndex() == 1;
}

void HistoryListView::copy(std::vector<ClipboardEntry> entries, bool asPlainText)
{
    // One copy at a time; a second press while the first reads its originals changes nothing.
    if (entries.empty() || copyInFlight_) {
        return;
    }
    copyInFlight_ = true;
    // Reading the originals (possibly a large image) happens off the main thread.
    copyTask_ = std::jthread([this, writer = model_.writer(), entries = std::move(entries), asPlainText](
                                 std::stop_token stop) mutable {
        auto prepared = writer.prepareWrite(entries, asPlainText, false, stop);
        if (stop.stop_requested()) {
            return;
        }
        QMetaObject::invokeMethod(
            this,
            [this, prepared = std::move(prepared), entries = std::move(entries), asPlainText]() mutable {
                copyInFlight_ = false;
                model_.finishPreparedCopy(prepared, entries, asPlainText);
            },
            Qt::QueuedConnection);
    });
}

void HistoryListView::finishCopyForTesting()
{
    if (copyTask_.joinable()) {
        copyTask_.join();
    }
    QCoreApplication::sendPostedEvents(this);
}

void HistoryListView::togglePinned(const std::vector<ClipboardEntry>& entries)
{
    if (entries.empty()) {
        return;
    }
    bool allPinned = std::ranges::all_of(entries, [](const ClipboardEntry& entry) { return entry.isPinned; });
    model_.history().setPinned(!allPinned, idSet(entries));
}

void HistoryListView::remove(const std::vector<ClipboardEntry>& entries)
{
    if (entries.empty()) {
        return;
    }
    if (model_.libraryFilter() != LibraryFilter::recentlyDeleted) {
        HistoryStore::IdSet ids = idSet(entries);
        // The selection lets go first, so that once the rows are gone the list can select
        // the row then at the top.
        std::set<Uuid> selection = model_.selectedEntryIDs();
        std::erase_if(selection, [&](const Uuid& id) { return ids.contains(id); });
        model_.setSelectedEntryIDs(std::move(selection));
        model_.history().moveToTrash(ids);
        return;
    }
    pendingPermanentDeletion_.clear();
    for (const ClipboardEntry& entry : entries) {
        pendingPermanentDeletion_.insert(entry.id);
    }
    askForPermanentDeletion();
}

void HistoryListView::askForPermanentDeletion()
{
    if (confirmation_ == nullptr) {
        confirmation_ = new QMessageBox(this);
        confirmation_->setIcon(QMessageBox::Warning);
        confirmation_->setWindowTitle(localizedText("Delete Permanently"));
        confirmation_->setText(localizedText("Permanently delete selected items?"));
        confirmation_->setInformativeText(
            localizedText("These items will be removed from this library and cannot be restored."));
        QPushButton* destroy
            = confirmation_->addButton(localizedText("Delete Permanently"), QMessageBox::DestructiveRole);
        QPushButton* cancel = confirmation_->addButton(localizedText("Cancel"), QMessageBox::RejectRole);
        // Return must not destroy anything by accident.
        confirmation_->setDefaultButton(cancel);
        confirmation_->setEscapeButton(cancel);
        // One answer, however the dialog ends: only the destructive button deletes; Cancel,
        // Escape or closing the dialog keep everything.
        connect(confirmation_, &QMessageBox::finished, this, [this, destroy] {
            if (confirmation_->clickedButton() == destroy) {
                deletePendingPermanently();
            }
            pendingPermanentDeletion_.clear();
        });
        presentAlertAsSheet(*confirmation_);
    }
    confirmation_->open();
}

void HistoryListView::deletePendingPermanently()
{
    if (pendingPermanentDeletion_.empty()) {
        return;
    }
    HistoryStore::IdSet ids(pendingPermanentDeletion_.begin(), pendingPermanentDeletion_.end());
    pendingPermanentDeletion_.clear();
    std::set<Uuid> selection = model_.selectedEntryIDs();
    std::erase_if(selection, [&](const Uuid& id) { return ids.contains(id); });
    model_.setSelectedEntryIDs(std::move(selection));
    model_.history().deletePermanently(ids);
}

void HistoryListView::cancelPendingDeletion()
{
    pendingPermanentDeletion_.clear();
    if (confirmation_ && confirmation_->isVisible()) {
        confirmation_->reject();
    }
}

void HistoryListView::restore(const std::vector<ClipboardEntry>& entries)
{
    model_.history().restore(idSet(entries));
}

} // namespace quillarbor

#include "moc_HistoryListView.cpp"
