#include "app/library/HistoryTable.h"

#include "app/entry/LibraryFilter.h"
#include "app/library/EntryImageCache.h"
#include "app/library/EntryRowDelegate.h"
#include "app/library/HistoryListModel.h"
#include "app/localization/LocalizedText.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace quillarbor {

HistoryTable::HistoryTable(
    HistoryListModel& rows, EntryImageCache& images, SourceApplicationIconCache& icons, QWidget* parent)
    : QListView(parent), rows_(rows), images_(images),
      delegate_(new EntryRowDelegate(rows, images, icons, this))
{
    setModel(&rows_);
    setItemDelegate(delegate_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    setSpacing(0);
    setMouseTracking(false);
    setAccessibleName(localizedText("History"));
    connect(&images_, &EntryImageCache::imageReady, this, &HistoryTable::imageArrived);
    connect(&rows_, &QAbstractItemModel::modelReset, this, [this] {
        reachEndPosted_ = false;
        applySelection(selection_);
    });
    connect(&rows_, &QAbstractItemModel::rowsInserted, this, [this] {
        reachEndPosted_ = false;
        applySelection(selection_);
    });
    connect(&rows_, &QAbstractItemModel::rowsRemoved, this, [this] { applySelection(selection_); });
}

HistoryTable::~HistoryTable() = default;

void HistoryTable::setCompactRows(bool compact)
{
    if (delegate_->isCompact() == compact) {
        return;
    }
    delegate_->setCompact(compact);
    // Uniform sizes are measured once; a new height needs a new layout.
    scheduleDelayedItemsLayout();
    viewport()->update();
}

void HistoryTable::setShowSourceApplication(bool show)
{
    delegate_->setShowSourceApplication(show);
    viewport()->update();
}

void HistoryTable::applySelection(const std::set<Uuid>& ids)
{
    selection_ = ids;
    QItemSelection wanted;
    const std::vector<Uuid> listed = rows_.entryIDs();
    for (std::size_t row = 0; row < listed.size(); ++row) {
        if (ids.contains(listed[row])) {
            QModelIndex index = rows_.index(static_cast<int>(row));
            wanted.select(index, index);
        }
    }
    QItemSelectionModel* model = selectionModel();
    if (model == nullptr) {
        return;
    }
    QModelIndexList current = model->selectedIndexes();
    QModelIndexList target = wanted.indexes();
    std::ranges::sort(current, [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::ranges::sort(target, [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    if (current == target) {
        return;
    }
    isApplyingState_ = true;
    model->select(wanted, QItemSelectionModel::ClearAndSelect);
    if (!target.isEmpty()) {
        // Keyboard navigation continues from the selection, without scrolling to it.
        model->setCurrentIndex(target.front(), QItemSelectionModel::NoUpdate);
    }
    isApplyingState_ = false;
}

void HistoryTable::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QListView::selectionChanged(selected, deselected);
    if (isApplyingState_) {
        return;
    }
    std::set<Uuid> ids;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        if (const ClipboardEntry* entry = rows_.entryAt(index.row())) {
            ids.insert(entry->id);
        }
    }
    selection_ = ids;
    if (actions_.onSelectionChanged) {
        actions_.onSelectionChanged(std::move(ids));
    }
}

std::vector<ClipboardEntry> HistoryTable::selectedRowEntries() const
{
    std::vector<int> selectedRows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        selectedRows.push_back(index.row());
    }
    std::ranges::sort(selectedRows);
    std::vector<ClipboardEntry> entries;
    for (int row : selectedRows) {
        if (const ClipboardEntry* entry = rows_.entryAt(row)) {
            entries.push_back(*entry);
        }
    }
    return entries;
}

std::vector<ClipboardEntry> HistoryTable::selectedEntries() const
{
    std::vector<ClipboardEntry> entries;
    for (const ClipboardEntry* entry : rows_.entries()) {
        if (selection_.contains(entry->id)) {
            entries.push_back(*entry);
        }
    }
    return entries;
}

void HistoryTable::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers.testFlag(Qt::ControlModifier)) {
        if (event->key() == Qt::Key_C) {
            if (actions_.onCopy) {
                actions_.onCopy(selectedEntries(), modifiers.testFlag(Qt::ShiftModifier));
            }
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
            if (actions_.onDelete) {
                actions_.onDelete(selectedEntries());
            }
            event->accept();
            return;
        }
    }
    // Return copies the selection, as a double click does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        if (actions_.onActivate && !selectedRowEntries().empty()) {
            actions_.onActivate(selectedRowEntries());
        }
        event->accept();
        return;
    }
    // Plain Delete deletes nothing: a stray key must not throw history away.
    QListView::keyPressEvent(event);
}

void HistoryTable::mouseDoubleClickEvent(QMouseEvent* event)
{
    QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    if (!selectionModel()->isSelected(index)) {
        selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    }
    if (actions_.onActivate) {
        actions_.onActivate(selectedRowEntries());
    }
    event->accept();
}

std::unique_ptr<QMenu> HistoryTable::makeContextMenu()
{
    std::vector<ClipboardEntry> entries = selectedRowEntries();
    if (entries.empty()) {
        return nullptr;
    }
    auto menu = std::make_unique<QMenu>(this);
    QPointer<HistoryTable> self(this);
    auto add = [&](std::string_view title, std::function<void()> action) {
        QAction* item = menu->addAction(localizedText(title));
        connect(item, &QAction::triggered, this, [self, action = std::move(action)] {
            if (self) {
                action();
            }
        });
        return item;
    };
    add(entries.size() >= 2 ? localizable("Copy Selected") : localizable("Copy"), [this] {
        if (actions_.onCopy) {
            actions_.onCopy(selectedEntries(), false);
        }
    });
    add(localizable("Copy as Plain Text"), [this] {
        if (actions_.onCopy) {
            actions_.onCopy(selectedEntries(), true);
        }
    });
    if (entries.size() == 1 && effectiveKind(entries.front()) == ClipboardKind::image) {
        add(localizable("Copy Original Path"), [this] {
            if (auto selected = selectedEntries(); !selected.empty() && actions_.onCopyPath) {
                actions_.onCopyPath(selected.front());
            }
        });
        add(localizable("Show in File Manager"), [this] {
            if (auto selected = selectedEntries(); !selected.empty() && actions_.onReveal) {
                actions_.onReveal(selected.front());
            }
        });
    }
    std::vector<const ClipboardEntry*> pointers;
    for (const ClipboardEntry& entry : entries) {
        pointers.push_back(&entry);
    }
    if (referencesAvailable_ && referencesAvailable_(pointers)) {
        add(localizable("Copy Original Image Reference"), [this] {
            if (actions_.onCopyReferences) {
                actions_.onCopyReferences(selectedEntries());
            }
        });
    }
    menu->addSeparator();
    if (isRecentlyDeleted_) {
        add(localizable("Restore"), [this] {
            if (actions_.onRestore) {
                actions_.onRestore(selectedEntries());
            }
        });
        add(localizable("Delete Immediately"), [this] {
            if (actions_.onDelete) {
                actions_.onDelete(selectedEntries());
            }
        });
    } else {
        bool allPinned
            = std::ranges::all_of(entries, [](const ClipboardEntry& entry) { return entry.isPinned; });
        add(allPinned ? localizable("Remove Selected from Favorites")
                      : localizable("Add Selected to Favorites"),
            [this] {
                if (actions_.onPin) {
                    actions_.onPin(selectedEntries());
                }
            });
        add(localizable("Delete"), [this] {
            if (actions_.onDelete) {
                actions_.onDelete(selectedEntries());
            }
        });
    }
    return menu;
}

void HistoryTable::contextMenuEvent(QContextMenuEvent* event)
{
    // Delivered through the viewport, so the position is in its coordinates.
    QModelIndex index = event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos()) : currentIndex();
    if (index.isValid() && !selectionModel()->isSelected(index)) {
        selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
    std::unique_ptr<QMenu> menu = makeContextMenu();
    if (!menu) {
        return;
    }
    Q_EMIT contextMenuAboutToShow(menu.get());
    menu->exec(event->globalPos());
}

void HistoryTable::startDrag(Qt::DropActions supportedActions)
{
    (void)supportedActions;
    QModelIndex index = currentIndex();
    const ClipboardEntry* entry = rows_.entryAt(index.row());
    if (entry == nullptr || !actions_.pasteboardWriter) {
        return;
    }
    std::unique_ptr<QMimeData> data = actions_.pasteboardWriter(*entry);
    if (!data) {
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(data.release());
    QRect rect = visualRect(index);
    QPixmap picture(rect.size() * devicePixelRatioF());
    picture.setDevicePixelRatio(devicePixelRatioF());
    picture.fill(Qt::transparent);
    viewport()->render(&picture, QPoint(), QRegion(rect));
    drag->setPixmap(picture);
    drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - rect.topLeft());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void HistoryTable::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    checkVisibleRows();
}

void HistoryTable::checkVisibleRows()
{
    const int count = rows_.rowCount();
    if (count == 0) {
        return;
    }
    QModelIndex first = indexAt(QPoint(1, 1));
    QModelIndex last = indexAt(QPoint(1, viewport()->height() - 2));
    int firstRow = first.isValid() ? first.row() : 0;
    int lastRow = last.isValid() ? last.row() : count - 1;
    if (lastRow >= count - 10 && !reachEndPosted_ && actions_.onReachEnd) {
        reachEndPosted_ = true;
        QPointer<HistoryTable> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->actions_.onReachEnd) {
                self->actions_.onReachEnd();
            }
        });
    }
    if (std::pair(firstRow, lastRow) != lastVisibleRange_) {
        lastVisibleRange_ = { firstRow, lastRow };
        // Thumbnails of rows scrolled away are not decoded any more; the next few rows are
        // decoded ahead so a slow scroll finds them ready.
        std::set<std::string> wanted;
        for (int row = std::max(0, firstRow - 2); row <= std::min(count - 1, lastRow + 4); ++row) {
            if (auto key = EntryImageCache::thumbnailKey(*rows_.entryAt(row))) {
                wanted.insert(*key);
            }
        }
        images_.retainRequests(wanted);
        for (int row = lastRow + 1; row <= std::min(count - 1, lastRow + 4); ++row) {
            images_.request(*rows_.entryAt(row));
        }
    }
}

void HistoryTable::imageArrived(const QString& key)
{
    const std::string wanted = key.toStdString();
    auto [firstRow, lastRow] = lastVisibleRange_;
    for (int row = std::max(0, firstRow); row <= lastRow && row < rows_.rowCount(); ++row) {
        if (EntryImageCache::thumbnailKey(*rows_.entryAt(row)) == wanted) {
            viewport()->update(visualRect(rows_.index(row)));
        }
    }
}

} // namespace quillarbor

#include "moc_HistoryTable.cpp"
