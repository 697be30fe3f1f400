#include "app/screenshot/capture/CaptureTypes.h"

#include "app/localization/LocalizedText.h"

namespace quillarbor {

namespace {
constexpr std::string_view modeNames[] = { "area", "text", "activeWindow", "window", "screen", "allDisplays",
    "scrollVertical", "scrollHorizontal" };
}

std::string_view rawValue(ScreenshotCaptureMode mode)
{
    return modeNames[static_cast<std::size_t>(mode)];
}

std::optional<ScreenshotCaptureMode> screenshotCaptureModeFromRaw(std::string_view raw)
{
    for (ScreenshotCaptureMode mode : allScreenshotCaptureModes) {
        if (rawValue(mode) == raw) {
            return mode;
        }
    }
    return std::nullopt;
}

QString captureErrorMessage(CaptureError error)
{
    std::string_view key;
    switch (error) {
    case CaptureError::renderFailed:
        key = localizable("The screenshot could not be rendered.");
        break;
    case CaptureError::tooLarge:
        key = localizable("This image is too large. Export a smaller area or separate sections.");
        break;
    case CaptureError::interrupted:
        key = localizable("The capture was interrupted because a display changed.");
        break;
    case CaptureError::permission:
        key = localizable("Screen capture needs an X11 session.");
        break;
    case CaptureError::grabFailed:
        key = localizable("The screen image could not be read.");
        break;
    }
    return localizedText(key);
}

} // namespace quillarbor
