#include "tests/platform/x11/TestWindows.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace quillarbor::platform::x11test {

TestWindows::TestWindows() = default;

TestWindows::~TestWindows()
{
    for (xcb_window_t window : windows_) {
        xcb_destroy_window(connection_.get(), window);
    }
    setActiveWindow(XCB_NONE);
}

xcb_window_t TestWindows::create(const std::vector<std::string>& windowClass, std::uint32_t pid, bool map)
{
    xcb_connection_t* c = connection_.get();
    xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, connection_.root(), 10, 10, 200, 100, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    if (!windowClass.empty()) {
        std::string value;
        for (const std::string& name : windowClass) {
            value += name;
            value.push_back('\0');
        }
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
            static_cast<std::uint32_t>(value.size()), value.data());
    }
    if (pid != 0) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, connection_.atom("_NET_WM_PID"),
            XCB_ATOM_CARDINAL, 32, 1, &pid);
    }
    if (map) {
        xcb_map_window(c, window);
    }
    connection_.sync();
    windows_.push_back(window);
    return window;
}

void TestWindows::setActiveWindow(xcb_window_t window)
{
    xcb_change_property(connection_.get(), XCB_PROP_MODE_REPLACE, connection_.root(),
        connection_.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1, &window);
    connection_.sync();
}

xcb_window_t TestWindows::focusedWindow() const
{
    xcb_get_input_focus_reply_t* reply
        = xcb_get_input_focus_reply(connection_.get(), xcb_get_input_focus(connection_.get()), nullptr);
    xcb_window_t focus = reply ? reply->focus : XCB_NONE;
    std::free(reply);
    return focus;
}

bool TestWindows::focus(xcb_window_t window)
{
    xcb_map_window(connection_.get(), window);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        // Focusing a window that is not viewable yet fails; the next round tries again.
        xcb_set_input_focus(connection_.get(), XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
        connection_.sync();
        if (focusedWindow() == window) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

} // namespace quillarbor::platform::x11test
