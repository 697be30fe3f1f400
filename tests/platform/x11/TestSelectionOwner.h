#pragma once

#include "platform/x11/XcbConnection.h"

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace quillarbor::platform::x11test {

// Another X client that owns the clipboard with several targets at once, which xclip cannot
// offer: a connection of its own, served from a thread of its own.
class TestSelectionOwner {
public:
    // Each target is an X target name ("UTF8_STRING", "text/html") and its bytes.
    explicit TestSelectionOwner(std::vector<std::pair<std::string, std::string>> targets);
    ~TestSelectionOwner();
    TestSelectionOwner(const TestSelectionOwner&) = delete;
    TestSelectionOwner& operator=(const TestSelectionOwner&) = delete;

    // Whether the X server named our window the owner.
    bool owns() const { return owns_; }
    // Goes away as a quitting program does: the window is destroyed, the clipboard is empty.
    void quit();

private:
    void serve();

    XcbConnection connection_;
    xcb_window_t window_ = XCB_NONE;
    xcb_atom_t clipboard_ = XCB_NONE;
    xcb_atom_t targetsAtom_ = XCB_NONE;
    std::vector<std::pair<xcb_atom_t, std::string>> targets_;
    bool owns_ = false;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

} // namespace quillarbor::platform::x11test
