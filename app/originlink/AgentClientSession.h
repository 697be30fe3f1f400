#pragma once

#include "app/originlink/AgentKind.h"

#include <filesystem>

namespace quillarbor {

// Whether the agent's MCP server is running now: its session file names the manifest's client
// identifier, a live process of this user and, symbolic links resolved, the manifest's
// quillarbor-mcp. Any missing or malformed piece gives false.
bool agentClientSessionIsRunning(const AgentKind& agent, const std::filesystem::path& agentsFolder);

} // namespace quillarbor
