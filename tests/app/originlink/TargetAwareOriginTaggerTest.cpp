#include "app/originlink/TargetAwareOriginTagger.h"

#include "app/history/AssetStore.h"
#include "app/originlink/OriginRepresentationProvider.h"
#include "app/pasteboard/PasteboardReader.h"
#include "base/Log.h"
#include "base/SerialQueue.h"
#include "base/Settings.h"
#include "base/Sha256.h"
#include "base/Text.h"
#include "platform/MemoryPasteboard.h"
#include "platform/fake/FakeMainThread.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/FakeWorkspace.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/originlink/PasteboardWriteItems.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace quillarbor {
namespace {

using platform::PasteboardFlavour;
using platform::PasteboardWriteItem;
using platform::RunningApplication;

using testing::items;
using testing::operationIDType;
constexpr std::string_view assetIDType = "com.quillarbor.asset-id";

// The general pasteboard: in memory, with the two ways a real one refuses a write.
class GeneralPasteboard final : public platform::MemoryPasteboard {
public:
    enum class Refusal {
        none,
        keepsContent, // the system refuses and the previous content stays
        losesContent, // the system cleared the content before it refused
    };

    void copy(std::vector<PasteboardWriteItem> items) { replaceItems(std::move(items)); }
    void setRefusal(Refusal refusal) { refusal_ = refusal; }
    void refuseType(std::string type) { refusedTypes_.push_back(std::move(type)); }
    bool canCarry(std::string_view type) const override
    {
        return std::ranges::find(refusedTypes_, type) == refusedTypes_.end()
            && MemoryPasteboard::canCarry(type);
    }
    int writes() const { return writes_; }

    std::optional<std::int64_t> write(std::vector<PasteboardWriteItem> items) override
    {
        ++writes_;
        Refusal refusal = std::exchange(refusal_, Refusal::none);
        if (refusal == Refusal::keepsContent) {
            return std::nullopt;
        }
        if (refusal == Refusal::losesContent) {
            replaceItems({});
            return std::nullopt;
        }
        return MemoryPasteboard::write(std::move(items));
    }

private:
    Refusal refusal_ = Refusal::none;
    int writes_ = 0;
    std::vector<std::string> refusedTypes_;
};

const RunningApplication codex { "Codex", "com.openai.codex", 4100 };
const RunningApplication cursor { "Cursor", "com.todesktop.230313mzl4w4u92", 4200 };
const RunningApplication editor { "Editor", "org.example.editor", 4300 };
const std::string codexRegistration = "6F1B0C5E-8D0A-4C53-9A55-0E3B5C2D7A10";
const std::string cursorRegistration = "0B7E6C1A-2F44-4E0B-8C1D-5A9F3E7B2C64";

struct CandidateTicket {
    Uuid agentID;
    std::int32_t processID = 0;
    std::optional<std::string> bundleIdentifier;
    std::vector<std::string> assetHashes;

    bool operator==(const CandidateTicket&) const = default;
};

// Public members: the tables of cases below arrange the fixture from outside.
class TargetAwareOriginTaggerTest : public ::testing::Test {
public:
    void SetUp() override
    {
        writeManifest("codex", codexRegistration);
        writeManifest("cursor", cursorRegistration);
        makeTagger();
    }

    void TearDown() override
    {
        tagger.reset();
        fingerprints.waitUntilIdle();
        mainThread.runPending();
    }

    void makeTagger()
    {
        tagger = std::make_unique<TargetAwareOriginTagger>(
            TargetAwareOriginTagger::Dependencies { pasteboard, workspace, settings, mainThread, fingerprints,
                [this](const std::string& name) -> std::unique_ptr<platform::Pasteboard> {
                    privateNames.push_back(name);
                    if (privatePasteboard) {
                        return std::move(privatePasteboard);
                    }
                    return std::make_unique<platform::MemoryPasteboard>();
                },
                [] { return Date(std::chrono::seconds(1'750'000'000)); } },
            [this] { return TargetAwareOriginTagger::imageCandidates(history); },
            folder / "Integrations" / "Agents",
            TargetAwareOriginTagger::Broker {
                [this](const AgentRegistration& registration) { registered.push_back(registration); },
                [this](const AgentRegistration& registration, std::int32_t processID,
                    const std::optional<std::string>& bundleIdentifier,
                    const std::vector<std::string>& hashes) {
                    tickets.push_back({ registration.id, processID, bundleIdentifier, hashes });
                } },
            [this](const PasteboardWriteResult& result) { acknowledged.push_back(result); });
        tagger->start();
    }

    void writeManifest(const std::string& agent, std::optional<std::string> registrationID,
        std::optional<std::string> namedAgent = std::nullopt)
    {
        nlohmann::json manifest { { "agent", namedAgent.value_or(agent) }, { "clientID", agent + "-client" },
            { "credentialHash", std::string(64, 'c') }, { "installedAt", "2026-01-01T00:00:00Z" } };
        if (registrationID) {
            manifest["registrationID"] = *registrationID;
        }
        testing::writeFile(folder / "Integrations" / "Agents" / (agent + ".json"), manifest.dump());
    }

    // Another application copies, and the history records the copy as the watcher would.
    ClipboardEntry copyAndRecord(std::vector<PasteboardWriteItem> copied)
    {
        pasteboard.copy(std::move(copied));
        std::optional<PasteboardPayload> payload
            = readPasteboard(pasteboard, workspace, std::nullopt, Date {});
        EXPECT_TRUE(payload);
        auto entry = payload->makeEntry(assets);
        EXPECT_TRUE(entry && *entry);
        history.insert(history.begin(), **entry);
        return **entry;
    }

    ClipboardEntry copyImage() { return copyAndRecord(snapshotItems()); }
    std::vector<PasteboardWriteItem> snapshotItems() const
    {
        return items({ { PasteboardFlavour::data("public.png", png) } });
    }

    // The application comes to the front and the match runs to its end.
    void bringToFront(const RunningApplication& application)
    {
        workspace.bringToFront(application);
        settle();
    }
    void settle()
    {
        fingerprints.waitUntilIdle();
        mainThread.runPending();
    }

    testing::TemporaryDirectory folder;
    AssetStore assets = *AssetStore::create(folder / "Base");
    const std::string png
        = testing::encodeImage(testing::patternPixels(8, 6, 3), testing::TestImageFormat::png);
    const std::string pngHash = base::sha256HexString(png);
    GeneralPasteboard pasteboard;
    platform::FakeWorkspace workspace;
    base::Settings settings;
    platform::FakeMainThread mainThread;
    base::SerialQueue fingerprints { "test.origin-fingerprint" };
    // The next round-trip check's private pasteboard; an in-memory one when unset.
    std::unique_ptr<platform::Pasteboard> privatePasteboard;
    std::vector<std::string> privateNames;
    std::vector<ClipboardEntry> history;
    std::vector<AgentRegistration> registered;
    std::vector<CandidateTicket> tickets;
    std::vector<PasteboardWriteResult> acknowledged;
    std::unique_ptr<TargetAwareOriginTagger> tagger;
};

TEST_F(TargetAwareOriginTaggerTest, RepublishesARecordedImageForTheAgentApplicationBitForBit)
{
    base::ScopedLogCapture log(base::LogLevel::info);
    ClipboardEntry entry = copyAndRecord(items({ { PasteboardFlavour::data("public.png", png),
        PasteboardFlavour::text("public.utf8-plain-text", "diagram.png"),
        PasteboardFlavour::data("public.html", "<img src=diagram.png>") } }));

    bringToFront(codex);

    ASSERT_EQ(acknowledged.size(), 1u);
    EXPECT_EQ(acknowledged[0].changeCount, pasteboard.changeCount());
    EXPECT_EQ(acknowledged[0].expectedFingerprint, entry.fingerprint);
    EXPECT_EQ(acknowledged[0].writtenAt, Date(std::chrono::seconds(1'750'000'000)));
    ASSERT_EQ(privateNames.size(), 1u);
    EXPECT_TRUE(privateNames[0].starts_with("com.quillarbor.round-trip.")) << privateNames[0];

    ASSERT_EQ(pasteboard.itemCount(), 1u);
    EXPECT_EQ(pasteboard.itemTypes(0),
        (std::vector<std::string> { "public.png", "public.utf8-plain-text", "public.html",
            std::string(assetIDType), std::string(operationIDType) }));
    EXPECT_EQ(pasteboard.itemString(0, assetIDType), pngHash);
    EXPECT_EQ(pasteboard.itemString(0, operationIDType), acknowledged[0].operationID.upperString());
    EXPECT_EQ(pasteboard.itemString(0, "public.utf8-plain-text"), "diagram.png");
    EXPECT_EQ(pasteboard.itemData(0, "public.html"), "<img src=diagram.png>");
    // The image is promised, not written: nobody has read it yet, so nothing was recorded.
    EXPECT_EQ(pasteboard.providerCalls(), 0);
    EXPECT_TRUE(registered.empty());
    EXPECT_TRUE(tickets.empty());

    // The agent application pastes.
    EXPECT_EQ(pasteboard.itemData(0, "public.png"), png);
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].id, *Uuid::parse(codexRegistration));
    EXPECT_EQ(registered[0].agentKind, AgentKind::codex());
    EXPECT_EQ(registered[0].displayName, "Codex");
    EXPECT_EQ(registered[0].clientID, "codex-client");
    EXPECT_EQ(registered[0].nativeBundleIdentifiers, std::set<std::string> { "com.openai.codex" });
    EXPECT_EQ(registered[0].integrationMode, IntegrationMode::promptHookAndMCP);
    EXPECT_EQ(registered[0].permissionScope, PermissionScope::currentPromptOnly);
    EXPECT_TRUE(registered[0].isEnabled);
    EXPECT_EQ(tickets,
        (std::vector<CandidateTicket> {
            { *Uuid::parse(codexRegistration), codex.processIdentifier, "com.openai.codex", { pngHash } } }));

    std::vector<std::string> messages;
    for (const auto& record : log.records()) {
        if (record.category == base::LogCategory::OriginLink) {
            messages.push_back(record.message);
        }
    }
    EXPECT_EQ(messages,
        (std::vector<std::string> { "Published bit-exact tagged image representations",
            "Recorded target-aware image request for connected agent" }));
}

struct ConditionCase {
    std::string name;
    std::function<void(TargetAwareOriginTaggerTest&)> arrange;
    RunningApplication application = codex;
    bool publishes = false;
};

class TaggerConditionTest : public TargetAwareOriginTaggerTest,
                            public ::testing::WithParamInterface<ConditionCase> { };

TEST_P(TaggerConditionTest, PublishesOnlyWhenEveryConditionHolds)
{
    const ConditionCase& test = GetParam();
    test.arrange(*this);
    auto before = pasteboard.items().size();
    const std::int64_t changeCount = pasteboard.changeCount();

    bringToFront(test.application);

    EXPECT_EQ(acknowledged.size(), test.publishes ? 1u : 0u);
    if (test.publishes) {
        EXPECT_TRUE(pasteboard.string(assetIDType).has_value());
    } else {
        EXPECT_EQ(pasteboard.changeCount(), changeCount) << "the pasteboard was touched";
        EXPECT_EQ(pasteboard.items().size(), before);
    }
}

std::function<void(TargetAwareOriginTaggerTest&)> imageThen(
    std::function<void(TargetAwareOriginTaggerTest&)> more)
{
    return [more](TargetAwareOriginTaggerTest& test) {
        test.copyImage();
        more(test);
    };
}

std::function<void(TargetAwareOriginTaggerTest&)> imageWithSetting(std::string key, bool value)
{
    return imageThen([key, value](TargetAwareOriginTaggerTest& test) {
        ASSERT_TRUE(test.settings.setBoolean(key, value));
    });
}

const auto nothingMore = [](TargetAwareOriginTaggerTest&) {};

INSTANTIATE_TEST_SUITE_P(Conditions, TaggerConditionTest,
    ::testing::Values(ConditionCase { "EverythingInPlace", imageThen(nothingMore), codex, true },
        ConditionCase { "CursorEverythingInPlace", imageThen(nothingMore), cursor, true },
        ConditionCase { "TaggingSwitchedOff", imageWithSetting("originTaggingEnabled", false) },
        ConditionCase {
            "TaggingSwitchedOnExplicitly", imageWithSetting("originTaggingEnabled", true), codex, true },
        ConditionCase { "ApplicationWithoutIdentifier", imageThen(nothingMore),
            RunningApplication { "Unnamed", std::nullopt, 4400 } },
        ConditionCase { "NoAgentsApplication", imageThen(nothingMore), editor },
        ConditionCase {
            "TaggingOffForCursorStopsCursor", imageWithSetting("agentOriginTagging.cursor", false), cursor },
        ConditionCase { "TaggingOffForCursorLeavesCodex",
            imageWithSetting("agentOriginTagging.cursor", false), codex, true },
        ConditionCase { "CodexMayNotReceiveCurrentPrompt",
            imageWithSetting("agentPermission.codex.currentPrompt", false) },
        ConditionCase { "CodexPermissionOffLeavesCursor",
            imageWithSetting("agentPermission.codex.currentPrompt", false), cursor, true },
        ConditionCase { "ManifestWithoutRegistrationID",
            imageThen([](auto& test) { test.writeManifest("codex", std::nullopt); }) },
        ConditionCase { "RegistrationIDIsNoUuid",
            imageThen([](auto& test) { test.writeManifest("codex", "registration-1"); }) },
        ConditionCase { "ManifestNamesAnotherAgent",
            imageThen([](auto& test) { test.writeManifest("codex", codexRegistration, "cursor"); }) },
        ConditionCase { "NoManifest", imageThen([](auto& test) {
                           std::filesystem::remove(test.folder / "Integrations" / "Agents" / "codex.json");
                       }) },
        ConditionCase { "ManifestIsNoJson", imageThen([](auto& test) {
                           testing::writeFile(
                               test.folder / "Integrations" / "Agents" / "codex.json", "{not json");
                       }) },
        ConditionCase {
            "ImageEntryInTheTrash", imageThen([](auto& test) { test.history.front().deletedAt = Date {}; }) },
        ConditionCase { "TextEntry",
            [](auto& test) {
                test.copyAndRecord(items({ { PasteboardFlavour::text("public.utf8-plain-text", "hello") } }));
            } },
        ConditionCase { "StateNeverRecorded",
            [](auto& test) {
                test.pasteboard.copy(items({ { PasteboardFlavour::data("public.png", test.png) } }));
            } },
        ConditionCase { "EntryWithAnotherNumberOfItems", imageThen([](auto& test) {
                           test.history.front().items.push_back(test.history.front().items.front());
                       }) },
        ConditionCase { "PrivatePasteboardDropsTheImageType", imageThen([](auto& test) {
                           auto refusing = std::make_unique<platform::FakePasteboard>();
                           refusing->refuseType("public.png");
                           test.privatePasteboard = std::move(refusing);
                       }) },
        ConditionCase { "GeneralPasteboardCannotCarryTheAssetMarker",
            imageThen([](auto& test) { test.pasteboard.refuseType(std::string(assetIDType)); }) },
        ConditionCase { "GeneralPasteboardCannotCarryTheOperationMarker",
            imageThen([](auto& test) { test.pasteboard.refuseType(std::string(operationIDType)); }) },
        ConditionCase { "AlreadyTagged", imageThen([](auto& test) {
                           test.bringToFront(codex);
                           test.acknowledged.clear();
                       }) }),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return info.param.name; });

// What may happen while the fingerprint is computed off the main thread.
TEST_F(TargetAwareOriginTaggerTest, AChangeDuringTheFingerprintCancelsThePublication)
{
    struct Case {
        std::string name;
        std::function<void(TargetAwareOriginTaggerTest&)> meanwhile;
        bool publishes = false;
    };
    const std::vector<Case> cases {
        { "nothing", [](auto&) {}, true },
        { "something else is copied",
            [](auto& test) {
                test.pasteboard.copy(
                    items({ { PasteboardFlavour::text("public.utf8-plain-text", "other") } }));
            } },
        { "the same content is copied again",
            [](auto& test) { test.pasteboard.copy(test.snapshotItems()); } },
        { "another application comes to the front", [](auto& test) { test.workspace.setFrontmost(editor); } },
        { "the agent application was relaunched",
            [](auto& test) {
                test.workspace.setFrontmost(RunningApplication { "Codex", "com.openai.codex", 5100 });
            } },
        { "no application is frontmost", [](auto& test) { test.workspace.setFrontmost(std::nullopt); } },
        { "the tagger is stopped", [](auto& test) { test.tagger->stop(); } },
        { "the tagger is gone", [](auto& test) { test.tagger.reset(); } },
        { "the entry is deleted after the activation", [](auto& test) { test.history.clear(); }, true },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TearDown();
        history.clear();
        acknowledged.clear();
        makeTagger();
        copyImage();
        workspace.bringToFront(codex);
        test.meanwhile(*this);
        settle();
        EXPECT_EQ(acknowledged.size(), test.publishes ? 1u : 0u);
    }
}

TEST_F(TargetAwareOriginTaggerTest, OnlyTheLaterOfTwoQuickActivationsPublishes)
{
    // The agent was re-paired between the two activations: the publication must carry the
    // registration of the later one.
    const std::string repaired = "9A3F2B10-5C6D-4E7F-8091-A2B3C4D5E6F7";
    copyImage();
    workspace.bringToFront(codex);
    const std::uint64_t first = tagger->activationGeneration();
    workspace.bringToFront(editor); // ends before it schedules anything: cancels nothing
    EXPECT_EQ(tagger->activationGeneration(), first);
    writeManifest("codex", repaired);
    workspace.bringToFront(codex);
    EXPECT_EQ(tagger->activationGeneration(), first + 1);
    settle();

    EXPECT_EQ(acknowledged.size(), 1u);
    EXPECT_EQ(pasteboard.writes(), 1);
    EXPECT_EQ(pasteboard.itemData(0, "public.png"), png);
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].id, *Uuid::parse(repaired));
}

TEST_F(TargetAwareOriginTaggerTest, StartsOnceAndHearsNothingOnceStopped)
{
    tagger->start();
    copyImage();
    tagger->stop();
    bringToFront(codex);
    EXPECT_TRUE(acknowledged.empty());

    tagger->start();
    tagger->start();
    bringToFront(codex);
    EXPECT_EQ(acknowledged.size(), 1u) << "one observer, one publication";
    tagger->stop();
    EXPECT_EQ(tagger->activeProvider(), nullptr);
}

TEST_F(TargetAwareOriginTaggerTest, KeepsTheOperationIdentifierOfTheApplicationsOwnWrite)
{
    // The application's own copy carries its marker; the history recorded the same content.
    const Uuid own = Uuid::random();
    copyImage();
    pasteboard.copy(items({ { PasteboardFlavour::data("public.png", png),
        PasteboardFlavour::text(std::string(operationIDType), own.upperString()) } }));
    bringToFront(codex);
    ASSERT_EQ(acknowledged.size(), 1u);
    EXPECT_EQ(acknowledged[0].operationID, own);
    EXPECT_EQ(pasteboard.itemString(0, operationIDType), own.upperString());

    // Another application's copy has none: a fresh one is written.
    pasteboard.copy({});
    history.clear();
    acknowledged.clear();
    copyImage();
    bringToFront(cursor);
    ASSERT_EQ(acknowledged.size(), 1u);
    EXPECT_NE(acknowledged[0].operationID, own);
    EXPECT_EQ(pasteboard.itemString(0, operationIDType), acknowledged[0].operationID.upperString());
}

TEST_F(TargetAwareOriginTaggerTest, PromisesEveryImageOfEveryItemAndReportsTheFirstReadOnly)
{
    const std::string tiff
        = testing::encodeImage(testing::patternPixels(8, 6, 3), testing::TestImageFormat::tiff);
    const std::string second
        = testing::encodeImage(testing::patternPixels(5, 5, 3), testing::TestImageFormat::png);
    copyAndRecord(
        items({ { PasteboardFlavour::data("public.png", png), PasteboardFlavour::data("public.tiff", tiff) },
            { PasteboardFlavour::data("public.png", second) } }));
    bringToFront(codex);
    ASSERT_EQ(acknowledged.size(), 1u);
    EXPECT_EQ(pasteboard.itemString(1, assetIDType), base::sha256HexString(second));

    EXPECT_EQ(pasteboard.itemData(0, "public.tiff"), tiff);
    EXPECT_EQ(pasteboard.itemData(0, "public.png"), png);
    EXPECT_EQ(pasteboard.itemData(1, "public.png"), second);
    EXPECT_EQ(pasteboard.providerCalls(), 3);
    EXPECT_EQ(registered.size(), 1u);
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_EQ(tickets[0].assetHashes, (std::vector<std::string> { pngHash, base::sha256HexString(second) }));
    // Every promised flavour was read and kept by the pasteboard: it has finished with the
    // provider, whose copy of the bytes is gone.
    ASSERT_NE(tagger->activeProvider(), nullptr);
    EXPECT_EQ(tagger->activeProvider()->promisedItemCount(), 0u);
}

TEST_F(TargetAwareOriginTaggerTest, AReadWhileAnotherApplicationIsInFrontProvidesTheImageButRecordsNothing)
{
    copyImage();
    bringToFront(codex);
    workspace.setFrontmost(editor);
    EXPECT_EQ(pasteboard.itemData(0, "public.png"), png);
    EXPECT_TRUE(registered.empty());
    EXPECT_TRUE(tickets.empty());
    ASSERT_NE(tagger->activeProvider(), nullptr);
    EXPECT_TRUE(tagger->activeProvider()->didRecordRequest()) << "the provider reports only once";
}

TEST_F(TargetAwareOriginTaggerTest, AnImageWithoutAnOriginalIsPromisedWithoutMarkerAndRecordsNoTicket)
{
    copyImage();
    for (ClipboardRepresentation& representation : history.front().items.front().representations) {
        representation.isOriginalRepresentation = false;
    }
    base::ScopedLogCapture log(base::LogLevel::info);
    bringToFront(codex);
    ASSERT_EQ(acknowledged.size(), 1u);
    EXPECT_EQ(pasteboard.itemString(0, assetIDType), std::nullopt);
    EXPECT_EQ(pasteboard.providerCalls(), 0);

    EXPECT_EQ(pasteboard.itemData(0, "public.png"), png);
    EXPECT_EQ(registered.size(), 1u) << "the agent is registered all the same";
    EXPECT_TRUE(tickets.empty());
    ASSERT_FALSE(log.records().empty());
    EXPECT_EQ(log.records().back().message, "Recorded target-aware image request for connected agent");
}

TEST_F(TargetAwareOriginTaggerTest, APromiseOutlivesTheTaggerWithoutRecording)
{
    copyImage();
    bringToFront(codex);
    tagger.reset();
    EXPECT_EQ(pasteboard.itemData(0, "public.png"), png);
    EXPECT_TRUE(registered.empty());
}

TEST_F(TargetAwareOriginTaggerTest, ReplacingThePublicationReleasesThePromisedBytes)
{
    copyImage();
    bringToFront(codex);
    std::weak_ptr<OriginRepresentationProvider> provider = tagger->activeProvider();
    ASSERT_EQ(provider.lock()->promisedItemCount(), 1u);
    pasteboard.copy(items({ { PasteboardFlavour::text("public.utf8-plain-text", "next") } }));
    EXPECT_EQ(provider.lock()->promisedItemCount(), 0u);
    tagger->stop();
    EXPECT_TRUE(provider.expired());
}

TEST_F(TargetAwareOriginTaggerTest, ARefusedWriteLeavesOrPutsBackTheUsersContent)
{
    for (auto refusal :
        { GeneralPasteboard::Refusal::keepsContent, GeneralPasteboard::Refusal::losesContent }) {
        SCOPED_TRACE(static_cast<int>(refusal));
        history.clear();
        acknowledged.clear();
        const Uuid own = Uuid::random();
        pasteboard.copy(items({ { PasteboardFlavour::data("public.png", png),
            PasteboardFlavour::text("public.utf8-plain-text", "caption"),
            PasteboardFlavour::text(std::string(operationIDType), own.upperString()) } }));
        std::optional<PasteboardPayload> payload
            = readPasteboard(pasteboard, workspace, std::nullopt, Date {});
        history.push_back(**payload->makeEntry(assets));
        const std::int64_t writesBefore = pasteboard.writes();
        pasteboard.setRefusal(refusal);

        bringToFront(codex);

        ASSERT_EQ(pasteboard.itemCount(), 1u);
        EXPECT_EQ(pasteboard.itemTypes(0),
            (std::vector<std::string> {
                "public.png", "public.utf8-plain-text", std::string(operationIDType) }));
        EXPECT_EQ(pasteboard.itemData(0, "public.png"), png);
        EXPECT_EQ(pasteboard.itemString(0, "public.utf8-plain-text"), "caption");
        EXPECT_EQ(pasteboard.itemString(0, operationIDType), own.upperString());
        EXPECT_EQ(pasteboard.itemString(0, assetIDType), std::nullopt);
        EXPECT_EQ(pasteboard.providerCalls(), 0) << "nothing promised is left on the pasteboard";
        EXPECT_EQ(tagger->activeProvider(), nullptr);
        if (refusal == GeneralPasteboard::Refusal::keepsContent) {
            EXPECT_EQ(pasteboard.writes(), writesBefore + 1);
            EXPECT_TRUE(acknowledged.empty());
        } else {
            // Putting the content back is the application's own write: the watcher must not
            // record it as a new copy.
            EXPECT_EQ(pasteboard.writes(), writesBefore + 2);
            ASSERT_EQ(acknowledged.size(), 1u);
            EXPECT_EQ(acknowledged[0].changeCount, pasteboard.changeCount());
            EXPECT_EQ(acknowledged[0].expectedFingerprint, history.front().fingerprint);
            EXPECT_EQ(acknowledged[0].operationID, own);
        }
    }
}

TEST(TargetAwareOriginTaggerAssetHashTest, ChoosesThePreferredOriginalImage)
{
    auto image = [](std::string uti, std::string sha, bool original, bool originalFile = false) {
        ClipboardRepresentation representation;
        representation.uti = std::move(uti);
        representation.sha256 = std::move(sha);
        representation.isOriginalRepresentation = original;
        representation.setImageMetadata(ImageMetadata {});
        representation.editImageMetadata().isOriginalFile = originalFile;
        return representation;
    };
    ClipboardRepresentation text;
    text.uti = "public.utf8-plain-text";
    text.sha256 = std::string(64, '1');
    ClipboardRepresentation withoutHash = image("public.png", "", true);
    withoutHash.sha256.reset();

    struct Case {
        std::string name;
        std::vector<ClipboardRepresentation> representations;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases {
        { "PNG before an earlier JPEG", { image("public.jpeg", "JJ", true), image("public.png", "PP", true) },
            "pp" },
        { "unknown image type after TIFF",
            { image("org.webmproject.webp", "ww", true), image("public.tiff", "tt", true) }, "tt" },
        { "the earliest of equal rank",
            { image("public.heic", "h1", true), image("public.heic", "h2", true) }, "h1" },
        { "an original file counts as original", { image("public.png", "ff", false, true) }, "ff" },
        { "derived images do not count", { image("public.png", "dd", false) }, std::nullopt },
        { "text has no image metadata", { text }, std::nullopt },
        { "an image without a stored hash", { withoutHash, image("public.jpeg", "jj", true) }, "jj" },
        { "no representations", {}, std::nullopt },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ClipboardItem item;
        item.representations = test.representations;
        EXPECT_EQ(TargetAwareOriginTagger::originalAssetHash(item), test.expected);
    }
}

// What the tagger is handed of an entry: the entry's fingerprint and its items' original
// hashes in index order, and nothing for entries it may never republish.
TEST(TargetAwareOriginTaggerCandidateTest, ReadsTheFingerprintAndTheItemsHashesInIndexOrder)
{
    auto original = [](std::string sha) {
        ClipboardRepresentation representation = testing::imageRepresentation("public.png", 4, 3);
        representation.sha256 = std::move(sha);
        return representation;
    };
    ClipboardRepresentation derived = original(std::string(64, 'd'));
    derived.isOriginalRepresentation = false;
    const std::string first(64, 'a');
    const std::string second(64, 'b');
    auto image = [&](std::vector<std::vector<ClipboardRepresentation>> items) {
        ClipboardEntry entry = testing::entryWithItems(ClipboardKind::image, std::move(items));
        entry.fingerprint = std::string(64, 'e');
        return entry;
    };
    using Hashes = std::vector<std::optional<base::DigestText>>;

    struct Case {
        std::string name;
        ClipboardEntry entry;
        std::optional<Hashes> expected;
    };
    std::vector<Case> cases;
    cases.push_back({ "one item", image({ { original(first) } }), Hashes { first } });
    cases.push_back({ "a stored hash in capitals", image({ { original(base::asciiUppercase(first)) } }),
        Hashes { first } });
    ClipboardEntry reversed = image({ { original(second) }, { derived }, { original(first) } });
    std::ranges::reverse(reversed.items);
    cases.push_back({ "items out of index order", reversed, Hashes { second, std::nullopt, first } });
    ClipboardEntry trashed = image({ { original(first) } });
    trashed.deletedAt = Date {};
    cases.push_back({ "in the trash", trashed, std::nullopt });
    cases.push_back({ "text", testing::textEntry("hello"), std::nullopt });
    ClipboardEntry link = testing::textEntry("https://example.com/picture.png");
    cases.push_back({ "a link to an image", link, std::nullopt });
    ClipboardEntry file = testing::entryWithItems(ClipboardKind::file,
        { { testing::fileUrlRepresentation("file:///home/user/picture.png"), original(first) } });
    cases.push_back({ "one copied image file", file, Hashes { first } });

    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::optional<OriginImageCandidate> candidate = TargetAwareOriginTagger::imageCandidate(test.entry);
        ASSERT_EQ(candidate.has_value(), test.expected.has_value());
        if (candidate) {
            EXPECT_EQ(candidate->fingerprint, test.entry.fingerprint);
            EXPECT_EQ(candidate->itemAssetHashes, *test.expected);
        }
    }
    const std::vector<ClipboardEntry> history { cases[0].entry, trashed, testing::textEntry("note"), file };
    TargetAwareOriginTagger::Candidates listed = TargetAwareOriginTagger::imageCandidates(history);
    ASSERT_TRUE(listed);
    EXPECT_EQ(*listed,
        (std::vector<OriginImageCandidate> { *TargetAwareOriginTagger::imageCandidate(history[0]),
            *TargetAwareOriginTagger::imageCandidate(history[3]) }));
}

} // namespace
} // namespace quillarbor
