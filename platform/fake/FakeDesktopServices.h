#pragma once

#include "platform/DesktopCapabilities.h"
#include "platform/DesktopPreferences.h"
#include "platform/TaskbarHints.h"

#include <map>
#include <set>
#include <string>

namespace quillarbor::platform {

// The test sets the desktop's preferences; `set` tells the observer as the portal would.
class FakeDesktopPreferences final : public DesktopPreferences {
public:
    ColorScheme colorScheme() const override { return scheme_; }
    bool reduceMotion() const override { return reduceMotion_; }
    bool highContrast() const override { return highContrast_; }
    void setObserver(std::function<void()> observer) override { observer_ = std::move(observer); }

    void set(ColorScheme scheme, bool reduceMotion = false, bool highContrast = false)
    {
        scheme_ = scheme;
        reduceMotion_ = reduceMotion;
        highContrast_ = highContrast;
        if (observer_) {
            observer_();
        }
    }

private:
    ColorScheme scheme_ = ColorScheme::light;
    bool reduceMotion_ = false;
    bool highContrast_ = false;
    std::function<void()> observer_;
};

// A desktop with every extension, a plain X11 session, no compositor and no bus names until
// the test changes them.
class FakeDesktopCapabilities final : public DesktopCapabilities {
public:
    bool hasExtension(X11Extension extension) const override { return !missing.contains(extension); }
    DisplaySessionType sessionType() const override { return session; }
    bool hasCompositor() const override { return compositor; }
    bool hasBusName(std::string_view name) const override { return busNames.contains(std::string(name)); }

    std::set<X11Extension> missing;
    DisplaySessionType session = DisplaySessionType::x11;
    bool compositor = false;
    std::set<std::string> busNames;
};

// Records the last hint per window and whether it went to a mapped window.
class FakeTaskbarHints final : public TaskbarHints {
public:
    struct Hint {
        bool skip = false;
        bool mapped = false;
    };
    void setSkipTaskbar(std::uint64_t window, bool skip, bool mapped) override
    {
        if (window != 0) {
            hints[window] = { skip, mapped };
        }
    }
    void setKeepAbove(std::uint64_t window, bool above, bool) override { keptAbove[window] = above; }
    void setSticky(std::uint64_t window, bool sticky, bool) override
    {
        desktops[window] = sticky ? allDesktops : current;
    }
    void setDesktop(std::uint64_t window, std::uint32_t desktop, bool) override
    {
        desktops[window] = desktop;
    }
    std::uint32_t currentDesktop() const override { return current; }
    std::optional<std::uint32_t> windowDesktop(std::uint64_t window) const override
    {
        const auto found = desktops.find(window);
        return found == desktops.end() ? std::nullopt : std::optional(found->second);
    }
    std::map<std::uint64_t, Hint> hints;
    std::map<std::uint64_t, bool> keptAbove;
    std::map<std::uint64_t, std::uint32_t> desktops;
    std::uint32_t current = 0;
};

} // namespace quillarbor::platform
