#include "app/model/BaseFolder.h"

#include <cstdlib>

namespace quillarbor {

std::optional<std::string> processEnvironment(std::string_view name)
{
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

bool isTestMode(const EnvironmentReader& environment)
{
    return environment("QUILLARBOR_TESTING") == "1";
}

base::Result<std::filesystem::path> resolveBaseFolder(const EnvironmentReader& environment)
{
    if (isTestMode(environment)) {
        if (std::optional<std::string> folder = environment("QUILLARBOR_APP_SUPPORT")) {
            std::error_code error;
            std::filesystem::path absolute = std::filesystem::absolute(*folder, error);
            if (error) {
                return base::failure(base::Error::Code::io,
                    "The folder named by QUILLARBOR_APP_SUPPORT cannot be resolved: " + error.message());
            }
            return absolute;
        }
    }
    std::optional<std::string> dataHome = environment("XDG_DATA_HOME");
    if (dataHome && std::filesystem::path(*dataHome).is_absolute()) {
        return std::filesystem::path(*dataHome) / "Quillarbor";
    }
    std::optional<std::string> home = environment("HOME");
    if (home && std::filesystem::path(*home).is_absolute()) {
        return std::filesystem::path(*home) / ".local" / "share" / "Quillarbor";
    }
    return base::failure(base::Error::Code::notFound,
        "No data folder is known for this user (neither XDG_DATA_HOME nor HOME names an absolute folder).");
}

} // namespace quillarbor
