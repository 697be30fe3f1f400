#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::platform {

// A private connection to the X server named by DISPLAY. The backends keep their own
// connection instead of borrowing Qt's, so they can read properties and drain their events
// synchronously, without waiting for a turn of the event loop.
class XcbConnection {
public:
    XcbConnection();
    ~XcbConnection();
    XcbConnection(const XcbConnection&) = delete;
    XcbConnection& operator=(const XcbConnection&) = delete;

    // False when no display answered; every other call then does nothing and finds nothing.
    bool isOpen() const { return connection_ != nullptr; }
    xcb_connection_t* get() const { return connection_; }
    xcb_window_t root() const { return root_; }

    xcb_atom_t atom(std::string_view name) const;
    // The raw bytes of a property; nothing when it is absent or of another type.
    std::optional<std::string> property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const;
    std::optional<std::uint32_t> cardinal(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const;
    std::vector<std::uint32_t> cardinals(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const;
    // The root's child that holds `window`: the window manager's frame around it, or the
    // window itself when it is unmanaged. Nothing when the window is gone or nests deeper
    // than any window manager does.
    std::optional<xcb_window_t> topLevelAncestor(xcb_window_t window) const;
    // Waits until the server has handled every request sent so far, so that the events they
    // caused are in the connection's queue.
    void sync() const;

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    // An atom names the same thing for the server's whole life, and every lookup is a round
    // trip, which the Quick Panel's opening made a dozen of: each name is asked once.
    mutable std::mutex atomsMutex_;
    mutable std::map<std::string, xcb_atom_t, std::less<>> atoms_;
};

// Whether the server offers `extension`; the answer is cached by xcb per connection.
bool xcbExtensionPresent(xcb_connection_t* x, xcb_extension_t* extension);

} // namespace quillarbor::platform
