#pragma once

#include <cstdint>
#include <optional>

namespace quillarbor::platform {

// Stored shortcuts keep the key codes and modifier masks of the settings format (the
// virtual key codes of the original keyboard layout and its modifier bits); this is the one
// table that turns them into keys of the X server.
namespace storedModifiers {
inline constexpr std::uint32_t command = 256;
inline constexpr std::uint32_t shift = 512;
inline constexpr std::uint32_t option = 2048;
inline constexpr std::uint32_t control = 4096;
} // namespace storedModifiers

// The stored key codes the program itself names (the ANSI layout's keys as the settings
// format numbers them). Escape is 53 there, which on an X server's own numbering is "x".
namespace storedKeyCodes {
inline constexpr std::uint32_t returnKey = 36;
inline constexpr std::uint32_t tab = 48;
inline constexpr std::uint32_t space = 49;
// The key labelled Delete, which deletes backwards.
inline constexpr std::uint32_t deleteKey = 51;
inline constexpr std::uint32_t escape = 53;
inline constexpr std::uint32_t keypadEnter = 76;
inline constexpr std::uint32_t home = 115;
inline constexpr std::uint32_t pageUp = 116;
inline constexpr std::uint32_t forwardDelete = 117;
inline constexpr std::uint32_t end = 119;
inline constexpr std::uint32_t pageDown = 121;
inline constexpr std::uint32_t left = 123;
inline constexpr std::uint32_t right = 124;
inline constexpr std::uint32_t down = 125;
inline constexpr std::uint32_t up = 126;
} // namespace storedKeyCodes

// X11 modifier bits (the core protocol's masks).
namespace x11Modifiers {
inline constexpr std::uint16_t shift = 1 << 0;
inline constexpr std::uint16_t lock = 1 << 1;
inline constexpr std::uint16_t control = 1 << 2;
inline constexpr std::uint16_t alt = 1 << 3; // Mod1
inline constexpr std::uint16_t numLock = 1 << 4; // Mod2
inline constexpr std::uint16_t meta = 1 << 6; // Mod4, the Super/Meta key
} // namespace x11Modifiers

// The key symbol of a stored key code; nothing for codes without a key here.
std::optional<std::uint32_t> x11KeySymbol(std::uint32_t keyCode);
// The reverse: the stored key code of an unshifted key symbol (letters in lower case);
// nothing for a symbol without a stored key.
std::optional<std::uint32_t> storedKeyCode(std::uint32_t keySymbol);

// The number of a function key (1 for F1 … 20 for F20) from its stored key code; nothing for
// any other key.
std::optional<int> functionKeyNumber(std::uint32_t keyCode);

// Command maps to Control, Option to Alt, Control to Meta, Shift to Shift; other bits are
// ignored.
std::uint16_t x11ModifierMask(std::uint32_t modifiers);

} // namespace quillarbor::platform
