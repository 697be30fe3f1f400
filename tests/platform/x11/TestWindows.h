#pragma once

#include "platform/x11/XcbConnection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor::platform::x11test {

// Plays the other applications and the window manager on the private display: makes top-level
// windows with a chosen class and process id, and names the active window.
class TestWindows {
public:
    TestWindows();
    ~TestWindows();

    // `windowClass` holds the instance and the class ("editor", "Editor"); an empty list sets
    // no WM_CLASS, a pid of 0 no _NET_WM_PID.
    xcb_window_t create(const std::vector<std::string>& windowClass, std::uint32_t pid, bool map = false);
    void setActiveWindow(xcb_window_t window);
    xcb_window_t focusedWindow() const;
    // Maps the window and gives it the keyboard focus; false when it did not take it in time.
    bool focus(xcb_window_t window);

    const XcbConnection& connection() const { return connection_; }

private:
    XcbConnection connection_;
    std::vector<xcb_window_t> windows_;
};

} // namespace quillarbor::platform::x11test
