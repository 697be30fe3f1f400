#pragma once

#include <cstdint>

namespace quillarbor::platform {

// The identifiers under which this program grabs its system-wide keys: one table, since a
// grab under an identifier already in use replaces the other.
namespace hotKeyIdentifiers {
inline constexpr std::uint32_t quickPanel = 1;
// The screenshot actions take 2 onwards, in the order of their list.
inline constexpr std::uint32_t firstScreenshotAction = 2;
// Held for a moment by the shortcut recorder, to find whether a combination can be had.
inline constexpr std::uint32_t shortcutAvailabilityTest = 99;
// The Escape key while the capture overlay, or the text recognition lens, is up.
inline constexpr std::uint32_t captureEscape = 50001;
inline constexpr std::uint32_t textRecognitionEscape = 50002;
} // namespace hotKeyIdentifiers

} // namespace quillarbor::platform
