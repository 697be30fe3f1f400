#include "platform/x11/X11DesktopCapabilities.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QString>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace quillarbor::platform {

X11DesktopCapabilities::X11DesktopCapabilities(Environment environment) : environment_(std::move(environment))
{ }

bool X11DesktopCapabilities::hasExtension(X11Extension extension) const
{
    if (auto known = extensions_.find(extension); known != extensions_.end()) {
        return known->second;
    }
    bool present = false;
    if (connection_.isOpen()) {
        const std::string_view name = extensionName(extension);
        auto cookie
            = xcb_query_extension(connection_.get(), static_cast<std::uint16_t>(name.size()), name.data());
        std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
            xcb_query_extension_reply(connection_.get(), cookie, nullptr), &std::free);
        present = reply && reply->present;
    }
    extensions_[extension] = present;
    return present;
}

DisplaySessionType X11DesktopCapabilities::sessionType() const
{
    if (!connection_.isOpen()) {
        return DisplaySessionType::unknown;
    }
    const char* type = environment_("XDG_SESSION_TYPE");
    const char* wayland = environment_("WAYLAND_DISPLAY");
    if ((type && std::string_view(type) == "wayland") || (wayland && *wayland)) {
        return DisplaySessionType::xwayland;
    }
    return DisplaySessionType::x11;
}

bool X11DesktopCapabilities::hasCompositor() const
{
    if (!connection_.isOpen()) {
        return false;
    }
    // The connection's default screen; Xvfb and every desktop we know use screen 0.
    const xcb_atom_t selection = connection_.atom("_NET_WM_CM_S0");
    if (selection == XCB_ATOM_NONE) {
        return false;
    }
    auto cookie = xcb_get_selection_owner(connection_.get(), selection);
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(connection_.get(), cookie, nullptr), &std::free);
    return reply && reply->owner != XCB_NONE;
}

bool X11DesktopCapabilities::hasBusName(std::string_view name) const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) {
        return false;
    }
    return bus.interface()->isServiceRegistered(
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

} // namespace quillarbor::platform
