#include "OriginLinkFixture.h"

#include "app/originlink/OriginAgentManifest.h"

#include "base/BoundedImageAnalysis.h"
#include "base/Files.h"
#include "base/Sha256.h"
#include "base/Text.h"
#include "tests/app/history/RawConnection.h"
#include "tools/core/BrokerClient.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor {
namespace {

using base::Json;
using testing::HostedOriginLink;
using testing::StoredImage;

constexpr std::string_view credentialInvalid = "The agent credential is invalid or revoked.";

class OriginLinkEndToEndTest : public ::testing::Test {
protected:
    OriginLinkEndToEndTest()
    {
        host.pair("codex");
        host.pair("cursor");
        png = host.storeImage(
            testing::encodeImage(testing::patternPixels(40, 30, 4), testing::TestImageFormat::png));
        std::filesystem::create_directories(workspace);
    }

    std::vector<std::string> audit()
    {
        testing::RawConnection raw(host.base / "Database" / "history.sqlite");
        return raw.column("SELECT agent || ' ' || operation || ' ' || outcome || ' ' || asset_count "
                          "FROM origin_audit_events ORDER BY id");
    }

    Json resolve(const std::string& agent, Json attachments, const std::filesystem::path& root)
    {
        return host.call(
            agent, "resolve", { { "attachments", attachments }, { "workspaceRoot", root.string() } });
    }

    void setSwitch(const std::string& agent, const std::string& name, bool on)
    {
        ASSERT_TRUE(host.settings.setBoolean("agentPermission." + agent + "." + name, on));
    }

    HostedOriginLink host;
    StoredImage png;
    std::filesystem::path workspace = host.base / "project";
};

TEST_F(OriginLinkEndToEndTest, OnlyAPairedIdentityIsServed)
{
    const std::string custom = "custom-0f8fad5b-d9cb-469f-a165-70867728950e";
    const std::string renamed = "custom-7c9e6679-7425-40de-944b-e07fc1f90ae7";
    host.pair(
        "claude-code", std::nullopt, base::asciiUppercase(base::sha256HexString("the-credential-token")));
    host.pair(custom);
    testing::writeFile(host.base / "Integrations" / "Agents" / "Codex.json", "{}");
    // A manifest under one agent's name that names another agent inside.
    Json wrongAgent = Json::parse(testing::readFile(host.base / "Integrations" / "Agents" / "codex.json"));
    wrongAgent["clientID"] = "client-" + renamed;
    testing::writeFile(host.base / "Integrations" / "Agents" / (renamed + ".json"), wrongAgent.dump());
    // The codex manifest names a registration of its own; the custom one names none.
    host.pair("codex", "8a6e0804-2bd0-4672-b79d-d97027f9071a");

    struct Case {
        std::string name;
        Json request;
        bool served;
    };
    auto request = [](std::string agent, std::string clientID, std::string secret, int version = 1) {
        return Json { { "version", version }, { "requestID", "r" }, { "operation", "status" },
            { "agent", agent }, { "clientID", clientID }, { "credential", secret } };
    };
    const std::string secret = "the-credential-token";
    const std::vector<Case> cases {
        { "paired", request("codex", "client-codex", secret), true },
        { "custom agent", request(custom, "client-" + custom, secret), true },
        { "wrong credential", request("codex", "client-codex", "guess"), false },
        { "credential with a line feed", request("codex", "client-codex", secret + "\n"), false },
        { "empty credential", request("codex", "client-codex", ""), false },
        { "other client identifier", request("codex", "client-cursor", secret), false },
        { "version 2", request("codex", "client-codex", secret, 2), false },
        { "hash stored in capitals", request("claude-code", "client-claude-code", secret), false },
        { "manifest names another agent", request(renamed, "client-" + renamed, secret), false },
        { "agent identifier in other letter case", request("Codex", "client-codex", secret), false },
        { "unknown agent", request("../Integrations/Agents/codex", "client-codex", secret), false },
        { "no manifest", request("custom-5a1e0b3c-0000-4000-8000-000000000000", "client-x", secret), false },
    };
    std::size_t denied = 0;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto reply = base::UnixSocket::exchangeLine(host.socketPath(), testCase.request.dump());
        ASSERT_TRUE(reply) << reply.error().message;
        Json json = Json::parse(*reply);
        EXPECT_EQ(json["ok"], testCase.served);
        EXPECT_EQ(json["requestID"], "r");
        if (!testCase.served) {
            ++denied;
            EXPECT_EQ(json,
                (Json { { "version", 1 }, { "requestID", "r" }, { "ok", false }, { "matched", false },
                    { "error", credentialInvalid } }));
        }
    }
    // Every failure is counted, those of one claimed agent from this process in one row.
    {
        testing::RawConnection raw(host.base / "Database" / "history.sqlite");
        EXPECT_EQ(raw.value("SELECT sum(event_count) FROM origin_audit_events WHERE outcome = "
                            "'authentication-denied'"),
            std::to_string(denied));
        // A guessing client adds to the row of its claimed agent instead of filling the table.
        const std::string before = raw.value("SELECT count(*) FROM origin_audit_events");
        for (int i = 0; i < 300; ++i) {
            ASSERT_TRUE(base::UnixSocket::exchangeLine(
                host.socketPath(), request("codex", "client-codex", "guess-" + std::to_string(i)).dump()));
        }
        EXPECT_EQ(raw.value("SELECT count(*) FROM origin_audit_events"), before);
        EXPECT_EQ(
            raw.value("SELECT event_count || ' ' || peer_process FROM origin_audit_events WHERE agent = "
                      "'codex' AND outcome = 'authentication-denied'"),
            "305 " + std::to_string(::getpid()));
    }

    // Registrations are stored only for authenticated requests; a manifest without a
    // registration identifier yields the one derived from the client identifier.
    testing::RawConnection raw(host.base / "Database" / "history.sqlite");
    std::vector<std::string> payloads
        = raw.column("SELECT payload FROM agent_registrations ORDER BY client_id");
    ASSERT_EQ(payloads.size(), 2u);
    Json codex = Json::parse(payloads[0]);
    EXPECT_EQ(codex["id"], "8A6E0804-2BD0-4672-B79D-D97027F9071A");
    EXPECT_EQ(codex["integrationMode"], "prompt-hook-and-mcp");
    Json stored = Json::parse(payloads[1]);
    EXPECT_EQ(stored["id"], derivedRegistrationID("client-" + custom).upperString());
    EXPECT_EQ(stored["agentKind"], custom);
    EXPECT_EQ(stored["integrationMode"], "mcp-only");
    EXPECT_EQ(stored["permissionScope"], "current-prompt-and-workspace");
}

TEST_F(OriginLinkEndToEndTest, StatusReportsTheSwitches)
{
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, bool>> switches;
        std::string permission;
        bool currentPrompt, workspace, history;
    };
    const std::vector<Case> cases {
        { "nothing set", {}, "current-prompt-and-workspace", true, true, false },
        { "workspace off", { { "workspace", false } }, "current-prompt-only", true, false, false },
        { "full history without current prompt",
            { { "workspace", true }, { "currentPrompt", false }, { "fullHistory", true } }, "full-history",
            false, false, true },
        { "everything off", { { "fullHistory", false } }, "none", false, false, false },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        for (const auto& [name, on] : testCase.switches) {
            setSwitch("codex", name, on);
        }
        Json reply = host.call("codex", "status");
        EXPECT_EQ(reply,
            (Json { { "version", 1 }, { "requestID", "Req-status" }, { "ok", true }, { "paired", true },
                { "permission", testCase.permission }, { "currentPromptAccess", testCase.currentPrompt },
                { "workspaceAccess", testCase.workspace }, { "historyAccess", testCase.history } }));
    }
    EXPECT_EQ(audit().back(), "codex status ok 0");
}

TEST_F(OriginLinkEndToEndTest, ResolveMatchesEachIdentityAndCopiesTheOriginal)
{
    StoredImage jpeg = host.storeImage(
        testing::encodeImage(testing::patternPixels(20, 10, 3), testing::TestImageFormat::jpeg),
        "public.jpeg");
    struct Case {
        std::string name;
        Json attachment;
        double confidence;
    };
    const std::vector<Case> cases {
        { "asset identifier", { { "assetID", png.sha256 } }, 1.0 },
        { "asset identifier in capitals", { { "assetID", base::asciiUppercase(png.sha256) } }, 1.0 },
        { "unknown asset identifier, known SHA-256",
            { { "assetID", std::string(64, '0') }, { "sha256", png.sha256 } }, 1.0 },
        { "pixel hash with size",
            { { "pixelHash", base::asciiUppercase(png.pixelHash) }, { "pixelWidth", 40 },
                { "pixelHeight", 30 } },
            0.99 },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::filesystem::remove_all(workspace / ".quillarbor");
        Json reply = resolve(
            "codex", Json::array({ testCase.attachment, { { "sha256", jpeg.sha256 } } }), workspace);
        ASSERT_EQ(reply["ok"], true) << reply.dump();
        EXPECT_EQ(reply["matched"], true);
        EXPECT_EQ(reply["confidence"], testCase.confidence);
        ASSERT_EQ(reply["images"].size(), 2u);
        const Json& first = reply["images"][0];
        std::string name = "clip-40x30-" + png.sha256.substr(0, 12) + ".png";
        EXPECT_EQ(first,
            (Json { { "assetID", png.sha256 }, { "entryID", png.entryID.upperString() },
                { "uti", "public.png" }, { "byteCount", png.bytes.size() }, { "width", 40 }, { "height", 30 },
                { "pixelHash", png.pixelHash }, { "bitExact", true },
                { "workspacePath", (workspace / ".quillarbor" / "assets" / name).string() },
                { "relativePath", ".quillarbor/assets/" + name } }));
        EXPECT_EQ(testing::readFile(first["workspacePath"].get<std::string>()), png.bytes);
        EXPECT_EQ(reply["images"][1]["uti"], "public.jpeg");
        EXPECT_EQ(testing::readFile(reply["images"][1]["workspacePath"].get<std::string>()), jpeg.bytes);
    }
    EXPECT_EQ(audit().back(), "codex resolve matched 2");

    // The same image by hashes alone, listed twice: one copy, two assets.
    std::filesystem::remove_all(workspace / ".quillarbor");
    Json byHashes = host.call("codex", "resolve",
        { { "hashes", { png.sha256, png.sha256 } }, { "workspaceRoot", workspace.string() } });
    ASSERT_EQ(byHashes["images"].size(), 2u);
    EXPECT_EQ(testing::namesIn(workspace / ".quillarbor" / "assets").size(), 1u);
}

TEST_F(OriginLinkEndToEndTest, AmbiguousOrPartialMatchesMatchNothing)
{
    // The same pixels stored as a second original of other bytes: the pixels no longer say
    // which original the agent holds.
    testing::TestPixels pixels = testing::patternPixels(40, 30, 4);
    host.storeText("between the two copies");
    StoredImage tiff = host.storeImage(
        testing::encodeImage(pixels, testing::TestImageFormat::tiff), "public.tiff", std::chrono::minutes(5));
    ASSERT_EQ(tiff.pixelHash, png.pixelHash);
    ASSERT_NE(tiff.sha256, png.sha256);

    const Json noMatch { { "version", 1 }, { "requestID", "Req-resolve" }, { "ok", true },
        { "matched", false }, { "confidence", 0.0 }, { "images", Json::array() } };
    EXPECT_EQ(
        resolve("codex",
            Json::array({ { { "pixelHash", png.pixelHash }, { "pixelWidth", 40 }, { "pixelHeight", 30 } } }),
            workspace),
        noMatch);
    // A pixel hash without a size is never tried.
    EXPECT_EQ(resolve("codex", Json::array({ { { "pixelHash", png.pixelHash } } }), workspace), noMatch);
    // One unknown attachment leaves the whole prompt unmatched.
    EXPECT_EQ(
        resolve("codex",
            Json::array({ { { "sha256", png.sha256 } }, { { "sha256", std::string(64, 'e') } } }), workspace),
        noMatch);
    EXPECT_FALSE(std::filesystem::exists(workspace / ".quillarbor"));
    EXPECT_EQ(audit().back(), "codex resolve no-match 0");
}

TEST_F(OriginLinkEndToEndTest, ResolveRefusals)
{
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, bool>> switches;
        Json fields;
        std::string error;
        std::optional<std::string> audited;
    };
    const Json attachments = Json::array({ { { "sha256", "x" } } });
    const std::vector<Case> cases {
        { "no workspace", {}, { { "attachments", attachments } },
            "Attachment identity and workspace_root are required.", std::nullopt },
        { "relative workspace", {}, { { "attachments", attachments }, { "workspaceRoot", "project" } },
            "Attachment identity and workspace_root are required.", std::nullopt },
        { "empty attachments win over hashes", {},
            { { "attachments", Json::array() }, { "hashes", { png.sha256 } }, { "workspaceRoot", "/tmp" } },
            "Attachment identity and workspace_root are required.", std::nullopt },
        { "workspace that does not exist", {},
            { { "hashes", { png.sha256 } }, { "workspaceRoot", (host.base / "missing").string() } },
            "The selected workspace is not writable.", "codex resolve materialization-failed 0" },
        { "workspace switch off", { { "workspace", false } },
            { { "hashes", { png.sha256 } }, { "workspaceRoot", "/tmp" } },
            "Workspace materialization is disabled in Quillarbor.", "codex resolve permission-denied 0" },
        { "current prompt switch off", { { "currentPrompt", false } },
            { { "hashes", { png.sha256 } }, { "workspaceRoot", "/tmp" } },
            "Current-prompt image access is disabled in Quillarbor.", "codex resolve permission-denied 0" },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        for (const auto& [name, on] : testCase.switches) {
            setSwitch("codex", name, on);
        }
        std::size_t eventsBefore = audit().size();
        Json reply = host.call("codex", "resolve", testCase.fields);
        EXPECT_EQ(reply,
            (Json { { "version", 1 }, { "requestID", "Req-resolve" }, { "ok", false }, { "matched", false },
                { "error", testCase.error } }));
        std::vector<std::string> events = audit();
        if (testCase.audited) {
            ASSERT_EQ(events.size(), eventsBefore + 1);
            EXPECT_EQ(events.back(), *testCase.audited);
        } else {
            EXPECT_EQ(events.size(), eventsBefore);
        }
    }
}

TEST_F(OriginLinkEndToEndTest, CursorFetchesItsCurrentPromptOnce)
{
    Json resolved = resolve("cursor", Json::array({ { { "assetID", png.sha256 } } }), workspace);
    ASSERT_EQ(resolved["matched"], true) << resolved.dump();
    std::filesystem::remove_all(workspace / ".quillarbor");

    Json current = host.call("cursor", "current_prompt_assets");
    ASSERT_EQ(current["matched"], true) << current.dump();
    EXPECT_EQ(current["confidence"], 1.0);
    EXPECT_EQ(current["images"], resolved["images"]);
    EXPECT_TRUE(std::filesystem::exists(current["images"][0]["workspacePath"].get<std::string>()));

    Json again = host.call("cursor", "current_prompt_assets");
    EXPECT_EQ(again["ok"], true);
    EXPECT_EQ(again["matched"], false);
    EXPECT_EQ(again["images"], Json::array());

    // Codex consumed its ticket in resolve and has no current-prompt fetch at all.
    ASSERT_EQ(resolve("codex", Json::array({ { { "assetID", png.sha256 } } }), workspace)["matched"], true);
    EXPECT_EQ(
        host.call("codex", "current_prompt_assets")["error"], "Current-prompt image access is unavailable.");
    std::vector<std::string> events = audit();
    EXPECT_EQ(events[1], "cursor current_prompt_assets matched 1");
    EXPECT_EQ(events[2], "cursor current_prompt_assets no-match 0");
    EXPECT_EQ(events.back(), "codex current_prompt_assets permission-denied 0");
}

TEST_F(OriginLinkEndToEndTest, AnAssetIsReachableByIdentifierOnlyUnderATicket)
{
    const std::string denied = "The asset is not authorized for this agent's current prompt.";
    const std::string upper = base::asciiUppercase(png.sha256);
    EXPECT_EQ(host.call("codex", "metadata", { { "assetID", png.sha256 } })["error"], denied);
    setSwitch("codex", "workspace", false);
    EXPECT_EQ(host.call("codex", "materialize",
                  { { "assetID", png.sha256 }, { "workspaceRoot", workspace.string() } })["error"],
        denied);
    setSwitch("codex", "workspace", true);

    ASSERT_EQ(resolve("codex", Json::array({ { { "sha256", png.sha256 } } }), workspace)["matched"], true);
    std::filesystem::remove_all(workspace / ".quillarbor");

    Json metadata
        = host.call("codex", "metadata", { { "assetID", upper }, { "workspaceRoot", "/elsewhere" } });
    ASSERT_EQ(metadata["ok"], true) << metadata.dump();
    EXPECT_EQ(metadata["confidence"], 1.0);
    EXPECT_FALSE(metadata["images"][0].contains("workspacePath"));
    EXPECT_FALSE(metadata["images"][0].contains("relativePath"));

    Json copied = host.call(
        "codex", "materialize", { { "assetID", upper }, { "workspaceRoot", (workspace / ".").string() } });
    ASSERT_EQ(copied["ok"], true) << copied.dump();
    EXPECT_EQ(testing::readFile(copied["images"][0]["workspacePath"].get<std::string>()), png.bytes);

    std::filesystem::create_directories(host.base / "other");
    EXPECT_EQ(host.call("codex", "materialize",
                  { { "assetID", upper }, { "workspaceRoot", (host.base / "other").string() } })["error"],
        denied);
    EXPECT_EQ(
        host.call("codex", "materialize", { { "assetID", upper } })["error"], "workspace_root is required.");
    setSwitch("codex", "workspace", false);
    EXPECT_EQ(host.call("codex", "materialize",
                  { { "assetID", upper }, { "workspaceRoot", workspace.string() } })["error"],
        "Workspace materialization is disabled in Quillarbor.");
    EXPECT_EQ(host.call("codex", "metadata", { { "assetID", upper } })["ok"], true);

    // Another agent holds no ticket for it.
    EXPECT_EQ(host.call("cursor", "metadata", { { "assetID", png.sha256 } })["error"], denied);

    // Once the entry is in the trash the ticket reaches nothing.
    host.mainThread.queue().sync([&] { host.history->moveToTrash({ png.entryID }); });
    EXPECT_EQ(host.call("codex", "metadata", { { "assetID", png.sha256 } })["error"], denied);
    std::vector<std::string> events = audit();
    EXPECT_EQ(events.back(), "codex metadata ticket-denied 0");
    EXPECT_NE(std::ranges::find(events, "cursor metadata ticket-denied 0"), events.end());
    EXPECT_NE(std::ranges::find(events, "codex materialize ok 1"), events.end());
}

// A crafted document named in a file list: its bounded reading ends at the worker's processor
// limit and records no image facts, so an agent that attaches it is answered at once, with no
// match and nothing copied, and asking for it by identifier is refused; no answer waits on a
// decode.
TEST_F(OriginLinkEndToEndTest, ACraftedFileFromAFileListIsAnsweredAtOnceAndNeverMaterialized)
{
    host.assets->setImageAnalysisWorker(base::ImageAnalysisWorker(
        std::filesystem::path(QUILLARBOR_HELPERS_DIR) / base::imageAnalysisWorkerName));
    const std::filesystem::path pdf = host.base / "crafted.pdf";
    ASSERT_TRUE(base::atomicWrite(pdf, testing::pdfWithHugeContent(100u * 1024 * 1024)));
    const std::string sha256 = base::sha256HexString(testing::readFile(pdf));
    AssetStore::StoredImageAnalysis analysis
        = host.assets->analyzeStoredImage(pdf, "com.adobe.pdf", true, "crafted");
    ASSERT_TRUE(analysis.failure);
    // Either of the worker's limits, whichever a loaded machine reaches first.
    EXPECT_TRUE(analysis.failure->find("processor time") != std::string::npos
        || analysis.failure->find("took longer than") != std::string::npos)
        << *analysis.failure;
    EXPECT_FALSE(analysis.metadata);
    host.mainThread.queue().sync([&] {
        ClipboardRepresentation named;
        named.id = Uuid::random();
        named.uti = "public.file-url";
        named.inlineText = "file://" + pdf.string();
        ClipboardRepresentation original;
        original.id = Uuid::random();
        original.uti = "com.adobe.pdf";
        original.sha256 = sha256;
        original.setStoragePath(pdf.string());
        original.setImageMetadata(analysis.metadata);
        ClipboardEntry entry;
        entry.id = Uuid::random();
        entry.createdAt = std::chrono::system_clock::now();
        entry.primaryKind = ClipboardKind::file;
        entry.fingerprint = sha256;
        entry.items.push_back(ClipboardItem { Uuid::random(), 0, { named, original } });
        host.history->insert(entry);
    });

    const auto started = std::chrono::steady_clock::now();
    Json reply = resolve("codex", Json::array({ { { "sha256", sha256 } } }), workspace);
    Json materialized = host.call(
        "codex", "materialize", { { "assetID", sha256 }, { "workspaceRoot", workspace.string() } });
    std::cout << "[ figures ] resolve and materialize of a crafted file answered after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - started)
                     .count()
              << " ms\n";
    EXPECT_EQ(reply["ok"], true) << reply.dump();
    EXPECT_EQ(reply["matched"], false);
    EXPECT_EQ(materialized["ok"], false) << materialized.dump();
    EXPECT_EQ(materialized["error"], "The asset is not authorized for this agent's current prompt.");
    EXPECT_FALSE(std::filesystem::exists(workspace / ".quillarbor"));
}

TEST_F(OriginLinkEndToEndTest, HistoryNeedsItsSwitchAndNeverShowsTheTrash)
{
    Uuid kept = host.storeText("  the quick brown fox  ");
    Uuid trashed = host.storeText("the quick trashed fox");
    for (int i = 0; i < 120; ++i) {
        host.storeText("many foxes " + std::to_string(i));
    }
    host.mainThread.queue().sync([&] { host.history->moveToTrash({ trashed }); });

    const std::string disabled = "Full clipboard history access is disabled for this agent.";
    EXPECT_EQ(host.call("codex", "search_history", { { "query", "fox" } })["error"], disabled);
    EXPECT_EQ(
        host.call("codex", "get_history_item", { { "entryID", kept.upperString() } })["error"], disabled);
    EXPECT_EQ(audit().back(), "codex get_history_item permission-denied 0");
    setSwitch("codex", "fullHistory", true);

    Json found = host.call("codex", "search_history", { { "query", " \n quick \t" } });
    ASSERT_EQ(found["ok"], true) << found.dump();
    EXPECT_EQ(found["matched"], true);
    EXPECT_EQ(found["historyAccess"], true);
    ASSERT_EQ(found["entries"].size(), 1u);
    EXPECT_EQ(found["entries"][0],
        (Json { { "entryID", kept.upperString() }, { "createdAt", found["entries"][0]["createdAt"] },
            { "kind", "text" }, { "preview", "the quick brown fox" }, { "detail", "Plain Text" },
            { "text", "  the quick brown fox  " }, { "filePaths", Json::array() } }));

    struct Limit {
        Json limit;
        std::size_t count;
    };
    for (const Limit& limit :
        std::vector<Limit> { { nullptr, 20 }, { 0, 1 }, { -4, 1 }, { 7, 7 }, { 500, 100 } }) {
        SCOPED_TRACE(limit.limit.dump());
        Json fields { { "query", "many" } };
        if (!limit.limit.is_null()) {
            fields["limit"] = limit.limit;
        }
        EXPECT_EQ(host.call("codex", "search_history", fields)["entries"].size(), limit.count);
    }
    EXPECT_EQ(audit().back(), "codex search_history ok 100");

    Json none = host.call("codex", "search_history", { { "query", "zebra" } });
    EXPECT_EQ(none["matched"], false);
    EXPECT_EQ(none["entries"], Json::array());
    std::size_t before = audit().size();
    EXPECT_EQ(host.call("codex", "search_history", { { "query", " \n " } })["error"],
        "A non-empty search query is required.");
    EXPECT_EQ(audit().size(), before);

    Json item
        = host.call("codex", "get_history_item", { { "entryID", base::asciiLowercase(kept.upperString()) } });
    ASSERT_EQ(item["entries"].size(), 1u);
    EXPECT_EQ(item["entries"][0]["entryID"], kept.upperString());
    for (const std::string& id :
        { trashed.upperString(), std::string("not-a-uuid"), Uuid::random().upperString() }) {
        EXPECT_EQ(host.call("codex", "get_history_item", { { "entryID", id } })["error"],
            "The requested clipboard item is unavailable.");
    }
}

TEST_F(OriginLinkEndToEndTest, AFailedCopyKeepsTheCopiesBeforeIt)
{
    StoredImage gone = host.storeImage(
        testing::encodeImage(testing::patternPixels(8, 8, 4), testing::TestImageFormat::png), "public.png",
        std::chrono::minutes(1));
    std::filesystem::remove(gone.file);
    Json reply = host.call("codex", "resolve",
        { { "hashes", { png.sha256, gone.sha256 } }, { "workspaceRoot", workspace.string() } });
    EXPECT_EQ(reply["error"], "The original asset is no longer available.");
    EXPECT_EQ(testing::namesIn(workspace / ".quillarbor" / "assets").size(), 1u);
    EXPECT_EQ(audit().back(), "codex resolve materialization-failed 0");
}

TEST_F(OriginLinkEndToEndTest, HistoryEntriesAreDescribedAsTheLibraryShowsThem)
{
    setSwitch("codex", "fullHistory", true);
    Uuid link = host.storeText("https://example.com/page");
    std::string title(600, 'y');
    Uuid longTitle = host.storeText(title);
    auto describe = [&](const Uuid& id) {
        return host.call("codex", "get_history_item", { { "entryID", id.upperString() } })["entries"][0];
    };
    EXPECT_EQ(describe(link)["kind"], "link");
    Json described = describe(longTitle);
    EXPECT_EQ(described["preview"], title.substr(0, 500));
    EXPECT_EQ(described["text"], title);
    EXPECT_FALSE(described.contains("sourceApplication"));
}

TEST_F(OriginLinkEndToEndTest, LongTextsAreCutToFitTheLineAndSaySo)
{
    setSwitch("codex", "fullHistory", true);
    std::string huge = "needle " + std::string(1200 * 1024, 'x');
    // Quotes and control characters take more room escaped than raw.
    std::string escaped = "needle " + std::string(100 * 1024, '"') + std::string(200 * 1024, '\x01');
    std::string small = "needle small";
    Uuid hugeID = host.storeText(huge);
    host.storeText(escaped);
    host.storeText(small);

    // The command-line programs' own client accepts the reply, so it fits their limit. What is
    // looked at is the reply's size: a loaded machine may take longer than a client waits to
    // escape and cut the megabytes.
    tools::BrokerLimits patient;
    patient.receiveTimeout = std::chrono::seconds(30);
    tools::BrokerClient client(tools::BrokerIdentity { "codex", "client-codex", "the-credential-token" },
        host.socketPath(), patient);
    auto reply = client.call("search_history", { { "query", "needle" } });
    ASSERT_TRUE(reply) << reply.error().description();
    EXPECT_LE(reply->dump().size() + 1, originWireMaximumLineBytes);
    ASSERT_EQ((*reply)["entries"].size(), 3u);
    for (const Json& entry : (*reply)["entries"]) {
        std::string text = entry["text"];
        if (text == small) {
            EXPECT_FALSE(entry.contains("textTruncated"));
            continue;
        }
        EXPECT_EQ(entry["textTruncated"], true);
        EXPECT_GT(text.size(), 100'000u);
        EXPECT_TRUE(text.starts_with("needle "));
        EXPECT_EQ(entry["textByteCount"], text[7] == 'x' ? huge.size() : escaped.size());
    }

    auto item = client.call("get_history_item", { { "entryID", hugeID.upperString() } });
    ASSERT_TRUE(item) << item.error().description();
    EXPECT_EQ((*item)["entries"][0]["textByteCount"], huge.size());
    const std::string start = (*item)["entries"][0]["text"].get<std::string>();
    EXPECT_GT(start.size(), 1'000'000u);
    // The history reads a text this large back from its row: the agent gets its start exactly.
    EXPECT_TRUE(huge.starts_with(start));
}

TEST_F(OriginLinkEndToEndTest, UnknownOperationsAndStorageFailures)
{
    EXPECT_EQ(host.call("codex", "Status")["error"], "Unknown Origin Link operation.");
    EXPECT_EQ(host.call("codex", "delete_everything")["error"], "Unknown Origin Link operation.");
    EXPECT_EQ(audit().back(), "codex delete_everything unknown-operation 0");

    // Storage failures never change the reply; they show as the history store's storage
    // error, which the shell presents, and a registration that saves again clears it.
    auto storeError
        = [&] { return host.mainThread.queue().sync([&] { return host.history->storageError(); }); };
    {
        testing::RawConnection raw(host.base / "Database" / "history.sqlite");
        raw.execute("ALTER TABLE agent_registrations RENAME TO kept_registrations");
    }
    EXPECT_EQ(host.call("codex", "status")["ok"], true);
    std::optional<std::string> error = storeError();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("agent_registrations"), std::string::npos) << *error;
    {
        testing::RawConnection raw(host.base / "Database" / "history.sqlite");
        raw.execute("ALTER TABLE kept_registrations RENAME TO agent_registrations");
    }
    EXPECT_EQ(host.call("codex", "status")["ok"], true);
    EXPECT_EQ(storeError(), std::nullopt);

    {
        testing::RawConnection raw(host.base / "Database" / "history.sqlite");
        raw.execute("DROP TABLE origin_audit_events");
    }
    Json reply = host.call("codex", "status");
    EXPECT_EQ(reply["ok"], true);
    error = storeError();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("origin_audit_events"), std::string::npos) << *error;
}

// Copies into workspaces held back by the test, and a broker clock the test moves.
class OriginLinkHeldCopyTest : public ::testing::Test {
protected:
    static OriginLinkServiceOptions options(OriginLinkHeldCopyTest* test)
    {
        OriginLinkServiceOptions options;
        options.copyExecutor = [test](std::function<void()> job) {
            std::lock_guard lock(test->mutex);
            test->held.push_back(std::move(job));
            test->arrived.notify_all();
        };
        options.now = [test] { return std::chrono::system_clock::now() + test->clockOffset.load(); };
        return options;
    }

    OriginLinkHeldCopyTest()
    {
        host.pair("codex");
        host.pair("cursor");
        std::filesystem::create_directories(workspace);
    }

    // The next copy job the dispatcher handed over, not yet run.
    std::function<void()> nextCopy()
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(arrived.wait_for(lock, std::chrono::seconds(10), [&] { return !held.empty(); }));
        if (held.empty()) {
            return [] {};
        }
        std::function<void()> job = std::move(held.front());
        held.erase(held.begin());
        return job;
    }

    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::function<void()>> held;
    std::atomic<std::chrono::seconds> clockOffset = std::chrono::seconds(0);
    HostedOriginLink host { options(this) };
    StoredImage png = host.storeImage(
        testing::encodeImage(testing::patternPixels(40, 30, 4), testing::TestImageFormat::png));
    std::filesystem::path workspace = host.base / "project";
};

// While one agent's copy is under way, other requests are answered, and the copying request
// is answered once its copy is done.
TEST_F(OriginLinkHeldCopyTest, OtherRequestsAreAnsweredWhileACopyRuns)
{
    Json resolved;
    std::thread agent([&] {
        resolved = host.call(
            "codex", "resolve", { { "hashes", { png.sha256 } }, { "workspaceRoot", workspace.string() } });
    });
    std::function<void()> copy = nextCopy();
    EXPECT_EQ(host.call("codex", "status")["ok"], true);
    EXPECT_FALSE(std::filesystem::exists(workspace / ".quillarbor"));

    copy();
    agent.join();
    EXPECT_EQ(resolved["matched"], true) << resolved.dump();
    EXPECT_EQ(testing::readFile(resolved["images"][0]["workspacePath"].get<std::string>()), png.bytes);
}

// The current prompt's authorization can run out while its images are being copied; the
// copies stay, but the agent is told the authorization expired.
TEST_F(OriginLinkHeldCopyTest, AuthorizationThatExpiresDuringTheCopyIsReported)
{
    Json resolved;
    std::thread resolving([&] {
        resolved = host.call(
            "cursor", "resolve", { { "hashes", { png.sha256 } }, { "workspaceRoot", workspace.string() } });
    });
    nextCopy()();
    resolving.join();
    ASSERT_EQ(resolved["matched"], true) << resolved.dump();
    std::filesystem::remove_all(workspace / ".quillarbor");

    Json current;
    std::thread fetching([&] { current = host.call("cursor", "current_prompt_assets"); });
    std::function<void()> copy = nextCopy();
    clockOffset = OriginBroker::ticketLifetime + std::chrono::seconds(1);
    copy();
    fetching.join();
    EXPECT_EQ(current["error"], "The current prompt authorization expired.");
    EXPECT_TRUE(std::filesystem::exists(workspace / ".quillarbor" / "assets"));
    testing::RawConnection raw(host.base / "Database" / "history.sqlite");
    EXPECT_EQ(
        raw.value("SELECT outcome FROM origin_audit_events ORDER BY id DESC LIMIT 1"), "ticket-expired");
}

} // namespace
} // namespace quillarbor
