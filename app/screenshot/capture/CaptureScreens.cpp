#include "app/screenshot/capture/CaptureScreens.h"

#include "app/screenshot/capture/SelectionGeometry.h"

namespace quillarbor {

namespace {

std::optional<platform::DisplayInfo> displayContaining(
    const std::vector<platform::DisplayInfo>& displays, const QPointF& point)
{
    for (const platform::DisplayInfo& display : displays) {
        if (display.frame.contains(point)) {
            return display;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<platform::DisplayInfo> CaptureScreens::withID(std::uint32_t displayID) const
{
    for (const platform::DisplayInfo& display : displays()) {
        if (display.displayID == displayID) {
            return display;
        }
    }
    return std::nullopt;
}

QRectF CaptureScreens::bounds() const
{
    std::vector<QRectF> frames;
    for (const platform::DisplayInfo& display : displays()) {
        frames.push_back(display.frame);
    }
    return unionOfFrames(frames);
}

std::optional<platform::DisplayInfo> CaptureScreens::at(const QPointF& point) const
{
    if (auto display = displayContaining(displays(), point)) {
        return display;
    }
    return active_;
}

void CaptureScreens::startAtPointer()
{
    active_.reset();
    const std::vector<platform::DisplayInfo> list = displays();
    if (auto pointer = screens_.pointerLocation()) {
        active_ = displayContaining(list, *pointer);
    }
    if (!active_ && !list.empty()) {
        active_ = list.front();
    }
}

} // namespace quillarbor
