#include "app/originlink/OriginBroker.h"

#include "app/history/AssetStore.h"
#include "app/history/HistoryDatabase.h"
#include "app/history/HistoryStore.h"
#include "base/Settings.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::TestImageFormat;

const Date startTime = Date(std::chrono::seconds(1'750'000'000));

AgentRegistration agent(std::string clientID, AgentKind kind = AgentKind::codex())
{
    AgentRegistration registration;
    registration.id = Uuid::random();
    registration.agentKind = kind;
    registration.displayName = "Agent " + clientID;
    registration.clientID = std::move(clientID);
    registration.integrationMode = kind.defaultIntegrationMode();
    registration.permissionScope = PermissionScope::currentPromptAndWorkspace;
    return registration;
}

PromptAttachment bySha256(std::string hash)
{
    PromptAttachment attachment;
    attachment.sha256 = std::move(hash);
    return attachment;
}

PromptAttachment byPixels(
    std::string pixelHash, std::optional<std::int64_t> width, std::optional<std::int64_t> height)
{
    PromptAttachment attachment;
    attachment.pixelHash = std::move(pixelHash);
    attachment.pixelWidth = width;
    attachment.pixelHeight = height;
    return attachment;
}

std::string uppercased(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// A real history in a temporary base folder: images stored in the asset store with the
// metadata the capture side records, entries saved through the history store, and a broker
// on a clock that moves only when the test says so.
class OriginBrokerTest : public ::testing::Test {
protected:
    OriginBrokerTest()
    {
        HistoryDatabaseOptions databaseOptions;
        databaseOptions.now = [this] { return now; };
        database.emplace(
            HistoryDatabase::open(folder / "Database" / "history.sqlite", databaseOptions).value());
        assets.emplace(AssetStore::create(folder.path()).value());
        HistoryStoreOptions storeOptions;
        storeOptions.now = [this] { return now; };
        store = std::make_unique<HistoryStore>(*database, *assets, settings, storeOptions);
        broker = makeBroker();
    }

    std::unique_ptr<OriginBroker> makeBroker()
    {
        OriginBrokerOptions options = OriginBrokerOptions::storedIn(*database);
        options.now = [this] { return now; };
        auto made = std::make_unique<OriginBroker>(std::move(options));
        made->attachHistory(*store);
        return made;
    }

    // One image entry holding the encoded pixels as its only representation.
    ClipboardEntry imageEntry(const testing::TestPixels& pixels, TestImageFormat format, bool isOriginalFile)
    {
        std::string bytes = testing::encodeImage(pixels, format);
        std::string uti = format == TestImageFormat::png ? "public.png" : "public.tiff";
        StoredAsset stored = assets->store(bytes, uti).value();
        ClipboardRepresentation representation;
        representation.id = Uuid::random();
        representation.uti = uti;
        representation.byteCount = stored.byteCount;
        representation.sha256 = stored.sha256;
        representation.setStoragePath(stored.url.string());
        representation.setImageMetadata(assets->imageMetadata(bytes, uti, isOriginalFile));
        EXPECT_TRUE(representation.imageMetadata() && representation.imageMetadata()->pixelHash);
        ClipboardEntry entry = testing::entryWithItems(ClipboardKind::image, { { representation } });
        entry.fingerprint = stored.sha256;
        return entry;
    }

    // Saved one second after the previous one, so the history's newest-first order is the
    // order of saving.
    ClipboardEntry save(ClipboardEntry entry)
    {
        now += 1s;
        entry.createdAt = now;
        EXPECT_TRUE(store->save(entry));
        return entry;
    }

    static const ClipboardRepresentation& image(const ClipboardEntry& entry)
    {
        return entry.items.front().representations.front();
    }
    static std::string hashOf(const ClipboardEntry& entry) { return *image(entry).sha256; }
    static std::string pixelHashOf(const ClipboardEntry& entry)
    {
        return *image(entry).imageMetadata()->pixelHash;
    }

    testing::TemporaryDirectory folder;
    Date now = startTime;
    base::Settings settings;
    std::optional<HistoryDatabase> database;
    std::optional<AssetStore> assets;
    std::unique_ptr<HistoryStore> store;
    std::unique_ptr<OriginBroker> broker;
    const testing::TestPixels pixels = testing::patternPixels(24, 16, 4);
    const testing::TestPixels otherPixels = testing::patternPixels(16, 24, 3);
};

TEST_F(OriginBrokerTest, EachIdentityFindsTheNewestLiveOriginal)
{
    ClipboardEntry older = save(imageEntry(pixels, TestImageFormat::png, true));
    ClipboardEntry newer = save(imageEntry(pixels, TestImageFormat::png, true)); // same file, newer entry
    ClipboardEntry other = save(imageEntry(otherPixels, TestImageFormat::png, true));
    const std::string hash = hashOf(newer);

    struct Case {
        std::string name;
        PromptAttachment attachment;
        std::optional<Uuid> expectedEntry;
        std::set<HandoffEvidence> evidence;
        double confidence;
    };
    PromptAttachment wrongAssetRightSha = bySha256(uppercased(hash));
    wrongAssetRightSha.assetID = hashOf(other).substr(1) + "0";
    PromptAttachment assetIdOnly;
    assetIdOnly.assetID = uppercased(hashOf(other));
    PromptAttachment assetBeatsSha = bySha256(hash);
    assetBeatsSha.assetID = hashOf(other);
    std::vector<Case> cases {
        { "asset identifier in capitals", assetIdOnly, other.id, { HandoffEvidence::privateAssetID }, 1.0 },
        { "asset identifier tried before SHA-256", assetBeatsSha, other.id,
            { HandoffEvidence::privateAssetID }, 1.0 },
        { "unknown asset identifier falls back to SHA-256", wrongAssetRightSha, newer.id,
            { HandoffEvidence::attachmentSHA256 }, 1.0 },
        { "pixel hash in capitals with its size", byPixels(uppercased(pixelHashOf(newer)), 24, 16), newer.id,
            { HandoffEvidence::pixelHashAndDimensions }, 0.99 },
        { "pixel hash with the wrong size", byPixels(pixelHashOf(newer), 16, 24), std::nullopt, {}, 0 },
        { "pixel hash without height", byPixels(pixelHashOf(newer), 24, std::nullopt), std::nullopt, {}, 0 },
        { "pixel hash of 63 digits", byPixels(pixelHashOf(newer).substr(1), 24, 16), std::nullopt, {}, 0 },
        { "no identity at all", PromptAttachment {}, std::nullopt, {}, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AgentRegistration registration = agent("client-" + c.name);
        std::size_t ticketsBefore = broker->tickets().size();
        PromptResolution result = broker->resolvePromptImages({ c.attachment }, registration, {}, {}, {});
        EXPECT_EQ(broker->registrations().back(), registration);
        if (!c.expectedEntry) {
            EXPECT_EQ(result, PromptResolution {});
            EXPECT_EQ(broker->tickets().size(), ticketsBefore);
            continue;
        }
        ASSERT_TRUE(result.matched);
        ASSERT_EQ(result.images.size(), 1U);
        EXPECT_EQ(result.images[0].entryID, *c.expectedEntry);
        EXPECT_EQ(result.confidence, c.confidence);
        ASSERT_EQ(broker->tickets().size(), ticketsBefore + 1);
        const HandoffTicket& ticket = broker->tickets().back();
        EXPECT_EQ(ticket.evidence, c.evidence);
        EXPECT_EQ(ticket.assetHashes, std::vector<std::string> { result.images[0].assetHash });
        EXPECT_EQ(ticket.state, HandoffState::confirmed);
        EXPECT_EQ(ticket.confidence, c.confidence);
    }
    (void)older;
}

TEST_F(OriginBrokerTest, PixelMatchesOfDifferentFilesAreAmbiguousUnlessOneIsTheOriginalFile)
{
    // The same pixels as PNG and as TIFF: one pixel hash, two different files.
    ClipboardEntry png = save(imageEntry(pixels, TestImageFormat::png, false));
    ClipboardEntry tiff = save(imageEntry(pixels, TestImageFormat::tiff, false));
    ASSERT_EQ(pixelHashOf(png), pixelHashOf(tiff));
    ASSERT_NE(hashOf(png), hashOf(tiff));
    EXPECT_EQ(broker->resolvePixelMatches(pixelHashOf(png), 24, 16), std::nullopt);
    EXPECT_FALSE(
        broker->resolvePromptImages({ byPixels(pixelHashOf(png), 24, 16) }, agent("a"), {}, {}, {}).matched);

    ClipboardEntry original = save(imageEntry(pixels, TestImageFormat::png, true));
    // The asset store keeps one file per content: the original file is the PNG's file.
    ASSERT_EQ(hashOf(original), hashOf(png));
    std::optional<ResolvedPromptImage> found = broker->resolvePixelMatches(pixelHashOf(png), 24, 16);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->entryID, original.id);
    EXPECT_EQ(found->assetHash, hashOf(png));
    EXPECT_EQ(found->sourceURL, fs::path(*image(original).storagePath()));
}

TEST_F(OriginBrokerTest, TrashAndLaterChangesOfTheHistoryAreFollowed)
{
    ClipboardEntry entry = save(imageEntry(pixels, TestImageFormat::png, true));
    ASSERT_TRUE(broker->resolveAsset(hashOf(entry)));

    store->moveToTrash({ entry.id });
    EXPECT_EQ(broker->resolveAsset(hashOf(entry)), std::nullopt);
    EXPECT_EQ(broker->resolvePixelMatches(pixelHashOf(entry), 24, 16), std::nullopt);

    store->restore({ entry.id });
    EXPECT_TRUE(broker->resolveAsset(hashOf(entry)));

    // A screenshot's current image is found by its SHA-256 but never by its pixels.
    ClipboardEntry capture = testing::textEntry("capture");
    capture.screenshot = ScreenshotRecord {};
    capture.screenshot->documentID = Uuid::random();
    capture.screenshot->currentImage = image(imageEntry(otherPixels, TestImageFormat::png, true));
    capture = save(capture);
    std::optional<ResolvedPromptImage> rendered
        = broker->resolveAsset(*capture.screenshot->currentImage->sha256);
    ASSERT_TRUE(rendered);
    EXPECT_EQ(rendered->entryID, capture.id);
    EXPECT_EQ(
        broker->resolvePixelMatches(*capture.screenshot->currentImage->imageMetadata()->pixelHash, 16, 24),
        std::nullopt);
}

TEST_F(OriginBrokerTest, OneUnmatchedAttachmentLeavesThePromptUnmatchedButTheAgentRegistered)
{
    ClipboardEntry first = save(imageEntry(pixels, TestImageFormat::png, true));
    ClipboardEntry second = save(imageEntry(otherPixels, TestImageFormat::png, true));
    AgentRegistration registration = agent("client-1");

    PromptResolution unmatched = broker->resolvePromptImages(
        { bySha256(hashOf(first)), bySha256(hashOf(second)), bySha256(std::string(64, '0')) }, registration,
        {}, {}, {});
    EXPECT_EQ(unmatched, PromptResolution {});
    EXPECT_TRUE(broker->tickets().empty());
    EXPECT_EQ(broker->registrations(), std::vector<AgentRegistration> { registration });

    EXPECT_EQ(broker->resolvePromptImages({}, agent("client-2"), {}, {}, {}), PromptResolution {});
    EXPECT_EQ(broker->registrations().size(), 1U);

    // The same image twice is handed twice; a session makes it evidence.
    PromptResolution matched
        = broker->resolvePromptImages({ bySha256(hashOf(first)), bySha256(hashOf(first)) }, registration,
            "session-1", {}, folder / "work/./");
    ASSERT_TRUE(matched.matched);
    EXPECT_EQ(matched.images.size(), 2U);
    const HandoffTicket& ticket = broker->tickets().back();
    EXPECT_EQ(ticket.assetHashes, (std::vector<std::string> { hashOf(first), hashOf(first) }));
    EXPECT_EQ(ticket.evidence,
        (std::set<HandoffEvidence> { HandoffEvidence::attachmentSHA256, HandoffEvidence::sessionAndTurn }));
    EXPECT_EQ(ticket.workspaceRoot, (folder / "work").string());
    EXPECT_EQ(ticket.sessionID, "session-1");
    EXPECT_EQ(ticket.createdAt, now);
    EXPECT_EQ(ticket.expiresAt, now + 90s);
}

TEST_F(OriginBrokerTest, RegistrationsAreReplacedBySameClientOrSameId)
{
    AgentRegistration first = agent("client-1");
    AgentRegistration second = agent("client-2");
    broker->registerAgent(first);
    broker->registerAgent(second);

    AgentRegistration sameClient = agent("client-1");
    broker->registerAgent(sameClient);
    EXPECT_EQ(broker->registrations(), (std::vector<AgentRegistration> { second, sameClient }));

    AgentRegistration sameId = second;
    sameId.clientID = "client-3";
    broker->registerAgent(sameId);
    EXPECT_EQ(broker->registrations(), (std::vector<AgentRegistration> { sameClient, sameId }));
}

TEST_F(OriginBrokerTest, TicketsLiveNinetySecondsAndSurviveARestartThroughTheDatabase)
{
    ClipboardEntry entry = save(imageEntry(pixels, TestImageFormat::png, true));
    const std::string hash = hashOf(entry);
    const fs::path workspace = folder / "work";
    AgentRegistration registration = agent("cursor-1", AgentKind::cursor());
    AgentRegistration stranger = agent("codex-1");

    ASSERT_TRUE(broker->resolvePromptImages({ bySha256(hash) }, registration, {}, {}, workspace).matched);
    const Uuid older = broker->tickets().back().id;
    now += 1s;
    ASSERT_TRUE(broker->resolvePromptImages({ bySha256(hash) }, registration, {}, {}, workspace).matched);
    const Uuid newer = broker->tickets().back().id;
    const Date createdAt = now;

    // Only the newest confirmed ticket moves; a confirmed ticket authorizes nothing yet.
    EXPECT_FALSE(broker->ticketAuthorizes(broker->tickets().back(), registration.id, hash, std::nullopt));
    broker->markTicket(registration.id, true);
    EXPECT_EQ(broker->tickets()[0].state, HandoffState::confirmed);
    ASSERT_EQ(broker->tickets()[1].state, HandoffState::materialized);

    const HandoffTicket& ticket = broker->tickets()[1];
    struct Case {
        std::string name;
        Uuid agentID;
        std::string hash;
        std::optional<fs::path> workspace;
        bool authorizes;
    };
    for (const Case& c : std::vector<Case> {
             { "same agent, workspace spelled differently", registration.id, hash, folder / "work/", true },
             { "same agent, no workspace named", registration.id, hash, std::nullopt, true },
             { "another workspace", registration.id, hash, folder / "elsewhere", false },
             { "another agent", stranger.id, hash, workspace, false },
             { "hash in capitals", registration.id, uppercased(hash), workspace, false },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(broker->ticketAuthorizes(ticket, c.agentID, c.hash, c.workspace), c.authorizes);
    }

    EXPECT_FALSE(broker->consumeTicket(newer, stranger.id));
    EXPECT_FALSE(broker->consumeTicket(older, registration.id)); // confirmed, not materialized
    std::optional<CurrentPromptImages> current = broker->currentPromptImages(registration.id);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->ticketID, newer);
    EXPECT_EQ(current->workspaceFolder, workspace);
    EXPECT_EQ(current->images.size(), 1U);
    EXPECT_TRUE(broker->consumeTicket(newer, registration.id));
    EXPECT_EQ(broker->currentPromptImages(registration.id), std::nullopt);
    EXPECT_TRUE(broker->ticketAuthorizes(broker->tickets()[1], registration.id, hash, workspace));

    // A restart loads exactly what the broker last reported.
    std::vector<HandoffTicket> before = broker->tickets();
    broker = makeBroker();
    EXPECT_EQ(broker->tickets(), before);

    // Expiry is due at the instant of expiresAt.
    now = createdAt + 90s;
    broker->expireTickets();
    EXPECT_EQ(broker->tickets()[0].state, HandoffState::expired);
    EXPECT_EQ(broker->tickets()[1].state, HandoffState::consumed);
    EXPECT_FALSE(broker->ticketAuthorizes(broker->tickets()[1], registration.id, hash, workspace));
    broker = makeBroker();
    EXPECT_EQ(broker->tickets()[0].state, HandoffState::expired);

    // Removal comes more than 300 seconds after expiry, from the list and from the database.
    now = createdAt + 390s;
    broker->expireTickets();
    EXPECT_EQ(broker->tickets().size(), 1U); // the older ticket expired a second earlier
    now += 1s;
    broker->expireTickets();
    EXPECT_TRUE(broker->tickets().empty());
    EXPECT_TRUE(database->loadHandoffTickets().value().empty());
}

TEST_F(OriginBrokerTest, CurrentPromptNeedsTheNewestMaterializedTicketToNameAWorkspace)
{
    ClipboardEntry entry = save(imageEntry(pixels, TestImageFormat::png, true));
    AgentRegistration registration = agent("cursor-1", AgentKind::cursor());
    broker->resolvePromptImages({ bySha256(hashOf(entry)) }, registration, {}, {}, folder / "work");
    broker->markTicket(registration.id, true);
    ASSERT_TRUE(broker->currentPromptImages(registration.id));

    broker->resolvePromptImages({ bySha256(hashOf(entry)) }, registration, {}, {}, std::nullopt);
    broker->markTicket(registration.id, true);
    EXPECT_EQ(broker->currentPromptImages(registration.id), std::nullopt);
}

TEST_F(OriginBrokerTest, CurrentPromptFailsOnceAnOriginalLeftTheHistory)
{
    ClipboardEntry entry = save(imageEntry(pixels, TestImageFormat::png, true));
    AgentRegistration registration = agent("cursor-1", AgentKind::cursor());
    broker->resolvePromptImages({ bySha256(hashOf(entry)) }, registration, {}, {}, folder / "work");
    broker->markTicket(registration.id, true);
    store->deletePermanently({ entry.id });
    EXPECT_EQ(broker->currentPromptImages(registration.id), std::nullopt);
}

TEST_F(OriginBrokerTest, CandidateTicketsAreRecordedOncePerLiveRequest)
{
    AgentRegistration registration = agent("codex-app");
    const std::vector<std::string> hashes { std::string(64, 'a'), std::string(64, 'b') };
    std::vector<HandoffTicket> reported;
    OriginBrokerOptions options;
    options.now = [this] { return now; };
    options.ticketDidChange = [&](const HandoffTicket& ticket) { reported.push_back(ticket); };
    OriginBroker candidates(std::move(options));

    EXPECT_FALSE(candidates.recordCandidateTicket(registration, 42, "com.openai.codex", {}));
    EXPECT_TRUE(candidates.recordCandidateTicket(registration, 42, "com.openai.codex", hashes));
    EXPECT_FALSE(candidates.recordCandidateTicket(registration, 42, "com.openai.codex", hashes));
    EXPECT_TRUE(candidates.recordCandidateTicket(registration, 43, "com.openai.codex", hashes));
    EXPECT_TRUE(candidates.recordCandidateTicket(registration, 42, std::nullopt, { hashes[1], hashes[0] }));
    ASSERT_EQ(reported.size(), 3U);
    EXPECT_EQ(reported[0].evidence,
        (std::set<HandoffEvidence> { HandoffEvidence::privateAssetID, HandoffEvidence::dataProviderRequest,
            HandoffEvidence::targetProcessAndOrder }));
    EXPECT_EQ(reported[0].confidence, 0.98);
    EXPECT_EQ(reported[0].targetBundleID, "com.openai.codex");
    EXPECT_EQ(reported[0].targetProcessID, 42);
    // A candidate never authorizes.
    EXPECT_FALSE(candidates.ticketAuthorizes(reported[0], registration.id, hashes[0], std::nullopt));

    now += 90s;
    EXPECT_TRUE(candidates.recordCandidateTicket(registration, 42, "com.openai.codex", hashes));
}

TEST(AgentKindTest, OnlyTheExactPresetsAndCustomUuidsAreAgents)
{
    const std::string uuid = "3f2b8c1e-9a4d-4e6f-8b2a-1c3d5e7f9a0b";
    for (const std::string& valid : { std::string("codex"), std::string("claude-code"), std::string("cursor"),
             "custom-" + uuid, "custom-" + uppercased(uuid) }) {
        EXPECT_TRUE(AgentKind::fromRawValue(valid)) << valid;
    }
    for (const std::string& invalid :
        { std::string("Codex"), std::string(" codex"), std::string("claude_code"), std::string("custom-"),
            "custom-{" + uuid + "}", "custom-" + uuid.substr(0, 35), "Custom-" + uuid }) {
        EXPECT_FALSE(AgentKind::fromRawValue(invalid)) << invalid;
    }
    EXPECT_NE(
        AgentKind::fromRawValue("custom-" + uuid), AgentKind::fromRawValue("custom-" + uppercased(uuid)));

    base::Settings settings;
    AgentKind custom = *AgentKind::fromRawValue("custom-" + uuid);
    EXPECT_EQ(custom.displayName(settings), "Custom Agent");
    ASSERT_TRUE(settings.setText("agentDisplayName.custom-" + uuid, ""));
    EXPECT_EQ(custom.displayName(settings), "");
    EXPECT_EQ(custom.defaultIntegrationMode(), IntegrationMode::mcpOnly);
    EXPECT_EQ(AgentKind::cursor().nativeBundleIdentifiers(),
        (std::set<std::string> { "com.todesktop.230313mzl4w4u92", "cursor", "Cursor" }));
    EXPECT_TRUE(AgentKind::claudeCode().nativeBundleIdentifiers().empty());
}

TEST(AgentRegistrationTest, StoredFormFillsDefaultsAndRefusesAnInvalidAgent)
{
    const std::string id = Uuid::random().upperString();
    auto payload = [&](const std::string& agentKind, const std::string& extra) {
        return "{\"id\":\"" + id + "\",\"agentKind\":\"" + agentKind
            + "\",\"displayName\":\"Cursor\",\"clientID\":\"c-1\",\"permissionScope\":\"full-history\","
              "\"isEnabled\":true"
            + extra + "}";
    };
    base::JsonResult<AgentRegistration> bare = agentRegistrationFromJson(payload("cursor", ""));
    ASSERT_TRUE(bare) << bare.error().message;
    EXPECT_EQ(bare->integrationMode, IntegrationMode::enhancedCompatibility);
    EXPECT_TRUE(bare->nativeBundleIdentifiers.empty());
    EXPECT_EQ(bare->permissionScope, PermissionScope::fullHistory);
    EXPECT_EQ(agentRegistrationFromJson(base::serializeJson(toJson(*bare)).value()), bare);

    base::JsonResult<AgentRegistration> capitalized = agentRegistrationFromJson(payload("Cursor", ""));
    ASSERT_FALSE(capitalized);
    EXPECT_EQ(capitalized.error().message, "Invalid agent identifier");
    EXPECT_FALSE(agentRegistrationFromJson(payload("cursor", ",\"integrationMode\":\"MCP-only\"")));
    EXPECT_FALSE(agentRegistrationFromJson(payload("cursor", ",\"permissionScope\":\"everything\"")));
}

} // namespace
} // namespace quillarbor
