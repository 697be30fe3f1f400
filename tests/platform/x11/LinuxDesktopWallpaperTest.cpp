#include "platform/x11/LinuxDesktopWallpaper.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace quillarbor::platform {
namespace {

using testing::TemporaryDirectory;

void write(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

constexpr std::string_view pngHead("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

TEST(LinuxDesktopWallpaper, SettingValuesNameOnlyLocalFiles)
{
    struct Case {
        std::string text;
        std::optional<std::filesystem::path> expected;
    };
    const Case cases[] = {
        { "'file:///usr/share/backgrounds/a%20b.png'\n", "/usr/share/backgrounds/a b.png" },
        { "file://localhost/home/me/sea.jpg", "/home/me/sea.jpg" },
        { "/home/me/Pictures/sky.webp", "/home/me/Pictures/sky.webp" },
        { "'file:///home/me/../me/x.png'", "/home/me/x.png" },
        { "'https://example.com/a.png'", std::nullopt },
        { "'file://server/share/a.png'", std::nullopt },
        { "'file:///a%00b.png'", std::nullopt },
        { "'file:///a%zzb.png'", std::nullopt },
        { "'file:///a%2'", std::nullopt },
        { "relative/path.png", std::nullopt },
        { "''", std::nullopt },
    };
    for (const Case& test : cases) {
        EXPECT_EQ(LinuxDesktopWallpaper::pathFromSetting(test.text), test.expected) << test.text;
    }
}

TEST(LinuxDesktopWallpaper, OnlyARegularImageFileCounts)
{
    TemporaryDirectory folder;
    write(folder / "picture.png", pngHead);
    write(folder / "photo.jpg", std::string("\xff\xd8\xff\xe0") + std::string(20, 'x'));
    write(folder / "slideshow.xml", "<?xml version=\"1.0\"?><background><static>...</static></background>");
    write(folder / "empty.png", "");
    std::filesystem::create_directory(folder / "folder.png");
    ASSERT_EQ(mkfifo((folder / "fifo.png").c_str(), 0600), 0);
    struct Case {
        const char* name;
        bool image;
    };
    for (const Case& test : { Case { "picture.png", true }, Case { "photo.jpg", true },
             Case { "slideshow.xml", false }, Case { "empty.png", false }, Case { "folder.png", false },
             Case { "fifo.png", false }, Case { "missing.png", false } }) {
        EXPECT_EQ(LinuxDesktopWallpaper::isImageFile(folder / test.name), test.image) << test.name;
    }
}

TEST(LinuxDesktopWallpaper, PlasmaNamesTheFirstContainmentsImage)
{
    const std::string appletsrc
        = "[Containments][2]\nplugin=org.kde.panel\n\n"
          "[Containments][5][Wallpaper][org.kde.image][General]\n"
          "Image=file:///home/me/first.png\nSlidePaths=/usr/share/wallpapers/\n\n"
          "[Containments][9][Wallpaper][org.kde.image][General]\nImage=/home/me/second.png\n";
    EXPECT_EQ(LinuxDesktopWallpaper::plasmaImage(appletsrc), std::string("file:///home/me/first.png"));
    EXPECT_EQ(LinuxDesktopWallpaper::plasmaImage("[Containments][1]\nImage=/not/this.png\n"), std::nullopt);

    TemporaryDirectory config;
    TemporaryDirectory pictures;
    write(pictures / "first.png", pngHead);
    write(config / "plasma-org.kde.plasma.desktop-appletsrc",
        "[Containments][5][Wallpaper][org.kde.image][General]\nImage=file://"
            + (pictures / "first.png").string() + "\n");
    LinuxDesktopWallpaper wallpaper({ .environment = { { "XDG_CONFIG_HOME", config.path().string() },
                                          { "XDG_CURRENT_DESKTOP", "KDE" }, { "PATH", "/nonexistent" } } });
    EXPECT_EQ(wallpaper.picture(false), pictures / "first.png");
}

// GNOME's settings in a private key-file backend, read through the real gsettings program.
TEST(LinuxDesktopWallpaper, GnomeSettingsPickTheSchemesPicture)
{
    if (std::system("gsettings list-keys org.gnome.desktop.background > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "gsettings or the desktop background schema is not installed";
    }
    TemporaryDirectory config;
    TemporaryDirectory pictures;
    write(pictures / "light day.png", pngHead);
    write(pictures / "night.png", pngHead);
    write(pictures / "slideshow.xml", "<?xml version=\"1.0\"?><background/>");
    const std::map<std::string, std::string> environment { { "XDG_CONFIG_HOME", config.path().string() },
        { "GSETTINGS_BACKEND", "keyfile" }, { "XDG_CURRENT_DESKTOP", "GNOME" } };
    const auto set = [&](const char* key, const std::string& value) {
        std::string command = "XDG_CONFIG_HOME='" + config.path().string()
            + "' GSETTINGS_BACKEND=keyfile gsettings set org.gnome.desktop.background " + key + " '" + value
            + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    };
    set("picture-uri", "file://" + (pictures / "light%20day.png").string());
    set("picture-uri-dark", "file://" + (pictures / "night.png").string());
    LinuxDesktopWallpaper wallpaper({ .environment = environment });
    EXPECT_EQ(wallpaper.picture(false), pictures / "light day.png");
    EXPECT_EQ(wallpaper.picture(true), pictures / "night.png");

    set("picture-uri-dark", "");
    EXPECT_EQ(wallpaper.picture(true), pictures / "light day.png") << "no dark picture: the light one";
    set("picture-uri", "file://" + (pictures / "slideshow.xml").string());
    EXPECT_EQ(wallpaper.picture(false), std::nullopt) << "a slideshow is no swatch";
}

} // namespace
} // namespace quillarbor::platform
