#pragma once

#include "app/model/ShortcutAction.h"
#include "base/Error.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

// Modifier flags of a recorded key press, whatever toolkit delivered it.
struct KeyModifierFlags {
    bool command = false;
    bool shift = false;
    bool option = false;
    bool control = false;
    bool capsLock = false;
    bool function = false;
    bool numericPad = false;
};

// One key press as the shortcut recorder hands it over: the stored key code of the key, its
// modifiers and the characters it types without modifiers.
struct RecordedKeyPress {
    std::uint32_t keyCode = 0;
    KeyModifierFlags modifiers;
    std::string charactersIgnoringModifiers;
};

// The stored modifier mask: control 4096, option 2048, shift 512, command 256; every other
// flag is ignored.
std::uint32_t carbonModifiers(const KeyModifierFlags& flags);

// A key combination as stored in the settings: "shortcut.<action>.keyCode", ".modifiers"
// and ".display".
struct HotKeyConfiguration {
    std::uint32_t keyCode = 0;
    std::uint32_t carbonModifiers = 0;
    std::string displayKey;

    bool operator==(const HotKeyConfiguration&) const = default;

    // The stored keys, else (for the Quick Panel only) the older keys, else the default. A
    // stored code or mask outside 32 bits reads as the default, since no valid setting holds one.
    static HotKeyConfiguration load(const base::Settings& settings, ShortcutAction action);
    // Writes the three keys, then announces the change ("Quillarbor.shortcutConfigurationChanged").
    static base::Result<void> save(
        base::Settings& settings, const HotKeyConfiguration& configuration, ShortcutAction action);
    // Nothing for Escape and for combinations the action does not accept.
    static std::optional<HotKeyConfiguration> record(const RecordedKeyPress& press, bool requiresModifier);

    // "control", "option", "shift", "command", in that order, those present.
    static std::vector<std::string> modifierNames(std::uint32_t modifiers);
    static std::optional<std::string> functionKeyName(std::uint32_t keyCode);
    static std::string keyName(const RecordedKeyPress& press);

    // "Control-Option-V".
    std::string spokenDescription() const;
    // The combination as this desktop writes it, the one notation of menus, settings rows, key
    // caps and the Quick Panel: "Super", "Ctrl", "Alt" and "Shift" for the stored Control,
    // Command, Option and Shift that are held, in that order, then the key.
    static std::vector<std::string> displayParts(std::uint32_t modifiers, std::string_view key);
    std::vector<std::string> displayParts() const { return displayParts(carbonModifiers, displayKey); }
    // The parts joined with "+": "Super+Alt+S".
    static std::string displayText(std::uint32_t modifiers, std::string_view key);
    std::string displayText() const { return displayText(carbonModifiers, displayKey); }
    // The text a menu shows as the item's key, or nothing for named keys.
    std::optional<std::u32string> menuKeyEquivalent() const;
};

} // namespace quillarbor
