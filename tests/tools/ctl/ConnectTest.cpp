#include "tests/tools/ctl/CtlFixture.h"

#include "tools/core/AgentManifest.h"
#include "tools/core/CredentialValidator.h"
#include "tools/ctl/CodexConfiguration.h"

#include "base/Sha256.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace quillarbor::tools {
namespace {

namespace fs = std::filesystem;
using State = PairingRequestRecord::State;
using quillarbor::testing::modeOf;
using quillarbor::testing::readFile;
using quillarbor::testing::writeFile;

class Connect : public CtlFixture {
protected:
    std::vector<std::string> connectArguments(const std::string& agent, const std::string& id) const
    {
        return { "connect", "--agent", agent, "--request-id", id, "--scope", "user", "--permission",
            "current-prompt-only" };
    }
    fs::path agents() const { return base / "Integrations" / "Agents"; }
};

TEST_F(Connect, CodexEndToEndKeepsEveryoneElsesConfiguration)
{
    const std::string toml = "model = \"o3\"\n\n[mcp_servers.other]\ncommand = \"/usr/bin/other\"\n";
    writeFile(home / ".codex" / "config.toml", toml);
    writeFile(home / ".codex" / "hooks.json",
        R"({"hooks":{"UserPromptSubmit":[{"hooks":[{"type":"command","command":"lint --fast"}]}]},"extra":true})");
    auto request = writeRequest("codex");

    auto outcome = runCommand(connectArguments("codex", request.id));
    ASSERT_TRUE(outcome.has_value()) << outcome.error().description();
    EXPECT_TRUE(*outcome);

    auto report = base::parseJson(output());
    ASSERT_TRUE(report.has_value()) << output();
    EXPECT_EQ((*report)["agent"], "codex");
    EXPECT_EQ((*report)["mcp_registered"], true);
    EXPECT_EQ((*report)["mcp_protocol_healthy"], true);
    EXPECT_EQ((*report)["prompt_hook_installed"], true);
    EXPECT_EQ((*report)["origin_link_available"], true);

    const fs::path credential = agents() / "codex-credential";
    const std::string mcp = (helpers / "quillarbor-mcp").string();
    EXPECT_EQ(toolCalls(),
        (std::vector<std::string> { "codex mcp get quillarbor",
            "codex mcp add quillarbor -- " + mcp + " serve --agent codex --client-id " + *request.clientID
                + " --credential-file " + credential.string(),
            "codex mcp get quillarbor" }));

    // The registration went through Codex; everything that was there before is still there.
    auto entry = CodexConfiguration::server(home / ".codex" / "config.toml", "quillarbor");
    ASSERT_TRUE(entry.has_value() && entry->has_value());
    EXPECT_EQ((*entry)->command, mcp);
    EXPECT_TRUE(readFile(home / ".codex" / "config.toml").starts_with(toml));
    auto hooks = JsonConfigurationFile::load(home / ".codex" / "hooks.json").value();
    EXPECT_EQ(hooks["extra"], true);
    ASSERT_EQ(hooks["hooks"]["UserPromptSubmit"].size(), 2u);
    EXPECT_EQ(hooks["hooks"]["UserPromptSubmit"][0]["hooks"][0]["command"], "lint --fast");

    EXPECT_EQ(readFile(credential), *request.credential);
    EXPECT_EQ(modeOf(credential), 0600u);
    auto manifest = AgentManifest::read(agents() / "codex.json");
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->clientID, *request.clientID);
    EXPECT_EQ(manifest->credentialHash, base::sha256HexString(std::string_view(*request.credential)));
    EXPECT_EQ(manifest->mcpExecutablePath, mcp);
    EXPECT_EQ(manifest->managedEntries,
        (std::vector<std::string> { "mcp_servers.quillarbor", "hooks.UserPromptSubmit.quillarbor" }));
    ASSERT_EQ(manifest->backupPaths.size(), 2u);
    EXPECT_EQ(readFile(manifest->backupPaths[0]), toml);
    EXPECT_EQ(modeOf(agents() / "codex.json"), 0600u);

    auto consumed = readRequest(request.id);
    EXPECT_EQ(consumed.state, State::consumed);
    EXPECT_EQ(consumed.clientID, request.clientID);
    EXPECT_FALSE(consumed.credential.has_value());
    EXPECT_EQ(posts,
        (std::vector<std::pair<std::string, std::string>> { { "com.quillarbor.pairing-request", request.id },
            { "com.quillarbor.agent-registration-changed", "codex" } }));

    // The request cannot be used twice.
    auto again = runCommand(connectArguments("codex", request.id));
    ASSERT_FALSE(again.has_value());
    EXPECT_EQ(again.error().description(),
        "Invalid pairing request: Request is expired, already used, or bound to another agent.");
}

TEST_F(Connect, AForeignServerNamedQuillarborIsRefusedAndNothingStays)
{
    struct Case {
        const char* name;
        std::string agent;
        std::function<void()> arrange;
        std::string message;
    };
    const std::vector<Case> cases {
        { "codex lists one", "codex",
            [&] {
                writeFile(home / ".codex" / "config.toml",
                    "[mcp_servers.quillarbor]\ncommand = \"/someone/else\"\n");
            },
            "Agent configuration failed: An unmanaged MCP server named quillarbor already exists." },
        { "codex could not read its own file", "codex",
            [&] { writeFile(home / ".codex" / "config.toml", "[mcp_servers\nmodel = 1\n"); },
            "Agent configuration failed: config.toml is not valid TOML: " },
        { "claude lists one", "claude-code",
            [&] { writeFile(home / ".claude.json", R"({"mcpServers": {"quillarbor": {"command": "/x"}}})"); },
            "Agent configuration failed: An unmanaged MCP server named quillarbor already exists in Claude "
            "Code." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        auto before = ClientLocations::from(context.environment).configurationURLs(c.agent);
        std::vector<std::optional<std::string>> contents;
        for (const fs::path& file : before) {
            contents.push_back(fs::exists(file) ? std::optional(readFile(file)) : std::nullopt);
        }
        auto request = writeRequest(c.agent);
        auto outcome = runCommand(connectArguments(c.agent, request.id));
        ASSERT_FALSE(outcome.has_value());
        EXPECT_TRUE(outcome.error().description().starts_with(c.message)) << outcome.error().description();
        for (std::size_t index = 0; index < before.size(); ++index) {
            EXPECT_EQ(fs::exists(before[index]) ? std::optional(readFile(before[index])) : std::nullopt,
                contents[index]);
        }
        EXPECT_EQ(readRequest(request.id).state, State::denied);
        EXPECT_FALSE(readRequest(request.id).credential.has_value());
        EXPECT_FALSE(fs::exists(agents() / (c.agent + ".json")));
        EXPECT_FALSE(fs::exists(agents() / (c.agent + "-credential")));
        for (const std::string& call : toolCalls()) {
            EXPECT_EQ(call.find(" mcp add "), std::string::npos) << call;
        }
    }
    EXPECT_EQ(output(), "");
}

// A health check that fails after everything was written: every file is back byte for
// byte and mode for mode, the request is denied, and the report was printed.
TEST_F(Connect, AFailedHealthCheckRollsEverythingBack)
{
    installHelpers(helpers, false);
    writeFile(home / ".cursor" / "mcp.json", R"({"mcpServers": {"other": {"command": "/o"}}})");
    ::chmod((home / ".cursor" / "mcp.json").c_str(), 0644);
    writeFile(home / ".cursor" / "hooks.json", R"({"version": 1})");
    ::chmod((home / ".cursor" / "hooks.json").c_str(), 0640);
    auto request = writeRequest("cursor");

    auto outcome = runCommand(connectArguments("cursor", request.id));
    ASSERT_FALSE(outcome.has_value());
    EXPECT_EQ(outcome.error().description(),
        "Agent configuration failed: The installed MCP server or prompt hook failed its health check.");
    auto report = base::parseJson(output());
    ASSERT_TRUE(report.has_value()) << output();
    EXPECT_EQ((*report)["mcp_protocol_healthy"], false);

    EXPECT_EQ(readFile(home / ".cursor" / "mcp.json"), R"({"mcpServers": {"other": {"command": "/o"}}})");
    EXPECT_EQ(modeOf(home / ".cursor" / "mcp.json"), 0644u);
    EXPECT_EQ(readFile(home / ".cursor" / "hooks.json"), R"({"version": 1})");
    EXPECT_EQ(modeOf(home / ".cursor" / "hooks.json"), 0640u);
    EXPECT_FALSE(fs::exists(home / ".cursor" / "rules" / "quillarbor-origin-link.mdc"));
    EXPECT_FALSE(fs::exists(agents() / "cursor.json"));
    EXPECT_FALSE(fs::exists(agents() / "cursor-credential"));
    EXPECT_EQ(readRequest(request.id).state, State::denied);
    EXPECT_EQ(::quillarbor::testing::namesIn(base / "Backups" / "cursor").size(), 2u);
    EXPECT_TRUE(posts.size() == 1 && posts[0].first == "com.quillarbor.pairing-request");
}

// A client tool that never answers fails its step with a message naming it, and the
// rollback puts back what Codex had already been told: on a reconnect the old registration
// was removed before the add hung, so config.toml must get it back.
TEST_F(Connect, AHangingClientToolFailsTheStepAndRollsBack)
{
    writeFile(home / ".codex" / "config.toml", "model = \"o3\"\n");
    ASSERT_TRUE(runCommand(connectArguments("codex", writeRequest("codex").id)).has_value());
    std::vector<fs::path> files { home / ".codex" / "config.toml", home / ".codex" / "hooks.json",
        agents() / "codex-credential", agents() / "codex.json" };
    std::vector<std::string> before;
    for (const fs::path& file : files) {
        before.push_back(readFile(file));
    }

    context.clientToolTimeLimit = std::chrono::milliseconds(500);
    hang("codex", "add");
    auto request = writeRequest("codex");
    auto started = std::chrono::steady_clock::now();
    auto outcome = runCommand(connectArguments("codex", request.id));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    ASSERT_FALSE(outcome.has_value());
    EXPECT_EQ(outcome.error().description(),
        "Agent configuration failed: \"codex mcp add quillarbor\" did not finish within 0.5 seconds and was "
        "stopped.");
    EXPECT_EQ(toolCalls().back().substr(0, 26), "codex mcp add quillarbor -");
    EXPECT_EQ(toolCalls()[toolCalls().size() - 2], "codex mcp remove quillarbor");
    for (std::size_t index = 0; index < files.size(); ++index) {
        EXPECT_EQ(readFile(files[index]), before[index]) << files[index];
    }
    EXPECT_EQ(readRequest(request.id).state, State::denied);
}

TEST_F(Connect, TheUsersDenialOrSilenceEndsTheWaitWithoutTouchingFiles)
{
    variables.erase("QUILLARBOR_TEST_APPROVE");
    context.environment = HelperEnvironment::fromTable(variables);

    // The application's side: it answers once connect marked the request.
    auto request = writeRequest("cursor", false);
    std::thread application([&] {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            auto seen = PairingRequestRecord::read(
                PairingRequestRecord::url(HelperPaths(context.environment), request.id));
            if (seen && seen->state == State::awaitingApproval) {
                seen->state = State::denied;
                (void)seen->write(PairingRequestRecord::url(HelperPaths(context.environment), request.id));
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    auto denied = runCommand({ "connect", "--agent", "cursor", "--request-id", request.id, "--permission",
        "current-prompt-only" });
    application.join();
    ASSERT_FALSE(denied.has_value());
    EXPECT_EQ(denied.error().description(), "The Quillarbor pairing request was denied.");
    EXPECT_FALSE(fs::exists(home / ".cursor"));

    context.approvalWait = std::chrono::milliseconds(100);
    auto silent = writeRequest("cursor", false);
    auto timedOut = runCommand(
        { "connect", "--agent", "cursor", "--request-id", silent.id, "--permission", "current-prompt-only" });
    ASSERT_FALSE(timedOut.has_value());
    EXPECT_EQ(timedOut.error().description(), "The Quillarbor pairing request timed out.");
    EXPECT_EQ(readRequest(silent.id).state, State::awaitingApproval);
    EXPECT_FALSE(fs::exists(home / ".cursor"));
    EXPECT_EQ(output(), "");
}

TEST_F(Connect, ArgumentsAndRequestAreCheckedFirst)
{
    auto request = writeRequest("codex");
    auto expired = writeRequest("codex");
    expired.expiresAt = std::chrono::system_clock::now() - std::chrono::seconds(1);
    ASSERT_TRUE(
        expired.write(PairingRequestRecord::url(HelperPaths(context.environment), expired.id)).has_value());
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::string permission = "current-prompt-only";
    const std::vector<Case> cases {
        { "no request", { "connect", "--permission", permission },
            "Invalid arguments: --request-id is required." },
        { "81 characters", { "connect", "--request-id", std::string(81, 'a'), "--permission", permission },
            "Invalid arguments: --request-id is required." },
        { "underscore", { "connect", "--request-id", "a_b", "--permission", permission },
            "Invalid arguments: --request-id is required." },
        { "no permission", { "connect", "--request-id", request.id },
            "Invalid arguments: Only current-prompt-only permission is accepted by default." },
        { "another agent",
            { "connect", "--agent", "cursor", "--request-id", request.id, "--permission", permission },
            "Invalid pairing request: Request is expired, already used, or bound to another agent." },
        { "expired", { "connect", "--request-id", expired.id, "--permission", permission },
            "Invalid pairing request: Request is expired, already used, or bound to another agent." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto outcome = runCommand(c.arguments);
        ASSERT_FALSE(outcome.has_value());
        EXPECT_EQ(outcome.error().description(), c.message);
    }
    EXPECT_EQ(readRequest(request.id).state, State::pending);

    // Helpers missing beside the program: the request stays approved for another try.
    fs::remove(helpers / "quillarbor-hook");
    auto incomplete = runCommand({ "connect", "--request-id", request.id, "--permission", permission });
    ASSERT_FALSE(incomplete.has_value());
    EXPECT_EQ(incomplete.error().description(), "Quillarbor native helpers are incomplete.");
    EXPECT_EQ(readRequest(request.id).state, State::awaitingApproval);
}

TEST_F(Connect, ACustomAgentGetsItsExportedConfiguration)
{
    const std::string agent = "custom-0f8e4a2c-9b1d-4c3e-8a7f-1234567890ab";
    auto request = writeRequest(agent);
    auto outcome = runCommand(connectArguments(agent, request.id));
    ASSERT_TRUE(outcome.has_value()) << outcome.error().description();
    auto exported = JsonConfigurationFile::load(agents() / (agent + "-mcp-config.json")).value();
    EXPECT_EQ(exported["mcpServers"]["quillarbor"]["command"], (helpers / "quillarbor-mcp").string());
    EXPECT_EQ(exported["mcpServers"]["quillarbor"]["args"][2], agent);
    auto manifest = AgentManifest::read(agents() / (agent + ".json")).value();
    EXPECT_EQ(manifest.managedEntries, (std::vector<std::string> { "exported-mcp-configuration" }));
    EXPECT_TRUE(manifest.backupPaths.empty());
    EXPECT_TRUE(toolCalls().empty());
}

} // namespace
} // namespace quillarbor::tools
