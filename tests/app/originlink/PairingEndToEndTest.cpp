#include "tests/app/originlink/AgentsTestSupport.h"

#include "base/ChildProcess.h"
#include "platform/x11/DBusDistributedNotifications.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "tests/support/PrivateSessionBus.h"
#include "tools/core/PairingRequestRecord.h"

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <regex>
#include <thread>

namespace quillarbor::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using Record = tools::PairingRequestRecord;

// Runs the event loop until the condition holds or ten seconds pass.
template<typename Condition> bool spinUntil(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(5ms);
    }
    return condition();
}

// The answer the user gives when the store asks.
class AnsweringPrompt final : public PairingApprovalPrompt {
public:
    void presentApproval(const PairingRequest& request) override
    {
        asked.push_back(request);
        // Later, as a person would: never inside the store's own update.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this] {
                if (allow) {
                    store->approvePendingRequest();
                } else {
                    store->denyPendingRequest();
                }
            },
            Qt::QueuedConnection);
    }
    PairingRequestStore* store = nullptr;
    bool allow = true;
    std::vector<PairingRequest> asked;
};

// The pairing as a user runs it: the setup prompt's own connect command, executed by the shell
// the way an agent runs it, with the real quillarborctl and the application's store on a private
// session bus.
class PairingEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test bodies hand the run to a private session bus first.
        if (!insidePrivateSessionBus()) {
            return;
        }
        int argc = 1;
        static char name[] = "pairing-test";
        static char* argv[] = { name, nullptr };
        if (QCoreApplication::instance() == nullptr) {
            application = std::make_unique<QCoreApplication>(argc, argv);
        }
        ::setenv("QUILLARBOR_TESTING", "1", 1);
        ::setenv("QUILLARBOR_APP_SUPPORT", base().c_str(), 1);
        ::setenv("QUILLARBOR_CONFIG_HOME", (folder / "home").c_str(), 1);
        fs::create_directories(folder / "home");
        scheduler = std::make_unique<platform::QtScheduler>();
        mainThread = std::make_unique<platform::QtMainThread>();
        notifications = std::make_unique<platform::DBusDistributedNotifications>();
        ASSERT_TRUE(notifications->isConnected());
        store = std::make_unique<PairingRequestStore>(PairingRequestStore::Services {
            .settings = settings,
            .scheduler = *scheduler,
            .mainThread = *mainThread,
            .notifications = *notifications,
            .baseFolder = base(),
            .helpersFolder = fs::path(QUILLARBOR_HELPERS_DIR),
            .installationPrefixes = {},
            .prompt = &prompt,
        });
        prompt.store = store.get();
    }

    fs::path base() const { return folder / "Support"; }

    // Copies Cursor's setup prompt and runs its connect line with /bin/sh, as the agent would,
    // while the event loop answers.
    base::ChildProcessOutcome pair()
    {
        store->copySetupPrompt(AgentKind::cursor(), host);
        EXPECT_EQ(host.copies.size(), 1u);
        std::smatch line;
        const std::string prompt = host.copies.back();
        EXPECT_TRUE(std::regex_search(prompt, line, std::regex("\n('[^\n]*' connect [^\n]*)\n")));
        auto run = std::async(std::launch::async, [command = line[1].str()] {
            base::ChildProcess shell;
            shell.program = "/bin/sh";
            shell.arguments = { "-c", command };
            shell.timeLimit = 60s;
            return shell.run();
        });
        while (run.wait_for(10ms) != std::future_status::ready) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        auto outcome = run.get();
        EXPECT_TRUE(outcome);
        return outcome.value_or(base::ChildProcessOutcome {});
    }

    std::unique_ptr<QCoreApplication> application;
    TemporaryDirectory folder;
    base::Settings settings;
    std::unique_ptr<platform::QtScheduler> scheduler;
    std::unique_ptr<platform::QtMainThread> mainThread;
    std::unique_ptr<platform::DBusDistributedNotifications> notifications;
    RecordingHost host;
    AnsweringPrompt prompt;
    std::unique_ptr<PairingRequestStore> store;
};

TEST_F(PairingEndToEndTest, AllowedPairingConfiguresCursorAndConnects)
{
    QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(120s);
    base::ChildProcessOutcome connect = pair();
    EXPECT_EQ(connect.exitStatus, 0) << connect.output;
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].agent, AgentKind::cursor());
    EXPECT_THAT(readFile(folder / "home/.cursor/mcp.json"), HasSubstr("\"quillarbor\""));
    // The registration notification forgets the offered request.
    EXPECT_TRUE(spinUntil([&] { return !store->activeRequests().contains(AgentKind::cursor()); }));
    EXPECT_EQ(store->statusLabel(AgentKind::cursor()), "Configured");

    // The token stays in the credential file: not in the prompt, the messages or the output.
    const std::string token = readFile(base() / "Integrations/Agents/cursor-credential");
    EXPECT_EQ(token.size(), 44u);
    for (const std::string& copied : host.copies) {
        EXPECT_THAT(copied, ::testing::Not(HasSubstr(token)));
    }
    EXPECT_THAT(connect.output, ::testing::Not(HasSubstr(token)));

    // The client starts quillarbor-mcp with the manifest's identity and initialises it.
    auto manifest = tools::AgentManifest::read(base() / "Integrations/Agents/cursor.json");
    ASSERT_TRUE(manifest);
    const std::string initialize
        = R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18",)"
          R"("capabilities":{},"clientInfo":{"name":"Cursor","version":"1"}}})"
          "\n";
    // The server stays while its input is open; a shell keeps it open long enough to look.
    const fs::path request = folder / "initialize.json";
    writeFile(request, initialize);
    base::ChildProcess session;
    session.program = "/bin/sh";
    session.arguments = { "-c",
        "(cat '" + request.string() + "'; sleep 3) | '" + manifest->mcpExecutablePath
            + "' serve --agent cursor --client-id '" + manifest->clientID + "' --credential-file '"
            + manifest->credentialPath + "'" };
    session.timeLimit = 20s;
    auto running = std::async(std::launch::async, [&] { return session.run(); });
    const bool connected = spinUntil([&] { return store->statusLabel(AgentKind::cursor()) == "Connected"; });
    auto ended = running.get();
    ASSERT_TRUE(ended);
    EXPECT_TRUE(connected) << ended->output << "\n"
                           << readFile(base() / "Integrations/Agents/cursor-mcp-session.json");
    EXPECT_THAT(ended->output, ::testing::Not(HasSubstr(token)));
    EXPECT_EQ(store->statusLabel(AgentKind::cursor()), "Configured");
}

TEST_F(PairingEndToEndTest, DeniedPairingFailsConnectAndLeavesNoCredential)
{
    QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(120s);
    prompt.allow = false;
    base::ChildProcessOutcome connect = pair();
    EXPECT_EQ(connect.exitStatus, 1);
    EXPECT_THAT(connect.output, HasSubstr("The Quillarbor pairing request was denied."));
    ASSERT_EQ(prompt.asked.size(), 1u);
    auto record = Record::read(base() / "Integrations/PairingRequests" / (prompt.asked[0].id + ".json"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->state, Record::State::denied);
    EXPECT_FALSE(record->credential);
    EXPECT_FALSE(fs::exists(base() / "Integrations/Agents/cursor-credential"));
    // The page's row no longer looks as if it waited.
    EXPECT_EQ(store->statusLabel(AgentKind::cursor()), "Denied");
}

// The user allows, but the configuration cannot be finished (here a rule of the same name that
// is not Quillarbor's): connect rolls it back and the row says so instead of waiting on.
TEST_F(PairingEndToEndTest, AnAllowedPairingWhoseConfigurationFailsSaysSo)
{
    QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(120s);
    writeFile(folder / "home/.cursor/rules/quillarbor-origin-link.mdc", "Someone else's rule.\n");
    base::ChildProcessOutcome connect = pair();
    EXPECT_NE(connect.exitStatus, 0);
    EXPECT_THAT(connect.output, HasSubstr("An unmanaged Cursor rule named quillarbor-origin-link.mdc"));
    ASSERT_EQ(prompt.asked.size(), 1u);
    auto record = Record::read(base() / "Integrations/PairingRequests" / (prompt.asked[0].id + ".json"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->state, Record::State::denied);
    EXPECT_FALSE(record->credential);
    EXPECT_FALSE(fs::exists(base() / "Integrations/Agents/cursor.json"));
    EXPECT_TRUE(store->activeRequests().contains(AgentKind::cursor()));
    EXPECT_EQ(store->statusLabel(AgentKind::cursor()), "Setup Failed");
    EXPECT_EQ(readFile(folder / "home/.cursor/rules/quillarbor-origin-link.mdc"), "Someone else's rule.\n");
}

} // namespace
} // namespace quillarbor::testing
