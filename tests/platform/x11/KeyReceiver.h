#pragma once

#include <QProcess>

#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillarbor::platform::x11test {

struct KeyEvent {
    bool press = false;
    std::uint32_t symbol = 0;
    std::uint32_t state = 0;
};

// Another application in a process of its own (this test program run with keyReceiverVariable),
// with one window that reports the keys it gets.
class KeyReceiver {
public:
    // `namesProcess` false: the window sets no _NET_WM_PID, as Tk and plain Xlib programs do.
    explicit KeyReceiver(bool namesProcess = true);
    ~KeyReceiver();
    KeyReceiver(const KeyReceiver&) = delete;
    KeyReceiver& operator=(const KeyReceiver&) = delete;

    // Waits for the child's window; false when it did not come up.
    bool start();
    xcb_window_t window() const { return window_; }
    std::int32_t pid() const { return static_cast<std::int32_t>(process_.processId()); }

    // Quits as a program does, and is reaped: nothing of it is left.
    void quit();

    // Every key event reported so far, once `count` have come or the time is up.
    std::vector<KeyEvent> events(std::size_t count);
    // Only the presses, once `count` presses have come or the time is up.
    std::vector<KeyEvent> presses(std::size_t count);

private:
    void readLines();

    QProcess process_;
    xcb_window_t window_ = XCB_NONE;
    std::vector<KeyEvent> events_;
};

} // namespace quillarbor::platform::x11test
