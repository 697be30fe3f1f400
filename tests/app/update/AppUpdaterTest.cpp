#include "app/update/AppUpdater.h"

#include "base/Sha256.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/app/update/ScriptedUpdateTransport.h"
#include "tests/app/update/UpdateTestSupport.h"
#include "tests/support/ManualScheduler.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using Phase = update::UpdateWindowState::Phase;
using update::UpdateWindowAction;
using PanelUpdate = AppUpdater::PanelUpdate;

class AppUpdaterTest : public ::testing::Test {
protected:
    AppUpdaterTest()
    {
        configuration.feedUrl = "https://updates.example/feed";
        configuration.publicKey = key.publicKey();
        configuration.installedVersion = "0.1.0";
        configuration.executable = directory / "Quillarbor/bin/quillarbor";
        configuration.requestQuit = [this] { ++quitRequests; };
    }

    std::unique_ptr<AppUpdater> makeUpdater(
        std::string installedVersion = "0.1.0", bool withController = true)
    {
        AppUpdater::Environment environment;
        environment.environment = [this](std::string_view name) -> std::optional<std::string> {
            const auto found = variables.find(name);
            return found == variables.end() ? std::nullopt : std::optional(found->second);
        };
        environment.mainThread = &mainThread;
        if (withController) {
            environment.makeController = [this](AppUpdater& owner) {
                ++controllersMade;
                auto scripted = std::make_unique<testing::ScriptedUpdateTransport>();
                auto recording = std::make_unique<testing::RecordingUpdateInterface>();
                transport = scripted.get();
                window = recording.get();
                return std::make_unique<update::UpdaterController>(
                    std::move(scripted), std::move(recording), configuration, scheduler, mainThread, settings,
                    [this] { return wallClock; }, owner, owner);
            };
        }
        return std::make_unique<AppUpdater>(
            settings, [this] { return wallClock; }, installedVersion, environment);
    }

    update::UpdateItem release(const std::string& version, const std::string& archiveBytes = "archive")
    {
        return { .version = version,
            .displayVersion = version.substr(0, version.rfind('.')),
            .notes = "What's new in " + version + ":\n- Faster search",
            .archive = { .url = "https://updates.example/Quillarbor-" + version + ".tar.xz",
                .size = archiveBytes.size(),
                .sha256 = base::sha256HexString(archiveBytes) } };
    }

    std::string feed(std::int64_t generatedAtMs, const std::vector<update::UpdateItem>& releases) const
    {
        return key.signedFeed(testing::feedPayload(generatedAtMs, releases).dump());
    }

    void advance(std::chrono::milliseconds step)
    {
        wallClock += step;
        scheduler.advance(step);
        mainThread.runPending();
    }

    // Unpacking runs on a worker; its result comes back through the main thread.
    void waitForUnpacking()
    {
        for (int attempt = 0; attempt < 2000 && window->last().phase == Phase::unpacking; ++attempt) {
            if (mainThread.runPending() == 0) {
                std::this_thread::sleep_for(5ms);
            }
        }
    }

    testing::TemporaryDirectory directory;
    base::Settings settings;
    testing::ManualScheduler scheduler;
    platform::FakeMainThread mainThread;
    testing::FeedSigningKey key;
    base::Settings::Date wallClock { std::chrono::seconds(1'800'000'000) };
    std::map<std::string, std::string, std::less<>> variables;
    update::UpdaterConfiguration configuration;
    testing::ScriptedUpdateTransport* transport = nullptr;
    testing::RecordingUpdateInterface* window = nullptr;
    int controllersMade = 0;
    int quitRequests = 0;
};

TEST_F(AppUpdaterTest, TestModeNeverCreatesAnUpdater)
{
    variables["QUILLARBOR_TESTING"] = "1";
    auto updater = makeUpdater();
    updater->start();
    updater->checkForUpdatesFromNotice();
    mainThread.runPending();
    EXPECT_EQ(controllersMade, 0);
    EXPECT_FALSE(updater->canCheckForUpdates());
    EXPECT_FALSE(updater->validateMenuItem());
    EXPECT_FALSE(updater->startupError());
    EXPECT_FALSE(updater->started());
}

TEST_F(AppUpdaterTest, StartsOnceAndTriesAgainAfterAFailure)
{
    auto unconfigured = makeUpdater("0.1.0", /*withController=*/false);
    unconfigured->start();
    EXPECT_EQ(unconfigured->startupError(), "Updates are not available in this build of Quillarbor.");
    unconfigured.reset();

    configuration.publicKey.reset();
    auto updater = makeUpdater();
    int errorChanges = 0;
    QObject::connect(updater.get(), &AppUpdater::startupErrorChanged, [&] { ++errorChanges; });
    updater->start();
    ASSERT_TRUE(updater->startupError());
    EXPECT_NE(updater->startupError()->find("no update feed address or signing key"), std::string::npos);
    EXPECT_EQ(updater->controller(), nullptr);
    EXPECT_FALSE(updater->canCheckForUpdates());

    configuration.publicKey = key.publicKey();
    updater->checkForUpdatesFromNotice(); // a user's check starts it again first
    EXPECT_EQ(controllersMade, 2);
    EXPECT_TRUE(updater->started());
    EXPECT_FALSE(updater->startupError());
    EXPECT_EQ(errorChanges, 2);
    updater->start();
    EXPECT_EQ(controllersMade, 2);
}

// What the disabled "Check for Updates" items and the About page say: why no check can start
// while no updater runs, and nothing once one does.
TEST_F(AppUpdaterTest, TheReasonNoCheckCanStartIsKnownWithoutARunningUpdater)
{
    const std::string testMode = "Updates are not checked while Quillarbor runs in test mode.";
    // What this build carries: a build made with a feed says only that it runs in test mode.
    const std::optional<update::UpdateError> built
        = update::UpdaterConfiguration::fromBuild([](std::string_view) { return std::nullopt; }, false)
              .startProblem();
    const std::string noFeed = built ? built->message : testMode;
    struct Case {
        std::string name;
        std::map<std::string, std::string, std::less<>> variables;
        bool withController;
        bool start;
        std::optional<std::string> reason;
    };
    const std::string anyKey = "QUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUE=";
    const std::vector<Case> cases {
        { "test mode, a build without a feed", { { "QUILLARBOR_TESTING", "1" } }, true, true, noFeed },
        { "test mode, a feed given to the test",
            { { "QUILLARBOR_TESTING", "1" }, { "QUILLARBOR_UPDATE_FEED_URL", "https://updates.example/feed" },
                { "QUILLARBOR_UPDATE_PUBLIC_KEY", anyKey } },
            true, true, testMode },
        { "test mode, a feed that is not HTTPS",
            { { "QUILLARBOR_TESTING", "1" }, { "QUILLARBOR_UPDATE_FEED_URL", "http://updates.example/feed" },
                { "QUILLARBOR_UPDATE_PUBLIC_KEY", anyKey } },
            true, true, "Updates are not available: the update feed address is not HTTPS." },
        { "not started yet", {}, true, false, std::nullopt },
        { "no updater in this build", {}, false, true,
            "Updates are not available in this build of Quillarbor." },
        { "running", {}, true, true, std::nullopt },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        variables = test.variables;
        auto updater = makeUpdater("0.1.0", test.withController);
        if (test.start) {
            updater->start();
            mainThread.runPending();
        }
        EXPECT_EQ(updater->unavailableReason(), test.reason);
        EXPECT_EQ(updater->canCheckForUpdates(), !test.reason && test.start);
    }

    // A start that fails says why; a later start that succeeds takes it back.
    variables.clear();
    configuration.publicKey.reset();
    auto updater = makeUpdater();
    updater->start();
    ASSERT_TRUE(updater->unavailableReason());
    EXPECT_NE(updater->unavailableReason()->find("no update feed address or signing key"), std::string::npos);
    configuration.publicKey = key.publicKey();
    updater->start();
    EXPECT_EQ(updater->unavailableReason(), std::nullopt);
}

TEST_F(AppUpdaterTest, ObservedPropertiesFollowTheUpdaterLater)
{
    auto updater = makeUpdater();
    updater->start();
    EXPECT_FALSE(updater->canCheckForUpdates()) << "copied by a main-thread task, not inside start()";
    mainThread.runPending();
    EXPECT_TRUE(updater->canCheckForUpdates());
    EXPECT_TRUE(updater->automaticallyChecksForUpdates());
    EXPECT_FALSE(updater->automaticallyDownloadsUpdates());

    updater->controller()->updater().setAutomaticallyDownloadsUpdates(true);
    mainThread.runPending();
    EXPECT_TRUE(updater->automaticallyDownloadsUpdates());

    updater->checkForUpdatesFromNotice();
    mainThread.runPending();
    EXPECT_FALSE(updater->validateMenuItem()) << "no second check while one runs";
    transport->answerFeed(feed(1000, {}));
    mainThread.runPending();
    EXPECT_TRUE(updater->validateMenuItem());
    EXPECT_EQ(updater->lastUpdateCheckDate(), wallClock);
}

TEST_F(AppUpdaterTest, OwnFeedAddressIsClearedFromSettingsOthersStay)
{
    (void)settings.setText(update::updaterKeys::feedUrlOverride, configuration.feedUrl);
    makeUpdater()->start();
    EXPECT_FALSE(settings.optionalText(update::updaterKeys::feedUrlOverride));

    (void)settings.setText(update::updaterKeys::feedUrlOverride, "https://elsewhere.example/feed");
    makeUpdater()->start();
    EXPECT_EQ(settings.optionalText(update::updaterKeys::feedUrlOverride), "https://elsewhere.example/feed");
}

TEST_F(AppUpdaterTest, OnlyNewerOffersAreRemembered)
{
    struct Case {
        const char* name;
        std::string installed;
        std::string offered;
        bool remembered;
    };
    const Case cases[] = {
        { "newer", "2.0", "2.1", true },
        { "same", "2.0", "2.0", false },
        { "older", "2.0", "1.9", false },
        { "empty installed version", "", "2.1", false },
        { "empty offered version", "2.0", "", false },
    };
    for (const Case& c : cases) {
        auto updater = makeUpdater(c.installed);
        updater->rememberAvailableUpdate("9.0", "9.0");
        updater->rememberAvailableUpdate(c.offered, c.offered + " (display)");
        EXPECT_EQ(updater->availableUpdate().has_value(), c.remembered) << c.name;
        EXPECT_EQ(updater->panelUpdate().has_value(), c.remembered) << c.name;
        EXPECT_EQ(settings.optionalData(AppUpdater::availableUpdateKey).has_value(), c.remembered) << c.name;
    }
}

TEST_F(AppUpdaterTest, DismissedOfferStaysHiddenForADay)
{
    auto updater = makeUpdater("1.0");
    updater->rememberAvailableUpdate("2.0", "2.0");
    EXPECT_EQ(updater->panelUpdate(), (PanelUpdate { "2.0", "2.0" }));
    updater->dismissPanelUpdate();
    EXPECT_FALSE(updater->panelUpdate());

    wallClock += 1h;
    updater->refreshPanelUpdate();
    EXPECT_FALSE(updater->panelUpdate());
    wallClock += 23h + 1s;
    updater->refreshPanelUpdate();
    EXPECT_EQ(updater->panelUpdate(), (PanelUpdate { "2.0", "2.0" }));

    updater->dismissPanelUpdate();
    updater->rememberAvailableUpdate("2.1", "2.1");
    EXPECT_EQ(updater->panelUpdate(), (PanelUpdate { "2.1", "2.1" })) << "a newer version shows at once";
}

TEST_F(AppUpdaterTest, DismissalDatedInTheFutureDoesNotHide)
{
    (void)settings.setText(AppUpdater::dismissedVersionKey, "2.0");
    (void)settings.setDate(AppUpdater::dismissedAtKey, wallClock + 1h);
    auto updater = makeUpdater("1.0");
    updater->rememberAvailableUpdate("2.0", "2.0");
    EXPECT_TRUE(updater->panelUpdate());
}

TEST_F(AppUpdaterTest, InstallingHidesTheNoticeUntilTheCycleEnds)
{
    auto updater = makeUpdater("1.0");
    updater->rememberAvailableUpdate("2.0", "2.0");
    updater->userDidMakeChoice(update::UpdateChoice::install, release("2.0"));
    EXPECT_TRUE(updater->installationInProgress());
    EXPECT_FALSE(updater->panelUpdate());
    updater->didFinishUpdateCycle(std::nullopt);
    EXPECT_EQ(updater->panelUpdate(), (PanelUpdate { "2.0", "2.0" }));

    updater->userDidMakeChoice(update::UpdateChoice::skip, release("2.0"));
    EXPECT_FALSE(updater->availableUpdate());
    EXPECT_FALSE(settings.optionalData(AppUpdater::availableUpdateKey));
}

TEST_F(AppUpdaterTest, RememberedOfferSurvivesARestartUntilTheInstallCatchesUp)
{
    makeUpdater("1.0")->rememberAvailableUpdate("2.0", "2.0");
    EXPECT_EQ(makeUpdater("1.0")->panelUpdate(), (PanelUpdate { "2.0", "2.0" }));
    EXPECT_FALSE(makeUpdater("2.0")->availableUpdate());
    EXPECT_FALSE(settings.optionalData(AppUpdater::availableUpdateKey)) << "caught up: removed";

    for (const char* stored :
        { "not json", R"({"version":"3.0"})", R"({"version":3,"displayVersion":"3"})" }) {
        (void)settings.setData(AppUpdater::availableUpdateKey, stored);
        EXPECT_FALSE(makeUpdater("1.0")->availableUpdate()) << stored;
        EXPECT_FALSE(settings.optionalData(AppUpdater::availableUpdateKey)) << stored;
    }
}

TEST_F(AppUpdaterTest, ScheduledCheckOffersTheUpdateThroughTheNoticeAlone)
{
    auto updater = makeUpdater();
    updater->start();
    advance(59s);
    EXPECT_TRUE(transport->requests.empty());
    advance(1s);
    ASSERT_EQ(transport->requests, std::vector<std::string> { configuration.feedUrl });

    transport->answerFeed(feed(1000, { release("0.2.0") }));
    mainThread.runPending();
    EXPECT_EQ(updater->panelUpdate(), (PanelUpdate { "0.2.0", "0.2" }));
    EXPECT_TRUE(window->shown.empty()) << "the window is for the user's own checks";
    EXPECT_EQ(updater->lastUpdateCheckDate(), wallClock);
    EXPECT_EQ(scheduler.nextDelay(), std::chrono::duration_cast<std::chrono::milliseconds>(24h));

    // The notice's button is the user's check: the window shows the offer.
    updater->checkForUpdatesFromNotice();
    transport->answerFeed(feed(2000, { release("0.2.0") }));
    EXPECT_EQ(window->last().phase, Phase::packageManaged) << "no release folder of ours here";
    EXPECT_EQ(window->last().item->notes, "What's new in 0.2.0:\n- Faster search");
}

TEST_F(AppUpdaterTest, UserCheckDownloadsUnpacksAndSwapsInAtQuit)
{
    testing::writeReleaseFolder(directory / "Quillarbor", "0.1.0");
    testing::writeTarArchive(directory / "0.2.0.tar.xz", testing::releaseEntries("0.2.0"));
    const std::string archive = testing::readFile(directory / "0.2.0.tar.xz");
    auto updater = makeUpdater();
    updater->checkForUpdatesFromNotice();
    EXPECT_EQ(window->last().phase, Phase::checking);
    transport->answerFeed(feed(1000, { release("0.2.0", archive), release("0.1.5") }));
    ASSERT_EQ(window->last().phase, Phase::available);
    EXPECT_EQ(window->last().item->version, "0.2.0");

    window->press(UpdateWindowAction::install);
    EXPECT_EQ(window->last().phase, Phase::downloading);
    EXPECT_FALSE(updater->panelUpdate()) << "hidden while installing";
    transport->answerDownload(archive);
    waitForUnpacking();
    ASSERT_EQ(window->last().phase, Phase::readyToInstall) << window->last().message;
    EXPECT_NE(testing::readFile(configuration.executable).find("0.1.0"), std::string::npos);

    window->press(UpdateWindowAction::installAndRelaunch);
    EXPECT_EQ(quitRequests, 1);
    EXPECT_FALSE(window->visible);
    EXPECT_EQ(updater->controller()->updater().installPendingUpdate(), configuration.executable);
    EXPECT_NE(testing::readFile(configuration.executable).find("0.2.0"), std::string::npos);
    EXPECT_NE(
        testing::readFile(directory / "Quillarbor.previous/bin/quillarbor").find("0.1.0"), std::string::npos);
}

TEST_F(AppUpdaterTest, RefusedFeedsAndDownloadsShowTheirErrorAndChangeNothing)
{
    testing::writeReleaseFolder(directory / "Quillarbor", "0.1.0");
    testing::FeedSigningKey otherKey;
    struct Case {
        const char* name;
        std::function<void(testing::ScriptedUpdateTransport&)> answer;
        std::string message;
        PanelUpdate offer { "0.2.0", "0.2" };
    };
    const Case cases[] = {
        { "other signer",
            [&](auto& t) {
                t.answerFeed(otherKey.signedFeed(testing::feedPayload(9000, { release("0.3.0") }).dump()));
            },
            "not signed by Quillarbor's developers" },
        { "replayed older feed", [&](auto& t) { t.answerFeed(feed(4000, { release("0.3.0") })); },
            "older than information Quillarbor received before" },
        { "network failure",
            [&](auto& t) {
                t.answerFeed(update::updateFailure(update::UpdateError::Code::network, "offline"));
            },
            "offline" },
        { "archive altered",
            [&](auto& t) {
                t.answerFeed(feed(6000, { release("0.3.0", "good bytes") }));
                window->press(UpdateWindowAction::install);
                t.answerDownload("evil bytes");
            },
            "checksum", { "0.3.0", "0.3" } },
    };
    auto updater = makeUpdater();
    updater->checkForUpdatesFromNotice();
    transport->answerFeed(feed(5000, { release("0.2.0") }));
    window->press(UpdateWindowAction::remindLater);
    ASSERT_EQ(updater->panelUpdate(), (PanelUpdate { "0.2.0", "0.2" }));

    for (const Case& c : cases) {
        updater->checkForUpdatesFromNotice();
        c.answer(*transport);
        mainThread.runPending();
        EXPECT_EQ(window->last().phase, Phase::failed) << c.name;
        EXPECT_NE(window->last().message.find(c.message), std::string::npos)
            << c.name << ": " << window->last().message;
        EXPECT_EQ(updater->panelUpdate(), c.offer) << c.name << ": a refused feed changes no offer";
        EXPECT_TRUE(updater->canCheckForUpdates()) << c.name;
        window->press(UpdateWindowAction::close);
    }
    EXPECT_FALSE(updater->controller()->updater().hasStagedRelease());
    EXPECT_EQ(testing::namesIn(directory.path()), std::vector<std::string> { "Quillarbor" });
}

TEST_F(AppUpdaterTest, ClosingTheWindowStopsTheCheckOrDownloadUnderWay)
{
    testing::writeReleaseFolder(directory / "Quillarbor", "0.1.0");
    auto updater = makeUpdater();
    updater->checkForUpdatesFromNotice();
    window->press(UpdateWindowAction::close);
    EXPECT_FALSE(transport->feedDone) << "the request was cancelled";
    EXPECT_FALSE(window->visible);

    updater->checkForUpdatesFromNotice();
    transport->answerFeed(feed(1000, { release("0.2.0") }));
    window->press(UpdateWindowAction::install);
    ASSERT_TRUE(transport->downloadDone);
    window->press(UpdateWindowAction::cancel);
    EXPECT_FALSE(transport->downloadDone);
    EXPECT_FALSE(updater->installationInProgress());
    EXPECT_EQ(updater->panelUpdate(), (PanelUpdate { "0.2.0", "0.2" })) << "the offer comes back";
    mainThread.runPending();
    EXPECT_TRUE(updater->canCheckForUpdates());
}

TEST_F(AppUpdaterTest, AutomaticDownloadPreparesTheUpdateWithoutAWindow)
{
    testing::writeReleaseFolder(directory / "Quillarbor", "0.1.0");
    testing::writeTarArchive(directory / "0.2.0.tar.xz", testing::releaseEntries("0.2.0"));
    const std::string archive = testing::readFile(directory / "0.2.0.tar.xz");
    std::filesystem::remove(directory / "0.2.0.tar.xz");
    (void)settings.setBoolean(update::updaterKeys::automaticallyDownloads, true);
    auto updater = makeUpdater();
    updater->start();
    advance(60s);
    transport->answerFeed(feed(1000, { release("0.2.0", archive) }));
    transport->answerDownload(archive);
    for (int attempt = 0; attempt < 2000 && !updater->controller()->updater().hasStagedRelease(); ++attempt) {
        if (mainThread.runPending() == 0) {
            std::this_thread::sleep_for(5ms);
        }
    }
    ASSERT_TRUE(updater->controller()->updater().hasStagedRelease());
    EXPECT_TRUE(window->shown.empty());
    EXPECT_EQ(updater->panelUpdate(), (PanelUpdate { "0.2.0", "0.2" }));

    // The notice's check finds it ready: no second download.
    updater->checkForUpdatesFromNotice();
    transport->answerFeed(feed(2000, { release("0.2.0", archive) }));
    EXPECT_EQ(window->last().phase, Phase::readyToInstall);
    window->press(UpdateWindowAction::installOnQuit);
    updater->applicationWillTerminate();
    EXPECT_NE(testing::readFile(configuration.executable).find("0.2.0"), std::string::npos);
}

TEST_F(AppUpdaterTest, SkippedVersionIsNotOfferedAgainByScheduledChecks)
{
    auto updater = makeUpdater();
    updater->checkForUpdatesFromNotice();
    transport->answerFeed(feed(1000, { release("0.2.0") }));
    window->press(UpdateWindowAction::skip);
    EXPECT_FALSE(window->visible);
    EXPECT_FALSE(updater->availableUpdate());

    advance(24h);
    transport->answerFeed(feed(2000, { release("0.2.0") }));
    EXPECT_FALSE(updater->availableUpdate());
    advance(24h);
    transport->answerFeed(feed(3000, { release("0.2.0"), release("0.3.0") }));
    EXPECT_EQ(updater->panelUpdate(), (PanelUpdate { "0.3.0", "0.3" }));
}

TEST_F(AppUpdaterTest, PackageManagedInstallGetsTheNotesButNoInstallButton)
{
    configuration.executable = "/usr/bin/quillarbor";
    auto updater = makeUpdater();
    updater->checkForUpdatesFromNotice();
    transport->answerFeed(feed(1000, { release("0.2.0") }));
    ASSERT_EQ(window->last().phase, Phase::packageManaged);
    EXPECT_NE(window->last().message.find("Update it through your package manager."), std::string::npos);
    window->press(UpdateWindowAction::install);
    EXPECT_EQ(transport->requests.size(), 1u) << "nothing is downloaded";
}

TEST_F(AppUpdaterTest, TestModeAloneLetsTheEnvironmentNameTheFeed)
{
    const std::map<std::string, std::string, std::less<>> overrides { { "QUILLARBOR_UPDATE_FEED_URL",
                                                                          "https://127.0.0.1:1/feed" },
        { "QUILLARBOR_UPDATE_PUBLIC_KEY", key.publicKeyBase64() } };
    auto reader = [&](std::string_view name) -> std::optional<std::string> {
        const auto found = overrides.find(name);
        return found == overrides.end() ? std::nullopt : std::optional(found->second);
    };
    const auto normal = update::UpdaterConfiguration::fromBuild(reader, false);
    EXPECT_NE(normal.feedUrl, "https://127.0.0.1:1/feed");
    EXPECT_NE(normal.publicKey, key.publicKey());
    const auto testing = update::UpdaterConfiguration::fromBuild(reader, true);
    EXPECT_EQ(testing.feedUrl, "https://127.0.0.1:1/feed");
    EXPECT_EQ(testing.publicKey, key.publicKey());
}

} // namespace
} // namespace quillarbor
