#pragma once

#include "platform/ScreenGeometry.h"

#include <QRectF>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillarbor::platform {

// One monitor as the capture sees it.
struct DisplayInfo {
    // The key of everything kept per display (snapshots, remembered regions): the monitor's
    // first RandR output, stable while the monitor stays connected.
    std::uint32_t displayID = 0;
    // Bottom-up points (ScreenGeometry.h).
    QRectF frame;
    // The frame less panels and docks (the window manager's work area).
    QRectF visibleFrame;
    // Pixels per point.
    double scale = 1.0;
    // Frames per second of the monitor, for animations paced to it.
    double refreshRate = 60.0;

    bool operator==(const DisplayInfo&) const = default;
};

// The keyboard and the pointer, held for this process until the object goes. Main thread.
class InputHold {
public:
    virtual ~InputHold() = default;
};

// The monitors of the desktop. Main thread.
class Screens {
public:
    using Observer = std::function<void()>;

    virtual ~Screens() = default;

    // Primary first, then the others in the server's order; empty without a display.
    virtual std::vector<DisplayInfo> displays() const = 0;
    // The pointer in bottom-up points; none when the server does not answer.
    virtual std::optional<QPointF> pointerLocation() const = 0;
    // Whether the left or the right mouse button is held now.
    virtual bool mouseButtonsDown() const { return false; }
    // False where grabs cannot see other applications' windows (a Wayland session).
    virtual bool screenCaptureAllowed() const = 0;
    // `screensChanged` runs after the monitor arrangement changed, `spaceChanged` after the
    // current virtual desktop changed. Either may be empty.
    virtual void setObservers(Observer screensChanged, Observer spaceChanged) = 0;
    // The position in displays() of the main screen: the one showing the window that has the
    // keyboard focus. None when no window has it or it lies on no screen.
    virtual std::optional<std::size_t> mainDisplayIndex() const { return std::nullopt; }

    // Holds the keyboard and the pointer while a window of ours gets ready to take them: what
    // the user types and clicks meanwhile waits in the server, and goes to the first of our
    // windows that grabs them instead of to the window that had the focus. Letting the hold go
    // releases the keyboard and the pointer, whichever of our windows holds them by then, and
    // returns once the server has let them go. A device another client holds stays with it;
    // none when neither can be held here.
    virtual std::unique_ptr<InputHold> holdInput() { return nullptr; }

    // The converter for the current arrangement. The default puts the primary screen's
    // top-left corner at Qt's origin; backends whose primary lies elsewhere override it.
    virtual ScreenGeometry geometry() const;
};

// Why capture is refused in this session; empty when it is allowed.
inline constexpr const char* screenCaptureUnavailableMessage = "Screen capture needs an X11 session.";

} // namespace quillarbor::platform
