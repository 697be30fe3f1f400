#pragma once

#include "app/model/BaseFolder.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::platform {
class DesktopCapabilities;
}

namespace quillarbor {

// The three things the application needs the desktop to allow. X11 grants nothing per
// application, so each is judged by what the desktop offers: synthetic input (automatic
// paste and scrolling) needs XTEST; screen capture needs XFixes, Composite and RandR; launch
// at login needs our autostart entry.
enum class SystemPermission { syntheticInput, captureExtensions, autostart };

const std::array<SystemPermission, 3>& allSystemPermissions();
// English lookup keys.
std::string_view titleKey(SystemPermission permission);
std::string_view explanationKey(SystemPermission permission);

// One condition of a permission, as the row and the guide list it.
struct PermissionRequirement {
    std::string title;
    bool met = false;
    // What the user can do about it; empty when met.
    std::string remedy;
};

// Reads the conditions afresh on every call. Main thread.
class SystemPermissionChecks {
public:
    SystemPermissionChecks(const platform::DesktopCapabilities& capabilities,
        EnvironmentReader environment = processEnvironment);

    std::vector<PermissionRequirement> requirements(SystemPermission permission) const;
    bool isGranted(SystemPermission permission) const;
    // Under XWayland: paste, capture and global shortcuts reach X11 applications only.
    std::optional<std::string> sessionNote(SystemPermission permission) const;

private:
    const platform::DesktopCapabilities& capabilities_;
    EnvironmentReader environment_;
};

// The checks the application runs with; installed once by the program. Without them every
// permission reads as not granted.
void installSystemPermissionChecks(const SystemPermissionChecks* checks);
const SystemPermissionChecks* systemPermissionChecks();
bool isGranted(SystemPermission permission);

} // namespace quillarbor
