#pragma once

#include <string_view>

namespace quillarbor::platform {

// X server extensions the desktop features depend on.
enum class X11Extension { xtest, xfixes, composite, randr, shm };

// How the application's X connection is served.
enum class DisplaySessionType {
    x11, // a plain X11 session: everything reaches every application
    xwayland, // X11 clients inside a Wayland session: paste, capture and global shortcuts
              // reach only other X11 applications
    unknown, // no display
};

// What the desktop lets the application do. On X11 nothing is granted per application, so a
// feature is available when the server and session offer what it needs. Extension answers
// are cached for the life of the object (they never change while a server runs); the
// compositor and bus answers are read on every call. Main thread.
class DesktopCapabilities {
public:
    virtual ~DesktopCapabilities() = default;

    virtual bool hasExtension(X11Extension extension) const = 0;
    virtual DisplaySessionType sessionType() const = 0;
    // Whether a compositing manager owns the screen (_NET_WM_CM_S0): only then can windows be
    // translucent.
    virtual bool hasCompositor() const = 0;
    // Whether the session bus has an owner for the name; false without a session bus.
    virtual bool hasBusName(std::string_view name) const = 0;
};

// The extension's name as the X server and its documentation spell it ("XTEST").
std::string_view extensionName(X11Extension extension);

} // namespace quillarbor::platform
