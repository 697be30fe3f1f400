#include "app/localization/Localization.h"
#include "app/update/AppUpdater.h"
#include "app/update/HttpsUpdateTransport.h"

#include "base/Sha256.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/app/update/ScriptedUpdateTransport.h"
#include "tests/app/update/TestHttpsServer.h"
#include "tests/app/update/UpdateTestSupport.h"
#include "tests/support/ManualScheduler.h"
#include "tests/support/TemporaryDirectory.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using Phase = update::UpdateWindowState::Phase;
using update::UpdateWindowAction;
using Route = testing::TestHttpsServer::Route;

// The whole checker (updater, HTTPS transport, installer) against a local HTTPS server
// whose authority the test made.
class UpdateCheckerHttpsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        certificates = new testing::TestCertificates(testing::TestCertificates::generate());
    }
    static void TearDownTestSuite() { delete certificates; }

    UpdateCheckerHttpsTest() : server(*certificates)
    {
        testing::writeReleaseFolder(directory / "Quillarbor", "0.1.0");
        configuration.feedUrl = server.url(QStringLiteral("/feed")).toStdString();
        configuration.publicKey = key.publicKey();
        configuration.installedVersion = "0.1.0";
        configuration.executable = directory / "Quillarbor/bin/quillarbor";
    }

    std::unique_ptr<AppUpdater> makeUpdater(bool trustTestAuthority = true)
    {
        AppUpdater::Environment environment;
        environment.environment = [](std::string_view) { return std::nullopt; };
        environment.mainThread = &mainThread;
        environment.makeController = [this, trustTestAuthority](AppUpdater& owner) {
            update::HttpsUpdateTransport::Options options;
            if (trustTestAuthority) {
                options.extraAuthorities = { certificates->authority };
            }
            auto recording = std::make_unique<testing::RecordingUpdateInterface>();
            window = recording.get();
            return std::make_unique<update::UpdaterController>(
                std::make_unique<update::HttpsUpdateTransport>(scheduler, options), std::move(recording),
                configuration, scheduler, mainThread, settings,
                [] { return std::chrono::system_clock::now(); }, owner, owner);
        };
        return std::make_unique<AppUpdater>(
            settings, [] { return std::chrono::system_clock::now(); }, "0.1.0", environment);
    }

    QByteArray archiveOf(const std::vector<testing::ArchiveEntry>& entries)
    {
        testing::writeTarArchive(directory / "built.tar.xz", entries);
        const std::string bytes = testing::readFile(directory / "built.tar.xz");
        std::filesystem::remove(directory / "built.tar.xz");
        return QByteArray::fromStdString(bytes);
    }

    update::UpdateItem release(const std::string& version, const QByteArray& archive)
    {
        return { .version = version,
            .displayVersion = version,
            .notes = "Notes of " + version,
            .archive = { .url = server.url(QStringLiteral("/archive")).toStdString(),
                .size = static_cast<std::uint64_t>(archive.size()),
                .sha256 = base::sha256HexString(archive.toStdString()) } };
    }

    QByteArray feed(std::int64_t generatedAt, const std::vector<update::UpdateItem>& releases) const
    {
        return QByteArray::fromStdString(key.signedFeed(testing::feedPayload(generatedAt, releases).dump()));
    }

    // Runs the event loop and the main-thread queue until the window reaches a phase.
    bool waitFor(Phase phase)
    {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            mainThread.runPending();
            if (window && !window->shown.empty() && window->last().phase == phase) {
                return true;
            }
        }
        return false;
    }

    std::string programText() const { return testing::readFile(configuration.executable); }

    static inline testing::TestCertificates* certificates = nullptr;
    testing::TemporaryDirectory directory;
    testing::TestHttpsServer server;
    testing::FeedSigningKey key;
    base::Settings settings;
    testing::ManualScheduler scheduler;
    platform::FakeMainThread mainThread;
    update::UpdaterConfiguration configuration;
    testing::RecordingUpdateInterface* window = nullptr;
};

TEST_F(UpdateCheckerHttpsTest, GoodFeedIsInstalledSwappedInAndRolledBack)
{
    const QByteArray archive = archiveOf(testing::releaseEntries("0.2.0"));
    configuration.feedUrl = server.url(QStringLiteral("/start")).toStdString();
    server.serve("/start", { .status = 302, .location = server.url(QStringLiteral("/feed")).toUtf8() });
    server.serve("/feed", { .body = feed(1000, { release("0.2.0", archive) }) });
    server.serve("/archive", { .body = archive });
    auto updater = makeUpdater();

    updater->checkForUpdatesFromNotice();
    ASSERT_TRUE(waitFor(Phase::available)) << window->last().message;
    EXPECT_EQ(window->last().item->notes, "Notes of 0.2.0");
    EXPECT_EQ(server.requestCount("/feed"), 1) << "an https redirect is followed";
    window->press(UpdateWindowAction::install);
    ASSERT_TRUE(waitFor(Phase::readyToInstall)) << window->last().message;
    EXPECT_NE(programText().find("0.1.0"), std::string::npos) << "nothing changes before quit";

    updater->applicationWillTerminate();
    EXPECT_NE(programText().find("0.2.0"), std::string::npos);
    ASSERT_TRUE(update::rollBackRelease({ directory / "Quillarbor", configuration.executable }));
    EXPECT_NE(programText().find("0.1.0"), std::string::npos);
    EXPECT_EQ(testing::namesIn(directory.path()),
        (std::vector<std::string> { "Quillarbor", "Quillarbor.previous" }));
}

TEST_F(UpdateCheckerHttpsTest, RefusedFeedsOfferNothing)
{
    testing::FeedSigningKey otherKey;
    const QByteArray archive = archiveOf(testing::releaseEntries("0.2.0"));
    const std::string payload = testing::feedPayload(5000, { release("0.2.0", archive) }).dump();
    QByteArray oversized = feed(5000, { release("0.2.0", archive) });
    oversized.append(QByteArray(1024 * 1024, ' '));
    const QByteArray plainFeed = server.url(QStringLiteral("/feed"))
                                     .replace(QStringLiteral("https:"), QStringLiteral("http:"))
                                     .toUtf8();
    struct Case {
        const char* name;
        Route route;
        std::string message;
    };
    const Case cases[] = {
        { "bad signature", { .body = QByteArray::fromStdString(otherKey.signedFeed(payload)) },
            "not signed by Quillarbor's developers" },
        { "redirect to http", { .status = 302, .location = plainFeed }, "secure connection (HTTPS)" },
        { "over 1 MiB", { .body = oversized }, "larger than 1 MiB" },
        { "server error", { .status = 500, .body = "oops" }, "status 500" },
    };
    auto updater = makeUpdater();
    for (const Case& c : cases) {
        server.serve("/feed", c.route);
        updater->checkForUpdatesFromNotice();
        ASSERT_TRUE(waitFor(Phase::failed)) << c.name;
        EXPECT_NE(window->last().message.find(c.message), std::string::npos)
            << c.name << ": " << window->last().message;
        EXPECT_FALSE(updater->availableUpdate()) << c.name;
        window->press(UpdateWindowAction::close);
    }
}

TEST_F(UpdateCheckerHttpsTest, FeedOlderThanTheLastAcceptedIsAReplay)
{
    const QByteArray archive = archiveOf(testing::releaseEntries("0.2.0"));
    auto updater = makeUpdater();
    server.serve("/feed", { .body = feed(2000, { release("0.2.0", archive) }) });
    updater->checkForUpdatesFromNotice();
    ASSERT_TRUE(waitFor(Phase::available));
    window->press(UpdateWindowAction::remindLater);

    // An attacker replays an older signed feed, from before 0.2.0 withdrew 0.1.9.
    server.serve("/feed", { .body = feed(1000, { release("0.3.0", archive) }) });
    updater->checkForUpdatesFromNotice();
    ASSERT_TRUE(waitFor(Phase::failed));
    EXPECT_NE(
        window->last().message.find("older than information Quillarbor received before"), std::string::npos);
    EXPECT_EQ(updater->availableUpdate()->version, "0.2.0");
}

TEST_F(UpdateCheckerHttpsTest, ArchivesThatDoNotMatchOrAreHostileKeepTheOldVersion)
{
    const QByteArray good = archiveOf(testing::releaseEntries("0.2.0"));
    QByteArray altered = good;
    altered[altered.size() / 2] = static_cast<char>(altered[altered.size() / 2] ^ 0x5a);
    std::vector<testing::ArchiveEntry> hostileEntries = testing::releaseEntries("0.2.0");
    hostileEntries.push_back(
        { .path = "bin/escape", .kind = testing::ArchiveEntry::Kind::symlink, .linkTarget = "../../.." });
    const QByteArray hostile = archiveOf(hostileEntries);
    struct Case {
        const char* name;
        QByteArray listed; // what the feed describes
        QByteArray served;
        std::string message;
    };
    const Case cases[] = {
        { "hash mismatch", good, altered, "does not match its SHA-256 checksum" },
        { "longer than listed", good, good + "tail", "larger file than the update information gives" },
        { "shorter than listed", good, good.left(good.size() - 10), "not the size" },
        { "hostile archive", hostile, hostile, "not a plain file or folder" },
    };
    auto updater = makeUpdater();
    std::int64_t generatedAt = 1000;
    for (const Case& c : cases) {
        server.serve("/feed", { .body = feed(++generatedAt, { release("0.2.0", c.listed) }) });
        server.serve("/archive", { .body = c.served });
        updater->checkForUpdatesFromNotice();
        ASSERT_TRUE(waitFor(Phase::available)) << c.name;
        window->press(UpdateWindowAction::install);
        ASSERT_TRUE(waitFor(Phase::failed)) << c.name;
        EXPECT_NE(window->last().message.find(c.message), std::string::npos)
            << c.name << ": " << window->last().message;
        window->press(UpdateWindowAction::close);
        EXPECT_NE(programText().find("0.1.0"), std::string::npos) << c.name;
        EXPECT_EQ(testing::namesIn(directory.path()), std::vector<std::string> { "Quillarbor" }) << c.name;
    }
    updater->applicationWillTerminate();
    EXPECT_NE(programText().find("0.1.0"), std::string::npos);
}

// What the window says of a failure is one looked-up sentence, its details filled in after the
// lookup: the transport's, the feed's and the archive's alike.
TEST_F(UpdateCheckerHttpsTest, FailuresAreWordedInTheInterfaceLanguage)
{
    // Every text marked as looked up; the plain lookup again whatever the test's end.
    struct Decorated {
        Decorated()
        {
            installLocalizer({ .lookup = [](std::string_view key) { return "«" + std::string(key) + "»"; },
                .byteCount = englishByteCount,
                .countedLookup = nullptr });
        }
        ~Decorated() { installLocalizer({}); }
    } decorated;
    std::vector<testing::ArchiveEntry> hostileEntries = testing::releaseEntries("0.2.0");
    hostileEntries.push_back(
        { .path = "bin/escape", .kind = testing::ArchiveEntry::Kind::symlink, .linkTarget = "../../.." });
    const QByteArray hostile = archiveOf(hostileEntries);
    auto updater = makeUpdater();

    server.serve("/feed", { .status = 500, .body = "oops" });
    updater->checkForUpdatesFromNotice();
    ASSERT_TRUE(waitFor(Phase::failed));
    EXPECT_EQ(window->last().message, "«The update server answered with status 500.»");
    window->press(UpdateWindowAction::close);

    server.serve("/feed", { .body = QByteArray("not a signed feed") });
    updater->checkForUpdatesFromNotice();
    ASSERT_TRUE(waitFor(Phase::failed));
    EXPECT_EQ(window->last().message,
        "«The update information is not signed by Quillarbor's developers, so it was ignored.»");
    window->press(UpdateWindowAction::close);

    server.serve("/feed", { .body = feed(1000, { release("0.2.0", hostile) }) });
    server.serve("/archive", { .body = hostile });
    updater->checkForUpdatesFromNotice();
    ASSERT_TRUE(waitFor(Phase::available));
    window->press(UpdateWindowAction::install);
    ASSERT_TRUE(waitFor(Phase::failed));
    EXPECT_EQ(window->last().message,
        "«The update was not installed: its archive holds an entry that is not a plain file or folder "
        "(\"bin/escape\").»");
    window->press(UpdateWindowAction::close);
}

TEST_F(UpdateCheckerHttpsTest, SilentServerTimesOutAfter30Seconds)
{
    server.serve("/feed", { .silent = true });
    auto updater = makeUpdater();
    updater->checkForUpdatesFromNotice();
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (server.requestCount("/feed") == 0 && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_EQ(server.requestCount("/feed"), 1);
    scheduler.advance(29s);
    EXPECT_EQ(window->last().phase, Phase::checking);
    scheduler.advance(1s);
    ASSERT_TRUE(waitFor(Phase::failed));
    EXPECT_NE(window->last().message.find("within 30 seconds"), std::string::npos) << window->last().message;
}

TEST_F(UpdateCheckerHttpsTest, ServerWithAnUntrustedCertificateIsRefused)
{
    server.serve("/feed", { .body = feed(1000, {}) });
    auto updater = makeUpdater(/*trustTestAuthority=*/false);
    updater->checkForUpdatesFromNotice();
    ASSERT_TRUE(waitFor(Phase::failed));
    EXPECT_NE(window->last().message.find("could not be reached"), std::string::npos)
        << window->last().message;
}

} // namespace
} // namespace quillarbor
