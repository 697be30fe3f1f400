#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor::base {
class Settings;
}
namespace quillarbor::platform {
class DesktopPreferences;
}

namespace quillarbor {

// The appearance the user forces on every window of the application, or the desktop's. The
// raw values are stored under "appAppearance": append only.
enum class AppAppearance { system, light, dark };

namespace appearanceSettings {
inline constexpr std::string_view appAppearance = "appAppearance"; // "system"
inline constexpr std::string_view showInDock = "showInDock"; // true
} // namespace appearanceSettings

const std::array<AppAppearance, 3>& allAppAppearances();
std::string_view rawValue(AppAppearance appearance);
std::optional<AppAppearance> appAppearanceFromRaw(std::string_view raw);
// "System", "Light", "Dark" through the localized lookup.
std::string title(AppAppearance appearance);

// Applies a stored raw value to the whole application: "light" and "dark" switch to the
// Fusion style with a light or dark palette (Qt 6.4 cannot override the desktop's scheme
// otherwise); anything else, "system" included, restores the style and palette the desktop
// gave at the first call. Main thread, with a QApplication.
void applyAppAppearance(std::string_view raw);
// The appearance in force after the last applyAppAppearance().
AppAppearance currentAppAppearance();
// Where the desktop's colour scheme comes from for "system"; without one, the lightness of
// the palette decides.
void setDesktopPreferences(platform::DesktopPreferences* preferences);
platform::DesktopPreferences* desktopPreferences();
// Whether the application currently draws dark: forced dark, or the desktop's scheme.
bool isDarkAppearance();

QPalette lightPalette();
QPalette darkPalette();

// "showInDock": true when absent or not a Boolean.
bool showInDockSetting(const base::Settings& settings);

// The application glyph, two overlapping rounded cards, as a path in an 18 x 18 box with the
// origin at the top left.
QPainterPath appGlyphPath();
// The glyph drawn in `color` at 18 x 18 points times `devicePixelRatio`, with that ratio set.
QImage makeAppGlyphImage(const QColor& color, qreal devicePixelRatio = 1.0);
// The glyph's size in points.
inline constexpr int appGlyphSize = 18;

} // namespace quillarbor
