#include "app/originlink/AgentClientSession.h"

#include "app/originlink/OwnRecordFile.h"
#include "tools/core/MCPClientSession.h"

#include <signal.h>

#include <system_error>

namespace quillarbor {

bool agentClientSessionIsRunning(const AgentKind& agent, const std::filesystem::path& agentsFolder)
{
    auto manifest = readOwnJsonObject(agentsFolder / (agent.rawValue() + ".json"));
    auto session = readOwnJsonObject(agentsFolder / (agent.rawValue() + "-mcp-session.json"));
    if (!manifest || !session) {
        return false;
    }
    auto manifestClient = jsonTextMember(*manifest, "clientID");
    auto sessionClient = jsonTextMember(*session, "clientID");
    auto manifestExecutable = jsonTextMember(*manifest, "mcpExecutablePath");
    auto sessionExecutable = jsonTextMember(*session, "executablePath");
    if (!manifestClient || !sessionClient || *manifestClient != *sessionClient || !manifestExecutable
        || !sessionExecutable) {
        return false;
    }
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::canonical(*manifestExecutable, error);
    if (error || resolved.string() != *sessionExecutable) {
        return false;
    }
    auto processID = session->find("processID");
    if (processID == session->end() || !processID->is_number()) {
        return false;
    }
    const double value = processID->get<double>();
    if (!(value > 0) || value > 2147483647.0) {
        return false;
    }
    const auto pid = static_cast<pid_t>(value);
    if (::kill(pid, 0) != 0) {
        return false;
    }
    return tools::executablePathOfProcess(pid) == *sessionExecutable;
}

} // namespace quillarbor
