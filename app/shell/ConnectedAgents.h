#pragma once

#include <cstdint>
#include <filesystem>

namespace quillarbor {

// The agents with a running client session, by the pairing store's own check
// (agentClientSessionIsRunning), so the menu bar's count and the Agents page's "Connected"
// never disagree: one listing of the folder ("Integrations/Agents" under the base folder) and
// two small reads per agent file. An unreadable folder counts 0.
std::int64_t countConnectedAgents(const std::filesystem::path& agentsFolder);

} // namespace quillarbor
