#include "platform/x11/X11Screens.h"

#include "platform/x11/X11InputHold.h"

#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QSocketNotifier>

#include <xcb/randr.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace quillarbor::platform {

namespace {

struct QScreenFacts {
    double scale = 1.0;
    double refreshRate = 60.0;
};

QScreenFacts qscreenFacts(const QRect& pixels)
{
    QScreenFacts facts;
    if (!qGuiApp) {
        return facts;
    }
    for (QScreen* screen : QGuiApplication::screens()) {
        const double ratio = screen->devicePixelRatio();
        const QRect native(screen->geometry().topLeft() * ratio, screen->geometry().size() * ratio);
        if (native.topLeft() == pixels.topLeft()) {
            facts.scale = ratio > 0 ? ratio : 1.0;
            if (screen->refreshRate() > 1) {
                facts.refreshRate = screen->refreshRate();
            }
            break;
        }
    }
    return facts;
}

} // namespace

X11Screens::X11Screens()
{
    xcb_connection_t* x = connection_.get();
    if (!x) {
        return;
    }
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(x, &xcb_randr_id);
    if (randr && randr->present) {
        randrEventBase_ = randr->first_event;
        xcb_randr_select_input(x, connection_.root(),
            XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE
                | XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
    }
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(x, connection_.root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);
    if (QCoreApplication::instance()) {
        auto* notifier = new QSocketNotifier(xcb_get_file_descriptor(x), QSocketNotifier::Read);
        eventSource_.reset(notifier);
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this] { handleEvents(); });
    }
}

X11Screens::~X11Screens() = default;

std::vector<X11Screens::Monitor> X11Screens::monitors(const XcbConnection& connection)
{
    std::vector<Monitor> list;
    xcb_connection_t* x = connection.get();
    if (!x) {
        return list;
    }
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(x, &xcb_randr_id);
    if (randr && randr->present) {
        xcb_randr_get_monitors_reply_t* reply
            = xcb_randr_get_monitors_reply(x, xcb_randr_get_monitors(x, connection.root(), 1), nullptr);
        if (reply) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(reply); it.rem > 0;
                 xcb_randr_monitor_info_next(&it)) {
                const xcb_randr_monitor_info_t* info = it.data;
                Monitor monitor;
                monitor.pixels = QRect(info->x, info->y, info->width, info->height);
                monitor.primary = info->primary != 0;
                const int outputCount = xcb_randr_monitor_info_outputs_length(info);
                monitor.displayID = outputCount > 0 ? xcb_randr_monitor_info_outputs(info)[0] : info->name;
                if (monitor.primary) {
                    list.insert(list.begin(), monitor);
                } else {
                    list.push_back(monitor);
                }
            }
            std::free(reply);
        }
    }
    if (list.empty()) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
        for (auto it = xcb_setup_roots_iterator(xcb_get_setup(x)); it.rem > 0; xcb_screen_next(&it)) {
            if (it.data->root == connection.root()) {
                screen = it.data;
            }
        }
        list.push_back({ 0, QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels), true });
    }
    return list;
}

std::vector<DisplayInfo> X11Screens::displays() const
{
    std::vector<DisplayInfo> result;
    const std::vector<Monitor> list = monitors(connection_);
    if (list.empty()) {
        return result;
    }
    // The work area of the current desktop, one rectangle over all monitors (EWMH).
    const xcb_atom_t cardinal = XCB_ATOM_CARDINAL;
    const std::uint32_t desktop
        = connection_.cardinal(connection_.root(), connection_.atom("_NET_CURRENT_DESKTOP"), cardinal)
              .value_or(0);
    const std::vector<std::uint32_t> areas
        = connection_.cardinals(connection_.root(), connection_.atom("_NET_WORKAREA"), cardinal);
    std::optional<QRect> workArea;
    if (areas.size() >= 4 * (desktop + 1)) {
        const std::size_t at = 4 * desktop;
        workArea = QRect(static_cast<int>(areas[at]), static_cast<int>(areas[at + 1]),
            static_cast<int>(areas[at + 2]), static_cast<int>(areas[at + 3]));
    }
    const ScreenGeometry converter = geometry();
    for (const Monitor& monitor : list) {
        const QScreenFacts facts = qscreenFacts(monitor.pixels);
        const QRect visiblePixels = workArea ? (monitor.pixels & *workArea) : monitor.pixels;
        auto toPoints = [&](const QRect& pixels) {
            return QRectF(pixels.x() / facts.scale, pixels.y() / facts.scale, pixels.width() / facts.scale,
                pixels.height() / facts.scale);
        };
        DisplayInfo info;
        info.displayID = monitor.displayID;
        info.frame = converter.toBottomUp(toPoints(monitor.pixels));
        info.visibleFrame
            = visiblePixels.isEmpty() ? info.frame : converter.toBottomUp(toPoints(visiblePixels));
        info.scale = facts.scale;
        info.refreshRate = facts.refreshRate;
        result.push_back(info);
    }
    return result;
}

std::optional<std::size_t> X11Screens::mainDisplayIndex() const
{
    xcb_connection_t* x = connection_.get();
    if (!x) {
        return std::nullopt;
    }
    xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);
    const xcb_window_t focused = focus ? focus->focus : XCB_NONE;
    std::free(focus);
    if (focused == XCB_NONE || focused == XCB_INPUT_FOCUS_POINTER_ROOT || focused == connection_.root()) {
        return std::nullopt;
    }
    const xcb_window_t window = connection_.topLevelAncestor(focused).value_or(focused);
    const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(x, window);
    const xcb_translate_coordinates_cookie_t originCookie
        = xcb_translate_coordinates(x, window, connection_.root(), 0, 0);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(x, geometryCookie, nullptr);
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(x, originCookie, nullptr);
    QRect frame;
    if (geometry && origin) {
        frame = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    }
    std::free(geometry);
    std::free(origin);
    const std::vector<Monitor> list = monitors(connection_);
    std::optional<std::size_t> best;
    long long bestArea = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QRect overlap = list[i].pixels & frame;
        const long long area = overlap.isEmpty() ? 0 : 1LL * overlap.width() * overlap.height();
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

std::unique_ptr<InputHold> X11Screens::holdInput()
{
    xcb_connection_t* x = qtX11Connection();
    if (!x) {
        return nullptr;
    }
    const xcb_window_t root = connection_.isOpen() ? connection_.root() : XCB_NONE;
    if (root == XCB_NONE) {
        return nullptr;
    }
    return holdX11Input(x, root);
}

ScreenGeometry X11Screens::geometry() const
{
    const std::vector<Monitor> list = monitors(connection_);
    if (list.empty()) {
        return ScreenGeometry();
    }
    const QRect& primary = list.front().pixels;
    const double scale = qscreenFacts(primary).scale;
    return ScreenGeometry(
        QRectF(primary.x() / scale, primary.y() / scale, primary.width() / scale, primary.height() / scale));
}

std::optional<QPointF> X11Screens::pointerLocation() const
{
    xcb_connection_t* x = connection_.get();
    if (!x) {
        return std::nullopt;
    }
    xcb_query_pointer_reply_t* reply
        = xcb_query_pointer_reply(x, xcb_query_pointer(x, connection_.root()), nullptr);
    if (!reply) {
        return std::nullopt;
    }
    const QPointF root(reply->root_x, reply->root_y);
    std::free(reply);
    return geometry().toBottomUp(root);
}

bool X11Screens::mouseButtonsDown() const
{
    xcb_connection_t* x = connection_.get();
    if (!x) {
        return false;
    }
    xcb_query_pointer_reply_t* reply
        = xcb_query_pointer_reply(x, xcb_query_pointer(x, connection_.root()), nullptr);
    if (!reply) {
        return false;
    }
    const bool down = (reply->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_3)) != 0;
    std::free(reply);
    return down;
}

bool X11Screens::screenCaptureAllowed() const
{
    // Under XWayland the root window shows none of the Wayland clients.
    const char* session = std::getenv("XDG_SESSION_TYPE");
    return !(session && std::strcmp(session, "wayland") == 0);
}

void X11Screens::setObservers(Observer screensChanged, Observer spaceChanged)
{
    screensChanged_ = std::move(screensChanged);
    spaceChanged_ = std::move(spaceChanged);
}

void X11Screens::handleEvents()
{
    xcb_connection_t* x = connection_.get();
    const xcb_atom_t currentDesktop = connection_.atom("_NET_CURRENT_DESKTOP");
    bool screens = false;
    bool space = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
        const std::uint8_t type = event->response_type & 0x7f;
        if (randrEventBase_ != 0
            && (type == randrEventBase_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY
                || type == randrEventBase_ + XCB_RANDR_NOTIFY)) {
            screens = true;
        } else if (type == XCB_PROPERTY_NOTIFY) {
            auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
            space = space || property->atom == currentDesktop;
        }
        std::free(event);
    }
    // Observers may end a capture session, which may destroy panels; run them last.
    if (screens && screensChanged_) {
        screensChanged_();
    }
    if (space && spaceChanged_) {
        spaceChanged_();
    }
}

} // namespace quillarbor::platform
