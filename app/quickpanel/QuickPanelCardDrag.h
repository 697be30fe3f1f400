#pragma once

#include "app/entry/ClipboardEntry.h"

#include <QPixmap>
#include <QPoint>

#include <memory>
#include <optional>
#include <set>
#include <vector>

class QMimeData;
class QWidget;

namespace quillarbor {

// What a drag of these cards carries: one card carries the entry's own drag item; several
// carry all their files as one URI list and their texts, one per line. Nothing when none of
// them has anything to offer. Reads no original: files travel as paths.
std::unique_ptr<QMimeData> quickPanelDragData(const std::vector<ClipboardEntry>& entries);

// Cards dragged out of the strip: the left press that may become a drag, the entries on their
// way, and those dropped somewhere, which leave an empty slot until the panel shows again.
class QuickPanelCardDrag {
public:
    // A left press on the card at `index`, until it becomes a drag or is released.
    void press(int index, QPoint position);
    void release() { pressIndex_ = -1; }
    QPoint pressPosition() const { return pressPosition_; }
    // The pressed card, once the pointer has moved far enough from the press with the left
    // button held; the press then ends.
    std::optional<int> takeStart(QPoint position, bool leftHeld);

    bool isDragging() const { return !draggedIDs_.empty(); }
    const std::set<base::Uuid>& completedIDs() const { return completedIDs_; }
    // Drags `entries` out of `source` as `data` (what quickPanelDragData makes of them), the
    // card's picture held at `hotSpot`, telling the panel window of its start and end;
    // `source` is redrawn when they were dropped. Returns when the drop or the cancel has
    // happened (the event loop runs meanwhile). Nothing of this is touched after a `source`
    // that went during the drag.
    void run(QWidget& source, const std::vector<ClipboardEntry>& entries, std::unique_ptr<QMimeData> data,
        const QPixmap& picture, QPoint hotSpot);
    // Every card shows again; false when none was dropped.
    bool reset();

private:
    int pressIndex_ = -1;
    QPoint pressPosition_;
    std::set<base::Uuid> draggedIDs_;
    std::set<base::Uuid> completedIDs_;
};

} // namespace quillarbor
