#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

namespace quillarbor {

// The auto-hide countdown a tile shows, written by the shelf, and the tile's hover report back
// to it. Main thread.
class ScreenshotPreviewCountdown final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const std::optional<std::int64_t>& seconds() const { return seconds_; }
    // Assigning the value already held notifies nobody, so the badge is not redrawn.
    void setSeconds(std::optional<std::int64_t> seconds);

    // Called with true when the pointer enters the tile and false when it leaves.
    std::function<void(bool hovering)> onHover;

Q_SIGNALS:
    void secondsChanged();

private:
    std::optional<std::int64_t> seconds_;
};

} // namespace quillarbor
