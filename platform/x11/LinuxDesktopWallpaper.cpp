#include "platform/x11/LinuxDesktopWallpaper.h"

#include "base/ChildProcess.h"
#include "base/Files.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <sstream>

namespace quillarbor::platform {

namespace {

constexpr std::uint64_t wallpaperByteLimit = 256ull * 1024 * 1024;
constexpr std::chrono::milliseconds settingTimeLimit { 3'000 };

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<std::string> percentDecoded(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] != '%') {
            decoded.push_back(text[index]);
            continue;
        }
        if (index + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = hexValue(text[index + 1]);
        const int low = hexValue(text[index + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        const char byte = char(high * 16 + low);
        // A NUL would cut the path short where the file system reads it.
        if (byte == '\0') {
            return std::nullopt;
        }
        decoded.push_back(byte);
        index += 2;
    }
    return decoded;
}

std::optional<std::string> run(const std::string& program, std::vector<std::string> arguments,
    const std::map<std::string, std::string>& environment)
{
    base::ChildProcess child;
    child.program = program;
    child.searchPath = true;
    child.arguments = std::move(arguments);
    child.environment = environment;
    child.timeLimit = settingTimeLimit;
    child.outputLimit = 64 * 1024;
    child.standardError = base::ChildProcess::StandardError::discarded;
    auto outcome = child.run();
    if (!outcome || !outcome->succeeded()) {
        return std::nullopt;
    }
    return outcome->output;
}

bool contains(std::string_view haystack, std::string_view needle)
{
    return haystack.find(needle) != std::string_view::npos;
}

} // namespace

LinuxDesktopWallpaper::LinuxDesktopWallpaper() = default;

LinuxDesktopWallpaper::LinuxDesktopWallpaper(Options options) : options_(std::move(options))
{ }

std::string LinuxDesktopWallpaper::variable(const std::string& name) const
{
    if (auto found = options_.environment.find(name); found != options_.environment.end()) {
        return found->second;
    }
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

std::optional<std::filesystem::path> LinuxDesktopWallpaper::pathFromSetting(std::string_view text)
{
    std::string value = trimmed(text);
    // gsettings prints strings quoted.
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"')
        && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (value.starts_with("file://")) {
        std::string_view rest = std::string_view(value).substr(7);
        // Only local files: "file:///x" or "file://localhost/x".
        if (rest.starts_with("localhost/")) {
            rest.remove_prefix(9);
        }
        if (!rest.starts_with('/')) {
            return std::nullopt;
        }
        auto decoded = percentDecoded(rest);
        if (!decoded) {
            return std::nullopt;
        }
        value = *decoded;
    } else if (contains(value, "://")) {
        return std::nullopt;
    }
    if (value.empty() || value.front() != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(value).lexically_normal();
}

bool LinuxDesktopWallpaper::isImageFile(const std::filesystem::path& file)
{
    struct stat info { };
    // Refuses folders, FIFOs and devices before reading, and files beyond any picture's size.
    auto bytes = base::readFileBounded(file, wallpaperByteLimit, &info);
    if (!bytes || bytes->size() < 12) {
        return false;
    }
    const std::string_view head(*bytes);
    const auto at = [&head](std::size_t offset, std::string_view magic) {
        return head.substr(offset, magic.size()) == magic;
    };
    return at(0, "\x89PNG\r\n\x1a\n") || at(0, "\xff\xd8\xff") || (at(0, "RIFF") && at(8, "WEBP"))
        || at(0, "GIF87a") || at(0, "GIF89a") || at(0, "BM") || at(0, std::string_view("II*\0", 4))
        || at(0, std::string_view("MM\0*", 4))
        || (at(4, "ftyp") && (at(8, "avif") || at(8, "heic") || at(8, "heix") || at(8, "mif1")))
        || at(0, "\xff\x0a") || at(0, std::string_view("\0\0\0\x0cJXL ", 8));
}

std::optional<std::string> LinuxDesktopWallpaper::plasmaImage(std::string_view appletsrc)
{
    // [Containments][7][Wallpaper][org.kde.image][General] followed by Image=...; the first
    // such section in the file is the first containment's.
    std::istringstream lines { std::string(appletsrc) };
    std::string line;
    bool inImage = false;
    while (std::getline(lines, line)) {
        const std::string text = trimmed(line);
        if (text.starts_with('[')) {
            inImage = text.starts_with("[Containments][")
                && contains(text, "][Wallpaper][org.kde.image][General]");
            continue;
        }
        if (inImage && text.starts_with("Image=")) {
            return text.substr(6);
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> LinuxDesktopWallpaper::gnome(bool dark) const
{
    const auto read = [this](const char* key) -> std::optional<std::filesystem::path> {
        auto output = run("gsettings", { "get", "org.gnome.desktop.background", key }, options_.environment);
        return output ? pathFromSetting(*output) : std::nullopt;
    };
    if (dark) {
        if (auto picture = read("picture-uri-dark")) {
            return picture;
        }
    }
    return read("picture-uri");
}

std::optional<std::filesystem::path> LinuxDesktopWallpaper::plasma() const
{
    std::filesystem::path config = variable("XDG_CONFIG_HOME");
    if (config.empty() || config.is_relative()) {
        const std::string home = variable("HOME");
        if (home.empty()) {
            return std::nullopt;
        }
        config = std::filesystem::path(home) / ".config";
    }
    auto text = base::readFileBounded(config / "plasma-org.kde.plasma.desktop-appletsrc", 4 * 1024 * 1024);
    if (!text) {
        return std::nullopt;
    }
    auto image = plasmaImage(*text);
    return image ? pathFromSetting(*image) : std::nullopt;
}

std::optional<std::filesystem::path> LinuxDesktopWallpaper::xfce() const
{
    auto list = run("xfconf-query", { "-c", "xfce4-desktop", "-l" }, options_.environment);
    if (!list) {
        return std::nullopt;
    }
    std::istringstream properties(*list);
    std::string property;
    while (std::getline(properties, property)) {
        property = trimmed(property);
        if (!property.starts_with("/backdrop/") || !property.ends_with("/last-image")) {
            continue;
        }
        if (auto value
            = run("xfconf-query", { "-c", "xfce4-desktop", "-p", property }, options_.environment)) {
            if (auto path = pathFromSetting(*value)) {
                return path;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> LinuxDesktopWallpaper::picture(bool dark) const
{
    std::string desktop = variable("XDG_CURRENT_DESKTOP");
    std::ranges::transform(desktop, desktop.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    const auto plasmaReader = [](const LinuxDesktopWallpaper& self, bool) { return self.plasma(); };
    const auto xfceReader = [](const LinuxDesktopWallpaper& self, bool) { return self.xfce(); };
    const auto gnomeReader = [](const LinuxDesktopWallpaper& self, bool dark) { return self.gnome(dark); };
    std::vector<std::optional<std::filesystem::path> (*)(const LinuxDesktopWallpaper&, bool)> order;
    if (contains(desktop, "KDE")) {
        order = { plasmaReader, gnomeReader, xfceReader };
    } else if (contains(desktop, "XFCE")) {
        order = { xfceReader, gnomeReader, plasmaReader };
    } else {
        order = { gnomeReader, plasmaReader, xfceReader };
    }
    for (auto reader : order) {
        if (auto file = reader(*this, dark); file && isImageFile(*file)) {
            return file;
        }
    }
    return std::nullopt;
}

} // namespace quillarbor::platform
