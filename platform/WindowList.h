#pragma once

#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace quillarbor::platform {

// Window layers, numbered as the capture rules compare them (higher is nearer the viewer).
// One table in the X11 backend maps EWMH window types and states onto them.
namespace windowLayer {
inline constexpr int desktop = -2147483623;
inline constexpr int desktopIcon = -2147483603;
inline constexpr int normal = 0;
inline constexpr int floating = 3;
inline constexpr int dock = 20;
inline constexpr int mainMenu = 24;
inline constexpr int status = 25;
inline constexpr int popUpMenu = 101;
inline constexpr int help = 200;
inline constexpr int dragging = 500;
inline constexpr int screenSaver = 1000;
} // namespace windowLayer

// One entry of the window list. Every field may be missing, as the server may not know it
// (a window without _NET_WM_PID, a property of the wrong type); the rules say what a
// missing value means for each of them.
struct WindowInfo {
    // The client window (what a window grab and the window manager name), or for an
    // override-redirect window the window itself.
    std::optional<std::uint32_t> number;
    std::optional<std::int32_t> ownerPID;
    std::optional<int> layer;
    std::optional<bool> isOnScreen;
    // 0...1 from _NET_WM_WINDOW_OPACITY; missing when the property is not set.
    std::optional<double> alpha;
    // The frame (decorations included) in window-list space: top-down points with the origin
    // at the primary screen's top-left corner.
    std::optional<QRectF> bounds;
    // WM_CLASS class, the application's name as the desktop knows it.
    std::optional<QString> ownerName;
    // WM_CLASS instance, the stand-in for an application identifier.
    std::optional<QString> ownerIdentifier;
    // _NET_WM_NAME, else WM_NAME.
    std::optional<QString> name;

    bool operator==(const WindowInfo&) const = default;
};

// The desktop's windows. Main thread.
class WindowList {
public:
    virtual ~WindowList() = default;

    // The windows shown now, front to back; none when the list cannot be read (no window
    // manager keeps one and the server gives no tree).
    virtual std::optional<std::vector<WindowInfo>> onScreenWindows() const = 0;
    // The entry of one window whether shown or not; none when the window no longer exists.
    virtual std::optional<WindowInfo> window(std::uint32_t number) const = 0;
    // The frame (decorations included) of the window the user works in, the window manager's
    // active window, when the process owns it; in window-list space. None without an active
    // window, for another process's, or when its geometry cannot be read.
    virtual std::optional<QRectF> focusedWindowFrame(std::int32_t processIdentifier) const
    {
        (void)processIdentifier;
        return std::nullopt;
    }
};

} // namespace quillarbor::platform
