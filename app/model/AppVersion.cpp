#include "app/model/AppVersion.h"

namespace quillarbor {

std::string appVersionString(
    const std::optional<std::string>& shortVersion, const std::optional<std::string>& build)
{
    if (!shortVersion || shortVersion->empty()) {
        return "\u2014";
    }
    if (build && !build->empty()) {
        return *shortVersion + " (" + *build + ")";
    }
    return *shortVersion;
}

std::string appVersionString()
{
#ifdef QUILLARBOR_BUILD
    return appVersionString(QUILLARBOR_VERSION, QUILLARBOR_BUILD);
#else
    return appVersionString(QUILLARBOR_VERSION, std::nullopt);
#endif
}

} // namespace quillarbor
