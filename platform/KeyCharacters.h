#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quillarbor::platform {

// The unshifted key symbol of an X key code on the first layout group, the one the core
// keymap lists first; nothing for a code without a symbol there.
using FirstGroupKeySymbol = std::function<std::optional<std::uint32_t>(std::uint32_t keycode)>;

// The printable ASCII character of a key symbol, letters in lower case; empty for every
// other symbol (function keys, the keypad, letters of other scripts).
std::string keySymbolCharacters(std::uint32_t keySymbol);

// What a key press names for single-key and Ctrl shortcuts, whatever Shift, Caps Lock or the
// active layout make it type: the key's symbol on the first layout group when that is a
// Latin character, so the tool letters and Ctrl+Z stay on their keys under a Cyrillic or Greek
// layout; otherwise `toolkitSymbol`, the symbol the toolkit reported (keypad plus and minus,
// or a press without a key code). Empty when neither is printable ASCII.
std::string charactersIgnoringModifiers(
    std::uint32_t keycode, std::optional<std::uint32_t> toolkitSymbol, const FirstGroupKeySymbol& firstGroup);

} // namespace quillarbor::platform
