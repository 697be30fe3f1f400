#pragma once

#include "app/entry/ClipboardEntry.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

class QWidget;

namespace quillarbor {

class QuickPanelCardDrag;
class QuickPanelView;

// The pointer over the strip of cards: where it rests, for the hover of cards that move under
// it; a press selects (Shift extends, Ctrl toggles; a right press keeps a selection that holds
// the card) and may start a drag once the pointer travels; a double click chooses the
// selection; the wheel scrolls. It watches the strip's own pointer events.
class QuickPanelStripPointer final : public QObject {
public:
    // What the pointer acts on in the strip.
    struct Strip {
        std::function<int(QPoint)> cardIndexAt;
        // The listed entry drawn at an index; none while a change is held back.
        std::function<const ClipboardEntry*(int)> liveEntry;
        // The entry under the pointer now, told on every move and every change of the list.
        std::function<void(const std::optional<Uuid>&)> hover;
        std::function<void(int index)> startDrag;
        // The user's own scroll by `step` points.
        std::function<void(double step)> scroll;
        // Whether Ctrl is held, as the wheel's event reports it.
        std::function<void(bool held)> commandHeld;
    };

    QuickPanelStripPointer(QWidget& strip, QuickPanelView& view, QuickPanelCardDrag& drag, Strip actions);
    QuickPanelStripPointer(const QuickPanelStripPointer&) = delete;
    QuickPanelStripPointer& operator=(const QuickPanelStripPointer&) = delete;

    // Tells the entry under the resting pointer again, after the cards moved under it.
    void refreshHover();
    // The strip is hidden: the pointer is nowhere until it comes back.
    void forget() { position_.reset(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(QPoint position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

    QWidget& strip_;
    QuickPanelView& view_;
    QuickPanelCardDrag& drag_;
    Strip actions_;
    std::optional<QPoint> position_;
};

} // namespace quillarbor
