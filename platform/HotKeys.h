#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace quillarbor::platform {

// Why a global hot key could not be registered.
enum class HotKeyFailure {
    unavailable, // no desktop connection to register with
    unsupportedKey, // the stored key has no key on this keyboard
    taken, // another client already holds the combination
};

// System-wide keyboard shortcuts: while a combination is registered, pressing it runs its
// action on the main thread whichever window has the focus. Combinations are given as
// stored: a key code and modifier mask of the shortcut settings (see KeyCodeTable.h). When
// an action runs, the keyboard is free: the action may grab it at once, and the keys typed
// after the shortcut go where they would have gone without it.
// Main thread only.
class HotKeys {
public:
    using Action = std::function<void()>;

    virtual ~HotKeys() = default;

    // Replaces any earlier registration under the same identifier. On failure nothing stays
    // registered under it.
    virtual std::optional<HotKeyFailure> registerHotKey(
        std::uint32_t identifier, std::uint32_t keyCode, std::uint32_t modifiers, Action action)
        = 0;
    // Harmless for an identifier that holds nothing.
    virtual void unregisterHotKey(std::uint32_t identifier) = 0;
    // While an action runs: the desktop's time stamp of the press that ran it, for the focus
    // requests the action makes; 0 outside an action or where the desktop gives none.
    virtual std::uint32_t currentPressTime() const { return 0; }
};

} // namespace quillarbor::platform
