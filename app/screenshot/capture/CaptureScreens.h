#pragma once

#include "platform/Screens.h"

#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <optional>
#include <vector>

namespace quillarbor {

// The displays a session covers and the one it works on, the active display: the one under
// the pointer when the session starts (else the first), then whichever the pointer or the
// selection moves to. Bottom-up global points.
class CaptureScreens {
public:
    explicit CaptureScreens(platform::Screens& screens) : screens_(screens) { }

    std::vector<platform::DisplayInfo> displays() const { return screens_.displays(); }
    std::optional<platform::DisplayInfo> withID(std::uint32_t displayID) const;
    // The union of the displays' frames.
    QRectF bounds() const;
    // The display under the point, else the active one.
    std::optional<platform::DisplayInfo> at(const QPointF& point) const;

    const std::optional<platform::DisplayInfo>& active() const { return active_; }
    void setActive(const platform::DisplayInfo& display) { active_ = display; }
    // Makes the display under the pointer the active one, else the first display.
    void startAtPointer();

private:
    platform::Screens& screens_;
    std::optional<platform::DisplayInfo> active_;
};

} // namespace quillarbor
