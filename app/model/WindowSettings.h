#pragma once

#include <string_view>

namespace quillarbor {

// The keys of the windows' own preferences, with the default a reader applies to an absent
// key: the settings pages write them and the windows read them, both from here.
namespace quickPanelSettings {
inline constexpr std::string_view translucency = "quickPanelTranslucency";
inline constexpr bool defaultTranslucency = true;
inline constexpr std::string_view autoPreviewLargeImages = "quickPanelAutoPreviewLargeImages";
inline constexpr bool defaultAutoPreviewLargeImages = true;
} // namespace quickPanelSettings

namespace librarySettings {
inline constexpr std::string_view compactRows = "compactRows";
inline constexpr bool defaultCompactRows = false;
inline constexpr std::string_view showSourceApplication = "showSourceApplication";
inline constexpr bool defaultShowSourceApplication = true;
} // namespace librarySettings

} // namespace quillarbor
