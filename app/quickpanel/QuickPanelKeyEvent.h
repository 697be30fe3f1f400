#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QKeyEvent;

namespace quillarbor {

// One key press as the Quick Panel's key handling reads it, independent of the toolkit: the
// stored key code of the key (the codes the shortcut settings keep; 36 Return, 53 Escape,
// 123 to 126 the arrows), its modifiers, and its texts.
struct QuickPanelKeyEvent {
    // Stored key codes of the fixed keys.
    enum Code : std::uint32_t {
        returnKey = 36,
        tab = 48,
        space = 49,
        deleteKey = 51,
        escape = 53,
        keypadEnter = 76,
        pageUp = 116,
        forwardDelete = 117,
        pageDown = 121,
        leftArrow = 123,
        rightArrow = 124,
        downArrow = 125,
        upArrow = 126,
    };
    // None of the stored codes: a key the table does not know.
    static constexpr std::uint32_t unknownKeyCode = 0xFFFF;

    std::uint32_t keyCode = unknownKeyCode;
    // Command is Ctrl, Option is Alt, Control is Meta (Super), as everywhere in the application.
    bool command = false;
    bool shift = false;
    bool option = false;
    bool control = false;
    // What the key types, as typed; AltGr characters included.
    std::string characters;
    // What the key types on its first level, lowercased.
    std::string charactersIgnoringModifiers;
    // The toolkit's event it was read from, for handlers that need more (the preview's zoom
    // keys); none in tests.
    const QKeyEvent* native = nullptr;

    // The stored modifier mask: control 4096, option 2048, shift 512, command 256.
    std::uint32_t carbonModifiers() const;
    bool onlyCommand() const { return command && !shift && !option && !control; }
};

// The key symbol on the first level of the first group of an X key code, none for a code
// without one: what the shortcut recorder stores for a key.
using KeySymbolLookup = std::function<std::optional<std::uint32_t>(std::uint32_t keycode)>;

// The Quick Panel's reading of a Qt key press. The key code comes from the key's first-level
// symbol in the current keyboard layout, read as the shortcut recorder reads it, so a slot
// recorded as Ctrl+Shift+7 matches that key on every layout. Without a lookup or a hardware
// code (a synthetic event) Qt's key is taken, letters folded to lower case.
QuickPanelKeyEvent quickPanelKeyEvent(const QKeyEvent& event, const KeySymbolLookup& lookup = {});

} // namespace quillarbor
