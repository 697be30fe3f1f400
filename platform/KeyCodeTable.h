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

// Command maps to Control, Option to Alt, Control to Meta, Shift to Shift; other bits are
// ignored.
std::uint16_t x11ModifierMask(std::uint32_t modifiers);

} // namespace quillarbor::platform
