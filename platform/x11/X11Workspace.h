#pragma once

#include "platform/Workspace.h"
#include "platform/x11/XcbConnection.h"

#include <filesystem>
#include <vector>

namespace quillarbor::platform {

// The desktop through EWMH: the active window's _NET_WM_PID and WM_CLASS. The desktop-file
// id ("<WM_CLASS instance or class>.desktop" in an XDG applications folder) plays the
// bundle identifier, else the WM_CLASS class does; the desktop file's Name is the display
// name.
class X11Workspace final : public Workspace {
public:
    X11Workspace();

    std::optional<RunningApplication> frontmostApplication() const override;
    std::optional<std::string> applicationName(std::string_view identifier) const override;
    // Sends _NET_ACTIVE_WINDOW to the window manager for the application's first window; with
    // no window manager that supports it, focuses and raises the window itself.
    bool activate(const RunningApplication& application) override;

    // $XDG_DATA_HOME/applications, then each $XDG_DATA_DIRS entry's, read at each call so that
    // newly installed applications are found.
    static std::vector<std::filesystem::path> applicationFolders();

private:
    std::optional<xcb_window_t> windowOfProcess(std::int32_t processIdentifier) const;
    std::optional<std::filesystem::path> desktopFile(std::string_view identifier) const;

    XcbConnection connection_;
};

} // namespace quillarbor::platform
