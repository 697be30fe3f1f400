#pragma once

#include <cstdint>
#include <optional>

namespace quillarbor::platform {

// Whether a top-level window appears in the task bar and the pager (EWMH _NET_WM_STATE
// _SKIP_TASKBAR and _SKIP_PAGER), stays above other windows, and which desktops it shows on.
// Main thread.
class TaskbarHints {
public:
    virtual ~TaskbarHints() = default;

    // `window` is the native window id. An unmapped window carries the hint into its mapping;
    // a mapped one asks the window manager. Does nothing for window 0.
    virtual void setSkipTaskbar(std::uint64_t window, bool skip, bool mapped) = 0;
    // Kept above ordinary windows (_NET_WM_STATE_ABOVE); the same rules for `mapped`.
    virtual void setKeepAbove(std::uint64_t window, bool above, bool mapped) = 0;
    // On every desktop (_NET_WM_STATE_STICKY with _NET_WM_DESKTOP 0xFFFFFFFF), or back on the
    // current desktop only.
    virtual void setSticky(std::uint64_t window, bool sticky, bool mapped) = 0;
    // The desktop the window shows on (_NET_WM_DESKTOP), best set before mapping so the window
    // appears where the user is.
    virtual void setDesktop(std::uint64_t window, std::uint32_t desktop, bool mapped) = 0;
    // The desktop the user is on (_NET_CURRENT_DESKTOP); 0 when the window manager says none.
    virtual std::uint32_t currentDesktop() const = 0;
    // The desktop a managed window shows on (_NET_WM_DESKTOP, allDesktops when sticky); none
    // while the window manager has not placed it.
    virtual std::optional<std::uint32_t> windowDesktop(std::uint64_t window) const = 0;

    static constexpr std::uint32_t allDesktops = 0xFFFFFFFF;
};

} // namespace quillarbor::platform
