#pragma once

#include "app/model/BaseFolder.h"
#include "base/Error.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace quillarbor {

// Launch at login through an XDG autostart entry,
// "$XDG_CONFIG_HOME/autostart/wynmora.Quillarbor.desktop" (~/.config when unset or not
// absolute). There is no approval step on Linux.
std::filesystem::path autostartEntryPath(const EnvironmentReader& environment = processEnvironment);

// One Exec argument quoted as freedesktop.org desktop entries require: in double quotes with ",
// `, $ and \ escaped, then the string escape for backslashes, and % doubled.
std::string quotedExecArgument(std::string_view argument);
// The first argument of an Exec value with the quoting above undone; empty when malformed.
std::string firstExecArgument(std::string_view exec);

// On: writes the entry (atomically) naming `executable`; off: removes it. `executable`
// defaults to the running program (/proc/self/exe).
base::Result<void> setLaunchAtLogin(bool enabled, const EnvironmentReader& environment = processEnvironment,
    std::filesystem::path executable = {});

// Enabled when the entry exists, is neither hidden nor switched off
// ("X-GNOME-Autostart-enabled=false"), and its Exec names an existing file.
bool isLaunchAtLoginEnabled(const EnvironmentReader& environment = processEnvironment);

} // namespace quillarbor
