#pragma once

#include "tools/core/PairingRequestRecord.h"
#include "tools/ctl/QuillarborCLI.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quillarbor::tools {

// A whole quillarborctl world in a temporary folder: an installed prefix whose helpers
// folder holds stand-in quillarbor-mcp and quillarbor-hook scripts, a base folder, a home
// folder for the clients' configuration, and stand-in codex and claude programs on PATH
// that record every call and keep their registration in the client's own file, as the
// real tools do.
class CtlFixture : public ::testing::Test {
protected:
    CtlFixture();
    ~CtlFixture() override;

    // The command runner over this world; output goes to a file read by output().
    QuillarborCLI cli() const;
    int run(const std::vector<std::string>& arguments) const;
    HelperResult<bool> runCommand(const std::vector<std::string>& arguments) const;
    std::string output() const;

    // A pending request for the agent; with credentials filled in for the test approval.
    PairingRequestRecord writeRequest(const std::string& agent, bool approvedInAdvance = true) const;
    PairingRequestRecord readRequest(const std::string& id) const;

    // The stand-in MCP server answers the probe correctly unless broken.
    void installHelpers(const std::filesystem::path& helpersFolder, bool healthyServer = true) const;
    // The next call of "<tool> mcp <verb>" sleeps far past any limit.
    void hang(const std::string& tool, const std::string& verb) const;
    // The next call of "<tool> mcp <verb>" fails with the given message.
    void failNext(const std::string& tool, const std::string& verb, const std::string& message) const;
    std::vector<std::string> toolCalls() const;

    ::quillarbor::testing::TemporaryDirectory root;
    std::filesystem::path prefix = root / "prefix";
    std::filesystem::path helpers = prefix / "libexec" / "quillarbor";
    std::filesystem::path base = root / "base";
    std::filesystem::path home = root / "home";
    std::filesystem::path bin = root / "bin";
    // $XDG_CONFIG_HOME: where the settings the application writes are, so that no command
    // reads the account's own (quillarborctl takes its language from them).
    std::filesystem::path config = root / "config";
    std::map<std::string, std::string> variables;
    CtlContext context;
    std::filesystem::path outputFile = root / "stdout";
    int outputFD = -1;
    std::vector<std::pair<std::string, std::string>> posts;
};

} // namespace quillarbor::tools
