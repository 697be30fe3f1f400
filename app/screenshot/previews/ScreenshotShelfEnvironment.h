#pragma once

#include "base/Scheduler.h"
#include "platform/PanelFocus.h"
#include "platform/Screens.h"

#include <functional>

namespace quillarbor {

namespace base {
class Settings;
}

// What the shelf needs from the application.
struct ScreenshotShelfEnvironment {
    base::Scheduler* clock = nullptr;
    base::Settings* settings = nullptr;
    // The desktop's geometry and the pointer.
    platform::Screens* screens = nullptr;
    std::function<bool()> reduceMotion;
    // Hands the keyboard back when the panel gives it up; absent in tests.
    platform::PanelFocus* focus = nullptr;
    // A compositor draws the panel see-through.
    bool translucent = false;
};

} // namespace quillarbor
