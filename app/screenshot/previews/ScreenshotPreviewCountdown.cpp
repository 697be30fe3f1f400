#include "app/screenshot/previews/ScreenshotPreviewCountdown.h"

namespace quillarbor {

void ScreenshotPreviewCountdown::setSeconds(std::optional<std::int64_t> seconds)
{
    if (seconds == seconds_) {
        return;
    }
    seconds_ = seconds;
    Q_EMIT secondsChanged();
}

} // namespace quillarbor

#include "moc_ScreenshotPreviewCountdown.cpp"
