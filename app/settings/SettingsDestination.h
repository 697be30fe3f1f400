#pragma once

#include <QColor>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor {

// The settings pages in sidebar order. The raw value names the page on the command line
// (`--settings=agents`) and in tests; it is never stored.
enum class SettingsDestination {
    general,
    panel,
    screenshots,
    textRecognition,
    imageHosting,
    shortcuts,
    history,
    privacy,
    agents,
    about,
};

inline constexpr std::array allSettingsDestinations { SettingsDestination::general,
    SettingsDestination::panel, SettingsDestination::screenshots, SettingsDestination::textRecognition,
    SettingsDestination::imageHosting, SettingsDestination::shortcuts, SettingsDestination::history,
    SettingsDestination::privacy, SettingsDestination::agents, SettingsDestination::about };

std::string_view rawValue(SettingsDestination destination);
std::optional<SettingsDestination> settingsDestinationFromRaw(std::string_view raw);

// The English title; title() passes it through the localized lookup.
std::string_view titleKey(SettingsDestination destination);
std::string title(SettingsDestination destination);
// The symbol of the sidebar tile (see SymbolIcons) and the tile's colour.
std::string_view systemImage(SettingsDestination destination);
QColor tint(SettingsDestination destination, bool dark);

// What the sidebar search looks in besides the title: fixed English and Chinese keywords,
// the same in every language, and the English titles of the page's main settings, which are
// localized at each search.
std::string_view searchKeywords(SettingsDestination destination);
const std::vector<std::string_view>& searchableTitles(SettingsDestination destination);

// Whether the page is found by the search text: a blank text finds every page; otherwise the
// text as typed (blanks at its ends included) must occur in the title, keywords and item
// titles, compared without regard to case and diacritics.
bool matches(SettingsDestination destination, std::string_view search);

} // namespace quillarbor
