#include "app/model/LaunchAtLogin.h"

#include "app/localization/Localization.h"
#include "base/Files.h"

#include <sstream>
#include <system_error>

namespace quillarbor {

namespace {

constexpr std::string_view entryName = "wynmora.Quillarbor.desktop";
constexpr std::uint64_t entryLimit = 64 * 1024;

std::string trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

std::filesystem::path autostartEntryPath(const EnvironmentReader& environment)
{
    std::filesystem::path config;
    if (auto xdg = environment("XDG_CONFIG_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
        config = *xdg;
    } else {
        config = std::filesystem::path(environment("HOME").value_or("")) / ".config";
    }
    return config / "autostart" / entryName;
}

std::string quotedExecArgument(std::string_view argument)
{
    std::string quoted = "\"";
    for (char c : argument) {
        switch (c) {
        case '"':
        case '`':
        case '$':
            quoted += '\\';
            quoted += c;
            break;
        case '\\':
            // The quoting's "\\", each backslash again escaped as a string value.
            quoted += "\\\\\\\\";
            break;
        case '%':
            quoted += "%%";
            break;
        default:
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

std::string firstExecArgument(std::string_view exec)
{
    // Undo the string escapes first, then the quoting.
    std::string value;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        // Only the string escapes here; the quoting's own escapes stay for the next step.
        const char next = i + 1 < exec.size() ? exec[i + 1] : '\0';
        if (exec[i] == '\\' && (next == 's' || next == 'n' || next == 't' || next == 'r' || next == '\\')) {
            ++i;
            value += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
        } else {
            value += exec[i];
        }
    }
    std::string argument;
    std::size_t i = value.find_first_not_of(' ');
    if (i == std::string::npos) {
        return {};
    }
    if (value[i] != '"') {
        const std::size_t end = value.find(' ', i);
        argument = value.substr(i, end == std::string::npos ? std::string::npos : end - i);
    } else {
        bool closed = false;
        for (++i; i < value.size(); ++i) {
            if (value[i] == '\\' && i + 1 < value.size()) {
                argument += value[++i];
            } else if (value[i] == '"') {
                closed = true;
                break;
            } else {
                argument += value[i];
            }
        }
        if (!closed) {
            return {};
        }
    }
    std::string unescaped;
    for (std::size_t j = 0; j < argument.size(); ++j) {
        unescaped += argument[j];
        if (argument[j] == '%' && j + 1 < argument.size() && argument[j + 1] == '%') {
            ++j;
        }
    }
    return unescaped;
}

base::Result<void> setLaunchAtLogin(
    bool enabled, const EnvironmentReader& environment, std::filesystem::path executable)
{
    const std::filesystem::path entry = autostartEntryPath(environment);
    if (!enabled) {
        std::error_code error;
        std::filesystem::remove(entry, error);
        if (error) {
            return base::failure(base::Error::Code::io,
                localizedFormat("Could not remove %@: %@", { entry.string(), error.message() }));
        }
        return {};
    }
    if (executable.empty()) {
        std::error_code error;
        executable = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) {
            return base::failure(base::Error::Code::io,
                localizedFormat("Could not find the running program: %@", { error.message() }));
        }
    }
    std::ostringstream text;
    text << "[Desktop Entry]\n"
         << "Type=Application\n"
         << "Name=Quillarbor\n"
         << "Comment=Clipboard history and screenshots\n"
         << "Exec=" << quotedExecArgument(executable.string()) << "\n"
         << "Icon=wynmora.Quillarbor\n"
         << "Terminal=false\n"
         << "X-GNOME-Autostart-enabled=true\n";
    // Not owner-only: desktop sessions read autostart entries as the user anyway, and other
    // entries in the folder are 0644.
    return base::atomicWrite(entry, text.str(), 0644);
}

bool isLaunchAtLoginEnabled(const EnvironmentReader& environment)
{
    auto contents = base::readFileBounded(autostartEntryPath(environment), entryLimit);
    if (!contents) {
        return false;
    }
    std::istringstream lines(*contents);
    std::string line;
    bool inEntry = false;
    std::string exec;
    while (std::getline(lines, line)) {
        const std::string trimmed = trim(line);
        if (trimmed.starts_with('[')) {
            inEntry = trimmed == "[Desktop Entry]";
            continue;
        }
        const auto equals = trimmed.find('=');
        if (!inEntry || equals == std::string::npos) {
            continue;
        }
        const std::string key = trim(std::string_view(trimmed).substr(0, equals));
        const std::string value = trim(std::string_view(trimmed).substr(equals + 1));
        if ((key == "Hidden" && value == "true")
            || (key == "X-GNOME-Autostart-enabled" && value == "false")) {
            return false;
        }
        if (key == "Exec") {
            exec = value;
        }
    }
    const std::string program = firstExecArgument(exec);
    std::error_code error;
    return !program.empty() && std::filesystem::is_regular_file(program, error);
}

} // namespace quillarbor
