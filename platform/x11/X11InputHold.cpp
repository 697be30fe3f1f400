#include "platform/x11/X11InputHold.h"

#include <QGuiApplication>

#include <xcb/xinput.h>

#include <cstdlib>
#include <vector>

namespace quillarbor::platform {

namespace {

int liveHolds = 0;

std::vector<xcb_input_device_id_t> masterPointers(xcb_connection_t* connection)
{
    std::vector<xcb_input_device_id_t> pointers;
    xcb_input_xi_query_device_reply_t* reply = xcb_input_xi_query_device_reply(
        connection, xcb_input_xi_query_device(connection, XCB_INPUT_DEVICE_ALL_MASTER), nullptr);
    if (!reply) {
        return pointers;
    }
    for (auto it = xcb_input_xi_query_device_infos_iterator(reply); it.rem > 0;
         xcb_input_xi_device_info_next(&it)) {
        if (it.data->type == XCB_INPUT_DEVICE_TYPE_MASTER_POINTER) {
            pointers.push_back(it.data->deviceid);
        }
    }
    std::free(reply);
    return pointers;
}

class RootInputHold final : public InputHold {
public:
    RootInputHold(xcb_connection_t* connection, std::vector<xcb_input_device_id_t> pointers)
        : connection_(connection), pointers_(std::move(pointers))
    {
        ++liveHolds;
    }
    ~RootInputHold() override
    {
        --liveHolds;
        // Ungrabbing ends this client's grab, whether it is still the hold's or a window grab
        // took it over since; a grab of another client stays.
        xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
        for (xcb_input_device_id_t pointer : pointers_) {
            xcb_input_xi_ungrab_device(connection_, XCB_CURRENT_TIME, pointer);
        }
        // A round trip, so that another client that asks next finds them free.
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }
    RootInputHold(const RootInputHold&) = delete;
    RootInputHold& operator=(const RootInputHold&) = delete;

private:
    xcb_connection_t* connection_;
    std::vector<xcb_input_device_id_t> pointers_;
};

} // namespace

xcb_connection_t* qtX11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    return connection && xcb_connection_has_error(connection) == 0 ? connection : nullptr;
}

std::unique_ptr<InputHold> holdX11Input(xcb_connection_t* x, xcb_window_t root)
{
    // Synchronous: the server queues the devices' events instead of delivering them, until a
    // grab of ours replaces this one (and gets them) or the hold lets go. The pointers come
    // first: a shortcut's own grab may be what freezes them now, and the keyboard grab that
    // replaces it would let a queued click through before a later pointer grab.
    bool held = false;
    const std::vector<xcb_input_device_id_t> pointers = masterPointers(x);
    const std::uint32_t mask = XCB_INPUT_XI_EVENT_MASK_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_BUTTON_RELEASE
        | XCB_INPUT_XI_EVENT_MASK_MOTION;
    for (xcb_input_device_id_t pointer : pointers) {
        if (xcb_input_xi_grab_device_reply_t* reply = xcb_input_xi_grab_device_reply(x,
                xcb_input_xi_grab_device(x, root, XCB_CURRENT_TIME, XCB_CURSOR_NONE, pointer,
                    XCB_INPUT_GRAB_MODE_22_SYNC, XCB_INPUT_GRAB_MODE_22_ASYNC, 0, 1, &mask),
                nullptr)) {
            held = held || reply->status == XCB_GRAB_STATUS_SUCCESS;
            std::free(reply);
        }
    }
    if (xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(x,
            xcb_grab_keyboard(x, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_SYNC),
            nullptr)) {
        held = held || reply->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(reply);
    }
    if (!held) {
        return nullptr;
    }
    return std::make_unique<RootInputHold>(x, pointers);
}

bool x11InputHeld()
{
    return liveHolds > 0;
}

} // namespace quillarbor::platform
