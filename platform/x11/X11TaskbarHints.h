#pragma once

#include "platform/TaskbarHints.h"
#include "platform/x11/XcbConnection.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace quillarbor::platform {

// EWMH: an unmapped window gets the atoms added to (or removed from) its _NET_WM_STATE
// property, which Qt merges into its own states when it maps the window; a mapped window
// gets a _NET_WM_STATE client message to the root window, as the window manager owns the
// property then.
//
// A window hidden and shown again at once can lose what was set before its mapping: a window
// manager still withdrawing it removes _NET_WM_DESKTOP and _NET_WM_STATE after they were set,
// then manages the new mapping without them. So what is set on an unmapped window is also
// remembered until the window manager says it manages the window (WM_STATE becomes Normal);
// whatever is then missing is asked for once more, as for a mapped window.
class X11TaskbarHints final : public TaskbarHints {
public:
    X11TaskbarHints();
    ~X11TaskbarHints() override;
    X11TaskbarHints(const X11TaskbarHints&) = delete;
    X11TaskbarHints& operator=(const X11TaskbarHints&) = delete;

    void setSkipTaskbar(std::uint64_t window, bool skip, bool mapped) override;
    void setKeepAbove(std::uint64_t window, bool above, bool mapped) override;
    void setSticky(std::uint64_t window, bool sticky, bool mapped) override;
    void setDesktop(std::uint64_t window, std::uint32_t desktop, bool mapped) override;
    std::uint32_t currentDesktop() const override;
    std::optional<std::uint32_t> windowDesktop(std::uint64_t window) const override;

    // Handles the window-state changes that have arrived; the event loop calls it when our
    // connection has events, tests may call it after a sync.
    void handleEvents();

private:
    // What a window was given before its mapping, until the window manager has taken it up.
    struct Wanted {
        std::optional<std::uint32_t> desktop;
        std::map<xcb_atom_t, bool> states;
        // The sequence number of the request that began following this mapping.
        std::uint32_t since = 0;
    };

    void setStates(std::uint64_t window, std::initializer_list<const char*> names, bool on, bool mapped);
    Wanted& follow(xcb_window_t window);
    bool awaited(const xcb_generic_event_t& event) const;
    void handleChanges(const std::vector<xcb_window_t>& changed, xcb_atom_t wmState);
    void reassert(xcb_window_t window, const Wanted& wanted);

    XcbConnection connection_;
    std::map<xcb_window_t, Wanted> pending_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace quillarbor::platform
