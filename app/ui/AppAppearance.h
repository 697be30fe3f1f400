#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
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
// otherwise); anything else, "system" included, follows the desktop's colour scheme: the
// style and palette the desktop gave at the first call where they agree with it, Fusion with
// the scheme's own palette where they do not (a bare X session paints light whatever the
// desktop asks for). Main thread, with a QApplication.
void applyAppAppearance(std::string_view raw);
// The name of the style the application draws with, as QStyleFactory creates it: "fusion" under
// the wrapper the light and dark appearances install, which itself has no name. For a style of
// our own made over the application's (a menu's). Main thread, with a QApplication.
QString drawingStyleName();
// The appearance in force after the last applyAppAppearance().
AppAppearance currentAppAppearance();
// Where the desktop's colour scheme comes from for "system"; without one, the lightness of
// the palette decides. The preferences' observer becomes this module's: a change of the
// desktop's answers applies the appearance in force again.
void setDesktopPreferences(platform::DesktopPreferences* preferences);
platform::DesktopPreferences* desktopPreferences();
// Whether the application currently draws dark: forced dark, or the desktop's scheme.
bool isDarkAppearance();
// The one colour of warnings (copies not being recorded), for its symbol and the tint around
// it: an orange that reads on the appearance in force.
QColor warningColor();

// Tells, after every applyAppAppearance(), that the scheme may have changed: for what draws
// from isDarkAppearance() rather than from the palette (the tray glyph). Main thread.
class AppearanceNotifier final : public QObject {
    Q_OBJECT
public:
    static AppearanceNotifier& instance();

Q_SIGNALS:
    void changed();
};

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
