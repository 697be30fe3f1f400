#include "tests/support/XEmbedTray.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

namespace quillarbor::testing {

namespace {

constexpr int iconSize = 24;
// Where the icon sits inside the panel.
constexpr int iconX = 8;
constexpr int iconY = 2;
constexpr std::uint32_t requestDock = 0;
constexpr std::uint32_t embeddedNotify = 0;

std::uint32_t internAtom(xcb_connection_t* connection, const std::string& name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    if (reply == nullptr) {
        return XCB_ATOM_NONE;
    }
    const std::uint32_t atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace

XEmbedTray::XEmbedTray(QRect panel) : panel_(panel)
{
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_) != 0) {
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    xcb_screen_t* screen = screens.data;
    // A panel stays out of the window manager's hands, as desktop panels do.
    window_ = xcb_generate_id(connection_);
    const std::uint32_t values[] = { 0x4a4a4a, 1, XCB_EVENT_MASK_STRUCTURE_NOTIFY };
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root,
        static_cast<std::int16_t>(panel.x()), static_cast<std::int16_t>(panel.y()),
        static_cast<std::uint16_t>(panel.width()), static_cast<std::uint16_t>(panel.height()), 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
        XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    xcb_map_window(connection_, window_);

    const std::uint32_t selection
        = internAtom(connection_, "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber));
    opcodeAtom_ = internAtom(connection_, "_NET_SYSTEM_TRAY_OPCODE");
    xembedAtom_ = internAtom(connection_, "_XEMBED");
    const std::uint32_t managerAtom = internAtom(connection_, "MANAGER");
    const std::uint32_t orientationAtom = internAtom(connection_, "_NET_SYSTEM_TRAY_ORIENTATION");
    const std::uint32_t horizontal = 0;
    xcb_change_property(
        connection_, XCB_PROP_MODE_REPLACE, window_, orientationAtom, XCB_ATOM_CARDINAL, 32, 1, &horizontal);
    xcb_set_selection_owner(connection_, window_, selection, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, selection), nullptr);
    owns_ = owner != nullptr && owner->owner == window_;
    std::free(owner);

    // Clients that started before the tray learn of it from this announcement.
    xcb_client_message_event_t announcement {};
    announcement.response_type = XCB_CLIENT_MESSAGE;
    announcement.format = 32;
    announcement.window = screen->root;
    announcement.type = managerAtom;
    announcement.data.data32[0] = XCB_CURRENT_TIME;
    announcement.data.data32[1] = selection;
    announcement.data.data32[2] = window_;
    xcb_send_event(connection_, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&announcement));
    xcb_flush(connection_);

    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readEvents(); });
    readEvents();
}

XEmbedTray::~XEmbedTray()
{
    delete notifier_;
    notifier_ = nullptr;
    // Closing the connection destroys the panel; the icon goes back to the root window.
    xcb_disconnect(connection_);
}

bool XEmbedTray::hasIcon()
{
    readEvents();
    return icon_ != 0;
}

QRect XEmbedTray::iconGeometry() const
{
    return QRect(panel_.x() + iconX, panel_.y() + iconY, iconSize, iconSize);
}

void XEmbedTray::readEvents()
{
    if (xcb_connection_has_error(connection_) != 0) {
        return;
    }
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->type == opcodeAtom_ && message->format == 32
                && message->data.data32[1] == requestDock && icon_ == 0) {
                embed(message->data.data32[2]);
            }
        }
        std::free(event);
    }
}

void XEmbedTray::embed(std::uint32_t icon)
{
    icon_ = icon;
    xcb_reparent_window(connection_, icon, window_, iconX, iconY);
    const std::uint32_t size[] = { iconSize, iconSize };
    xcb_configure_window(connection_, icon, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_client_message_event_t notify {};
    notify.response_type = XCB_CLIENT_MESSAGE;
    notify.format = 32;
    notify.window = icon;
    notify.type = xembedAtom_;
    notify.data.data32[0] = XCB_CURRENT_TIME;
    notify.data.data32[1] = embeddedNotify;
    notify.data.data32[3] = window_;
    xcb_send_event(connection_, 0, icon, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_map_window(connection_, icon);
    xcb_flush(connection_);
}

} // namespace quillarbor::testing
