#include "app/shell/ConnectedAgents.h"

#include "app/originlink/PairingRequestStore.h"

#include <string>
#include <system_error>

namespace quillarbor {

std::int64_t countConnectedAgents(const std::filesystem::path& agentsFolder)
{
    std::error_code error;
    std::filesystem::directory_iterator listing(agentsFolder, error);
    if (error) {
        return 0;
    }
    std::int64_t count = 0;
    for (const std::filesystem::directory_entry& item : listing) {
        const std::filesystem::path& path = item.path();
        if (path.extension() != ".json") {
            continue;
        }
        const std::optional<AgentKind> agent = AgentKind::fromRawValue(path.stem().string());
        if (agent && agentClientSessionIsRunning(*agent, agentsFolder)) {
            ++count;
        }
    }
    return count;
}

} // namespace quillarbor
