#pragma once

#include "app/entry/ClipboardEntry.h"

#include <QRect>

#include <functional>
#include <optional>

class QWidget;

namespace quillarbor {

class QuickPanelView;

// The strip's following of the primary card: scrolls it inside the visible edge when the
// selection moves to another card, after a reload and when the strip shows again, and tells
// the view where it is drawn (in the desktop's bottom-up points) whenever that may have
// changed, or that it is not drawn. While the strip holds back a change of the list, neither
// happens: the cards drawn are not the listed ones.
class QuickPanelPrimaryFollow {
public:
    // What the following reads and moves in the strip.
    struct Strip {
        // A change of the list waits for the drawer to rest.
        std::function<bool()> holdsChanges;
        // Whether a scroll may glide now: shown, without reduced motion.
        std::function<bool()> mayGlide;
        std::function<double()> maximumScroll;
        std::function<QRect(int index)> cardRect;
        // Where the strip's scroll rests, or is going while it moves.
        std::function<double()> scrollTarget;
        // Scrolls there at once, ending a scroll under way; or glides there.
        std::function<void(double offset)> jumpTo;
        std::function<void(double offset)> glideTo;
    };

    QuickPanelPrimaryFollow(QWidget& strip, QuickPanelView& view, Strip actions);
    QuickPanelPrimaryFollow(const QuickPanelPrimaryFollow&) = delete;
    QuickPanelPrimaryFollow& operator=(const QuickPanelPrimaryFollow&) = delete;

    // Brings the primary card in, gliding, when it is another card than the last one brought in.
    void followSelection();
    // The next followSelection() brings the primary card in, even the same one.
    void forget() { followed_.reset(); }
    // Brings the primary card inside the visible edge; `animated`: a short ease-out, though at
    // once under reduced motion or while hidden.
    void bringIn(bool animated);
    // Tells the view where the primary card is drawn now.
    void report();

private:
    QWidget& strip_;
    QuickPanelView& view_;
    Strip actions_;
    std::optional<Uuid> followed_;
};

} // namespace quillarbor
