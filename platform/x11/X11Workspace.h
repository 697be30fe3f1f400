#pragma once

#include "platform/Workspace.h"
#include "platform/x11/XcbConnection.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class QObject;

namespace quillarbor::platform {

// The desktop through EWMH: the active window's _NET_WM_PID and WM_CLASS. The desktop-file
// id ("<WM_CLASS instance or class>.desktop" in an XDG applications folder) plays the
// bundle identifier, else the WM_CLASS class does; the desktop file's Name is the display
// name.
//
// Activations are read from the root window's _NET_ACTIVE_WINDOW, which the window manager
// keeps; they are reported from the Qt event loop of the thread that created the object, so
// only when a Qt application object existed then.
class X11Workspace final : public Workspace {
public:
    X11Workspace();
    ~X11Workspace() override;
    X11Workspace(const X11Workspace&) = delete;
    X11Workspace& operator=(const X11Workspace&) = delete;

    std::optional<RunningApplication> frontmostApplication() const override;
    std::optional<std::string> applicationName(std::string_view identifier) const override;
    std::optional<std::string> applicationIconName(std::string_view identifier) const override;
    // Sends _NET_ACTIVE_WINDOW to the window manager for the application's first window; with
    // no window manager that supports it, focuses and raises the window itself.
    bool activate(const RunningApplication& application) override;
    Window activeWindow() const override;
    // _NET_ACTIVE_WINDOW for this very window, as activate() does for an application's.
    bool activateWindow(Window window) override;
    bool yieldActivationTo(Window window, std::uint32_t serverTime) override;
    bool isWindowShown(Window window) const override;
    // A process that exists but has exited and waits to be reaped (a zombie) has quit.
    bool isRunning(std::int32_t processIdentifier) const override;

    // $XDG_DATA_HOME/applications, then each $XDG_DATA_DIRS entry's, read at each call so that
    // newly installed applications are found.
    static std::vector<std::filesystem::path> applicationFolders();

private:
    std::optional<xcb_window_t> windowOfProcess(std::int32_t processIdentifier) const;
    bool activateTopLevel(xcb_window_t window, xcb_timestamp_t time = XCB_CURRENT_TIME);
    std::optional<std::filesystem::path> desktopFile(std::string_view identifier) const;
    // Handles the root window's property changes, read from the socket or only those already
    // queued, and reports a change of the active application.
    void handleEvents(bool readSocket);

    XcbConnection connection_;
    xcb_atom_t activeWindowAtom_ = XCB_NONE;
    // The application last reported; a move between its windows is no new activation.
    std::optional<RunningApplication> lastActive_;
    // Owns the socket notifier and the event-loop connections that feed handleEvents.
    std::unique_ptr<QObject> eventSource_;
};

} // namespace quillarbor::platform
