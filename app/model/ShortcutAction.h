#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor {

struct HotKeyConfiguration;

// Every shortcut the user can change. The raw value is the case name and is stored in the
// settings keys: append only.
enum class ShortcutAction {
    openQuickPanel,
    captureScreenshot,
    capturePreviousArea,
    editRecentImage,
    recognizeScreenText,
    translateScreenText,
    captureActiveWindow,
    captureWindow,
    captureScreen,
    captureAllDisplays,
    captureScrollVertical,
    captureScrollHorizontal,
    paste,
    copyOnly,
    pastePlainText,
    preview,
    togglePin,
    deleteSelection,
    revealInFinder,
    moreActions,
};

inline constexpr std::size_t shortcutActionCount = 20;

// The one table of actions, in this order; everything below reads it.
const std::array<ShortcutAction, shortcutActionCount>& allShortcutActions();

// The eleven global screenshot actions in the order of their hot-key identifiers 2 to 12.
const std::array<ShortcutAction, 11>& screenshotActions();

std::string_view rawValue(ShortcutAction action);
std::optional<ShortcutAction> shortcutActionFromRaw(std::string_view raw);
// The English title through the localized lookup.
std::string title(ShortcutAction action);
bool isGlobal(ShortcutAction action);
bool requiresModifier(ShortcutAction action);
HotKeyConfiguration defaultConfiguration(ShortcutAction action);

} // namespace quillarbor
