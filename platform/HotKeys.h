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
// stored: a key code and modifier mask of the shortcut settings (see KeyCodeTable.h). What is
// typed and clicked after the shortcut waits while its action runs: an action that holds the
// input (Screens::holdInput) keeps it for the window of ours that takes it next, and so must
// any action that grabs the keyboard for a window; otherwise it goes, once the action is done,
// where it would have gone without the shortcut.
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
