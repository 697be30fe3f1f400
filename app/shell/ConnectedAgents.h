#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace quillarbor {

// True only when the agent's manifest ("<agent>.json") and its MCP client session record
// ("<agent>-mcp-session.json") in the agents folder are both JSON objects with the same
// "clientID", the manifest's "mcpExecutablePath" and the session's "executablePath" name the
// same file once links are resolved, and the session's "processID" names a live process
// running that file. Anything missing, unreadable or mismatching gives false.
bool agentClientSessionIsRunning(std::string_view agent, const std::filesystem::path& agentsFolder);

// The agents with a running client session: one listing of the folder ("Integrations/Agents"
// under the base folder) and two small reads per agent file. An unreadable folder counts 0.
std::int64_t countConnectedAgents(const std::filesystem::path& agentsFolder);

} // namespace quillarbor
