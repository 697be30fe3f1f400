#pragma once

#include "app/screenshot/capture/CaptureTypes.h"

#include <QRectF>

#include <optional>
#include <string>
#include <string_view>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

// The capture options as a session reads them from the settings at its start.
struct CaptureOptions {
    bool showsCursor = false;
    bool includesShadow = false;
    bool outlinesWindow = true;
    bool magnifier = true;
    int delay = 0; // seconds, 0...10
    bool freezesScreen = true;
    double fixedWidth = 0; // pixels, 0...20000, 0 = free
    double fixedHeight = 0;
    double ratio = 0; // width / height, 0 = free
    bool hideDesktopIcons = false;
    bool hideApplicationWindows = true;

    bool operator==(const CaptureOptions&) const = default;
};

namespace captureSettings {
inline constexpr std::string_view cursor = "screenshot.cursor";
inline constexpr std::string_view shadow = "screenshot.shadow";
inline constexpr std::string_view windowOutline = "screenshot.windowOutline";
inline constexpr std::string_view magnifier = "screenshot.magnifier";
inline constexpr std::string_view delay = "screenshot.delay";
inline constexpr std::string_view freeze = "screenshot.freeze";
inline constexpr std::string_view fixedWidth = "screenshot.fixedWidth";
inline constexpr std::string_view fixedHeight = "screenshot.fixedHeight";
inline constexpr std::string_view ratio = "screenshot.ratio";
inline constexpr std::string_view hideDesktopIcons = "screenshot.hideDesktopIcons";
inline constexpr std::string_view hideApplicationWindows = "screenshot.hideApplicationWindows";
inline constexpr std::string_view afterCaptureActions = "screenshot.afterCaptureActions";
inline constexpr std::string_view lastRegionPrefix = "screenshot.lastRegion.";
} // namespace captureSettings

// Reads the options, clamped; text mode then drops the delay, fixed sizes, ratio, cursor and
// magnifier for its session.
CaptureOptions readCaptureOptions(const base::Settings& settings, ScreenshotCaptureMode mode);
// "screenshot.afterCaptureActions" as the workspace reads it (ScreenshotAfterCaptureActions):
// show-in-shelf and copy when nothing, or no whole number, is stored.
std::int64_t storedAfterCaptureActions(const base::Settings& settings);

// The text form of a remembered region, "{{x, y}, {w, h}}".
std::string storedRectText(const QRectF& rect);
// The region back from its text; none unless it holds four finite numbers.
std::optional<QRectF> rectFromStoredText(std::string_view text);
std::string lastRegionKey(std::uint32_t displayID);

} // namespace quillarbor
