#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor {

// What one quillarborctl run left: its exit status and its output (standard output and
// standard error interleaved), trimmed; invalid UTF-8 reads as empty.
struct AgentHelperRunResult {
    std::int32_t status = 0;
    std::string output;
    // The tool was still running (or its children held the output) when the time limit passed.
    bool timedOut = false;

    bool operator==(const AgentHelperRunResult&) const = default;
};

// Time limits of the application's quillarborctl runs: a repair reinstalls and health-checks
// the MCP server, everything else is quick.
inline constexpr std::chrono::seconds repairTimeLimit { 120 };
inline constexpr std::chrono::seconds helperTimeLimit { 60 };

// Runs the tool with the argument vector (never a shell), standard input /dev/null, the
// application's environment, and ends its process group after the time limit. A tool that
// cannot be started gives status 1 with the launch error as output; a non-zero status without
// output gives "Quillarbor helper exit: <status>" (or "signal: <number>"). Blocks; call it off
// the main thread.
AgentHelperRunResult runHelperProcess(const std::filesystem::path& executable,
    const std::vector<std::string>& arguments, std::chrono::milliseconds timeLimit);

// The message a connection view shows for a finished run of "doctor", "repair" or
// "disconnect" (localized).
std::string agentHelperMessage(std::string_view command, const AgentHelperRunResult& result);

// The message of a failed automatic repair, or nothing for a successful one.
std::string automaticRepairMessage(const AgentHelperRunResult& result);

} // namespace quillarbor
