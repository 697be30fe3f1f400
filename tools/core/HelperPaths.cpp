#include "tools/core/HelperPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <vector>

namespace quillarbor::tools {

namespace fs = std::filesystem;

fs::path HelperPaths::accountHome()
{
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr
        && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return "/";
}

namespace {

fs::path homeFolder(const HelperEnvironment& environment)
{
    std::optional<std::string> home = environment.value("HOME");
    if (home && !home->empty()) {
        return *home;
    }
    return HelperPaths::accountHome();
}

// A path made absolute against the working folder without touching the disk; the working
// folder itself when the path is empty.
fs::path absoluteFolder(const std::string& path)
{
    std::error_code error;
    fs::path result = path.empty() ? fs::current_path(error) : fs::absolute(path, error);
    return error ? fs::path(path) : result;
}

fs::path baseFolder(const HelperEnvironment& environment)
{
    if (environment.isTestMode()) {
        if (std::optional<std::string> override = environment.value("QUILLARBOR_APP_SUPPORT")) {
            return absoluteFolder(*override);
        }
    }
    // The XDG rules: a relative or empty XDG_DATA_HOME is ignored.
    std::optional<std::string> dataHome = environment.value("XDG_DATA_HOME");
    if (dataHome && fs::path(*dataHome).is_absolute()) {
        return fs::path(*dataHome) / "Quillarbor";
    }
    return homeFolder(environment) / ".local" / "share" / "Quillarbor";
}

} // namespace

HelperPaths::HelperPaths() : HelperPaths(HelperEnvironment::process())
{ }

HelperPaths::HelperPaths(const HelperEnvironment& environment) : HelperPaths(Base {}, baseFolder(environment))
{ }

HelperPaths::HelperPaths(Base, const fs::path& base)
    : appSupport(base), integrations(base / "Integrations"), requests(integrations / "PairingRequests"),
      agents(integrations / "Agents"), database(base / "Database" / "history.sqlite"),
      socket(base / "Runtime" / "quillarbor.sock")
{ }

HelperPaths HelperPaths::under(const fs::path& appSupport)
{
    return HelperPaths(Base {}, appSupport);
}

} // namespace quillarbor::tools
