#pragma once

#include <filesystem>
#include <optional>

namespace quillarbor::platform {

// The picture the desktop shows behind its windows. Reading it may start a program and reads
// the disk: call it off the main thread.
class DesktopWallpaper {
public:
    virtual ~DesktopWallpaper() = default;

    // The image file of the main screen's desktop in the light or dark scheme; nothing when the
    // desktop names none, or names a missing file, a folder or a slideshow.
    virtual std::optional<std::filesystem::path> picture(bool dark) const = 0;
};

} // namespace quillarbor::platform
