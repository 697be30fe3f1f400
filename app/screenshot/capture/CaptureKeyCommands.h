#pragma once

#include "app/screenshot/capture/CaptureTypes.h"

#include <functional>

namespace quillarbor {

// Keys the overlay hands to the coordinator.
enum class CaptureKey { escape, returnKey, tab, space, left, right, down, up, other };

// What each key does on the capture overlay: Escape ends the session, Return finishes the
// selection, Tab cycles the windows (Shift: backwards), Space switches between drawing a region
// and picking a window where the mode has both, and the arrows nudge the region (Shift: ten
// points at a time). While a session finishes only Escape still acts.
class CaptureKeyCommands {
public:
    struct Actions {
        std::function<void()> endSession;
        std::function<void()> finishSelection;
        std::function<void(bool backward)> cycleWindow;
        std::function<void()> toggleWindowMode;
        std::function<void(double dx, double dy)> nudgeSelection;
    };

    explicit CaptureKeyCommands(Actions actions) : actions_(std::move(actions)) { }

    void handle(CaptureKey key, bool shift, bool finishing, ScreenshotCaptureMode mode) const;

private:
    Actions actions_;
};

} // namespace quillarbor
