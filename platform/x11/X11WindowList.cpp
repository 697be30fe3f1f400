#include "platform/x11/X11WindowList.h"

#include "platform/x11/X11Screens.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace quillarbor::platform {

namespace {

struct LayerRule {
    std::string_view name;
    int layer;
};

// EWMH window types, then states that raise a window above its type's layer.
constexpr LayerRule typeLayers[] = {
    { "_NET_WM_WINDOW_TYPE_DESKTOP", windowLayer::desktopIcon },
    { "_NET_WM_WINDOW_TYPE_DOCK", windowLayer::dock },
    { "_NET_WM_WINDOW_TYPE_TOOLBAR", windowLayer::normal },
    { "_NET_WM_WINDOW_TYPE_MENU", windowLayer::popUpMenu },
    { "_NET_WM_WINDOW_TYPE_UTILITY", windowLayer::normal },
    { "_NET_WM_WINDOW_TYPE_SPLASH", windowLayer::normal },
    { "_NET_WM_WINDOW_TYPE_DIALOG", windowLayer::normal },
    { "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", windowLayer::popUpMenu },
    { "_NET_WM_WINDOW_TYPE_POPUP_MENU", windowLayer::popUpMenu },
    { "_NET_WM_WINDOW_TYPE_TOOLTIP", windowLayer::help },
    { "_NET_WM_WINDOW_TYPE_NOTIFICATION", windowLayer::popUpMenu },
    { "_NET_WM_WINDOW_TYPE_COMBO", windowLayer::popUpMenu },
    { "_NET_WM_WINDOW_TYPE_DND", windowLayer::dragging },
    { "_NET_WM_WINDOW_TYPE_NORMAL", windowLayer::normal },
};
constexpr LayerRule stateLayers[] = {
    { "_NET_WM_STATE_ABOVE", windowLayer::floating },
};

std::vector<std::string> atomNames(xcb_connection_t* x, const std::vector<std::uint32_t>& atoms)
{
    std::vector<xcb_get_atom_name_cookie_t> cookies;
    for (std::uint32_t atom : atoms) {
        cookies.push_back(xcb_get_atom_name(x, atom));
    }
    std::vector<std::string> names;
    for (auto cookie : cookies) {
        if (xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(x, cookie, nullptr)) {
            names.emplace_back(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
            std::free(reply);
        }
    }
    return names;
}

} // namespace

X11WindowList::X11WindowList() = default;

int X11WindowList::layerFor(const std::vector<std::string_view>& types,
    const std::vector<std::string_view>& states, bool overrideRedirect)
{
    std::optional<int> layer;
    // The first type the table knows wins, as EWMH orders types by preference.
    for (std::string_view type : types) {
        auto rule = std::find_if(std::begin(typeLayers), std::end(typeLayers),
            [type](const LayerRule& candidate) { return candidate.name == type; });
        if (rule != std::end(typeLayers)) {
            layer = rule->layer;
            break;
        }
    }
    if (!layer) {
        layer = overrideRedirect ? windowLayer::popUpMenu : windowLayer::normal;
    }
    for (std::string_view state : states) {
        for (const LayerRule& rule : stateLayers) {
            if (rule.name == state && *layer == windowLayer::normal) {
                layer = rule.layer;
            }
        }
    }
    return *layer;
}

WindowInfo X11WindowList::describe(
    xcb_window_t client, xcb_window_t frame, bool overrideRedirect, bool viewable) const
{
    xcb_connection_t* x = connection_.get();
    WindowInfo info;
    info.number = client;
    info.isOnScreen = viewable;
    if (auto pid = connection_.cardinal(client, connection_.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL)) {
        info.ownerPID = static_cast<std::int32_t>(*pid);
    }
    // Compositing managers read the opacity from the frame; clients set it on themselves.
    const xcb_atom_t opacityAtom = connection_.atom("_NET_WM_WINDOW_OPACITY");
    auto opacity = connection_.cardinal(frame, opacityAtom, XCB_ATOM_CARDINAL);
    if (!opacity) {
        opacity = connection_.cardinal(client, opacityAtom, XCB_ATOM_CARDINAL);
    }
    if (opacity) {
        info.alpha = static_cast<double>(*opacity) / 0xffffffffu;
    }
    std::vector<std::string> types
        = atomNames(x, connection_.cardinals(client, connection_.atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM));
    std::vector<std::string> states
        = atomNames(x, connection_.cardinals(client, connection_.atom("_NET_WM_STATE"), XCB_ATOM_ATOM));
    info.layer = layerFor(std::vector<std::string_view>(types.begin(), types.end()),
        std::vector<std::string_view>(states.begin(), states.end()), overrideRedirect);

    if (xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, frame), nullptr)) {
        const QRectF topLeft(geometry->x, geometry->y, geometry->width + 2.0 * geometry->border_width,
            geometry->height + 2.0 * geometry->border_width);
        std::free(geometry);
        // Points are root pixels here; the scale of mixed-density desktops is left to Qt.
        const std::vector<X11Screens::Monitor> monitors = X11Screens::monitors(connection_);
        const QPointF origin = monitors.empty() ? QPointF() : QPointF(monitors.front().pixels.topLeft());
        info.bounds = topLeft.translated(-origin);
    }
    if (auto wmClass = connection_.property(client, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING)) {
        const std::size_t split = wmClass->find('\0');
        const std::string instance = wmClass->substr(0, split);
        std::string className = split == std::string::npos ? std::string() : wmClass->substr(split + 1);
        if (!className.empty() && className.back() == '\0') {
            className.pop_back();
        }
        if (!className.empty()) {
            info.ownerName = QString::fromStdString(className);
        }
        if (!instance.empty()) {
            info.ownerIdentifier = QString::fromStdString(instance);
        }
    }
    if (auto name
        = connection_.property(client, connection_.atom("_NET_WM_NAME"), connection_.atom("UTF8_STRING"))) {
        info.name = QString::fromUtf8(name->data(), static_cast<qsizetype>(name->size()));
    } else if (auto legacy = connection_.property(client, XCB_ATOM_WM_NAME, XCB_ATOM_STRING)) {
        info.name = QString::fromLatin1(legacy->data(), static_cast<qsizetype>(legacy->size()));
    }
    return info;
}

std::optional<QRectF> X11WindowList::focusedWindowFrame(std::int32_t processIdentifier) const
{
    xcb_connection_t* x = connection_.get();
    if (!x) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> active
        = connection_.cardinal(connection_.root(), connection_.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    if (!active || *active == XCB_NONE) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> pid
        = connection_.cardinal(*active, connection_.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
    if (!pid || static_cast<std::int32_t>(*pid) != processIdentifier) {
        return std::nullopt;
    }
    const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(x, *active);
    const xcb_translate_coordinates_cookie_t originCookie
        = xcb_translate_coordinates(x, *active, connection_.root(), 0, 0);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(x, geometryCookie, nullptr);
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(x, originCookie, nullptr);
    std::optional<QRectF> frame;
    if (geometry && origin) {
        const double border = geometry->border_width;
        frame = QRectF(origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
            geometry->height + 2 * border);
    }
    std::free(geometry);
    std::free(origin);
    if (!frame) {
        return std::nullopt;
    }
    // Left, right, top, bottom.
    const std::vector<std::uint32_t> extents
        = connection_.cardinals(*active, connection_.atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (extents.size() == 4) {
        frame = frame->adjusted(
            -double(extents[0]), -double(extents[2]), double(extents[1]), double(extents[3]));
    }
    const std::vector<X11Screens::Monitor> monitors = X11Screens::monitors(connection_);
    const QPointF primaryOrigin = monitors.empty() ? QPointF() : QPointF(monitors.front().pixels.topLeft());
    return frame->translated(-primaryOrigin);
}

std::optional<std::vector<WindowInfo>> X11WindowList::onScreenWindows() const
{
    xcb_connection_t* x = connection_.get();
    if (!x) {
        return std::nullopt;
    }
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x, xcb_query_tree(x, connection_.root()), nullptr);
    if (!tree) {
        return std::nullopt;
    }
    // Bottom to top, as the server stacks them.
    std::vector<xcb_window_t> children(
        xcb_query_tree_children(tree), xcb_query_tree_children(tree) + xcb_query_tree_children_length(tree));
    std::free(tree);

    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    for (xcb_window_t child : children) {
        cookies.push_back(xcb_get_window_attributes(x, child));
    }
    struct Attributes {
        bool viewable = false;
        bool overrideRedirect = false;
        bool inputOnly = false;
    };
    std::vector<Attributes> attributes;
    for (auto cookie : cookies) {
        Attributes entry;
        if (xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(x, cookie, nullptr)) {
            entry.viewable = reply->map_state == XCB_MAP_STATE_VIEWABLE;
            entry.overrideRedirect = reply->override_redirect != 0;
            entry.inputOnly = reply->_class == XCB_WINDOW_CLASS_INPUT_ONLY;
            std::free(reply);
        }
        attributes.push_back(entry);
    }

    // Clients the window manager lists, keyed by their frame.
    std::map<xcb_window_t, xcb_window_t> clientOfFrame;
    const std::vector<std::uint32_t> clients = connection_.cardinals(
        connection_.root(), connection_.atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    const bool managed = !clients.empty()
        || connection_.property(
            connection_.root(), connection_.atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    for (std::uint32_t client : clients) {
        if (auto frame = connection_.topLevelAncestor(client)) {
            clientOfFrame[*frame] = client;
        }
    }

    std::vector<WindowInfo> list;
    for (std::size_t index = children.size(); index-- > 0;) {
        const xcb_window_t child = children[index];
        const Attributes& entry = attributes[index];
        if (!entry.viewable || entry.inputOnly) {
            continue;
        }
        if (auto client = clientOfFrame.find(child); client != clientOfFrame.end()) {
            list.push_back(describe(client->second, child, false, true));
        } else if (entry.overrideRedirect || !managed) {
            list.push_back(describe(child, child, entry.overrideRedirect, true));
        }
    }
    return list;
}

std::optional<WindowInfo> X11WindowList::window(std::uint32_t number) const
{
    xcb_connection_t* x = connection_.get();
    if (!x) {
        return std::nullopt;
    }
    xcb_get_window_attributes_reply_t* reply
        = xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, number), nullptr);
    if (!reply) {
        return std::nullopt;
    }
    const bool overrideRedirect = reply->override_redirect != 0;
    bool viewable = reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    const std::optional<xcb_window_t> frame = connection_.topLevelAncestor(number);
    if (!frame) {
        return std::nullopt;
    }
    if (*frame != number) {
        if (auto frameAttributes
            = xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, *frame), nullptr)) {
            viewable = viewable && frameAttributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(frameAttributes);
        }
    }
    return describe(number, *frame, overrideRedirect, viewable);
}

} // namespace quillarbor::platform
