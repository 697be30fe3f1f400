#include "platform/x11/XcbConnection.h"

#include <cstdlib>
#include <cstring>

namespace quillarbor::platform {

XcbConnection::XcbConnection()
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int index = 0; index < screenNumber && screens.rem > 0; ++index) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        xcb_disconnect(connection);
        return;
    }
    connection_ = connection;
    root_ = screens.data->root;
}

XcbConnection::~XcbConnection()
{
    if (connection_) {
        xcb_disconnect(connection_);
    }
}

xcb_atom_t XcbConnection::atom(std::string_view name) const
{
    if (!connection_) {
        return XCB_NONE;
    }
    const std::lock_guard lock(atomsMutex_);
    if (auto known = atoms_.find(name); known != atoms_.end()) {
        return known->second;
    }
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
    if (!reply) {
        return XCB_NONE;
    }
    xcb_atom_t atom = reply->atom;
    std::free(reply);
    if (atom != XCB_NONE) {
        atoms_.emplace(std::string(name), atom);
    }
    return atom;
}

std::optional<std::string> XcbConnection::property(
    xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const
{
    if (!connection_ || window == XCB_NONE || name == XCB_NONE) {
        return std::nullopt;
    }
    // Window properties we read (class names, pids, window lists) are small; 64 KiB of
    // 32-bit units is far beyond any of them.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, name, type, 0, 16384), nullptr);
    if (!reply) {
        return std::nullopt;
    }
    std::optional<std::string> value;
    if (reply->type == type && reply->format != 0) {
        const char* bytes = static_cast<const char*>(xcb_get_property_value(reply));
        value = std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    }
    std::free(reply);
    return value;
}

std::vector<std::uint32_t> XcbConnection::cardinals(
    xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const
{
    std::vector<std::uint32_t> values;
    std::optional<std::string> bytes = property(window, name, type);
    if (!bytes) {
        return values;
    }
    values.resize(bytes->size() / sizeof(std::uint32_t));
    // An empty property leaves data() null, which memcpy must not be given even for no bytes.
    if (!values.empty()) {
        std::memcpy(values.data(), bytes->data(), values.size() * sizeof(std::uint32_t));
    }
    return values;
}

std::optional<std::uint32_t> XcbConnection::cardinal(
    xcb_window_t window, xcb_atom_t name, xcb_atom_t type) const
{
    std::vector<std::uint32_t> values = cardinals(window, name, type);
    if (values.empty()) {
        return std::nullopt;
    }
    return values.front();
}

void XcbConnection::sync() const
{
    if (connection_) {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }
}

std::optional<xcb_window_t> XcbConnection::topLevelAncestor(xcb_window_t window) const
{
    xcb_window_t current = window;
    for (int depth = 0; depth < 16; ++depth) {
        xcb_query_tree_reply_t* tree
            = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, current), nullptr);
        if (!tree) {
            return std::nullopt;
        }
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root_ || parent == XCB_NONE) {
            return current;
        }
        current = parent;
    }
    return std::nullopt;
}

bool xcbExtensionPresent(xcb_connection_t* x, xcb_extension_t* extension)
{
    const xcb_query_extension_reply_t* reply = xcb_get_extension_data(x, extension);
    return reply && reply->present;
}

} // namespace quillarbor::platform
