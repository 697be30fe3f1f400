#include "app/originlink/AgentManifestFolder.h"

#include "app/originlink/OwnRecordFile.h"

#include <system_error>

namespace quillarbor {

namespace fs = std::filesystem;

std::vector<AgentKind> AgentManifestFolder::agents() const
{
    std::vector<AgentKind> result;
    std::error_code error;
    for (fs::directory_iterator entries(folder_, error), end; !error && entries != end;
         entries.increment(error)) {
        const fs::path& path = entries->path();
        if (path.extension() != ".json") {
            continue;
        }
        if (auto agent = AgentKind::fromRawValue(path.stem().string())) {
            result.push_back(*agent);
        }
    }
    return result;
}

bool AgentManifestFolder::hasManifest(const AgentKind& agent) const
{
    std::error_code error;
    return fs::exists(folder_ / (agent.rawValue() + ".json"), error);
}

bool AgentManifestFolder::isOutdated(const AgentKind& agent, const fs::path& mcpServer,
    std::int64_t integrationVersion, std::string_view mcpServerDigest) const
{
    auto manifest = readOwnJsonObject(folder_ / (agent.rawValue() + ".json"));
    if (!manifest) {
        return false;
    }
    auto version = manifest->find("integrationVersion");
    const bool current = jsonTextMember(*manifest, "mcpExecutablePath") == mcpServer.string()
        && version != manifest->end() && version->is_number_integer()
        && version->get<std::int64_t>() == integrationVersion
        && jsonTextMember(*manifest, "mcpExecutableSHA256") == mcpServerDigest;
    return !current;
}

} // namespace quillarbor
