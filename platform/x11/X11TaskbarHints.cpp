#include "platform/x11/X11TaskbarHints.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace quillarbor::platform {

void X11TaskbarHints::setSkipTaskbar(std::uint64_t id, bool skip, bool mapped)
{
    if (id == 0 || !connection_.isOpen()) {
        return;
    }
    xcb_connection_t* c = connection_.get();
    const auto window = static_cast<xcb_window_t>(id);
    const xcb_atom_t state = connection_.atom("_NET_WM_STATE");
    const xcb_atom_t hints[2]
        = { connection_.atom("_NET_WM_STATE_SKIP_TASKBAR"), connection_.atom("_NET_WM_STATE_SKIP_PAGER") };
    if (!mapped) {
        std::vector<std::uint32_t> atoms = connection_.cardinals(window, state, XCB_ATOM_ATOM);
        for (xcb_atom_t hint : hints) {
            std::erase(atoms, hint);
            if (skip) {
                atoms.push_back(hint);
            }
        }
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
            static_cast<std::uint32_t>(atoms.size()), atoms.data());
    } else {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = state;
        message.data.data32[0] = skip ? 1 : 0; // _NET_WM_STATE_ADD : _NET_WM_STATE_REMOVE
        message.data.data32[1] = hints[0];
        message.data.data32[2] = hints[1];
        message.data.data32[3] = 1; // source: a normal application
        char event[32];
        std::memcpy(event, &message, sizeof event);
        xcb_send_event(c, 0, connection_.root(),
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, event);
    }
    xcb_flush(c);
}

} // namespace quillarbor::platform
