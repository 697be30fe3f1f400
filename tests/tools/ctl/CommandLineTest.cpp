#include "tests/tools/ctl/CtlFixture.h"

#include "tools/core/DistributedNotifications.h"

#include "base/ChildProcess.h"
#include "base/Sha256.h"
#include "base/Text.h"
#include "base/UnixSocket.h"
#include "base/Uuid.h"
#include "tests/support/PrivateSessionBus.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <systemd/sd-bus.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor::tools {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using State = PairingRequestRecord::State;
using quillarbor::testing::insidePrivateSessionBus;
using quillarbor::testing::readFile;
using quillarbor::testing::rerunInPrivateSessionBus;
using quillarbor::testing::writeFile;

// The real program, copied into the fixture's installed prefix so it finds the stand-in
// helpers beside it.
class CommandLine : public CtlFixture {
protected:
    CommandLine()
    {
        fs::copy_file(
            QUILLARBOR_CTL_PROGRAM, helpers / "quillarborctl", fs::copy_options::overwrite_existing);
    }

    base::ChildProcessOutcome launch(const fs::path& program, const std::vector<std::string>& arguments,
        std::map<std::string, std::string> environment = {}) const
    {
        base::ChildProcess child;
        child.program = program;
        child.arguments = arguments;
        child.environment = environment.empty() ? variables : std::move(environment);
        child.timeLimit = 60s;
        auto outcome = child.run();
        EXPECT_TRUE(outcome.has_value());
        return outcome.value_or(base::ChildProcessOutcome {});
    }
    base::ChildProcessOutcome launch(const std::vector<std::string>& arguments) const
    {
        return launch(helpers / "quillarborctl", arguments);
    }
};

TEST_F(CommandLine, FailuresAreOneLineAndExitStatusOne)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string output;
    };
    const std::vector<Case> cases {
        { "nothing", {}, "Invalid arguments: Expected connect, repair, doctor, status, or disconnect.\n" },
        { "bad agent before unknown command", { "frobnicate", "--agent", "Codex" },
            "Invalid arguments: Invalid agent identifier.\n" },
        { "unknown command", { "frobnicate", "--scope", "user" },
            "Invalid arguments: Unknown command frobnicate.\n" },
        { "status of codex by default", { "status", "--agent" },
            "codex is not connected to Quillarbor. Start the connection from Quillarbor's agent "
            "settings.\n" },
        { "doctor before any connection", { "doctor", "--agent", "claude-code", "--format", "json" },
            "claude-code is not connected to Quillarbor. Start the connection from Quillarbor's agent "
            "settings.\n" },
        { "disconnect of an agent never connected", { "disconnect", "--agent", "cursor", "--format", "json" },
            "cursor is not connected to Quillarbor. Start the connection from Quillarbor's agent "
            "settings.\n" },

    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto outcome = launch(c.arguments);
        EXPECT_EQ(outcome.exitStatus, 1);
        EXPECT_EQ(outcome.output, c.output);
    }
}

TEST_F(CommandLine, HelpPrintsTheUsageOnStandardOutputAndSucceeds)
{
    auto request = writeRequest("codex");
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>> {
             { "--help" }, { "-h" }, { "help" }, { "connect", "--request-id", request.id, "--help" } }) {
        SCOPED_TRACE(arguments.back());
        auto outcome = launch(arguments);
        EXPECT_EQ(outcome.exitStatus, 0);
        EXPECT_EQ(outcome.output, QuillarborCLI::usage() + "\n");
    }
    EXPECT_TRUE(QuillarborCLI::usage().starts_with("Usage: quillarborctl <command>"));
    // Help runs nothing.
    EXPECT_EQ(readRequest(request.id).state, State::pending);
    EXPECT_TRUE(toolCalls().empty());
}

TEST_F(CommandLine, ConnectSucceedsWithOnlyTheReportOnStandardOutput)
{
    auto request = writeRequest("cursor");
    auto outcome = launch({ "connect", "--agent", "cursor", "--request-id", request.id, "--scope", "user",
        "--permission", "current-prompt-only" });
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.output;
    auto report = base::parseJson(outcome.output);
    ASSERT_TRUE(report.has_value()) << outcome.output;
    EXPECT_EQ((*report)["agent"], "cursor");
    EXPECT_EQ((*report)["origin_link_available"], true);
    EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), 1);

    outcome = launch({ "disconnect", "--agent", "cursor", "--format", "json" });
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.output;
    EXPECT_EQ(base::parseJson(outcome.output).value(),
        (base::Json { { "agent", "cursor" }, { "disconnected", true } }));
}

// The real program in the language the application's settings choose: help, failures and the
// doctor's lines in German (in the system's language when the setting says so), the reports
// programs read the same bytes in every language, and English when the catalogues are not
// installed beside the program.
TEST_F(CommandLine, MessagesFollowTheChosenLanguageAndReportsStayTheSame)
{
    auto choose = [&](const std::string& language) {
        writeFile(config / "Quillarbor" / "settings.json", "{\"appLanguage\": \"" + language + "\"}");
    };
    choose("de");
    auto english = launch({ "frobnicate" });
    EXPECT_EQ(english.exitStatus, 1);
    EXPECT_EQ(english.output, "Invalid arguments: Unknown command frobnicate.\n");

    const fs::path installed = prefix / "share" / "quillarbor" / "translations";
    fs::create_directories(installed);
    for (const auto& entry : fs::directory_iterator(QUILLARBOR_TRANSLATIONS_DIR)) {
        if (entry.path().extension() == ".json") {
            fs::copy_file(entry.path(), installed / entry.path().filename());
        }
    }
    auto help = launch({ "--help" });
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_TRUE(help.output.starts_with("Aufruf: quillarborctl <command> [--agent <agent>] [options]\n\n"
                                        "Verbindet, prüft und entfernt die Quillarbor-Integration eines "
                                        "Agenten-Clients.\n\nBefehle:\n"))
        << help.output;
    EXPECT_NE(help.output.find("\n  doctor       die Verbindung des Agenten prüfen (--format json für eine "
                               "JSON-Zeile);\n               endet mit Status 1"),
        std::string::npos)
        << help.output;
    auto failure = launch({ "frobnicate" });
    EXPECT_EQ(failure.exitStatus, 1);
    EXPECT_EQ(failure.output, "Ungültige Argumente: Unbekannter Befehl frobnicate.\n");
    auto notConnected = launch({ "status", "--agent", "cursor" });
    EXPECT_EQ(notConnected.output,
        "cursor ist nicht mit Quillarbor verbunden. Starten Sie die Verbindung in den Agenteneinstellungen "
        "von Quillarbor.\n");

    choose("system");
    std::map<std::string, std::string> japanese = variables;
    japanese["LANG"] = "ja_JP.UTF-8";
    EXPECT_EQ(launch(helpers / "quillarborctl", { "frobnicate" }, japanese).output,
        "引数が無効です: 不明なコマンド frobnicate です。\n");

    choose("de");
    auto request = writeRequest("cursor");
    auto connected = launch({ "connect", "--agent", "cursor", "--request-id", request.id, "--permission",
        "current-prompt-only" });
    EXPECT_EQ(connected.exitStatus, 0) << connected.output;
    auto doctorLines = launch({ "doctor", "--agent", "cursor" });
    EXPECT_EQ(doctorLines.output, "MCP: registriert\nPrompt-Hook: installiert\nOrigin Link: verfügbar\n");

    std::map<std::string, std::string> reports;
    for (const std::string language : { "en", "de", "ja", "fr", "zh-Hant", "system" }) {
        choose(language);
        reports[language] = launch({ "doctor", "--agent", "cursor", "--format", "json" }).output;
    }
    auto report = base::parseJson(reports["en"]);
    ASSERT_TRUE(report.has_value()) << reports["en"];
    EXPECT_TRUE((*report)["next_step"].get<std::string>().starts_with(
        "Reload the Quillarbor MCP server in your client"))
        << reports["en"];
    for (const auto& [language, output] : reports) {
        EXPECT_EQ(output, reports["en"]) << language;
    }
    choose("de");
    EXPECT_EQ(connected.output, reports["en"]);
    EXPECT_EQ(launch({ "disconnect", "--agent", "cursor" }).output,
        "{\"agent\":\"cursor\",\"disconnected\":true}\n");
}

// Every regular file under a folder, with its content read as the clients would compare
// it: JSON by its value, anything else without surrounding blank space.
std::map<fs::path, std::string> filesUnder(const fs::path& folder, const std::vector<fs::path>& ignored)
{
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || std::ranges::find(ignored, entry.path()) != ignored.end()) {
            continue;
        }
        const std::string text = readFile(entry.path());
        if (text.size() > 64 * 1024) {
            // The programs themselves: only whether they changed matters.
            files[entry.path()] = "sha256 " + base::sha256HexString(std::string_view(text));
            continue;
        }
        auto json = base::parseJson(text);
        files[entry.path()] = json ? json->dump() : std::string(base::trimWhitespaceAndNewlines(text));
    }
    return files;
}

std::set<fs::path> changedBetween(
    const std::map<fs::path, std::string>& before, const std::map<fs::path, std::string>& after)
{
    std::set<fs::path> changed;
    for (const auto& [path, content] : after) {
        if (auto found = before.find(path); found == before.end() || found->second != content) {
            changed.insert(path);
        }
    }
    for (const auto& [path, content] : before) {
        if (!after.contains(path)) {
            changed.insert(path);
        }
    }
    return changed;
}

bool isInside(const fs::path& path, const fs::path& folder)
{
    auto [end, unused] = std::ranges::mismatch(folder, path);
    return end == folder.end();
}

// The real program with HOME pointing at a folder of the test's own, as in a sandbox, a
// container or sudo without -H, where the account's home from the user database is another
// folder: every file the commands write lies under that HOME (or the client's own folder
// variable inside it), the report names exactly the client files connect changed, and
// disconnect leaves the clients' files as they were, keeping the person's own ones even
// when they are empty.
TEST_F(CommandLine, ClientFilesFollowHomeAndDisconnectLeavesThemAsTheyWere)
{
    struct Case {
        const char* name;
        std::string agent;
        std::map<std::string, std::string> folders; // variable -> folder relative to HOME
        std::map<fs::path, std::string> existing; // relative to HOME
    };
    const std::vector<Case> cases {
        { "codex, nothing before", "codex", {}, {} },
        { "codex with its own empty files", "codex", {},
            { { ".codex/config.toml", "" }, { ".codex/hooks.json", "{}" } } },
        { "codex in CODEX_HOME", "codex", { { "CODEX_HOME", ".config/codex" } }, {} },
        { "claude-code, nothing before", "claude-code", {}, {} },
        { "claude-code in CLAUDE_CONFIG_DIR", "claude-code", { { "CLAUDE_CONFIG_DIR", ".config/claude" } },
            { { ".config/claude/settings.json", R"({"hooks": {"Stop": [{"command": "lint"}]}})" } } },
        { "cursor, nothing before", "cursor", {}, {} },
        { "cursor beside another server", "cursor", {},
            { { ".cursor/mcp.json", R"({"mcpServers": {"other": {"command": "/o"}}})" } } },
    };
    const std::vector<fs::path> fixtureLogs { root / "tool-calls.log", root / "mcp-runs.log", outputFile };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path sandbox = root / "sandbox" / c.agent / std::to_string(&c - cases.data());
        const fs::path sandboxHome = sandbox / "home";
        const fs::path sandboxBase = sandboxHome / ".local" / "share" / "Quillarbor";
        fs::create_directories(sandboxHome);
        // Variables the test process may carry are emptied, which the program and the
        // stand-in tools both read as unset.
        std::map<std::string, std::string> environment { { "QUILLARBOR_TESTING", "1" },
            { "QUILLARBOR_TEST_APPROVE", "1" }, { "HOME", sandboxHome.string() },
            { "QUILLARBOR_APP_SUPPORT", sandboxBase.string() }, { "QUILLARBOR_CONFIG_HOME", "" },
            { "XDG_DATA_HOME", "" }, { "CODEX_HOME", "" }, { "CLAUDE_CONFIG_DIR", "" },
            { "PATH", bin.string() + ":/usr/bin:/bin" } };
        for (const auto& [variable, folder] : c.folders) {
            environment[variable] = (sandboxHome / folder).string();
            fs::create_directories(sandboxHome / folder);
        }
        for (const auto& [file, content] : c.existing) {
            writeFile(sandboxHome / file, content);
        }
        PairingRequestRecord request;
        request.id = base::Uuid::random().lowerString();
        request.agent = c.agent;
        request.createdAt = std::chrono::system_clock::now();
        request.expiresAt = request.createdAt + std::chrono::minutes(10);
        request.clientID = base::Uuid::random().lowerString();
        request.credential = "c3VwZXItc2VjcmV0LXRva2VuLW9mLTMyLWJ5dGVzISE=";
        ASSERT_TRUE(request.write(PairingRequestRecord::url(HelperPaths::under(sandboxBase), request.id))
                        .has_value());

        const auto before = filesUnder(root.path(), fixtureLogs);
        auto connected = launch(helpers / "quillarborctl",
            { "connect", "--agent", c.agent, "--request-id", request.id, "--permission",
                "current-prompt-only" },
            environment);
        ASSERT_EQ(connected.exitStatus, 0) << connected.output;
        const auto afterConnect = filesUnder(root.path(), fixtureLogs);
        std::set<fs::path> clientFiles;
        for (const fs::path& changed : changedBetween(before, afterConnect)) {
            EXPECT_TRUE(isInside(changed, sandboxHome)) << changed << " was written outside HOME";
            if (!isInside(changed, sandboxBase)) {
                clientFiles.insert(changed);
            }
        }
        auto report = base::parseJson(connected.output);
        ASSERT_TRUE(report.has_value()) << connected.output;
        std::set<fs::path> reported;
        for (const base::Json& file : (*report)["modified_files"]) {
            reported.insert(file.get<std::string>());
        }
        EXPECT_EQ(reported, clientFiles);
        EXPECT_EQ(clientFiles.size(), c.agent == "cursor" ? 3u : 2u);

        auto doctor = launch(
            helpers / "quillarborctl", { "doctor", "--agent", c.agent, "--format", "json" }, environment);
        EXPECT_EQ(doctor.exitStatus, 0) << doctor.output;
        EXPECT_EQ(base::parseJson(doctor.output).value_or(base::Json {})["modified_files"],
            (*report)["modified_files"]);
        EXPECT_EQ(filesUnder(root.path(), fixtureLogs), afterConnect) << "the doctor only looks";

        auto disconnected
            = launch(helpers / "quillarborctl", { "disconnect", "--agent", c.agent }, environment);
        ASSERT_EQ(disconnected.exitStatus, 0) << disconnected.output;
        const auto afterDisconnect = filesUnder(root.path(), fixtureLogs);
        for (const fs::path& changed : changedBetween(afterConnect, afterDisconnect)) {
            EXPECT_TRUE(isInside(changed, sandboxHome)) << changed << " was written outside HOME";
        }
        auto clientsIn = [&](const std::map<fs::path, std::string>& files) {
            std::map<fs::path, std::string> clients;
            for (const auto& [path, content] : files) {
                if (isInside(path, sandboxHome) && !isInside(path, sandboxBase)) {
                    clients.emplace(path, content);
                }
            }
            return clients;
        };
        EXPECT_EQ(clientsIn(afterDisconnect), clientsIn(before));
    }
}

// Configuration files and records beyond the reader's depth or size limit are refused with
// a message naming the file, before the request is taken up and before any backup or change.
TEST_F(CommandLine, FilesBeyondTheReadersLimitsAreRefusedBeforeAnyChange)
{
    auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    auto dottedKey = [](std::size_t depth) {
        std::string key = "a";
        for (std::size_t i = 1; i < depth; ++i) {
            key += ".a";
        }
        return key + " = 1\n";
    };
    const std::string deepMessage
        = " nests more than 256 levels deep, more than Quillarbor reads; it was left unchanged.\n";
    struct Case {
        const char* name;
        std::string agent;
        fs::path file;
        std::string content;
        std::string message;
    };
    const std::vector<Case> cases {
        { "Cursor's MCP file nested 100,000 deep", "cursor", home / ".cursor" / "mcp.json", nested(100'000),
            (home / ".cursor" / "mcp.json").string() + deepMessage },
        { "Cursor's MCP file of objects nested 257 deep", "cursor", home / ".cursor" / "mcp.json",
            [] {
                std::string text;
                for (int i = 0; i < 257; ++i) {
                    text += R"({"a":)";
                }
                return text + "1" + std::string(257, '}');
            }(),
            (home / ".cursor" / "mcp.json").string() + deepMessage },
        { "Claude Code's settings nested 50,000 deep", "claude-code", home / ".claude" / "settings.json",
            "{\"hooks\":" + nested(50'000) + "}",
            (home / ".claude" / "settings.json").string() + deepMessage },
        { "Codex's configuration with a key of 100,000 parts", "codex", home / ".codex" / "config.toml",
            dottedKey(100'000), (home / ".codex" / "config.toml").string() + deepMessage },
        { "Codex's configuration with arrays nested 1,000 deep", "codex", home / ".codex" / "config.toml",
            "x = " + nested(1'000) + "\n", (home / ".codex" / "config.toml").string() + deepMessage },
        { "Codex's hooks over the size limit", "codex", home / ".codex" / "hooks.json",
            "{\"pad\":\"" + std::string(17 * 1024 * 1024, 'x') + "\"}",
            (home / ".codex" / "hooks.json").string()
                + " is larger than 16 MiB, more than Quillarbor reads; it was left unchanged.\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home);
        fs::remove_all(base / "Backups");
        writeFile(c.file, c.content);
        auto request = writeRequest(c.agent);
        auto started = std::chrono::steady_clock::now();
        auto outcome = launch({ "connect", "--agent", c.agent, "--request-id", request.id, "--scope", "user",
            "--permission", "current-prompt-only" });
        std::cout << "[ figures ] " << c.name << ": refused in "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - started)
                         .count()
                  << " ms\n";
        EXPECT_EQ(outcome.exitStatus, 1);
        EXPECT_EQ(outcome.output, "Agent configuration failed: " + c.message);
        EXPECT_EQ(readFile(c.file), c.content);
        EXPECT_FALSE(fs::exists(base / "Backups"));
        EXPECT_EQ(readRequest(request.id).state, State::pending);
    }

    // A pairing request nested too deep is refused the same way, and left as it was.
    fs::remove_all(home);
    auto request = writeRequest("cursor");
    const fs::path requestFile = PairingRequestRecord::url(HelperPaths(context.environment), request.id);
    writeFile(requestFile, "{\"id\":" + nested(100'000) + "}");
    auto outcome = launch({ "connect", "--agent", "cursor", "--request-id", request.id, "--scope", "user",
        "--permission", "current-prompt-only" });
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.output, "Agent configuration failed: " + requestFile.string() + deepMessage);

    // Within the limits the same files are read as before: a hand-written depth connects.
    fs::remove_all(home);
    writeFile(home / ".cursor" / "mcp.json", R"({"mcpServers":{"other":{"command":"x","args":[["a"]]}}})");
    request = writeRequest("cursor");
    outcome = launch({ "connect", "--agent", "cursor", "--request-id", request.id, "--scope", "user",
        "--permission", "current-prompt-only" });
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.output;
}

// The program must run from <prefix>/libexec/quillarbor; outside test mode the prefix must
// also hold the application, its metadata file, and a listening application.
TEST_F(CommandLine, ConnectChecksTheInstallationAndTheRunningApplication)
{
    const std::string bundleMessage
        = "Invalid pairing request: quillarborctl must run from the Quillarbor app bundle.\n";
    auto request = writeRequest("codex");
    const std::vector<std::string> connect { "connect", "--request-id", request.id, "--permission",
        "current-prompt-only" };

    fs::create_directories(root / "elsewhere");
    fs::copy_file(helpers / "quillarborctl", root / "elsewhere" / "quillarborctl");
    auto outside = launch(root / "elsewhere" / "quillarborctl", connect);
    EXPECT_EQ(outside.exitStatus, 1);
    EXPECT_EQ(outside.output, bundleMessage);
    EXPECT_EQ(readRequest(request.id).state, State::pending);

    // Outside test mode the base folder is XDG_DATA_HOME/Quillarbor.
    std::map<std::string, std::string> real { { "QUILLARBOR_TESTING", "0" },
        { "XDG_DATA_HOME", root.path().string() }, { "PATH", bin.string() + ":/usr/bin:/bin" } };
    const fs::path realBase = root / "Quillarbor";
    PairingRequestRecord pending = request;
    pending.clientID.reset();
    pending.credential.reset();
    ASSERT_TRUE(
        pending.write(PairingRequestRecord::url(HelperPaths::under(realBase), request.id)).has_value());

    struct Step {
        const char* name;
        std::function<void()> arrange;
        std::string output;
    };
    const std::vector<Step> steps {
        { "no application beside it", [] {}, bundleMessage },
        { "application but no metadata",
            [&] {
                writeFile(prefix / "bin" / "quillarbor", "#!/bin/sh\n");
                ::chmod((prefix / "bin" / "quillarbor").c_str(), 0755);
            },
            bundleMessage },
        { "metadata of another application",
            [&] {
                writeFile(
                    prefix / "share/quillarbor/application.json", R"({"identifier":"other","version":"1"})");
            },
            bundleMessage },
        { "empty version",
            [&] {
                writeFile(prefix / "share/quillarbor/application.json",
                    R"({"identifier":"wynmora.Quillarbor","version":""})");
            },
            bundleMessage },
        { "application not running",
            [&] {
                writeFile(prefix / "share/quillarbor/application.json",
                    R"({"identifier":"wynmora.Quillarbor","version":"0.1.0"})");
            },
            "Invalid pairing request: Quillarbor must be running before an agent can connect.\n" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.arrange();
        auto outcome = launch(helpers / "quillarborctl", connect, real);
        EXPECT_EQ(outcome.exitStatus, 1);
        EXPECT_EQ(outcome.output, step.output);
    }

    // With the application listening the checks pass and connect asks for approval; the
    // stand-in application refuses.
    fs::create_directories(realBase / "Runtime");
    auto listener = base::UnixSocket::listen(realBase / "Runtime" / "quillarbor.sock");
    ASSERT_TRUE(listener.has_value()) << listener.error().message;
    ::chmod((realBase / "Runtime" / "quillarbor.sock").c_str(), 0600);
    std::thread application([&] {
        const fs::path file = PairingRequestRecord::url(HelperPaths::under(realBase), request.id);
        for (auto deadline = std::chrono::steady_clock::now() + 30s;
             std::chrono::steady_clock::now() < deadline;) {
            if (auto seen = PairingRequestRecord::read(file);
                seen && seen->state == State::awaitingApproval) {
                seen->state = State::denied;
                (void)seen->write(file);
                return;
            }
            std::this_thread::sleep_for(10ms);
        }
    });
    auto asked = launch(helpers / "quillarborctl", connect, real);
    application.join();
    EXPECT_EQ(asked.exitStatus, 1);
    EXPECT_EQ(asked.output, "The Quillarbor pairing request was denied.\n");
}

struct Posts {
    std::vector<std::pair<std::string, std::string>> seen;
    std::function<void(const std::string&, const std::string&)> react;
};

int onPosted(sd_bus_message* message, void* userData, sd_bus_error*)
{
    const char* name = nullptr;
    const char* object = nullptr;
    if (sd_bus_message_read(message, "ss", &name, &object) >= 0) {
        auto* posts = static_cast<Posts*>(userData);
        posts->seen.emplace_back(name, object);
        if (posts->react) {
            posts->react(name, object);
        }
    }
    return 0;
}

// Pairing as the application sees it, on a private session bus: connect announces the
// request, and a successful connect announces the new registration; a denial that the
// stand-in application writes when it hears the request ends connect.
TEST_F(CommandLine, PairingOverTheSessionBus)
{
    QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(120s);

    sd_bus* bus = nullptr;
    ASSERT_GE(sd_bus_open_user(&bus), 0);
    Posts posts;
    ASSERT_GE(
        sd_bus_match_signal(bus, nullptr, nullptr, DistributedNotifications::objectPath,
            DistributedNotifications::interfaceName, DistributedNotifications::signalName, onPosted, &posts),
        0);
    auto pump = [&](std::function<bool()> done, std::chrono::seconds limit) {
        for (auto deadline = std::chrono::steady_clock::now() + limit;
             !done() && std::chrono::steady_clock::now() < deadline;) {
            if (sd_bus_process(bus, nullptr) == 0) {
                sd_bus_wait(bus, 50'000);
            }
        }
    };

    auto approved = writeRequest("cursor");
    base::ChildProcessOutcome connected;
    std::thread agent([&] {
        connected = launch({ "connect", "--agent", "cursor", "--request-id", approved.id, "--permission",
            "current-prompt-only" });
    });
    pump([&] { return posts.seen.size() >= 2; }, 60s);
    agent.join();
    EXPECT_EQ(connected.exitStatus, 0) << connected.output;
    EXPECT_EQ(posts.seen,
        (std::vector<std::pair<std::string, std::string>> { { "com.quillarbor.pairing-request", approved.id },
            { "com.quillarbor.agent-registration-changed", "cursor" } }));

    // Now the application answers "no" when it hears the request.
    posts.seen.clear();
    std::map<std::string, std::string> asking = variables;
    asking.erase("QUILLARBOR_TEST_APPROVE");
    auto refused = writeRequest("codex", false);
    posts.react = [&](const std::string& name, const std::string& object) {
        if (name == "com.quillarbor.pairing-request" && object == refused.id) {
            auto request = readRequest(refused.id);
            request.state = State::denied;
            (void)request.write(PairingRequestRecord::url(HelperPaths(context.environment), refused.id));
        }
    };
    base::ChildProcessOutcome denied;
    std::atomic<bool> finished = false;
    std::thread asker([&] {
        denied = launch(helpers / "quillarborctl",
            { "connect", "--request-id", refused.id, "--permission", "current-prompt-only" }, asking);
        finished = true;
    });
    pump([&] { return finished.load(); }, 60s);
    asker.join();
    sd_bus_flush_close_unref(bus);
    EXPECT_EQ(denied.exitStatus, 1);
    EXPECT_EQ(denied.output, "The Quillarbor pairing request was denied.\n");
    EXPECT_EQ(readRequest(refused.id).state, State::denied);
    EXPECT_FALSE(fs::exists(home / ".codex"));
}

} // namespace
} // namespace quillarbor::tools
