#include "tests/app/originlink/AgentsTestSupport.h"

#include "app/originlink/AgentPermissionSettings.h"
#include "base/JsonCoding.h"
#include "base/Text.h"
#include "tools/core/PairingRequestRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>

namespace quillarbor::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Record = tools::PairingRequestRecord;
using State = Record::State;
using ::testing::HasSubstr;

Record readRecord(const fs::path& file)
{
    auto record = Record::read(file);
    EXPECT_TRUE(record.has_value()) << file;
    return record.value_or(Record {});
}

void writeRecord(const Record& record, const fs::path& file)
{
    ASSERT_TRUE(record.write(file).has_value());
}

class PairingRequestStoreTest : public ::testing::Test {
protected:
    // Copies Codex's setup prompt and returns its request, marked as quillarborctl connect
    // marks it.
    PairingRequest offerAndMarkWaiting(const AgentKind& agent = AgentKind::codex())
    {
        fixture.store->copySetupPrompt(agent, fixture.host);
        PairingRequest request = fixture.store->activeRequests().at(agent);
        Record record = readRecord(fileOf(request));
        record.state = State::awaitingApproval;
        writeRecord(record, fileOf(request));
        return request;
    }
    fs::path fileOf(const PairingRequest& request) const
    {
        return fixture.requests() / (request.id + ".json");
    }
    void postWaiting() { fixture.notifications.post(PairingRequestStore::pairingRequestNotification, ""); }

    StoreFixture fixture;
};

TEST_F(PairingRequestStoreTest, SetupPromptWritesAPendingOwnerOnlyRequestAndCopiesThePrompt)
{
    fixture.helpers = fixture.folder / "it's here/libexec/quillarbor";
    PairingRequestStore& store = fixture.make();
    store.copySetupPrompt(AgentKind::cursor(), fixture.host);

    const PairingRequest& request = store.activeRequests().at(AgentKind::cursor());
    EXPECT_EQ(request.id.size(), 36u);
    EXPECT_EQ(request.id, base::asciiLowercase(request.id));
    const fs::path file = fileOf(request);
    EXPECT_EQ(modeOf(file), 0600);
    const std::string text = readFile(file);
    EXPECT_THAT(text, ::testing::Not(HasSubstr("credential")));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("clientID")));
    Record record = readRecord(file);
    EXPECT_EQ(record.state, State::pending);
    EXPECT_EQ(record.agent, "cursor");
    EXPECT_EQ(record.expiresAt - record.createdAt, 600s);

    ASSERT_EQ(fixture.host.copies.size(), 1u);
    const std::string& prompt = fixture.host.copies[0];
    const std::string quotedTool
        = "'" + (fixture.folder / "it'\\''s here/libexec/quillarbor/quillarborctl").string() + "'";
    EXPECT_THAT(
        prompt, HasSubstr("Connect this local Cursor agent to Quillarbor installed on this computer."));
    EXPECT_THAT(prompt,
        HasSubstr(quotedTool + " connect --agent 'cursor' --request-id '" + request.id
            + "' --scope user --permission current-prompt-only"));
    EXPECT_THAT(prompt, HasSubstr(quotedTool + " doctor --agent 'cursor' --format json"));
    EXPECT_THAT(fixture.host.messages, ::testing::ElementsAre("Setup prompt copied"));
    EXPECT_EQ(store.copiedAgent(), AgentKind::cursor());
}

TEST_F(PairingRequestStoreTest, APromptWhoseRequestCannotBeSavedCopiesNothing)
{
    // A file where the requests folder belongs makes every write fail, for root too.
    writeFile(fixture.requests(), "not a folder");
    PairingRequestStore& store = fixture.make();
    store.copySetupPrompt(AgentKind::codex(), fixture.host);
    EXPECT_TRUE(fixture.host.copies.empty());
    EXPECT_THAT(fixture.host.messages, ::testing::ElementsAre("The pairing request could not be saved."));
    EXPECT_TRUE(store.activeRequests().empty());
    EXPECT_FALSE(store.copiedAgent());
}

TEST_F(PairingRequestStoreTest, OnlyAnOwnWaitingRequestRaisesTheQuestion)
{
    struct Case {
        const char* name;
        // Changes the request file (or the folder) after the prompt was copied.
        std::function<void(const fs::path& file, Record record)> plant;
        bool asks;
    };
    const std::vector<Case> cases {
        { "ours, waiting", [](const fs::path& file, Record record) { writeRecord(record, file); }, true },
        { "planted by another process",
            [](const fs::path& file, Record record) {
                record.id = Uuid::random().lowerString();
                writeRecord(record, file.parent_path() / (record.id + ".json"));
            },
            false },
        { "expired",
            [](const fs::path& file, Record record) {
                record.expiresAt = record.createdAt - 1s;
                writeRecord(record, file);
            },
            false },
        { "other agent",
            [](const fs::path& file, Record record) {
                record.agent = "claude-code";
                writeRecord(record, file);
            },
            false },
        { "unknown agent",
            [](const fs::path& file, Record record) {
                record.agent = "vim";
                writeRecord(record, file);
            },
            false },
        { "symbolic link",
            [](const fs::path& file, Record record) {
                const fs::path elsewhere = file.parent_path().parent_path() / "elsewhere.json";
                writeRecord(record, elsewhere);
                fs::remove(file);
                fs::create_symlink(elsewhere, file);
            },
            false },
        { "FIFO",
            [](const fs::path& file, Record) {
                fs::remove(file);
                ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
            },
            false },
        { "1 MiB",
            [](const fs::path& file, Record record) {
                base::Json json = record.toJson();
                json["padding"] = std::string(1024 * 1024, 'x');
                writeFile(file, json.dump());
            },
            false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StoreFixture local;
        PairingRequestStore& store = local.make();
        store.copySetupPrompt(AgentKind::codex(), local.host);
        const PairingRequest request = store.activeRequests().at(AgentKind::codex());
        const fs::path file = local.requests() / (request.id + ".json");
        Record record = readRecord(file);
        record.state = State::awaitingApproval;
        test.plant(file, record);
        local.notifications.post(PairingRequestStore::pairingRequestNotification, "");
        EXPECT_EQ(store.pendingApproval().has_value(), test.asks);
        EXPECT_EQ(local.prompt.presented.size(), test.asks ? 1u : 0u);
        if (test.asks) {
            EXPECT_EQ(store.pendingApproval()->id, request.id);
            EXPECT_EQ(store.approvalQuestion(), "Allow Codex to connect?");
        }
    }
}

TEST_F(PairingRequestStoreTest, ApprovalWritesACredentialAndResetsPermissions)
{
    PairingRequestStore& store = fixture.make();
    const AgentKind codex = AgentKind::codex();
    ASSERT_TRUE(fixture.settings.setBoolean("agentPermission.codex.fullHistory", true));
    ASSERT_TRUE(fixture.settings.setBoolean("agentPermission.codex.workspace", false));
    const PairingRequest request = offerAndMarkWaiting(codex);
    postWaiting();
    ASSERT_TRUE(store.pendingApproval());

    store.approvePendingRequest();
    EXPECT_FALSE(store.pendingApproval());
    Record record = readRecord(fileOf(request));
    EXPECT_EQ(record.state, State::approved);
    ASSERT_TRUE(record.clientID && record.credential);
    EXPECT_EQ(record.clientID->size(), 36u);
    EXPECT_EQ(*record.clientID, base::asciiLowercase(*record.clientID));
    EXPECT_EQ(record.credential->size(), 44u);
    EXPECT_EQ(record.credential->back(), '=');
    EXPECT_EQ(modeOf(fileOf(request)), 0600);
    EXPECT_FALSE(AgentPermissionSettings::value(fixture.settings, AgentPermissionSwitch::fullHistory, codex));
    EXPECT_TRUE(AgentPermissionSettings::value(fixture.settings, AgentPermissionSwitch::workspace, codex));

    // The page's question denies whenever it closes; after an approval that changes nothing.
    store.denyPendingRequest();
    EXPECT_EQ(readRecord(fileOf(request)).state, State::approved);
}

TEST_F(PairingRequestStoreTest, DenialExpiryAndTheConnectTimeoutLeaveNoCredential)
{
    {
        SCOPED_TRACE("denial");
        PairingRequestStore& store = fixture.make();
        const PairingRequest request = offerAndMarkWaiting();
        postWaiting();
        store.denyPendingRequest();
        Record record = readRecord(fileOf(request));
        EXPECT_EQ(record.state, State::denied);
        EXPECT_FALSE(record.credential);
        EXPECT_FALSE(store.pendingApproval());
    }
    {
        SCOPED_TRACE("connect stops waiting after 120 s");
        PairingRequestStore& store = fixture.make();
        const PairingRequest request = offerAndMarkWaiting();
        postWaiting();
        fixture.scheduler.advance(119s);
        EXPECT_TRUE(store.pendingApproval());
        fixture.scheduler.advance(1s);
        EXPECT_FALSE(store.pendingApproval());
        EXPECT_EQ(readRecord(fileOf(request)).state, State::denied);
    }
    {
        SCOPED_TRACE("an approved request never collected");
        PairingRequestStore& store = fixture.make();
        const PairingRequest request = offerAndMarkWaiting();
        postWaiting();
        store.approvePendingRequest();
        ASSERT_TRUE(readRecord(fileOf(request)).credential);
        fixture.scheduler.advance(600s);
        Record record = readRecord(fileOf(request));
        EXPECT_EQ(record.state, State::denied);
        EXPECT_FALSE(record.credential);
        EXPECT_FALSE(store.activeRequests().contains(AgentKind::codex()));
    }
    {
        SCOPED_TRACE("an expired record found at start");
        Record stale { .id = Uuid::random().lowerString(),
            .agent = "cursor",
            .createdAt = fixture.now() - 900s,
            .expiresAt = fixture.now() - 300s,
            .state = State::approved,
            .clientID = "x",
            .credential = "secret" };
        writeRecord(stale, fixture.requests() / (stale.id + ".json"));
        fixture.make();
        Record record = readRecord(fixture.requests() / (stale.id + ".json"));
        EXPECT_EQ(record.state, State::denied);
        EXPECT_FALSE(record.credential);
    }
}

// An agent listed only through a request of this run says what became of it, so a denied or
// failed pairing does not look as if it still waited.
TEST_F(PairingRequestStoreTest, TheStatusOfAnOfferedAgentFollowsItsRequest)
{
    struct Case {
        std::string name;
        std::function<void(PairingRequestStore&, const PairingRequest&)> happen;
        std::string label;
    };
    auto rewrite = [this](const PairingRequest& request, const std::function<void(Record&)>& change) {
        Record record = readRecord(fileOf(request));
        change(record);
        writeRecord(record, fileOf(request));
    };
    const std::vector<Case> cases {
        { "offered, connect not run yet",
            [&](PairingRequestStore&, const PairingRequest& request) {
                rewrite(request, [](Record& record) { record.state = State::pending; });
            },
            "Awaiting Approval" },
        { "waiting for the answer", [](PairingRequestStore&, const PairingRequest&) {}, "Awaiting Approval" },
        { "denied", [](PairingRequestStore& store, const PairingRequest&) { store.denyPendingRequest(); },
            "Denied" },
        { "approved, connect configuring",
            [](PairingRequestStore& store, const PairingRequest&) { store.approvePendingRequest(); },
            "Connecting…" },
        // quillarborctl connect rolls a configuration back this way: denied, the credential
        // gone, the approval's client identifier kept.
        { "approved, then the configuration failed",
            [&](PairingRequestStore& store, const PairingRequest& request) {
                store.approvePendingRequest();
                rewrite(request, [](Record& record) {
                    record.state = State::denied;
                    record.credential.reset();
                });
            },
            "Setup Failed" },
        { "configured",
            [&](PairingRequestStore& store, const PairingRequest&) {
                store.approvePendingRequest();
                writeFile(fixture.agents() / "codex.json", "{}");
            },
            "Configured" },
        { "its record gone",
            [&](PairingRequestStore&, const PairingRequest& request) { fs::remove(fileOf(request)); },
            "Awaiting Approval" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove(fixture.agents() / "codex.json");
        PairingRequestStore& store = fixture.make();
        const PairingRequest request = offerAndMarkWaiting();
        postWaiting();
        ASSERT_TRUE(store.pendingApproval());
        test.happen(store, request);
        EXPECT_THAT(store.agents(), ::testing::ElementsAre(AgentKind::codex()));
        EXPECT_EQ(store.statusLabel(AgentKind::codex()), test.label);
    }
}

TEST_F(PairingRequestStoreTest, FailedAnswersKeepTheQuestion)
{
    {
        SCOPED_TRACE("failing random source");
        fixture.random = [](std::size_t) -> std::optional<std::string> { return std::nullopt; };
        PairingRequestStore& store = fixture.make();
        const PairingRequest request = offerAndMarkWaiting();
        postWaiting();
        store.approvePendingRequest();
        EXPECT_TRUE(store.pendingApproval());
        EXPECT_TRUE(store.connectionError());
        Record record = readRecord(fileOf(request));
        EXPECT_EQ(record.state, State::awaitingApproval);
        EXPECT_FALSE(record.credential);
    }
    {
        SCOPED_TRACE("an expired request is not approved");
        fixture.random = systemRandomBytes;
        PairingRequestStore& store = fixture.make();
        const PairingRequest request = offerAndMarkWaiting();
        postWaiting();
        Record record = readRecord(fileOf(request));
        record.expiresAt = fixture.now();
        writeRecord(record, fileOf(request));
        store.approvePendingRequest();
        EXPECT_TRUE(store.pendingApproval());
        EXPECT_FALSE(readRecord(fileOf(request)).credential);
    }
}

TEST_F(PairingRequestStoreTest, AnsweringOneRequestAsksTheNextAtOnce)
{
    PairingRequestStore& store = fixture.make();
    const PairingRequest first = offerAndMarkWaiting(AgentKind::codex());
    fixture.scheduler.advance(1s);
    const PairingRequest second = offerAndMarkWaiting(AgentKind::cursor());
    postWaiting();
    ASSERT_TRUE(store.pendingApproval());
    EXPECT_EQ(store.pendingApproval()->id, first.id);
    store.denyPendingRequest();
    ASSERT_TRUE(store.pendingApproval());
    EXPECT_EQ(store.pendingApproval()->id, second.id);
    EXPECT_EQ(fixture.prompt.presented.size(), 2u);
}

TEST_F(PairingRequestStoreTest, NotificationsRefreshAndForgetUntilTheStoreIsGone)
{
    PairingRequestStore& store = fixture.make();
    store.copySetupPrompt(AgentKind::codex(), fixture.host);
    const auto tick = store.refreshTick();
    fixture.notifications.post(PairingRequestStore::registrationNotification, "not an agent");
    EXPECT_EQ(store.refreshTick(), tick + 1);
    EXPECT_TRUE(store.activeRequests().contains(AgentKind::codex()));
    fixture.notifications.post(PairingRequestStore::registrationNotification, "codex");
    EXPECT_FALSE(store.activeRequests().contains(AgentKind::codex()));
    fixture.notifications.post(PairingRequestStore::clientSessionNotification, "");
    EXPECT_EQ(store.refreshTick(), tick + 3);

    fixture.store.reset();
    EXPECT_EQ(fixture.notifications.observerCount(), 0u);
    fixture.notifications.post(PairingRequestStore::pairingRequestNotification, "");
    fixture.scheduler.advance(700s);
}

TEST_F(PairingRequestStoreTest, ASecondPromptReplacesTheActiveRequestButNotItsExpiry)
{
    PairingRequestStore& store = fixture.make();
    store.copySetupPrompt(AgentKind::codex(), fixture.host);
    fixture.scheduler.advance(100s);
    store.copySetupPrompt(AgentKind::codex(), fixture.host);
    const PairingRequest second = store.activeRequests().at(AgentKind::codex());
    fixture.scheduler.advance(500s);
    ASSERT_TRUE(store.activeRequests().contains(AgentKind::codex()));
    EXPECT_EQ(store.activeRequests().at(AgentKind::codex()).id, second.id);
    fixture.scheduler.advance(100s);
    EXPECT_FALSE(store.activeRequests().contains(AgentKind::codex()));
    EXPECT_EQ(std::distance(fs::directory_iterator(fixture.requests()), fs::directory_iterator()), 2);
}

} // namespace
} // namespace quillarbor::testing
