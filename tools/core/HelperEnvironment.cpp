#include "tools/core/HelperEnvironment.h"

#include <cstdlib>
#include <utility>

namespace quillarbor::tools {

HelperEnvironment::HelperEnvironment(Lookup lookup) : lookup_(std::move(lookup))
{ }

HelperEnvironment HelperEnvironment::process()
{
    return HelperEnvironment([](const std::string& name) -> std::optional<std::string> {
        if (const char* value = std::getenv(name.c_str())) {
            return std::string(value);
        }
        return std::nullopt;
    });
}

HelperEnvironment HelperEnvironment::fromTable(std::map<std::string, std::string> variables)
{
    return HelperEnvironment(
        [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
            if (auto found = variables.find(name); found != variables.end()) {
                return found->second;
            }
            return std::nullopt;
        });
}

std::optional<std::string> HelperEnvironment::value(const std::string& name) const
{
    return lookup_(name);
}

bool HelperEnvironment::isTestMode() const
{
    return value("QUILLARBOR_TESTING") == "1";
}

bool HelperEnvironment::isDiagnostic() const
{
    return value("QUILLARBOR_DIAGNOSTIC") == "1";
}

} // namespace quillarbor::tools
