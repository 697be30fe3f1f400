#include "platform/x11/X11TaskbarHints.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace quillarbor::platform {

namespace {

void sendToRoot(const XcbConnection& connection, xcb_window_t window, xcb_atom_t type,
    std::initializer_list<std::uint32_t> data)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::size_t index = 0;
    for (std::uint32_t value : data) {
        message.data.data32[index++] = value;
    }
    char event[32];
    std::memcpy(event, &message, sizeof event);
    xcb_send_event(connection.get(), 0, connection.root(),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, event);
}

// ICCCM WM_STATE: the window manager has the window in its normal state.
constexpr std::uint32_t normalState = 1;

} // namespace

X11TaskbarHints::X11TaskbarHints() = default;

X11TaskbarHints::~X11TaskbarHints() = default;

X11TaskbarHints::Wanted& X11TaskbarHints::follow(xcb_window_t window)
{
    if (!notifier_) {
        notifier_ = std::make_unique<QSocketNotifier>(
            xcb_get_file_descriptor(connection_.get()), QSocketNotifier::Read);
        QObject::connect(
            notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { handleEvents(); });
    }
    Wanted& wanted = pending_[window];
    // Our own connection's interest in the window; Qt's selection on its connection stays.
    // Asked again for every mapping: its sequence number tells which notices came after it.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    wanted.since = xcb_change_window_attributes(connection_.get(), window, XCB_CW_EVENT_MASK, &mask).sequence;
    return wanted;
}

bool X11TaskbarHints::awaited(const xcb_generic_event_t& event) const
{
    if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    const auto entry = pending_.find(notify.window);
    // A notice the server sent before this mapping was asked for is about the mapping before
    // it: a window hidden and shown again at once can still have one from then unread, and its
    // normal state is not the window manager taking up the new one.
    return notify.atom == connection_.atom("WM_STATE") && entry != pending_.end()
        && static_cast<std::int32_t>(event.full_sequence - entry->second.since) >= 0;
}

void X11TaskbarHints::handleEvents()
{
    if (!connection_.isOpen()) {
        return;
    }
    const xcb_atom_t wmState = connection_.atom("WM_STATE");
    std::vector<xcb_window_t> changed;
    // Round trips below read what arrives meanwhile into the queue, where the socket notifier
    // no longer sees it: the queue is emptied until nothing awaited is left.
    for (;;) {
        changed.clear();
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_.get())) {
            if (awaited(*event)) {
                changed.push_back(reinterpret_cast<xcb_property_notify_event_t*>(event)->window);
            }
            std::free(event);
        }
        if (changed.empty()) {
            break;
        }
        handleChanges(changed, wmState);
    }
    xcb_flush(connection_.get());
}

void X11TaskbarHints::handleChanges(const std::vector<xcb_window_t>& changed, xcb_atom_t wmState)
{
    for (const xcb_window_t window : changed) {
        const auto entry = pending_.find(window);
        if (entry == pending_.end()) {
            continue;
        }
        // The state as it is now, not as the event found it: a withdrawal still under way
        // leaves no normal state, and the next change is awaited.
        if (connection_.cardinal(window, wmState, wmState) != normalState) {
            continue;
        }
        const Wanted wanted = entry->second;
        pending_.erase(entry);
        const std::uint32_t none = 0;
        xcb_change_window_attributes(connection_.get(), window, XCB_CW_EVENT_MASK, &none);
        reassert(window, wanted);
    }
}

void X11TaskbarHints::reassert(xcb_window_t window, const Wanted& wanted)
{
    if (wanted.desktop) {
        const std::optional<std::uint32_t> desktop
            = connection_.cardinal(window, connection_.atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL);
        if (desktop != wanted.desktop) {
            sendToRoot(connection_, window, connection_.atom("_NET_WM_DESKTOP"), { *wanted.desktop, 1 });
        }
    }
    const xcb_atom_t state = connection_.atom("_NET_WM_STATE");
    const std::vector<std::uint32_t> atoms = connection_.cardinals(window, state, XCB_ATOM_ATOM);
    for (const auto& [hint, on] : wanted.states) {
        if ((std::find(atoms.begin(), atoms.end(), hint) != atoms.end()) != on) {
            sendToRoot(connection_, window, state, { on ? 1U : 0U, hint, 0U, 1U });
        }
    }
}

void X11TaskbarHints::setSkipTaskbar(std::uint64_t id, bool skip, bool mapped)
{
    setStates(id, { "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER" }, skip, mapped);
}

void X11TaskbarHints::setKeepAbove(std::uint64_t id, bool above, bool mapped)
{
    setStates(id, { "_NET_WM_STATE_ABOVE" }, above, mapped);
}

void X11TaskbarHints::setSticky(std::uint64_t id, bool sticky, bool mapped)
{
    setStates(id, { "_NET_WM_STATE_STICKY" }, sticky, mapped);
    setDesktop(id, sticky ? allDesktops : currentDesktop(), mapped);
}

void X11TaskbarHints::setDesktop(std::uint64_t id, std::uint32_t desktop, bool mapped)
{
    if (id == 0 || !connection_.isOpen()) {
        return;
    }
    const auto window = static_cast<xcb_window_t>(id);
    const xcb_atom_t property = connection_.atom("_NET_WM_DESKTOP");
    if (!mapped) {
        follow(window).desktop = desktop;
    } else if (const auto entry = pending_.find(window); entry != pending_.end()) {
        // A later choice replaces the one still waiting to be asked again.
        entry->second.desktop = desktop;
    }
    if (!mapped) {
        xcb_change_property(
            connection_.get(), XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_CARDINAL, 32, 1, &desktop);
    } else {
        sendToRoot(connection_, window, property, { desktop, 1 });
    }
    xcb_flush(connection_.get());
}

std::uint32_t X11TaskbarHints::currentDesktop() const
{
    if (!connection_.isOpen()) {
        return 0;
    }
    return connection_
        .cardinal(connection_.root(), connection_.atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL)
        .value_or(0);
}

std::optional<std::uint32_t> X11TaskbarHints::windowDesktop(std::uint64_t window) const
{
    if (window == 0 || !connection_.isOpen()) {
        return std::nullopt;
    }
    return connection_.cardinal(
        static_cast<xcb_window_t>(window), connection_.atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL);
}

void X11TaskbarHints::setStates(
    std::uint64_t id, std::initializer_list<const char*> names, bool on, bool mapped)
{
    if (id == 0 || !connection_.isOpen()) {
        return;
    }
    xcb_connection_t* c = connection_.get();
    const auto window = static_cast<xcb_window_t>(id);
    const xcb_atom_t state = connection_.atom("_NET_WM_STATE");
    std::vector<xcb_atom_t> hints;
    for (const char* name : names) {
        hints.push_back(connection_.atom(name));
    }
    if (!mapped) {
        Wanted& wanted = follow(window);
        for (xcb_atom_t hint : hints) {
            wanted.states[hint] = on;
        }
    } else if (const auto entry = pending_.find(window); entry != pending_.end()) {
        for (xcb_atom_t hint : hints) {
            entry->second.states[hint] = on;
        }
    }
    if (!mapped) {
        std::vector<std::uint32_t> atoms = connection_.cardinals(window, state, XCB_ATOM_ATOM);
        for (xcb_atom_t hint : hints) {
            std::erase(atoms, hint);
            if (on) {
                atoms.push_back(hint);
            }
        }
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
            static_cast<std::uint32_t>(atoms.size()), atoms.data());
    } else {
        // _NET_WM_STATE_ADD or _REMOVE, up to two states, source 1: a normal application.
        sendToRoot(
            connection_, window, state, { on ? 1U : 0U, hints[0], hints.size() > 1 ? hints[1] : 0U, 1U });
    }
    xcb_flush(c);
}

} // namespace quillarbor::platform
