#pragma once

#include "platform/x11/XcbConnection.h"

#include <QColor>
#include <QRect>

#include <functional>

#include <optional>
#include <string>

namespace quillarbor::platform::capturetest {

// The private 3840 x 2160 desktop of the capture tests: Xvfb, openbox, and xcompmgr when
// QUILLARBOR_TEST_COMPOSITOR is "1". Set up once by the test main.
std::optional<std::string> desktopSkipReason();
bool composited();

// Top-level windows whose pixels the server paints itself (background pixels), so they stay
// right while the test process is busy grabbing.
class PaintedWindows {
public:
    PaintedWindows();
    ~PaintedWindows();

    // A managed top-level window of one colour, with a name and _NET_WM_PID (none when `pid` is
    // nothing, as Tk and plain Xlib programs leave it out).
    xcb_window_t create(
        const QRect& rect, QColor colour, const std::string& name, std::optional<std::uint32_t> pid = 4242);
    // An override-redirect pop-up menu.
    xcb_window_t createMenu(const QRect& rect, QColor colour);
    // A child window of another colour inside `parent` (a pattern the grabs must keep).
    void addPatch(xcb_window_t parent, const QRect& rect, QColor colour);
    void map(xcb_window_t window);
    void raise(xcb_window_t window);
    void destroy(xcb_window_t window);
    // Waits until the window manager lists the window (or, without one, it is viewable).
    bool waitManaged(xcb_window_t window);
    void sync() const { connection_.sync(); }

    const XcbConnection& connection() const { return connection_; }

private:
    XcbConnection connection_;
};

bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000);

// Whether another client can grab the keyboard and the pointer right now, as a program
// started next would try (it lets go of them at once).
bool keyboardAndPointerFree();

} // namespace quillarbor::platform::capturetest
