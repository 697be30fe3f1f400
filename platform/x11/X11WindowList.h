#pragma once

#include "platform/WindowList.h"
#include "platform/x11/XcbConnection.h"

#include <string_view>

namespace quillarbor::platform {

// The window list from the window manager's _NET_CLIENT_LIST_STACKING, ordered by the
// stacking of the root window's children (client frames), together with the mapped
// override-redirect children of the root (menus, tooltips, our own panels). Without a window
// manager, every mapped child of the root counts as a client of its own.
class X11WindowList final : public WindowList {
public:
    X11WindowList();

    std::optional<std::vector<WindowInfo>> onScreenWindows() const override;
    std::optional<WindowInfo> window(std::uint32_t number) const override;
    // _NET_ACTIVE_WINDOW's client area widened by its _NET_FRAME_EXTENTS, which reparenting
    // and non-reparenting window managers alike publish for the decorations they draw.
    std::optional<QRectF> focusedWindowFrame(std::int32_t processIdentifier) const override;

    // The layer of a window from its EWMH types and states (the one table); override-redirect
    // windows without a type are pop-up menus.
    static int layerFor(const std::vector<std::string_view>& types,
        const std::vector<std::string_view>& states, bool overrideRedirect);

private:
    WindowInfo describe(xcb_window_t client, xcb_window_t frame, bool overrideRedirect, bool viewable) const;

    XcbConnection connection_;
};

} // namespace quillarbor::platform
