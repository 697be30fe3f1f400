#include "platform/x11/X11TaskbarHints.h"

#include <algorithm>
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

} // namespace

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
