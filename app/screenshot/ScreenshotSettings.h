#pragma once

#include "app/screenshot/capture/CaptureOptions.h"
#include "app/screenshot/document/ScreenshotAfterCaptureActions.h"

#include <cstdint>
#include <string_view>

namespace quillarbor {

// The keys of the screenshot preferences that the capture options do not already name, and
// the default every reader applies to an absent key. The settings page shows these defaults;
// the shelf, the workspace and the tray read the same table.
namespace screenshotSettings {
inline constexpr std::string_view previewAutoHideSeconds = "screenshot.previewAutoHideSeconds";
inline constexpr std::int64_t defaultPreviewAutoHideSeconds = 30; // 0: never; else 15...3600
inline constexpr std::int64_t minimumAutoHideSeconds = 15;
inline constexpr std::int64_t maximumAutoHideSeconds = 3600;
// Read by the settings page alone: the last custom duration.
inline constexpr std::string_view previewCustomSeconds = "screenshot.previewCustomSeconds";
inline constexpr std::int64_t defaultPreviewCustomSeconds = 90;
inline constexpr std::string_view corner = "screenshot.corner";
inline constexpr std::string_view defaultCorner = "bottomRight";
inline constexpr std::string_view collapsedShelfStyle = "screenshot.collapsedShelfStyle";
inline constexpr std::string_view defaultCollapsedShelfStyle = "edge";
inline constexpr std::string_view menuBarPreviewCount = "screenshot.menuBarPreviewCount";
inline constexpr bool defaultMenuBarPreviewCount = true;
inline constexpr std::string_view separateEditorWindows = "screenshot.editor.separateWindows";
inline constexpr bool defaultSeparateEditorWindows = false;
inline constexpr std::string_view saveToHistory = saveToHistoryKey;
inline constexpr bool defaultSaveToHistory = true;
inline constexpr std::int64_t defaultAfterCaptureActions
    = ScreenshotAfterCaptureActions::preview | ScreenshotAfterCaptureActions::copy;

// Defaults of the capture options' keys (captureSettings).
inline constexpr bool defaultCursor = false;
inline constexpr bool defaultShadow = false;
inline constexpr bool defaultWindowOutline = true;
inline constexpr bool defaultMagnifier = true;
inline constexpr bool defaultFreeze = true;
inline constexpr bool defaultHideApplicationWindows = true;
inline constexpr bool defaultHideDesktopIcons = false;
inline constexpr std::int64_t defaultDelay = 0;
inline constexpr double defaultFixedSize = 0;
inline constexpr double defaultRatio = 0;
} // namespace screenshotSettings

} // namespace quillarbor
