#pragma once

#include "platform/Screens.h"
#include "platform/x11/XcbConnection.h"

#include <memory>

class QObject;

namespace quillarbor::platform {

// Monitors from RandR (1.5 monitors, RandR's primary first), the work area from
// _NET_WORKAREA, the scale and refresh rate from the matching QScreen when a Qt application
// object exists. Arrangement changes come from RandR's screen-change events, desktop changes
// from _NET_CURRENT_DESKTOP on the root window.
class X11Screens final : public Screens {
public:
    X11Screens();
    ~X11Screens() override;

    std::vector<DisplayInfo> displays() const override;
    std::optional<QPointF> pointerLocation() const override;
    bool mouseButtonsDown() const override;
    bool screenCaptureAllowed() const override;
    void setObservers(Observer screensChanged, Observer spaceChanged) override;
    // The monitor that shows the most of the top-level window holding the X input focus.
    std::optional<std::size_t> mainDisplayIndex() const override;
    ScreenGeometry geometry() const override;
    // Synchronous grabs of the root window on Qt's own connection (the keyboard a core grab,
    // each master pointer an XInput 2 grab, the kinds Qt's own window grabs use), so that a
    // window grab of Qt's replaces them and receives what they held.
    std::unique_ptr<InputHold> holdInput() override;

    struct Monitor {
        std::uint32_t displayID = 0;
        QRect pixels; // root coordinates
        bool primary = false;
    };
    // Primary first. Without RandR monitors, the whole root as display 0.
    static std::vector<Monitor> monitors(const XcbConnection& connection);

private:
    void handleEvents();

    XcbConnection connection_;
    std::uint8_t randrEventBase_ = 0;
    Observer screensChanged_;
    Observer spaceChanged_;
    std::unique_ptr<QObject> eventSource_;
};

} // namespace quillarbor::platform
