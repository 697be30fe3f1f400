#pragma once

#include <cstdint>

namespace quillarbor::platform {

// Whether a top-level window appears in the task bar and the pager (EWMH _NET_WM_STATE
// _SKIP_TASKBAR and _SKIP_PAGER). Main thread.
class TaskbarHints {
public:
    virtual ~TaskbarHints() = default;

    // `window` is the native window id. An unmapped window carries the hint into its mapping;
    // a mapped one asks the window manager. Does nothing for window 0.
    virtual void setSkipTaskbar(std::uint64_t window, bool skip, bool mapped) = 0;
};

} // namespace quillarbor::platform
