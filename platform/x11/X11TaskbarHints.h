#pragma once

#include "platform/TaskbarHints.h"
#include "platform/x11/XcbConnection.h"

#include <initializer_list>

namespace quillarbor::platform {

// EWMH: an unmapped window gets the atoms added to (or removed from) its _NET_WM_STATE
// property, which Qt merges into its own states when it maps the window; a mapped window
// gets a _NET_WM_STATE client message to the root window, as the window manager owns the
// property then.
class X11TaskbarHints final : public TaskbarHints {
public:
    void setSkipTaskbar(std::uint64_t window, bool skip, bool mapped) override;
    void setKeepAbove(std::uint64_t window, bool above, bool mapped) override;
    void setSticky(std::uint64_t window, bool sticky, bool mapped) override;
    void setDesktop(std::uint64_t window, std::uint32_t desktop, bool mapped) override;
    std::uint32_t currentDesktop() const override;

private:
    void setStates(std::uint64_t window, std::initializer_list<const char*> names, bool on, bool mapped);

    XcbConnection connection_;
};

} // namespace quillarbor::platform
