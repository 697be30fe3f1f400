#pragma once

#include "platform/ConcealedWindows.h"
#include "platform/x11/XcbConnection.h"

#include <xcb/xproto.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quillarbor::platform {

// Takes windows of ours off the screen without unmapping them: the root's child that holds each
// one (the window manager's frame, or the window itself) gets an empty bounding shape. The
// window manager and Qt see no change: the windows stay mapped, in their place in the stacking
// order, at their position and with the focus where it was, so nothing the user had open is
// touched. The windows beneath get their exposures and repaint; settled() watches the root's
// damage for that repaint to end. Destroying the object gives every frame back the shape it had.
class X11ConcealedWindows final : public ConcealedWindows {
public:
    // Once the screen beneath has been quiet this long after the last paint, it is repainted.
    static constexpr std::chrono::milliseconds quiet { 30 };
    // Clients that do not repaint by then will not be waited for.
    static constexpr std::chrono::milliseconds limit { 300 };

    // `windows`: top-level client windows of ours. A window that is neither a child of the root
    // nor one the window manager manages (one embedded in another program's window) is left
    // alone, as the frame holding it is not ours. Nothing when none is left or the server cannot
    // shape windows.
    static std::unique_ptr<X11ConcealedWindows> conceal(const std::vector<std::uint32_t>& windows);
    ~X11ConcealedWindows() override;
    X11ConcealedWindows(const X11ConcealedWindows&) = delete;
    X11ConcealedWindows& operator=(const X11ConcealedWindows&) = delete;

    bool settled() override;
    // The root's children that were emptied.
    std::vector<std::uint32_t> frames() const;

private:
    struct Frame {
        xcb_window_t window = XCB_NONE;
        // The bounding shape it had, when it had one.
        std::optional<std::vector<xcb_rectangle_t>> shape;
        std::uint8_t ordering = 0;
    };
    X11ConcealedWindows() = default;

    XcbConnection connection_;
    std::vector<Frame> frames_;
    std::uint32_t damage_ = 0;
    std::uint8_t damageEvent_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::optional<std::chrono::steady_clock::time_point> lastPaint_;
};

} // namespace quillarbor::platform
