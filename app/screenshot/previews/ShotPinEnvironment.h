#pragma once

#include <functional>

namespace quillarbor {

namespace platform {
class MainThread;
class PanelFocus;
class TaskbarHints;
} // namespace platform

class WindowPresentation;

// What pins need from the desktop; every member may be absent (tests, no window manager).
struct ShotPinEnvironment {
    // Skip taskbar and pager, above, and which desktops the pin shows on, set before mapping.
    platform::TaskbarHints* hints = nullptr;
    // The pin's window takes no input focus from the window manager; a click hands it the
    // keyboard here and hiding gives the keyboard back.
    platform::PanelFocus* focus = nullptr;
    // Asked to forget a pending presentation once the user has moved the pin.
    WindowPresentation* presentation = nullptr;
    // Only a compositor shows the windows behind a see-through image.
    std::function<bool()> hasCompositor;
    std::function<bool()> reduceMotion;
    // Scales the image for the screen off the main thread; without them it is scaled in place.
    platform::MainThread* mainThread = nullptr;
    std::function<void(std::function<void()>)> background;
};

} // namespace quillarbor
