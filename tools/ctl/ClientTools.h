#pragma once

#include "tools/core/HelperEnvironment.h"
#include "tools/core/HelperFailure.h"
#include "tools/core/ProcessRunner.h"

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::tools {

// The agent clients' own command-line tools, codex and claude, which are the only way
// quillarborctl changes their MCP server registrations. Each runs through /usr/bin/env so it
// is found on the search path, with a time limit: a tool waiting on a login or a network
// must not hold the command (and its rollback) forever.
struct ClientTools {
    HelperEnvironment environment;
    std::chrono::milliseconds timeLimit;
    // Set over the inherited environment, so the tool edits the files we look at
    // (ClientLocations::clientToolEnvironment()).
    std::map<std::string, std::string> variables;

    // The tool's exit status and output; fails only when /usr/bin/env cannot be started.
    HelperResult<ProcessResult> run(std::string_view tool, const std::vector<std::string>& arguments) const;

    // Whether a server of that name is registered: "<tool> mcp get <name>" exits with 0. A
    // tool that hangs counts as a failure naming it.
    HelperResult<bool> serverIsRegistered(std::string_view tool, std::string_view name) const;

    // Runs a change ("mcp add", "mcp remove"): a non-zero status fails with the tool's
    // trimmed output, a hang with a message that names the call.
    HelperResult<void> change(std::string_view tool, const std::vector<std::string>& arguments) const;

    // "mcp remove" that treats a server already gone as removed: when the tool fails but a
    // lookup by the same tool says the server is not there, the goal is reached.
    HelperResult<void> removeServer(
        std::string_view tool, std::string_view name, const std::vector<std::string>& extraArguments) const;
};

} // namespace quillarbor::tools
