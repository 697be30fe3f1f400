#pragma once

#include "app/screenshot/capture/CaptureOptions.h"
#include "app/screenshot/capture/CaptureTypes.h"
#include "platform/ScreenGrabber.h"
#include "platform/Screens.h"

#include <QImage>
#include <QRectF>

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace quillarbor {

// The frozen screens of a session: one image of each display, taken before any panel of
// ours is mapped, and the pixels of any region of them. Bottom-up global points.
class CaptureSnapshots {
public:
    explicit CaptureSnapshots(platform::ScreenGrabber& grabber) : grabber_(grabber) { }

    const std::map<std::uint32_t, QImage>& images() const { return images_; }
    bool contains(std::uint32_t displayID) const { return images_.contains(displayID); }
    void clear() { images_.clear(); }

    // Grabs every display as `options` ask (our own process left out unless `textMode`);
    // stops as soon as `current` says no after a grab. The error of the first grab that
    // failed, if any.
    std::optional<platform::GrabError> take(const std::vector<platform::DisplayInfo>& displays,
        const CaptureOptions& options, std::int32_t ownProcessID, bool textMode,
        const std::function<bool()>& current);

    // The frozen pixels of `rect` at the highest scale of the displays it touches; shares the
    // snapshot's pixels when it lies on one display.
    std::expected<QImage, CaptureError> image(
        const QRectF& rect, const std::vector<platform::DisplayInfo>& displays) const;
    // The displays with a snapshot, and each snapshot with the display's frame, in the order
    // of `displays`.
    std::vector<platform::DisplayInfo> covered(const std::vector<platform::DisplayInfo>& displays) const;
    std::vector<std::pair<QRectF, QImage>> framed(const std::vector<platform::DisplayInfo>& displays) const;

private:
    platform::ScreenGrabber& grabber_;
    std::map<std::uint32_t, QImage> images_;
};

} // namespace quillarbor
