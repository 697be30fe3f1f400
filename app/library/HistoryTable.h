#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>
#endif

#include <QListView>

class QMenu;
class QMimeData;

namespace quillarbor {

class EntryImageCache;
class EntryRowDelegate;
class HistoryListModel;
class SourceApplicationIconCache;

// What the table's commands do; the list view fills them in. The table itself changes no
// model state except through `onSelectionChanged`.
struct HistoryTableActions {
    std::function<void(std::vector<ClipboardEntry>)> onActivate;
    std::function<void(std::vector<ClipboardEntry>, bool asPlainText)> onCopy;
    std::function<void(std::vector<ClipboardEntry>)> onPin;
    std::function<void(std::vector<ClipboardEntry>)> onDelete;
    std::function<void(std::vector<ClipboardEntry>)> onRestore;
    std::function<void(ClipboardEntry)> onReveal;
    std::function<void(ClipboardEntry)> onCopyPath;
    std::function<void(std::vector<ClipboardEntry>)> onCopyReferences;
    std::function<std::unique_ptr<QMimeData>(const ClipboardEntry&)> pasteboardWriter;
    std::function<void()> onReachEnd;
    std::function<void(std::set<Uuid>)> onSelectionChanged;
};

// The library's list of entries: one painted row per entry (no widget per row), multiple
// selection kept in step with the model's selection in both directions, a context menu
// built for the selection each time it opens, Ctrl shortcuts, double-click activation and
// dragging rows out as copies. Thumbnails stream in as the shared cache decodes them; only
// the rows on screen ask for them.
class HistoryTable final : public QListView {
    Q_OBJECT
public:
    HistoryTable(HistoryListModel& rows, EntryImageCache& images, SourceApplicationIconCache& icons,
        QWidget* parent = nullptr);
    ~HistoryTable() override;

    void setActions(HistoryTableActions actions) { actions_ = std::move(actions); }
    void setRecentlyDeleted(bool recentlyDeleted) { isRecentlyDeleted_ = recentlyDeleted; }
    // 59-point rows when true, 73 otherwise.
    void setCompactRows(bool compact);
    void setShowSourceApplication(bool show);
    // Whether the original-image-reference command applies to these entries.
    void setReferencesAvailable(std::function<bool(const std::vector<const ClipboardEntry*>&)> available)
    {
        referencesAvailable_ = std::move(available);
    }

    // Selects exactly the rows of these identifiers without reporting it back.
    void applySelection(const std::set<Uuid>& ids);
    bool isApplyingState() const { return isApplyingState_; }

    // The entries of the selected rows, in row order.
    std::vector<ClipboardEntry> selectedRowEntries() const;
    // The entries of the model's selection as last applied or reported, in row order.
    std::vector<ClipboardEntry> selectedEntries() const;

    // The context menu as it would open now (built afresh; the caller owns it).
    std::unique_ptr<QMenu> makeContextMenu();
    EntryRowDelegate& delegate() { return *delegate_; }

Q_SIGNALS:
    // A context menu is about to be shown (tests close it from here).
    void contextMenuAboutToShow(QMenu* menu);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void paintEvent(QPaintEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    void imageArrived(const QString& key);
    void checkVisibleRows();

    HistoryListModel& rows_;
    EntryImageCache& images_;
    EntryRowDelegate* delegate_;
    HistoryTableActions actions_;
    std::function<bool(const std::vector<const ClipboardEntry*>&)> referencesAvailable_;
    std::set<Uuid> selection_;
    bool isRecentlyDeleted_ = false;
    bool isApplyingState_ = false;
    bool reachEndPosted_ = false;
    std::pair<int, int> lastVisibleRange_ { -1, -1 };
};

} // namespace quillarbor
