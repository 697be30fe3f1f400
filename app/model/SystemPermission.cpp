#include "app/model/SystemPermission.h"

#include "app/localization/Localization.h"
#include "app/model/LaunchAtLogin.h"
#include "platform/DesktopCapabilities.h"

#include <utility>

namespace quillarbor {

namespace {

const SystemPermissionChecks* installed = nullptr;

// A key with one text placeholder ("%@") filled after the lookup.
std::string localizedFormatText(std::string_view key, const std::string& value)
{
    std::string result = localized(key);
    if (auto at = result.find("%@"); at != std::string::npos) {
        result.replace(at, 2, value);
    }
    return result;
}

PermissionRequirement extension(
    const platform::DesktopCapabilities& capabilities, platform::X11Extension which, std::string_view purpose)
{
    const bool present = capabilities.hasExtension(which);
    const std::string name(platform::extensionName(which));
    return { localizedFormatText("The X server's %@ extension", name) + " (" + std::string(purpose) + ")",
        present,
        present ? std::string()
                : localizedFormatText("Turn on the %@ extension in the X server's configuration.", name) };
}

} // namespace

const std::array<SystemPermission, 3>& allSystemPermissions()
{
    static constexpr std::array cases { SystemPermission::syntheticInput, SystemPermission::captureExtensions,
        SystemPermission::autostart };
    return cases;
}

std::string_view titleKey(SystemPermission permission)
{
    switch (permission) {
    case SystemPermission::syntheticInput:
        return localizable("Accessibility Permission");
    case SystemPermission::captureExtensions:
        return localizable("Screen Recording Permission");
    case SystemPermission::autostart:
        break;
    }
    return localizable("Login Items Permission");
}

std::string_view explanationKey(SystemPermission permission)
{
    switch (permission) {
    case SystemPermission::syntheticInput:
        return localizable(
            "Used for automatic paste and automatic scrolling. Manual copying and scrolling remain "
            "available.");
    case SystemPermission::captureExtensions:
        return localizable(
            "Used for screenshots and screen text recognition. Images are processed on this computer.");
    case SystemPermission::autostart:
        break;
    }
    return localizable("Allow Quillarbor to launch when you sign in to this computer.");
}

SystemPermissionChecks::SystemPermissionChecks(
    const platform::DesktopCapabilities& capabilities, EnvironmentReader environment)
    : capabilities_(capabilities), environment_(std::move(environment))
{ }

std::vector<PermissionRequirement> SystemPermissionChecks::requirements(SystemPermission permission) const
{
    std::vector<PermissionRequirement> list;
    if (permission == SystemPermission::autostart) {
        const bool enabled = isLaunchAtLoginEnabled(environment_);
        list.push_back({ localized("An autostart entry for Quillarbor"), enabled,
            enabled ? std::string()
                    : localized("Turn on “Launch at login” in Quillarbor's General settings.") });
        return list;
    }
    const bool display = capabilities_.sessionType() != platform::DisplaySessionType::unknown;
    list.push_back({ localized("An X11 display"), display,
        display
            ? std::string()
            : localized("Sign in to an X11 session, or one with XWayland, and start Quillarbor there.") });
    if (permission == SystemPermission::syntheticInput) {
        list.push_back(extension(capabilities_, platform::X11Extension::xtest, localized("synthetic keys")));
    } else {
        list.push_back(
            extension(capabilities_, platform::X11Extension::xfixes, localized("pointer and selections")));
        list.push_back(
            extension(capabilities_, platform::X11Extension::composite, localized("window images")));
        list.push_back(extension(capabilities_, platform::X11Extension::randr, localized("screen layout")));
    }
    return list;
}

bool SystemPermissionChecks::isGranted(SystemPermission permission) const
{
    for (const PermissionRequirement& requirement : requirements(permission)) {
        if (!requirement.met) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> SystemPermissionChecks::sessionNote(SystemPermission permission) const
{
    if (permission == SystemPermission::autostart
        || capabilities_.sessionType() != platform::DisplaySessionType::xwayland) {
        return std::nullopt;
    }
    return localized(
        "In a Wayland session, paste, capture and global shortcuts reach X11 applications only.");
}

void installSystemPermissionChecks(const SystemPermissionChecks* checks)
{
    installed = checks;
}

const SystemPermissionChecks* systemPermissionChecks()
{
    return installed;
}

bool isGranted(SystemPermission permission)
{
    return installed && installed->isGranted(permission);
}

} // namespace quillarbor
