#include "tests/tools/ctl/CtlFixture.h"

#include "tools/core/AgentManifest.h"
#include "tools/core/PromptHookObservation.h"
#include "tools/ctl/HookEntries.h"

#include "base/Sha256.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace quillarbor::tools {
namespace {

namespace fs = std::filesystem;
using quillarbor::testing::readFile;
using quillarbor::testing::writeFile;

class Connected : public CtlFixture {
protected:
    void connect(const std::string& agent)
    {
        auto request = writeRequest(agent);
        clientID = *request.clientID;
        auto outcome = runCommand({ "connect", "--agent", agent, "--request-id", request.id, "--permission",
            "current-prompt-only" });
        ASSERT_TRUE(outcome.has_value()) << outcome.error().description();
        ASSERT_TRUE(*outcome);
        ::ftruncate(outputFD, 0);
        ::lseek(outputFD, 0, SEEK_SET);
        posts.clear();
    }
    fs::path agents() const { return base / "Integrations" / "Agents"; }

    std::string clientID;
};

TEST_F(Connected, CursorDisconnectRemovesOnlyWhatIsOurs)
{
    writeFile(home / ".cursor" / "mcp.json", R"({"mcpServers": {"other": {"command": "/o"}}, "keep": 1})");
    writeFile(
        home / ".cursor" / "hooks.json", R"({"hooks": {"beforeSubmitPrompt": [{"command": "audit"}]}})");
    connect("cursor");
    ASSERT_TRUE(fs::exists(home / ".cursor" / "rules" / "quillarbor-origin-link.mdc"));

    ASSERT_EQ(run({ "disconnect", "--agent", "cursor", "--format", "json" }), 0);
    auto line = base::parseJson(output());
    ASSERT_TRUE(line.has_value()) << output();
    EXPECT_EQ(*line, (base::Json { { "agent", "cursor" }, { "disconnected", true } }));
    EXPECT_EQ(JsonConfigurationFile::load(home / ".cursor" / "mcp.json")->dump(),
        R"({"mcpServers":{"other":{"command":"/o"}},"keep":1})");
    EXPECT_EQ(JsonConfigurationFile::load(home / ".cursor" / "hooks.json")->dump(),
        R"({"hooks":{"beforeSubmitPrompt":[{"command":"audit"}]},"version":1})");
    EXPECT_FALSE(fs::exists(home / ".cursor" / "rules" / "quillarbor-origin-link.mdc"));
    EXPECT_FALSE(fs::exists(agents() / "cursor.json"));
    EXPECT_FALSE(fs::exists(agents() / "cursor-credential"));
    EXPECT_EQ(posts,
        (std::vector<std::pair<std::string, std::string>> {
            { "com.quillarbor.agent-registration-changed", "cursor" } }));

    // Nothing left to disconnect, and the doctor has nothing to report on.
    auto again = runCommand({ "disconnect", "--agent", "cursor" });
    ASSERT_FALSE(again.has_value());
    EXPECT_EQ(again.error().description(),
        "cursor is not connected to Quillarbor. Start the connection from Quillarbor's agent settings.");
    EXPECT_FALSE(runCommand({ "doctor", "--agent", "cursor" }).has_value());
}

// Only Integrations/Agents/<agent>-credential is ever deleted, whatever the manifest names.
TEST_F(Connected, DisconnectNeverDeletesAPathReadFromTheManifest)
{
    connect("cursor");
    const fs::path decoy = root / "important.txt";
    writeFile(decoy, "not ours");
    auto manifest = JsonConfigurationFile::load(agents() / "cursor.json").value();
    manifest["credentialPath"] = decoy.string();
    ASSERT_TRUE(JsonConfigurationFile::write(manifest, agents() / "cursor.json").has_value());

    ASSERT_EQ(run({ "disconnect", "--agent", "cursor" }), 0);
    EXPECT_EQ(readFile(decoy), "not ours");
    EXPECT_FALSE(fs::exists(agents() / "cursor-credential"));
    EXPECT_FALSE(fs::exists(agents() / "cursor.json"));
}

TEST_F(Connected, CodexDisconnectTreatsAServerAlreadyGoneAsRemoved)
{
    connect("codex");
    // The user removed the registration by hand; Codex now reports the removal as an error.
    ASSERT_EQ(std::system(("HOME='" + home.string() + "' '" + (bin / "codex").string()
                  + "' mcp remove quillarbor >/dev/null")
                              .c_str()),
        0);
    ASSERT_EQ(run({ "disconnect", "--agent", "codex" }), 0);
    EXPECT_FALSE(HookEntries::hookIsInstalled(
        home / ".codex" / "hooks.json", "UserPromptSubmit", (helpers / "quillarbor-hook").string()));
    EXPECT_FALSE(fs::exists(agents() / "codex.json"));
    EXPECT_EQ(base::parseJson(output()).value()["disconnected"], true);
}

TEST_F(Connected, AFailedRemovalRollsBackAndKeepsTheConnection)
{
    connect("claude-code");
    const std::string settings = readFile(home / ".claude" / "settings.json");
    failNext("claude", "remove", "  Error: permission denied for ~/.claude.json\n");
    auto outcome = runCommand({ "disconnect", "--agent", "claude-code" });
    ASSERT_FALSE(outcome.has_value());
    EXPECT_EQ(outcome.error().description(),
        "Agent configuration failed: Error: permission denied for ~/.claude.json");
    EXPECT_EQ(readFile(home / ".claude" / "settings.json"), settings);
    EXPECT_TRUE(fs::exists(agents() / "claude-code.json"));
    EXPECT_TRUE(fs::exists(agents() / "claude-code-credential"));
    EXPECT_TRUE(posts.empty());
    EXPECT_EQ(output(), "");
}

// A second connect finds the manifest of the first: the registration is removed and added
// again (never looked up first), with the arguments each client's tool expects.
TEST_F(Connected, ReconnectReplacesTheRegistrationThroughTheClientsTool)
{
    connect("claude-code");
    const std::string firstClient = clientID;
    connect("claude-code");
    const std::string mcp = (helpers / "quillarbor-mcp").string();
    const std::string credential = (agents() / "claude-code-credential").string();
    auto add = [&](const std::string& id) {
        return "claude mcp add --transport stdio --scope user quillarbor -- " + mcp
            + " serve --agent claude-code --client-id " + id + " --credential-file " + credential;
    };
    EXPECT_EQ(toolCalls(),
        (std::vector<std::string> { "claude mcp get quillarbor", add(firstClient),
            "claude mcp get quillarbor", "claude mcp remove quillarbor --scope user", add(clientID),
            "claude mcp get quillarbor" }));
    EXPECT_EQ(AgentManifest::read(agents() / "claude-code.json")->clientID, clientID);

    // Codex refuses a manifest that names another server, whatever the letter case.
    connect("codex");
    auto manifest = JsonConfigurationFile::load(agents() / "codex.json").value();
    manifest["mcpServerName"] = "Quillarbor";
    ASSERT_TRUE(JsonConfigurationFile::write(manifest, agents() / "codex.json").has_value());
    auto request = writeRequest("codex");
    auto refused = runCommand(
        { "connect", "--agent", "codex", "--request-id", request.id, "--permission", "current-prompt-only" });
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().description(),
        "Agent configuration failed: The existing quillarbor registration is not managed by Quillarbor.");
}

// Connecting again over a connection still knows which files the person had before the
// first connect: those stay at disconnect, the ones connect made go.
TEST_F(Connected, AfterAReconnectDisconnectStillKeepsOnlyThePersonsFiles)
{
    writeFile(home / ".codex" / "hooks.json", R"({"hooks": {"Stop": [{"command": "lint"}]}})");
    connect("codex");
    connect("codex");
    ASSERT_EQ(run({ "disconnect", "--agent", "codex" }), 0);
    EXPECT_EQ(JsonConfigurationFile::load(home / ".codex" / "hooks.json")->dump(),
        R"({"hooks":{"Stop":[{"command":"lint"}]}})");
    EXPECT_FALSE(fs::exists(home / ".codex" / "config.toml"));
}

// The application moved: repair from the new helpers folder points everything there and
// stamps the manifest, keeping the connection's identity.
TEST_F(Connected, RepairFromAMovedApplicationRewritesPathsAndStampsTheManifest)
{
    connect("cursor");
    auto before = AgentManifest::read(agents() / "cursor.json").value();
    const fs::path moved = root / "moved" / "libexec" / "quillarbor";
    fs::create_directories(moved);
    installHelpers(moved);
    writeFile(moved / "quillarbor-mcp", readFile(moved / "quillarbor-mcp") + "# a newer build\n");
    context.programPath = moved / "quillarborctl";

    ASSERT_EQ(run({ "repair", "--agent", "cursor", "--format", "json" }), 0);
    EXPECT_EQ(base::parseJson(output()).value()["origin_link_available"], true);
    auto stamped = JsonConfigurationFile::load(agents() / "cursor.json").value();
    EXPECT_EQ(stamped["mcpExecutablePath"], (moved / "quillarbor-mcp").string());
    EXPECT_EQ(stamped["hookExecutablePath"], (moved / "quillarbor-hook").string());
    EXPECT_EQ(stamped["integrationVersion"], 2);
    EXPECT_EQ(stamped["mcpExecutableSHA256"], base::sha256HexStringOfFile(moved / "quillarbor-mcp").value());
    auto after = AgentManifest::read(agents() / "cursor.json");
    ASSERT_TRUE(after.has_value()) << after.error().description();
    EXPECT_EQ(after->clientID, before.clientID);
    EXPECT_EQ(after->credentialHash, before.credentialHash);
    EXPECT_EQ(after->registrationID, before.registrationID);
    EXPECT_EQ(after->backupPaths, before.backupPaths);
    auto mcp = JsonConfigurationFile::load(home / ".cursor" / "mcp.json").value();
    EXPECT_EQ(mcp["mcpServers"]["quillarbor"]["command"], (moved / "quillarbor-mcp").string());
    EXPECT_EQ(posts,
        (std::vector<std::pair<std::string, std::string>> {
            { "com.quillarbor.agent-registration-changed", "cursor" } }));
}

TEST_F(Connected, RepairThatFailsItsHealthCheckLeavesEveryFileAsItWas)
{
    connect("codex");
    std::vector<fs::path> files { home / ".codex" / "config.toml", home / ".codex" / "hooks.json",
        agents() / "codex.json" };
    std::vector<std::string> contents;
    for (const fs::path& file : files) {
        contents.push_back(readFile(file));
    }
    installHelpers(helpers, false);
    auto outcome = runCommand({ "repair", "--agent", "codex" });
    ASSERT_FALSE(outcome.has_value());
    EXPECT_EQ(outcome.error().description(),
        "Agent configuration failed: The repaired MCP server failed its health check.");
    EXPECT_EQ(base::parseJson(output()).value()["mcp_protocol_healthy"], false);
    for (std::size_t index = 0; index < files.size(); ++index) {
        EXPECT_EQ(readFile(files[index]), contents[index]) << files[index];
    }
    EXPECT_TRUE(posts.empty());
}

TEST_F(Connected, DoctorReportsWhatItFindsAndExitsByItsVerdict)
{
    connect("codex");
    PromptHookObservation::record(HelperPaths(context.environment), clientID, "codex", 1, 0, "matched");

    ASSERT_EQ(run({ "doctor", "--agent", "codex", "--format", "json" }), 0);
    const std::string doctorOutput = output();
    auto report = base::parseJson(doctorOutput).value();
    EXPECT_EQ(report.size(), 22u);
    EXPECT_EQ(report["hook_observed"], true);
    EXPECT_EQ(report["hook_last_outcome"], "matched");
    EXPECT_EQ(report["app_running"], false);
    EXPECT_EQ(report["permission"], "unavailable");
    EXPECT_EQ(report["agent_rule_installed"], true);
    EXPECT_EQ(report["modified_files"],
        (base::Json::array(
            { (home / ".codex" / "config.toml").string(), (home / ".codex" / "hooks.json").string() })));
    EXPECT_TRUE(report["restart_required"].is_null());
    // The probes ran the helpers as the client would, marked as diagnostics.
    EXPECT_NE(readFile(root / "mcp-runs.log").find("serve --agent codex --client-id " + clientID),
        std::string::npos);
    EXPECT_EQ(readFile(root / "mcp-runs.log").find("diagnostic=\n"), std::string::npos);

    ::ftruncate(outputFD, 0);
    ::lseek(outputFD, 0, SEEK_SET);
    ASSERT_EQ(run({ "status", "--agent", "codex", "--format", "json" }), 0);
    EXPECT_EQ(output(), doctorOutput);

    // Unhealthy: the report is still printed, as text for any other format, and the exit
    // status is 1.
    installHelpers(helpers, false);
    ::ftruncate(outputFD, 0);
    ::lseek(outputFD, 0, SEEK_SET);
    EXPECT_EQ(run({ "status", "--format", "JSON" }), 1);
    EXPECT_EQ(output(), "MCP: registered\nPrompt hook: installed\nOrigin Link: unavailable\n");
}

// A person reading the three lines and a script reading the exit status see the same
// thing: any part reported unavailable makes the exit status 1.
TEST_F(Connected, DoctorExitsWithOneWheneverItReportsAPartUnavailable)
{
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        std::string lines;
    };
    const std::vector<Case> cases {
        { "healthy", [] {}, "MCP: registered\nPrompt hook: installed\nOrigin Link: available\n" },
        { "hook removed from the client's file", [&] { writeFile(home / ".codex" / "hooks.json", "{}"); },
            "MCP: registered\nPrompt hook: unavailable\nOrigin Link: available\n" },
        { "hook program that does not run",
            [&] { writeFile(helpers / "quillarbor-hook", "#!/bin/sh\nexit 3\n"); },
            "MCP: registered\nPrompt hook: unavailable\nOrigin Link: available\n" },
        { "registration removed in the client", [&] { writeFile(home / ".codex" / "config.toml", ""); },
            "MCP: unavailable\nPrompt hook: installed\nOrigin Link: unavailable\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connect("codex");
        c.breakIt();
        EXPECT_EQ(
            run({ "doctor", "--agent", "codex" }), c.lines.find("unavailable") == std::string::npos ? 0 : 1);
        EXPECT_EQ(output(), c.lines);
        installHelpers(helpers);
        ASSERT_EQ(run({ "disconnect", "--agent", "codex" }), 0);
    }
}

TEST_F(Connected, AHangingServerIsUnhealthyWithinTheProbeLimit)
{
    connect("cursor");
    writeFile(helpers / "quillarbor-mcp", "#!/bin/sh\nexec sleep 60\n");
    // The healthy prompt hook must answer within it on a loaded machine too.
    context.probeTimeLimit = std::chrono::milliseconds(3000);
    ::ftruncate(outputFD, 0);
    ::lseek(outputFD, 0, SEEK_SET);
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(run({ "doctor", "--agent", "cursor", "--format", "json" }), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    auto report = base::parseJson(output()).value();
    EXPECT_EQ(report["mcp_protocol_healthy"], false);
    EXPECT_EQ(report["prompt_hook_healthy"], true);
    EXPECT_EQ(report["mcp_registered"], true);
    EXPECT_EQ(report["agent_rule_installed"], true);
}

} // namespace
} // namespace quillarbor::tools
