#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

    // Nothing when the window manager names no active window, or the window names no process.
    virtual std::optional<RunningApplication> frontmostApplication() const = 0;
    // The display name of an installed application (its desktop file's name), or nothing
    // when no installed application has the identifier.
    virtual std::optional<std::string> applicationName(std::string_view identifier) const = 0;
    // Asks the window manager to bring the application to the front; false when it refuses
    // or the application has no window.
    virtual bool activate(const RunningApplication& application) = 0;
};

} // namespace quillarbor::platform
