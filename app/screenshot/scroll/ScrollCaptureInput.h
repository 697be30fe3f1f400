#pragma once

#include "app/screenshot/scroll/ScrollImageStrip.h"

#include <optional>

// What scrolls the captured window during an automatic run.
namespace quillarbor::ScrollCaptureInput {

enum class StepResult {
    scrolled,
    // The user is interfering (a button held, the pointer moved off its parked place, a
    // modifier held that would turn the wheel into zooming), or no event could be made.
    paused,
    // Events may not be posted, or another window is now under the parked pointer.
    unavailable,
};

// Scrolls one window, the one under the region when the run started. Main thread.
class Driver {
public:
    virtual ~Driver() = default;
    // `amount` in points: negative scrolls towards the end of the content (down, or right),
    // positive back. `lines` asks for a coarse step.
    virtual StepResult step(int amount, bool lines) = 0;
    // Moves the parked pointer onto the band of the moving content (frame pixels at `scale`
    // pixels per point), once; true when it moved.
    virtual bool focusContent(std::optional<ScrollCrossRange> band, double scale) = 0;
    // Puts the pointer back where it was, unless the user has moved it since.
    virtual void restorePointer() = 0;
};

} // namespace quillarbor::ScrollCaptureInput
