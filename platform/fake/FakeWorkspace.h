#pragma once

#include "platform/Workspace.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillarbor::platform {

// A scripted desktop: the test says which application is frontmost and which are installed,
// and reads back which activations were asked for.
class FakeWorkspace final : public Workspace {
public:
    std::optional<RunningApplication> frontmostApplication() const override { return frontmost_; }
    std::optional<std::string> applicationName(std::string_view identifier) const override;
    std::optional<std::string> applicationIconName(std::string_view identifier) const override;
    bool activate(const RunningApplication& application) override;
    // Every process with a positive identifier runs until the test says it has quit.
    bool isRunning(std::int32_t processIdentifier) const override
    {
        return processIdentifier > 0 && !quit_.contains(processIdentifier);
    }

    Window activeWindow() const override { return activeWindow_; }
    // An accepted activation makes the window the active one.
    bool activateWindow(Window window) override
    {
        windowActivations_.push_back(window);
        if (refusesActivation_ || !shownWindows_.contains(window)) {
            return false;
        }
        activeWindow_ = window;
        return true;
    }
    bool isWindowShown(Window window) const override { return shownWindows_.contains(window); }
    // A window appears (shown) or goes away; the active window changes without anyone hearing.
    void setWindowShown(Window window, bool shown)
    {
        if (shown) {
            shownWindows_.insert(window);
        } else {
            shownWindows_.erase(window);
        }
    }
    void setActiveWindow(Window window) { activeWindow_ = window; }
    const std::vector<Window>& windowActivations() const { return windowActivations_; }

    // Changes the frontmost application without anyone hearing of it.
    void setFrontmost(std::optional<RunningApplication> application) { frontmost_ = std::move(application); }
    // The user brings the application to the front: it becomes frontmost and the activation
    // observers hear of it at once, as an accepted activate() also makes them.
    void bringToFront(const RunningApplication& application);
    void install(std::string identifier, std::string name, std::optional<std::string> iconName = std::nullopt)
    {
        if (iconName) {
            icons_[identifier] = std::move(*iconName);
        } else {
            icons_.erase(identifier);
        }
        installed_[std::move(identifier)] = std::move(name);
    }
    void uninstall(std::string_view identifier)
    {
        installed_.erase(std::string(identifier));
        icons_.erase(std::string(identifier));
    }
    // How often an application's icon was asked for: caches must not ask at every paint.
    int iconLookups() const { return iconLookups_; }
    // While set, activations are refused (and still recorded); an accepted activation makes
    // the application frontmost.
    void setRefusesActivation(bool refuses) { refusesActivation_ = refuses; }
    void setRunning(std::int32_t processIdentifier, bool running)
    {
        if (running) {
            quit_.erase(processIdentifier);
        } else {
            quit_.insert(processIdentifier);
        }
    }
    // Every activation asked for, in order.
    const std::vector<RunningApplication>& activations() const { return activations_; }

private:
    std::optional<RunningApplication> frontmost_;
    std::map<std::string, std::string, std::less<>> installed_;
    std::map<std::string, std::string, std::less<>> icons_;
    mutable int iconLookups_ = 0;
    bool refusesActivation_ = false;
    std::vector<RunningApplication> activations_;
    std::set<std::int32_t> quit_;
    Window activeWindow_ = 0;
    std::set<Window> shownWindows_;
    std::vector<Window> windowActivations_;
};

} // namespace quillarbor::platform
