#pragma once

#include "platform/DesktopWallpaper.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor::platform {

// The desktop picture of GNOME (the `org.gnome.desktop.background` settings, read by the
// `gsettings` program so the application never loads GIO), Plasma (the first containment's
// image in `plasma-org.kde.plasma.desktop-appletsrc`) and Xfce (`last-image` of the
// `xfce4-desktop` channel, read by `xfconf-query` over the xfconf D-Bus service). The
// desktop named in XDG_CURRENT_DESKTOP is asked first. Only a regular image file counts: a
// missing file, a folder, a FIFO or GNOME's XML slideshow gives nothing.
class LinuxDesktopWallpaper final : public DesktopWallpaper {
public:
    struct Options {
        // Variables for the child programs and the lookups (XDG_CONFIG_HOME, HOME,
        // XDG_CURRENT_DESKTOP, GSETTINGS_BACKEND...), over the process's own.
        std::map<std::string, std::string> environment;
    };

    LinuxDesktopWallpaper();
    explicit LinuxDesktopWallpaper(Options options);

    std::optional<std::filesystem::path> picture(bool dark) const override;

    // The parts, for tests.
    // A settings value or file entry naming a picture: 'file:///a%20b.png', file:///x, /x.
    static std::optional<std::filesystem::path> pathFromSetting(std::string_view text);
    // Whether the file is a regular file that starts like an image (PNG, JPEG, WebP, GIF,
    // BMP, TIFF, AVIF or HEIF, JPEG XL).
    static bool isImageFile(const std::filesystem::path& file);
    // `Image=` of the first containment's org.kde.image section.
    static std::optional<std::string> plasmaImage(std::string_view appletsrc);

private:
    std::string variable(const std::string& name) const;
    std::optional<std::filesystem::path> gnome(bool dark) const;
    std::optional<std::filesystem::path> plasma() const;
    std::optional<std::filesystem::path> xfce() const;

    Options options_;
};

} // namespace quillarbor::platform
