#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillarbor::platform {

// An application with a window on the desktop. The identifier plays the part of a bundle
// identifier: the desktop-file id, else the window class.
struct RunningApplication {
    std::optional<std::string> name;
    std::optional<std::string> identifier;
    std::int32_t processIdentifier = 0;

    bool operator==(const RunningApplication&) const = default;
};

// The desktop's applications as the capture and paste code needs them. Main thread only.
class Workspace {
public:
    virtual ~Workspace() = default;

    // Nothing when the window manager names no active window, or the window tells neither its
    // process nor its application. A window that names no process has processIdentifier 0.
    virtual std::optional<RunningApplication> frontmostApplication() const = 0;
    // The display name of an installed application (its desktop file's name), or nothing
    // when no installed application has the identifier.
    virtual std::optional<std::string> applicationName(std::string_view identifier) const = 0;
    // The icon an installed application names (its desktop file's Icon: a theme icon name or
    // an absolute file path), or nothing when it names none or nothing has the identifier.
    virtual std::optional<std::string> applicationIconName(std::string_view identifier) const
    {
        (void)identifier;
        return std::nullopt;
    }
    // Asks the window manager to bring the application to the front; false when it refuses
    // or the application has no window.
    virtual bool activate(const RunningApplication& application) = 0;
    // Whether the process is still alive; automatic paste gives up once its target has quit.
    virtual bool isRunning(std::int32_t processIdentifier) const = 0;

    // Windows themselves, for applications that do not say which process they are (Tk and
    // plain Xlib programs set no _NET_WM_PID): a paste can still go back to the window.
    using Window = std::uint32_t;
    // The top-level window the user works in (the window manager's active window, else the
    // one holding the keyboard focus); 0 when there is none.
    virtual Window activeWindow() const { return 0; }
    // Asks for this window to come to the front with the keyboard focus; false when it is gone
    // or the request could not be made.
    virtual bool activateWindow(Window window)
    {
        (void)window;
        return false;
    }
    // Hands the activation to another application's window on the user's behalf, as a drop
    // onto it does: `serverTime` is the X time of the event that asked (0: the current time).
    // False when the window is gone or the request could not be made.
    virtual bool yieldActivationTo(Window window, std::uint32_t serverTime)
    {
        (void)serverTime;
        return activateWindow(window);
    }
    // Whether the window still exists and is shown.
    virtual bool isWindowShown(Window window) const
    {
        (void)window;
        return false;
    }

    // Activations: the counterpart of the did-activate-application notification. An observer
    // hears, on the main thread, of every application that becomes the active one; moving
    // between windows of one application is no activation. A desktop that names no active
    // window reports nothing.
    using ActivationObserver = std::function<void(const RunningApplication& application)>;
    using ActivationObserverToken = std::uint64_t;

    // Returns a token for removeActivationObserver; never 0.
    ActivationObserverToken addActivationObserver(ActivationObserver observer);
    // The observer is not called again once this returns, even from within a report in
    // progress. 0 or a token already removed does nothing.
    void removeActivationObserver(ActivationObserverToken token);

protected:
    // Backends call this on the main thread when an application became the active one.
    void reportActivation(const RunningApplication& application);

private:
    std::vector<std::pair<ActivationObserverToken, ActivationObserver>> activationObservers_;
    ActivationObserverToken lastActivationToken_ = 0;
};

} // namespace quillarbor::platform
