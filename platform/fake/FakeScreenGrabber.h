#pragma once

#include "platform/ScreenGrabber.h"

#include <QPainter>

#include <functional>
#include <map>

namespace quillarbor::platform {

// Images in memory: a display grab returns the display's image (cut to the source rectangle
// and scaled to the asked size), a window grab the window's image; everything asked is
// recorded.
class FakeScreenGrabber final : public ScreenGrabber {
public:
    struct Request {
        ContentFilter filter;
        ScreenGrabOptions options;
    };

    std::expected<QImage, GrabError> grab(
        const ContentFilter& filter, const ScreenGrabOptions& options) override
    {
        requests.push_back({ filter, options });
        if (onGrab) {
            onGrab();
        }
        if (failure) {
            return std::unexpected(*failure);
        }
        if (filter.kind == ContentFilter::Kind::window) {
            auto found = windowImages.find(filter.windowID);
            if (found == windowImages.end()) {
                return std::unexpected(GrabError::noWindow);
            }
            return found->second;
        }
        auto found = displayImages.find(filter.displayID);
        if (found == displayImages.end()) {
            return std::unexpected(GrabError::noDisplay);
        }
        QImage image = found->second;
        if (filter.kind == ContentFilter::Kind::displayIncludingWindow) {
            auto window = windowImages.find(filter.windowID);
            if (window == windowImages.end()) {
                return std::unexpected(GrabError::noWindow);
            }
            image = window->second;
        }
        if (options.sourceRect) {
            // The source rectangle is in points; the display's image in pixels.
            const double scale
                = displayScales.contains(filter.displayID) ? displayScales.at(filter.displayID) : 1.0;
            const QRectF& r = *options.sourceRect;
            image = image.copy(
                QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale).toAlignedRect());
        }
        if (options.width && options.height
            && (image.width() != *options.width || image.height() != *options.height)) {
            image = image.scaled(static_cast<int>(*options.width), static_cast<int>(*options.height));
        }
        return image;
    }

    std::map<std::uint32_t, QImage> displayImages;
    std::map<std::uint32_t, QImage> windowImages;
    // Pixels per point of each display image; 1 when not set.
    std::map<std::uint32_t, double> displayScales;
    std::optional<GrabError> failure;
    std::vector<Request> requests;
    // Runs at every grab, before its answer: what the caller has done by the time it looks.
    std::function<void()> onGrab;
};

} // namespace quillarbor::platform
