#pragma once

#include "app/screenshot/previews/ScreenshotShelfStack.h"
#include "base/Scheduler.h"

#include <QRectF>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace quillarbor {

class ScreenshotShelfArrival;
class ScreenshotShelfFoldMotion;
class ScreenshotShelfPanel;
class ScreenshotShelfRetirement;
class ScreenshotShelfRoot;

// What the shelf's layout places and moves, and what it asks of the shelf.
struct ScreenshotShelfLayoutEnvironment {
    base::Scheduler* clock = nullptr;
    ScreenshotShelfPanel* panel = nullptr;
    ScreenshotShelfRoot* root = nullptr;
    ScreenshotShelfStack* stack = nullptr;
    ScreenshotShelfFoldMotion* motion = nullptr;
    ScreenshotShelfRetirement* retirement = nullptr;
    const ScreenshotShelfArrival* arrival = nullptr;
    std::function<bool()> reduceMotion;
    // The panel's frame for the stack's tiles now, folded or not.
    std::function<QRectF(bool folded)> panelFrame;
    // The stack should show folded: by hand, over an editor, or with nothing placed.
    std::function<bool()> foldedWanted;
    // The workspace has tiles for the shelf, placed or not.
    std::function<bool()> hasTiles;
    std::function<void()> giveUpKeyboard;
    // The panel showed, hid or ended a fold: the edge dock follows.
    std::function<void()> placed;
};

// The panel's frame over time: placing it at once, gliding the tiles to new slots after the
// stack changed, folding the stack into the bar or out of it, and withdrawing it. Each layout
// or fold bumps a generation, so that the end of one that was overtaken does nothing. Main
// thread.
class ScreenshotShelfLayout {
public:
    explicit ScreenshotShelfLayout(ScreenshotShelfLayoutEnvironment environment);
    ~ScreenshotShelfLayout();
    ScreenshotShelfLayout(const ScreenshotShelfLayout&) = delete;
    ScreenshotShelfLayout& operator=(const ScreenshotShelfLayout&) = delete;

    // Compared for equality only: it may wrap.
    std::uint64_t generation() const { return generation_; }
    void setGenerationForTesting(std::uint64_t generation) { generation_ = generation; }
    // A layout, a fold or an exit of tiles moves the stack: countdowns wait, the panel stays.
    bool isAnimating() const { return isAnimating_; }
    // The exit of tiles that ran out holds the stack as a layout does.
    void setAnimating(bool animating) { isAnimating_ = animating; }
    // The stack shows folded, or is folding.
    bool foldedOnScreen() const { return foldedOnScreen_; }

    // Every motion stops where it is; the panel takes its frame at once, shows or hides with
    // the workspace's tiles, and fades in over a moment when `animated`.
    void relayout(bool animated);
    // The stack took new tiles (`before`: where the old ones were drawn). `collapsed`: the
    // stack is folded by hand or over an editor; `skipLayout`: the tiles take their slots and
    // the panel stays as it is.
    void restacked(
        const ScreenshotShelfStack::Restack& before, bool animated, bool skipLayout, bool collapsed);
    // Folds the stack into the bar or out of it, from where it is drawn.
    void fold(bool folded, bool animated);
    // A layout or fold under way ends now and will not finish.
    void interrupt();
    // Withdraws the panel: every motion ends at rest and the panel hides.
    void withdraw();

    // Where a flight lands: the arriving tile's frame while all of it shows in the unfolded
    // stack (true), else the bar's (false); `collapsed`: folded by hand or over an editor.
    std::optional<std::pair<QRectF, bool>> landingFrame(bool collapsed) const;

private:
    // The panel takes `frame` and its root the whole of it.
    void place(const QRectF& frame);
    void finishLayout(std::uint64_t generation);
    void finishFold(std::uint64_t generation, bool folded);
    bool reduceMotion() const;
    base::Scheduler::Duration delay(double seconds) const;

    ScreenshotShelfLayoutEnvironment environment_;
    std::uint64_t generation_ = 0;
    bool isAnimating_ = false;
    bool foldedOnScreen_ = false;
    base::Scheduler::Token foldTask_ = 0;
    base::Scheduler::Token layoutTask_ = 0;
};

} // namespace quillarbor
