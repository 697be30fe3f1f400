// The command-line programs against the application's own broker: quillarbor-hook,
// quillarbor-mcp and quillarborctl run as child processes, as the agent clients run them,
// while this process hosts Origin Link on a real history database and asset store in a
// temporary base folder. What one side writes the other must read, byte for byte.

#include "tests/app/originlink/OriginLinkFixture.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"
#include "tests/tools/mcp/ChildSession.h"

#include "tools/core/AgentManifest.h"
#include "tools/core/CredentialValidator.h"
#include "tools/core/HelperPaths.h"
#include "tools/core/MCPClientSession.h"
#include "tools/core/PromptHookObservation.h"
#include "tools/ctl/ClientConfiguration.h"
#include "tools/ctl/HookEntries.h"

#include "base/JsonCoding.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;
using base::Json;
using testing::ChildSession;
using namespace std::chrono_literals;

const fs::path mcpProgram = QUILLARBOR_MCP_PROGRAM;
const fs::path hookProgram = QUILLARBOR_HOOK_PROGRAM;
const fs::path ctlProgram = QUILLARBOR_CTL_PROGRAM;

constexpr const char* agent = "codex";
constexpr const char* clientID = "4f1c2a7e-9b3d-4c5e-8a6f-0d1e2b3c4a5f";
constexpr const char* token = "q0xkR4r8m8l0cWJ0pXb2y6E9aH3vVbN2nZ1tG5sW7kU=";

// The broker hosted on a real history that holds one PNG original, the agent paired the way
// quillarborctl connect leaves it (manifest naming the real helpers, owner-only credential
// file), a workspace, and the original's pixels re-encoded in other formats as a client
// would attach them.
class EndToEnd : public ::testing::Test {
protected:
    EndToEnd()
    {
        paths = tools::HelperPaths::under(host.base.path());
        credentialFile = tools::CredentialValidator::credentialFileURL(paths, agent);
        tools::AgentManifest manifest;
        manifest.agent = agent;
        manifest.installedAt = std::chrono::system_clock::now();
        manifest.clientID = clientID;
        manifest.credentialHash = base::sha256HexString(std::string_view(token));
        manifest.credentialPath = credentialFile.string();
        manifest.mcpServerName = "quillarbor";
        manifest.mcpExecutablePath = mcpProgram.string();
        manifest.hookExecutablePath = hookProgram.string();
        manifest.managedEntries = tools::AgentManifest::managedEntriesFor(agent);
        manifest.registrationID = base::Uuid::random().lowerString();
        fs::create_directories(paths.agents);
        auto credential = tools::CredentialValidator::writeCredentialFile(credentialFile, token);
        EXPECT_TRUE(credential) << credential.error().description();
        auto written = manifest.write(tools::AgentManifest::url(paths, agent));
        EXPECT_TRUE(written) << written.error().description();

        pixels = testing::patternPixels(40, 30, 4);
        original = host.storeImage(testing::encodeImage(pixels, testing::TestImageFormat::png));
        fs::create_directories(workspace);
        fs::create_directories(downloads);
    }

    // The environment every child gets: test mode on this base folder, no session bus.
    std::map<std::string, std::string> environment() const
    {
        return { { "QUILLARBOR_TESTING", "1" }, { "QUILLARBOR_APP_SUPPORT", host.base.path().string() },
            { "DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (host.base / "no-bus").string() } };
    }

    std::vector<std::string> identityArguments() const
    {
        return { "--agent", agent, "--client-id", clientID, "--credential-file", credentialFile.string() };
    }

    // The attachment a client hands over: the original's pixels in another file format.
    fs::path attachment(testing::TestImageFormat format, const std::string& name) const
    {
        fs::path file = downloads / name;
        testing::writeFile(file, testing::encodeImage(pixels, format));
        return file;
    }

    std::string assetName() const { return "clip-40x30-" + original.sha256.substr(0, 12) + ".png"; }
    fs::path copiedOriginal() const { return workspace / ".quillarbor" / "assets" / assetName(); }

    void setSwitch(const std::string& name, bool on)
    {
        ASSERT_TRUE(host.settings.setBoolean("agentPermission." + std::string(agent) + "." + name, on));
    }

    testing::HostedOriginLink host;
    tools::HelperPaths paths = tools::HelperPaths::under(host.base.path());
    fs::path credentialFile;
    testing::TestPixels pixels;
    testing::StoredImage original;
    // A folder name a user may well pick: a space and a letter outside ASCII.
    fs::path workspace = host.base / "my project é";
    fs::path downloads = host.base / "downloads";
};

// An MCP client session with the real server: one request line, one answer line.
class MCPClient {
public:
    MCPClient(const std::map<std::string, std::string>& environment, std::vector<std::string> arguments)
        : session_(mcpProgram, prepend("serve", std::move(arguments)), environment)
    {
        Json reply = request("initialize",
            { { "protocolVersion", "2025-03-26" }, { "capabilities", Json::object() },
                { "clientInfo", { { "name", "Codex" }, { "version", "1.0" } } } });
        EXPECT_TRUE(reply.contains("result")) << reply.dump();
    }

    Json request(const std::string& method, Json params)
    {
        Json message = { { "jsonrpc", "2.0" }, { "id", ++lastID_ }, { "method", method },
            { "params", std::move(params) } };
        session_.write(message.dump() + "\n");
        std::optional<std::string> line = session_.readLine(20s);
        if (!line) {
            ADD_FAILURE() << "no answer to " << method;
            return nullptr;
        }
        Json reply = Json::parse(*line);
        EXPECT_EQ(reply["id"], lastID_);
        return reply;
    }

    // A tool's result: its structured content, or its error text when it failed.
    Json callTool(const std::string& name, Json arguments)
    {
        Json reply = request("tools/call", { { "name", name }, { "arguments", std::move(arguments) } });
        const Json& result = reply["result"];
        if (result.value("isError", false)) {
            return Json { { "failed", Json::parse(result["content"][0]["text"].get<std::string>()) } };
        }
        // The text content carries the same payload as the structured one.
        EXPECT_EQ(Json::parse(result["content"][0]["text"].get<std::string>()), result["structuredContent"]);
        return result["structuredContent"];
    }

    ChildSession::Ended finish() { return session_.finish(); }

private:
    static std::vector<std::string> prepend(std::string first, std::vector<std::string> rest)
    {
        rest.insert(rest.begin(), std::move(first));
        return rest;
    }

    ChildSession session_;
    int lastID_ = 0;
};

TEST_F(EndToEnd, TheHookCopiesTheOriginalOfAReencodedAttachment)
{
    struct Case {
        const char* name;
        testing::TestImageFormat format;
        const char* file;
    };
    const std::vector<Case> cases {
        { "uncompressed TIFF", testing::TestImageFormat::tiff, "mockup.tiff" },
        { "lossless WebP", testing::TestImageFormat::webp, "mockup.webp" },
        { "the original PNG itself", testing::TestImageFormat::png, "mockup.png" },
    };
    const std::string line = "- .quillarbor/assets/" + assetName() + " (40 x 30, public.png, bit-exact)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(workspace / ".quillarbor");
        Json event = { { "session_id", "0199a3c4-5d6e-7f80-9a1b-2c3d4e5f6a7b" }, { "turn_id", "turn-1" },
            { "cwd", workspace.string() }, { "hook_event_name", "UserPromptSubmit" },
            { "prompt", "Match the spacing in this mockup." },
            { "attachments", Json::array({ attachment(c.format, c.file).string() }) } };
        ChildSession::Ended ended
            = ChildSession::run(hookProgram, identityArguments(), environment(), event.dump());
        EXPECT_EQ(ended.exitStatus, 0);
        EXPECT_EQ(ended.errors, "");
        ASSERT_TRUE(ended.output.ends_with("\n")) << ended.output;
        Json answer = Json::parse(ended.output);
        std::string context = answer["hookSpecificOutput"]["additionalContext"];
        EXPECT_NE(context.find("\n" + line + "\n"), std::string::npos) << context;
        ASSERT_TRUE(fs::exists(copiedOriginal()));
        EXPECT_EQ(testing::readFile(copiedOriginal()), original.bytes);
    }

    // Other pixels in the same format: nothing of the history is copied.
    fs::remove_all(workspace / ".quillarbor");
    fs::path other = downloads / "other.tiff";
    testing::writeFile(
        other, testing::encodeImage(testing::patternPixels(40, 30, 3), testing::TestImageFormat::tiff));
    Json event = { { "cwd", workspace.string() }, { "prompt", "And this one?" },
        { "attachments", Json::array({ other.string() }) } };
    ChildSession::Ended unmatched
        = ChildSession::run(hookProgram, identityArguments(), environment(), event.dump());
    EXPECT_EQ(unmatched.exitStatus, 0);
    EXPECT_EQ(unmatched.output.find(assetName()), std::string::npos) << unmatched.output;
    EXPECT_FALSE(fs::exists(copiedOriginal()));
}

TEST_F(EndToEnd, TheServerToolsReachTheSameOriginal)
{
    fs::path tiff = attachment(testing::TestImageFormat::tiff, "mockup.tiff");
    MCPClient client(environment(), identityArguments());

    Json resolved = client.callTool("resolve_current_prompt_images",
        { { "workspace_root", workspace.string() },
            { "attachments", Json::array({ { { "file_path", tiff.string() } } }) } });
    ASSERT_EQ(resolved.value("matched", false), true) << resolved.dump();
    ASSERT_EQ(resolved["images"].size(), 1u);
    const Json asset = resolved["images"][0];
    EXPECT_EQ(asset["asset_id"], original.sha256);
    EXPECT_EQ(asset["entry_id"], original.entryID.upperString());
    EXPECT_EQ(asset["uti"], "public.png");
    EXPECT_EQ(asset["byte_count"], original.bytes.size());
    EXPECT_EQ(asset["bit_exact"], true);
    EXPECT_EQ(asset["relative_path"], ".quillarbor/assets/" + assetName());
    EXPECT_EQ(testing::readFile(asset["workspace_path"].get<std::string>()), original.bytes);

    // The asset of the prompt just matched may be copied again and described; letter case
    // of the identifier does not matter.
    fs::remove_all(workspace / ".quillarbor");
    Json materialized = client.callTool("materialize_asset",
        { { "asset_id", base::asciiUppercase(original.sha256) }, { "workspace_root", workspace.string() } });
    EXPECT_EQ(materialized["bit_exact"], true) << materialized.dump();
    EXPECT_EQ(materialized["relative_path"], ".quillarbor/assets/" + assetName());
    ASSERT_TRUE(fs::exists(copiedOriginal()));
    EXPECT_EQ(testing::readFile(copiedOriginal()), original.bytes);

    Json metadata = client.callTool("get_asset_metadata", { { "asset_id", original.sha256 } });
    EXPECT_EQ(metadata["asset_id"], original.sha256);
    EXPECT_EQ(metadata["width"], 40);
    EXPECT_EQ(metadata["height"], 30);
    EXPECT_EQ(metadata["pixel_hash"], original.pixelHash);
    EXPECT_EQ(metadata["byte_count"], original.bytes.size());

    // History needs the user's explicit grant; without it the tools fail as tools.
    Json refused = client.callTool("search_clipboard_history", { { "query", "needle" } });
    ASSERT_TRUE(refused.contains("failed")) << refused.dump();
    EXPECT_EQ(refused["failed"]["matched"], false);

    setSwitch("fullHistory", true);
    const std::string huge = "needle " + std::string(1200 * 1024, 'x');
    Uuid hugeID = host.storeText(huge);
    Uuid smallID = host.storeText("needle in a small text");
    Json found = client.callTool("search_clipboard_history", { { "query", "needle" }, { "limit", 10 } });
    EXPECT_EQ(found["matched"], true);
    std::map<std::string, Json> items;
    for (const Json& item : found["items"]) {
        items[item["entry_id"]] = item;
    }
    ASSERT_TRUE(items.contains(hugeID.upperString())) << found.dump().substr(0, 2000);
    ASSERT_TRUE(items.contains(smallID.upperString()));
    EXPECT_EQ(items[hugeID.upperString()]["text_truncated"], true);
    EXPECT_EQ(items[hugeID.upperString()]["text_byte_count"], huge.size());
    EXPECT_FALSE(items[smallID.upperString()].contains("text_truncated"));
    EXPECT_FALSE(items[smallID.upperString()].contains("text_byte_count"));

    Json image = client.callTool("get_clipboard_item", { { "entry_id", original.entryID.upperString() } });
    EXPECT_EQ(image["entry_id"], original.entryID.upperString());
    EXPECT_EQ(image["kind"], "image");
    Json text = client.callTool("get_clipboard_item", { { "entry_id", hugeID.upperString() } });
    EXPECT_EQ(text["text_truncated"], true);
    EXPECT_EQ(text["text_byte_count"], huge.size());
    EXPECT_TRUE(text["text"].get<std::string>().starts_with("needle xxx"));
    EXPECT_LT(text["text"].get<std::string>().size(), huge.size());

    ChildSession::Ended ended = client.finish();
    EXPECT_EQ(ended.exitStatus, 0);
    EXPECT_EQ(ended.errors, "");
}

// quillarborctl doctor with the real helpers, the broker running, and stand-in codex on PATH
// that knows the server as registered.
class Doctor : public EndToEnd {
protected:
    Doctor()
    {
        fs::create_directories(bin);
        testing::writeFile(bin / "codex",
            "#!/bin/sh\n"
            "if [ \"$1 $2 $3\" = 'mcp get quillarbor' ]; then exit 0; fi\n"
            "exit 2\n");
        ::chmod((bin / "codex").c_str(), 0755);
        auto locations = tools::ClientLocations::from(tools::HelperEnvironment::fromTable(ctlEnvironment()));
        auto merged
            = tools::HookEntries::mergeNestedHook(locations.codexHooksURL(), tools::HookEntries::nestedEvent,
                tools::HookEntries::hookCommand(agent, hookProgram.string(), clientID, credentialFile));
        EXPECT_TRUE(merged) << merged.error().description();
    }

    std::map<std::string, std::string> ctlEnvironment() const
    {
        std::map<std::string, std::string> variables = environment();
        variables["QUILLARBOR_CONFIG_HOME"] = home.string();
        variables["PATH"] = bin.string() + ":/usr/bin:/bin";
        return variables;
    }

    // The report, checked to be the one line on standard output.
    Json doctor(int expectedStatus = 0)
    {
        ChildSession::Ended ended = ChildSession::run(
            ctlProgram, { "doctor", "--agent", agent, "--format", "json" }, ctlEnvironment(), "");
        EXPECT_EQ(ended.exitStatus, expectedStatus);
        EXPECT_EQ(ended.errors, "");
        EXPECT_TRUE(ended.output.ends_with("\n")) << ended.output;
        EXPECT_EQ(ended.output.find('\n'), ended.output.size() - 1) << ended.output;
        return Json::parse(ended.output);
    }

    fs::path home = host.base / "home";
    fs::path bin = host.base / "bin";
};

TEST_F(Doctor, ReportsTheRunningApplicationAndTheConnectedClient)
{
    Json report = doctor();
    const std::vector<std::pair<const char*, Json>> expected {
        { "agent", agent },
        { "integration_mode", "mcp-original-references" },
        { "mcp_registered", true },
        { "mcp_protocol_healthy", true },
        { "prompt_hook_installed", true },
        { "prompt_hook_healthy", true },
        { "origin_link_available", true },
        { "agent_rule_installed", true },
        { "permission", "current-prompt-and-workspace" },
        { "current_prompt_access", true },
        { "workspace_access", true },
        { "history_access", false },
        { "app_running", true },
        { "client_connected", false },
        { "client_reload_recommended", true },
        { "original_reference_available", true },
        { "hook_observed", false },
        { "hook_last_outcome", "not-observed" },
        { "restart_required", nullptr },
        { "hook_trust_review_required", nullptr },
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(report[key], value) << key;
    }
    EXPECT_EQ(report["modified_files"],
        Json::array(
            { (home / ".codex" / "config.toml").string(), (home / ".codex" / "hooks.json").string() }))
        << report["modified_files"].dump();

    // The health probes leave no trace: no client session, no hook observation.
    EXPECT_FALSE(fs::exists(tools::MCPClientSession::url(paths, agent)));
    EXPECT_FALSE(fs::exists(tools::PromptHookObservation::url(paths, agent)));

    // A client holding the real server open, after one prompt through the real hook.
    fs::path tiff = attachment(testing::TestImageFormat::tiff, "mockup.tiff");
    Json event = { { "cwd", workspace.string() }, { "prompt", "Look at this." },
        { "attachments", Json::array({ tiff.string() }) } };
    EXPECT_EQ(ChildSession::run(hookProgram, identityArguments(), environment(), event.dump()).exitStatus, 0);
    setSwitch("fullHistory", true);
    {
        MCPClient client(environment(), identityArguments());
        Json connected = doctor();
        EXPECT_EQ(connected["client_connected"], true);
        EXPECT_EQ(connected["client_reload_recommended"], false);
        EXPECT_EQ(connected["restart_required"], false);
        EXPECT_EQ(connected["hook_observed"], true);
        EXPECT_EQ(connected["hook_last_outcome"], "matched");
        EXPECT_EQ(connected["permission"], "full-history");
        EXPECT_EQ(connected["history_access"], true);
        EXPECT_EQ(client.finish().exitStatus, 0);
    }
    // The server gone, its session record stays but no longer counts.
    EXPECT_EQ(doctor()["client_connected"], false);

    // The application stopped: the helpers are still healthy, the application is not there.
    host.mainThread.queue().sync([&] { host.service->stop(); });
    Json stopped = doctor();
    EXPECT_EQ(stopped["app_running"], false);
    EXPECT_EQ(stopped["permission"], "unavailable");
    EXPECT_EQ(stopped["mcp_protocol_healthy"], true);
    EXPECT_EQ(stopped["origin_link_available"], true);
    EXPECT_EQ(stopped["original_reference_available"], false);
}

} // namespace
} // namespace quillarbor
