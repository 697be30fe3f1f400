#include "tests/app/originlink/AgentsTestSupport.h"

#include "app/originlink/AgentHelperRun.h"
#include "app/originlink/AgentPermissionSettings.h"
#include "app/originlink/CustomAgentConnection.h"
#include "base/ChildProcess.h"
#include "base/Sha256.h"
#include "tools/core/CredentialValidator.h"
#include "tools/core/HelperEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quillarbor::testing {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string repeated(std::string_view piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

TEST(CustomAgentConnectionTest, NameRule)
{
    struct Case {
        const char* name;
        std::string typed;
        std::optional<std::string> stored;
    };
    const std::string thumbs = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"; // 👍🏽, two scalars
    const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"; // 🇩🇪, two scalars
    // The joiner inside a family emoji is a format character (Cf), which the rule refuses.
    const std::string family = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
    const std::vector<Case> cases {
        { "trimmed", " \n My Agent \t", "My Agent" },
        { "80 characters", repeated("a", 80), repeated("a", 80) },
        { "81 characters", repeated("a", 81), std::nullopt },
        { "80 emoji of several scalars", repeated(thumbs, 40) + repeated(flag, 40),
            repeated(thumbs, 40) + repeated(flag, 40) },
        { "81 emoji of several scalars", repeated(thumbs, 41) + repeated(flag, 40), std::nullopt },
        { "emoji joined by U+200D", family, std::nullopt },
        { "only white space", " \n\t ", std::nullopt },
        { "empty", "", std::nullopt },
        { "zero-width space",
            "My\xE2\x80\x8B"
            "Agent",
            std::nullopt },
        { "tab inside", "My\tAgent", std::nullopt },
        { "line break inside", "My\nAgent", std::nullopt },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(CustomAgentConnection::validatedName(test.typed), test.stored);
    }
}

TEST(CustomAgentConnectionTest, ConfigurationMatchesTheSharedFormat)
{
    CustomAgentConnection connection;
    connection.manifest.agent = "custom-0d6f3b52-6c0e-4a51-9b1e-5c7e2f1a9d40";
    connection.manifest.clientID = "5b1c2d3e-4f50-4a6b-8c7d-9e0f1a2b3c4d";
    connection.manifest.credentialPath = "/home/ada/.local/share/Quillarbor/Integrations/Agents/"
                                         "custom-0d6f3b52-6c0e-4a51-9b1e-5c7e2f1a9d40-credential";
    connection.manifest.mcpExecutablePath = "/usr/libexec/quillarbor/quillarbor-mcp";
    EXPECT_EQ(
        connection.mcpConfiguration(), readFile(fs::path(QUILLARBOR_TEST_DATA) / "custom-mcp-config.json"));
}

TEST(CustomAgentConnectionTest, CreationWritesThreeOwnerOnlyFilesThatQuillarborMcpAccepts)
{
    TemporaryDirectory folder;
    const fs::path agents = folder / "Support/Integrations/Agents";
    const fs::path helpers(QUILLARBOR_HELPERS_DIR);
    auto created = CustomAgentConnection::create("  Research  ", agents, helpers);
    ASSERT_TRUE(created) << created.error();
    const std::string& agent = *created;
    EXPECT_THAT(agent, ::testing::StartsWith("custom-"));

    const fs::path credential = agents / (agent + "-credential");
    const std::string token = readFile(credential);
    EXPECT_EQ(token.size(), 44u);
    EXPECT_EQ(token.back(), '=');
    for (const fs::path& file :
        { credential, agents / (agent + ".json"), agents / (agent + "-mcp-config.json") }) {
        EXPECT_EQ(modeOf(file), 0600) << file;
        if (file != credential) {
            EXPECT_THAT(readFile(file), ::testing::Not(HasSubstr(token)));
        }
    }
    auto connection = CustomAgentConnection::read(agents / (agent + ".json"));
    ASSERT_TRUE(connection);
    EXPECT_EQ(connection->displayName, "Research");
    EXPECT_EQ(connection->manifest.credentialHash, base::sha256HexString(std::string_view(token)));
    EXPECT_EQ(connection->manifest.managedEntries, std::vector<std::string> { "exported-mcp-configuration" });
    EXPECT_NE(connection->manifest.registrationID, connection->manifest.clientID);

    // The exported arguments, given to the real quillarbor-mcp, pass its identity check and
    // reach the MCP handshake.
    auto configuration = base::parseJson(readFile(agents / (agent + "-mcp-config.json")));
    ASSERT_TRUE(configuration);
    const base::Json& server = (*configuration)["mcpServers"]["quillarbor"];
    base::ChildProcess mcp;
    mcp.program = server["command"].get<std::string>();
    mcp.arguments = server["args"].get<std::vector<std::string>>();
    mcp.environment
        = { { "QUILLARBOR_TESTING", "1" }, { "QUILLARBOR_APP_SUPPORT", (folder / "Support").string() } };
    mcp.input = R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18",)"
                R"("capabilities":{},"clientInfo":{"name":"test","version":"1"}}})"
                "\n";
    mcp.timeLimit = 20s;
    auto outcome = mcp.run();
    ASSERT_TRUE(outcome);
    EXPECT_THAT(outcome->output, HasSubstr("\"id\":1"));
    EXPECT_THAT(outcome->output, HasSubstr("\"result\""));
    EXPECT_THAT(outcome->output, ::testing::Not(HasSubstr(token)));

    // Two creations with one name are two connections.
    auto again = CustomAgentConnection::create("Research", agents, helpers);
    ASSERT_TRUE(again);
    EXPECT_NE(*again, agent);
    EXPECT_NE(readFile(agents / (*again + "-credential")), token);
}

TEST(CustomAgentConnectionTest, AFailedCreationLeavesNoFile)
{
    TemporaryDirectory folder;
    const fs::path agents = folder / "Agents";
    const std::string agent = "custom-0d6f3b52-6c0e-4a51-9b1e-5c7e2f1a9d40";
    {
        SCOPED_TRACE("manifest cannot be written");
        // A folder where the manifest goes: the credential and configuration are written first.
        fs::create_directories(agents / (agent + ".json/occupied"));
        auto created = CustomAgentConnection::create(
            "Research", agents, "/usr/libexec/quillarbor", systemRandomBytes, agent);
        EXPECT_FALSE(created);
        EXPECT_FALSE(fs::exists(agents / (agent + "-credential")));
        EXPECT_FALSE(fs::exists(agents / (agent + "-mcp-config.json")));
        EXPECT_TRUE(fs::exists(agents / (agent + ".json/occupied")));
    }
    {
        SCOPED_TRACE("random source fails");
        auto created = CustomAgentConnection::create("Research", folder / "Other", "/usr/libexec/quillarbor",
            [](std::size_t) -> std::optional<std::string> { return std::nullopt; });
        EXPECT_FALSE(created);
        EXPECT_FALSE(fs::exists(folder / "Other"));
    }
    {
        SCOPED_TRACE("invalid name");
        auto created = CustomAgentConnection::create(" ", agents, "/usr/libexec/quillarbor");
        ASSERT_FALSE(created);
        EXPECT_EQ(created.error(), "Enter a connection name of 1–80 characters.");
    }
}

TEST(AgentConnectionStatusTest, ListOrderAndCustomConnectionCopy)
{
    StoreFixture fixture;
    writeFile(fixture.agents() / "codex.json", "{}");
    writeFile(fixture.agents() / "cursor.json", "{}");
    writeFile(fixture.agents() / "codex-mcp-session.json", "{}");
    writeFile(fixture.agents() / ("custom-" + Uuid::random().lowerString() + "-mcp-config.json"), "{}");
    PairingRequestStore& store = fixture.make();
    store.copySetupPrompt(AgentKind::claudeCode(), fixture.host);
    store.copySetupPrompt(AgentKind::codex(), fixture.host);
    EXPECT_THAT(
        store.agents(), ElementsAre(AgentKind::claudeCode(), AgentKind::codex(), AgentKind::cursor()));
    EXPECT_EQ(store.statusLabel(AgentKind::claudeCode()), "Awaiting Approval");
    EXPECT_EQ(store.statusLabel(AgentKind::cursor()), "Configured");

    fixture.host.messages.clear();
    store.copyConfiguration(AgentKind::cursor(), fixture.host);
    EXPECT_EQ(store.connectionError(), "The connection configuration could not be read.");
    EXPECT_TRUE(fixture.host.messages.empty());

    const auto tick = store.refreshTick();
    auto agent = store.addCustomConnection(" Agent 10 ", fixture.host);
    ASSERT_TRUE(agent);
    EXPECT_FALSE(store.connectionError());
    EXPECT_EQ(store.refreshTick(), tick + 1);
    EXPECT_EQ(fixture.settings.optionalText("agentDisplayName." + agent->rawValue()), "Agent 10");
    EXPECT_EQ(fixture.host.messages.back(), "Configuration copied");
    EXPECT_THAT(fixture.host.copies.back(), HasSubstr(agent->rawValue() + "-credential"));
    EXPECT_EQ(store.copiedAgent(), agent);
    auto second = store.addCustomConnection("agent 9", fixture.host);
    ASSERT_TRUE(second);
    // Numeric and case-insensitive: "agent 9" before "Agent 10".
    EXPECT_THAT(store.agents(),
        ElementsAre(*second, *agent, AgentKind::claudeCode(), AgentKind::codex(), AgentKind::cursor()));

    EXPECT_FALSE(store.addCustomConnection(repeated("x", 81), fixture.host));
    EXPECT_EQ(store.connectionError(), "Enter a connection name of 1–80 characters.");
}

// A real process standing in for quillarbor-mcp: a copy of sleep under that name.
class RunningServer {
public:
    explicit RunningServer(const fs::path& program)
    {
        char* arguments[] = { const_cast<char*>(program.c_str()), const_cast<char*>("30"), nullptr };
        EXPECT_EQ(::posix_spawn(&pid_, program.c_str(), nullptr, nullptr, arguments, environ), 0);
    }
    ~RunningServer() { stop(); }
    void stop()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = 0;
};

TEST(AgentConnectionStatusTest, ConnectedWhileTheRecordedServerRuns)
{
    StoreFixture fixture;
    const fs::path server = fixture.folder / "bin/quillarbor-mcp";
    fs::create_directories(server.parent_path());
    fs::copy_file("/bin/sleep", server);
    fs::permissions(server, fs::perms::owner_all);
    const fs::path link = fixture.folder / "link-to-mcp";
    fs::create_symlink(server, link);
    const std::string resolved = fs::canonical(server).string();

    RunningServer running(server);
    auto writeFiles = [&](const std::string& manifestPath, const std::string& sessionPath, std::int64_t pid,
                          const std::string& sessionClient) {
        writeFile(fixture.agents() / "codex.json",
            base::Json { { "clientID", "client" }, { "mcpExecutablePath", manifestPath } }.dump());
        writeFile(fixture.agents() / "codex-mcp-session.json",
            base::Json {
                { "clientID", sessionClient }, { "executablePath", sessionPath }, { "processID", pid } }
                .dump());
    };
    PairingRequestStore& store = fixture.make();
    struct Case {
        const char* name;
        std::string manifestPath;
        std::string sessionPath;
        std::int64_t pid;
        std::string sessionClient;
        const char* label;
    };
    const std::vector<Case> cases {
        { "the manifest names a link to the running server", link.string(), resolved, running.pid(), "client",
            "Connected" },
        { "the session records the link", resolved, link.string(), running.pid(), "client", "Configured" },
        { "another client", resolved, resolved, running.pid(), "other", "Configured" },
        { "process 0", resolved, resolved, 0, "client", "Configured" },
        { "negative process", resolved, resolved, -1, "client", "Configured" },
        { "another program", "/bin/sh", "/bin/sh", running.pid(), "client", "Configured" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        writeFiles(test.manifestPath, test.sessionPath, test.pid, test.sessionClient);
        EXPECT_EQ(store.statusLabel(AgentKind::codex()), test.label);
    }
    writeFiles(resolved, resolved, running.pid(), "client");
    EXPECT_EQ(store.statusLabel(AgentKind::codex()), "Connected");
    running.stop();
    EXPECT_EQ(store.statusLabel(AgentKind::codex()), "Configured");
}

TEST(AgentHelperRunTest, MessageRules)
{
    struct Case {
        const char* name;
        std::string command;
        AgentHelperRunResult result;
        std::string message;
    };
    const std::string connected
        = "Connected. Original references are ready, and permission changes apply on the next tool call.";
    const std::string ready
        = "Local service is ready. Reload Quillarbor in your client's MCP settings if its tools are missing.";
    const std::string passed = "Local service checks passed. Open Quillarbor to resolve original images.";
    const std::string updated
        = "Connection updated. Reload the Quillarbor MCP server in your client if needed.";
    const std::vector<Case> cases {
        { "both true", "doctor", { 0, R"({"app_running":true,"client_connected":true})" }, connected },
        { "no client member", "doctor", { 0, R"({"app_running":true})" }, ready },
        { "client false", "repair", { 0, R"({"app_running":true,"client_connected":false})" }, ready },
        { "app running as text", "doctor", { 0, R"({"app_running":"true"})" }, passed },
        { "app not running", "doctor", { 0, R"({"app_running":false})" }, passed },
        { "empty object", "doctor", { 0, "{}" }, passed },
        { "empty output", "repair", { 0, "" }, updated },
        { "array", "doctor", { 0, "[1]" }, updated },
        { "two lines", "doctor", { 0, "{\"app_running\":true}\n{}" }, updated },
        { "disconnect", "disconnect", { 0, "whatever" }, "Disconnected" },
        { "failure with report", "doctor", { 1, R"({"app_running":false})" }, R"({"app_running":false})" },
        { "failure without output", "repair", { 1, "" }, "The operation failed." },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(agentHelperMessage(test.command, test.result), test.message);
    }
}

TEST(AgentHelperRunTest, LauncherOutcomes)
{
    TemporaryDirectory folder;
    struct Case {
        const char* name;
        std::string script;
        AgentHelperRunResult expected;
    };
    const std::vector<Case> cases {
        { "output trimmed, streams merged", "echo '  {\"a\":1}'; echo oops >&2; exit 0",
            { 0, "{\"a\":1}\noops" } },
        { "silent failure", "exit 3", { 3, "Quillarbor helper exit: 3" } },
        { "killed by a signal", "kill -9 $$", { 9, "Quillarbor helper signal: 9" } },
        { "invalid UTF-8", "printf '\\377\\376'; exit 0", { 0, "" } },
        { "arguments reach the tool as given", "printf '%s|' \"$@\"", { 0, "doctor|--agent|it's|" } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const fs::path tool = folder / "quillarborctl";
        writeScript(tool, test.script);
        EXPECT_EQ(runHelperProcess(tool, { "doctor", "--agent", "it's" }, 10s), test.expected);
    }
    AgentHelperRunResult missing = runHelperProcess(folder / "absent", {}, 10s);
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(missing.output.empty());

    // A grandchild that keeps the output open ends with its group at the time limit.
    const fs::path hanging = folder / "hanging";
    writeScript(hanging, "sleep 1000 &\nsleep 1000");
    const auto started = std::chrono::steady_clock::now();
    AgentHelperRunResult result = runHelperProcess(hanging, {}, 500ms);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.output, "quillarborctl did not finish in time.");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
}

TEST(AgentHelperRunTest, StoreRunsOneToolPerAgentAndReportsItsMessage)
{
    StoreFixture fixture;
    const fs::path log = fixture.folder / "runs.log";
    const fs::path gate = fixture.folder / "gate";
    writeScript(fixture.helpers / "quillarborctl",
        "echo \"$*\" >> '" + log.string() + "'\nwhile [ ! -e '" + gate.string()
            + "' ]; do sleep 0.02; done\necho '{\"app_running\":true,\"client_connected\":true}'");
    PairingRequestStore& store = fixture.make();
    const AgentKind codex = AgentKind::codex();
    store.runHelper("doctor", codex);
    store.runHelper("doctor", codex);
    EXPECT_TRUE(store.isBusy(codex));
    writeFile(gate, "");
    ASSERT_TRUE(fixture.waitUntilIdle(codex));
    EXPECT_EQ(readFile(log), "doctor --agent codex --format json\n");
    EXPECT_EQ(store.operationMessages().at(codex),
        "Connected. Original references are ready, and permission changes apply on the next tool call.");
}

TEST(AgentHelperRunTest, AutomaticRepairOnlyFromAnInstalledPrefixAndOnlyOutdatedManifests)
{
    StoreFixture fixture;
    const fs::path log = fixture.folder / "runs.log";
    writeScript(
        fixture.helpers / "quillarborctl", "echo \"$*\" >> '" + log.string() + "'\necho broken; exit 1");
    writeFile(fixture.helpers / "quillarbor-mcp", "server program");
    const std::string digest = base::sha256HexString(std::string_view("server program"));
    const std::string mcp = (fixture.helpers / "quillarbor-mcp").string();
    writeFile(fixture.agents() / "codex.json",
        base::Json {
            { "mcpExecutablePath", mcp }, { "integrationVersion", 2 }, { "mcpExecutableSHA256", digest } }
            .dump());
    writeFile(fixture.agents() / "cursor.json",
        base::Json {
            { "mcpExecutablePath", mcp }, { "integrationVersion", 1 }, { "mcpExecutableSHA256", digest } }
            .dump());
    {
        SCOPED_TRACE("a build tree never repairs");
        fixture.make();
        fixture.scheduler.advance(5s);
        EXPECT_FALSE(fs::exists(log));
    }
    fixture.prefixes = { fixture.folder / "prefix" };
    PairingRequestStore& store = fixture.make();
    EXPECT_FALSE(store.isBusy(AgentKind::cursor()));
    fixture.scheduler.advance(1s);
    EXPECT_TRUE(store.isBusy(AgentKind::cursor()));
    ASSERT_TRUE(fixture.waitUntilIdle(AgentKind::cursor()));
    EXPECT_EQ(readFile(log), "repair --agent cursor --format json\n");
    EXPECT_EQ(store.operationMessages().at(AgentKind::cursor()), "broken");
    EXPECT_FALSE(store.operationMessages().contains(AgentKind::codex()));
}

TEST(AgentPermissionSettingsTest, EditorWritesTheKeysTheReadersUse)
{
    base::Settings settings;
    const AgentKind codex = AgentKind::codex();
    AgentPermissionEditorModel editor(settings, codex);
    EXPECT_EQ(AgentPermissionSettings::rows(codex).size(), 5u);
    EXPECT_EQ(AgentPermissionSettings::rows(AgentKind::claudeCode()).size(), 3u);
    auto custom = AgentKind::fromRawValue("custom-" + Uuid::random().lowerString());
    EXPECT_EQ(AgentPermissionSettings::rows(*custom).size(), 3u);
    EXPECT_EQ(AgentPermissionSettings::key(AgentPermissionSwitch::workspace, *custom),
        "agentPermission." + custom->rawValue() + ".workspace");

    for (auto which : AgentPermissionSettings::rows(codex)) {
        EXPECT_EQ(editor.value(which), which != AgentPermissionSwitch::fullHistory);
    }

    // Full history waits for the confirmation.
    EXPECT_FALSE(editor.set(AgentPermissionSwitch::fullHistory, true));
    EXPECT_TRUE(editor.isConfirmingHistoryAccess());
    editor.answerHistoryConfirmation(false);
    EXPECT_FALSE(settings.optionalBoolean("agentPermission.codex.fullHistory"));
    editor.set(AgentPermissionSwitch::fullHistory, true);
    editor.answerHistoryConfirmation(true);
    EXPECT_EQ(settings.optionalBoolean("agentPermission.codex.fullHistory"), true);
    EXPECT_THAT(
        std::string(editor.detail(AgentPermissionSwitch::fullHistory)), HasSubstr("History tools can read"));
    EXPECT_TRUE(editor.set(AgentPermissionSwitch::fullHistory, false));
    EXPECT_FALSE(editor.isConfirmingHistoryAccess());
    EXPECT_EQ(settings.optionalBoolean("agentPermission.codex.fullHistory"), false);

    // Without current-prompt access the dependent rows are locked but keep their values.
    editor.set(AgentPermissionSwitch::workspace, false);
    editor.set(AgentPermissionSwitch::currentPrompt, false);
    EXPECT_FALSE(editor.isEnabled(AgentPermissionSwitch::workspace));
    EXPECT_FALSE(editor.isEnabled(AgentPermissionSwitch::originTagging));
    EXPECT_TRUE(editor.isEnabled(AgentPermissionSwitch::fullHistory));
    EXPECT_FALSE(editor.set(AgentPermissionSwitch::originTagging, false));
    EXPECT_EQ(settings.optionalBoolean("agentOriginTagging.codex"), std::nullopt);
    editor.set(AgentPermissionSwitch::currentPrompt, true);
    EXPECT_FALSE(editor.value(AgentPermissionSwitch::workspace));
    EXPECT_EQ(settings.optionalBoolean("agentPermission.codex.workspace"), false);
}

} // namespace
} // namespace quillarbor::testing
