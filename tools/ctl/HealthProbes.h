#pragma once

#include "tools/core/AgentManifest.h"
#include "tools/core/HelperFailure.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::tools {

struct HelperRunResult {
    std::int32_t status = 0;
    std::string output;
    bool timedOut = false;
};

// Starts quillarbor-mcp and quillarbor-hook exactly as a client would, from what the
// manifest records, and judges whether they work. Each run is marked diagnostic
// (QUILLARBOR_DIAGNOSTIC=1) so it leaves the real client's session record alone, and is
// bounded in time: a helper that hangs is unhealthy, never a stuck report.
struct HealthProbes {
    std::chrono::milliseconds timeLimit { 10'000 };

    // Feeds the input on standard input, then end of input; standard error is discarded.
    // Fails when the program cannot be started. A child past the time limit has its process
    // group ended and is reported as timed out.
    HelperResult<HelperRunResult> runHelperWithInput(const std::filesystem::path& executable,
        const std::vector<std::string>& arguments, std::string_view input) const;

    // An initialize and a tools/list exchange that lists every tool the agent needs.
    bool mcpProtocolIsHealthy(const AgentManifest& manifest) const;
    // The hook exits with status 0 on empty input.
    bool hookExecutableIsHealthy(const AgentManifest& manifest) const;

    // The tools the MCP server must list for the agent.
    static std::vector<std::string> requiredTools(std::string_view agent);
    // Judges the server's output of the two requests.
    static bool mcpOutputIsHealthy(std::string_view output, std::string_view agent);
};

} // namespace quillarbor::tools
