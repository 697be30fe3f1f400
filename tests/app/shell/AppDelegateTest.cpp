#include "app/shell/AppDelegate.h"

#include "app/model/HotKeyConfiguration.h"
#include "app/pasteboard/CapturePolicy.h"
#include "app/shell/AgentPagesHosting.h"
#include "base/Log.h"
#include "platform/fake/FakeDistributedNotifications.h"
#include "tests/app/model/ShellTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

struct RecordingQuickPanel final : QuickPanelPresenter {
    explicit RecordingQuickPanel(AppModel& model, std::vector<std::string>& calls)
        : model(model), calls(calls)
    { }
    void show() override
    {
        calls.push_back("show");
        model.setQuickPanelVisible(true);
    }
    void dismiss(bool animated) override
    {
        calls.push_back(animated ? "dismiss animated" : "dismiss");
        if (!dismissing) {
            model.setQuickPanelVisible(false);
        }
    }
    bool isDismissing() const override { return dismissing; }
    AppModel& model;
    std::vector<std::string>& calls;
    bool dismissing = false;
};

struct RecordingWorkspace : ScreenshotWorkspaceHandle {
    explicit RecordingWorkspace(std::vector<std::string>& calls) : calls(calls) { }
    void perform(ShortcutAction action) override
    {
        calls.push_back("perform " + std::string(rawValue(action)));
    }
    void open(const std::vector<std::filesystem::path>& files) override
    {
        for (const auto& file : files) {
            calls.push_back("open " + file.filename().string());
        }
    }
    void prepareForTermination(std::function<void(std::optional<std::string>)> completion) override
    {
        calls.push_back("prepare for termination");
        terminations.push_back(std::move(completion));
    }
    std::vector<std::string>& calls;
    // The completions asked for, oldest first; the test answers them.
    std::vector<std::function<void(std::optional<std::string>)>> terminations;
};

class AppDelegateTest : public ::testing::Test {
protected:
    std::unique_ptr<AppDelegate> makeDelegate()
    {
        ShellComponents components;
        components.originLink = testing::recordingOriginLink(originLog);
        components.makeQuickPanel = [this](AppModel& model) {
            auto panel = std::make_unique<RecordingQuickPanel>(model, calls);
            quickPanel = panel.get();
            return panel;
        };
        components.makeScreenshotWorkspace = [this](AppModel&) {
            auto workspace = std::make_unique<RecordingWorkspace>(calls);
            screenshots = workspace.get();
            return workspace;
        };
        components.quitApplication = [this] { calls.push_back("quit"); };
        components.presentQuitFailure
            = [this](const std::string& message) { calls.push_back("alert " + message); };
        components.warmUpTextRecognition = [this] { calls.push_back("warm up"); };
        auto delegate = AppDelegate::create({ env.pasteboard, env.workspace, env.session, env.mainThread,
                                                env.scheduler, env.hotKeys, env.settings },
            std::move(components), env.environment());
        EXPECT_TRUE(delegate) << (delegate ? "" : delegate.error());
        return delegate ? std::move(*delegate) : nullptr;
    }

    static std::vector<std::string> lifecycleMessages(const base::ScopedLogCapture& capture)
    {
        std::vector<std::string> messages;
        for (const auto& record : capture.records()) {
            if (record.category == base::LogCategory::Lifecycle) {
                messages.push_back(record.message);
            }
        }
        return messages;
    }

    testing::ShellTestEnvironment env;
    testing::RecordingOriginLinkHost::Log originLog;
    std::vector<std::string> calls;
    RecordingQuickPanel* quickPanel = nullptr;
    RecordingWorkspace* screenshots = nullptr;
};

TEST_F(AppDelegateTest, LaunchAndTerminationRunInOrder)
{
    base::ScopedLogCapture capture;
    std::unique_ptr<AppDelegate> delegate = makeDelegate();
    EXPECT_TRUE(lifecycleMessages(capture).empty()) << "building the delegate starts nothing";
    EXPECT_TRUE(env.hotKeys.registrations().empty());

    delegate->applicationDidFinishLaunching();
    EXPECT_EQ(lifecycleMessages(capture),
        (std::vector<std::string> { "Application launch started", "Application launch completed" }));
    AppModel& model = delegate->model();
    EXPECT_TRUE(model.watcher()->isWatching());
    EXPECT_TRUE(model.isServingOriginLink());
    EXPECT_NE(model.screenshots(), nullptr);
    EXPECT_NE(delegate->quickPanel(), nullptr);
    EXPECT_EQ(env.settings.optionalBoolean(captureSettings::captureEnabled), true);
    std::vector<std::uint32_t> identifiers;
    for (const auto& [identifier, registration] : env.hotKeys.registrations()) {
        identifiers.push_back(identifier);
    }
    EXPECT_EQ(identifiers, (std::vector<std::uint32_t> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }));
    EXPECT_EQ(model.transientMessage(), std::nullopt);

    delegate->applicationWillTerminate();
    EXPECT_EQ(lifecycleMessages(capture).back(), "Application termination started");
    EXPECT_FALSE(model.watcher()->isWatching());
    EXPECT_FALSE(model.isServingOriginLink());
    EXPECT_EQ(originLog.calls.back(), "stop");
}

TEST_F(AppDelegateTest, TestModeAloneSkipsTheTextRecognitionWarmUp)
{
    struct Case {
        std::optional<std::string> testing;
        bool warmsUp;
    };
    for (const Case& test :
        { Case { "1", false }, Case { "0", true }, Case { "true", true }, Case { std::nullopt, true } }) {
        SCOPED_TRACE(test.testing.value_or("<unset>"));
        testing::ShellTestEnvironment local;
        if (test.testing) {
            local.variables["QUILLARBOR_TESTING"] = *test.testing;
        } else {
            local.variables.erase("QUILLARBOR_TESTING");
        }
        local.variables["XDG_DATA_HOME"] = (local.folder / "data").string();
        std::vector<std::string> warmUps;
        ShellComponents components;
        components.warmUpTextRecognition = [&] { warmUps.push_back("warm up"); };
        auto delegate
            = AppDelegate::create({ local.pasteboard, local.workspace, local.session, local.mainThread,
                                      local.scheduler, local.hotKeys, local.settings },
                std::move(components), local.environment());
        ASSERT_TRUE(delegate);
        (*delegate)->applicationDidFinishLaunching();
        local.scheduler.advance(4900ms);
        EXPECT_TRUE(warmUps.empty()) << "never before 5 s";
        local.scheduler.advance(200ms);
        EXPECT_EQ(warmUps.size(), test.warmsUp ? 1u : 0u);
        (*delegate)->applicationWillTerminate();
    }
}

TEST_F(AppDelegateTest, HotKeysToggleTheQuickPanelAndStartScreenshotCommands)
{
    std::unique_ptr<AppDelegate> delegate = makeDelegate();
    delegate->applicationDidFinishLaunching();
    const HotKeyConfiguration quickPanelKey = defaultConfiguration(ShortcutAction::openQuickPanel);

    ASSERT_TRUE(env.hotKeys.press(quickPanelKey.keyCode, quickPanelKey.carbonModifiers));
    ASSERT_TRUE(env.hotKeys.press(quickPanelKey.keyCode, quickPanelKey.carbonModifiers));
    quickPanel->dismissing = true;
    ASSERT_TRUE(env.hotKeys.press(quickPanelKey.keyCode, quickPanelKey.carbonModifiers));
    EXPECT_EQ(calls, (std::vector<std::string> { "show", "dismiss animated", "show" }))
        << "while it closes, the shortcut opens it again";

    calls.clear();
    const HotKeyConfiguration area = defaultConfiguration(ShortcutAction::captureAllDisplays);
    ASSERT_TRUE(env.hotKeys.press(area.keyCode, area.carbonModifiers));
    EXPECT_EQ(calls, (std::vector<std::string> { "perform captureAllDisplays" }));
    delegate->applicationWillTerminate();
}

TEST_F(AppDelegateTest, TakenShortcutsBecomeMessagesAndLaunchGoesOn)
{
    struct Case {
        std::string name;
        ShortcutAction taken;
        std::string message;
    };
    const std::vector<Case> cases {
        { "Quick Panel", ShortcutAction::openQuickPanel,
            "The Quick Panel shortcut could not be registered. Choose another shortcut in Settings." },
        { "screenshot", ShortcutAction::captureWindow,
            "The screenshot shortcut is in use. Choose another shortcut in Settings." },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        testing::ShellTestEnvironment local;
        const HotKeyConfiguration combination = defaultConfiguration(test.taken);
        local.hotKeys.holdElsewhere(combination.keyCode, combination.carbonModifiers);
        base::ScopedLogCapture capture;
        ShellComponents components;
        components.makeScreenshotWorkspace = [this](AppModel&) {
            auto workspace = std::make_unique<RecordingWorkspace>(calls);
            screenshots = workspace.get();
            return workspace;
        };
        components.quitApplication = [this] { calls.push_back("quit"); };
        components.presentQuitFailure
            = [this](const std::string& message) { calls.push_back("alert " + message); };
        auto delegate
            = AppDelegate::create({ local.pasteboard, local.workspace, local.session, local.mainThread,
                                      local.scheduler, local.hotKeys, local.settings },
                std::move(components), local.environment());
        ASSERT_TRUE(delegate);
        (*delegate)->applicationDidFinishLaunching();
        EXPECT_EQ((*delegate)->model().transientMessage(), test.message);
        EXPECT_EQ(local.hotKeys.registrations().size(), 11u) << "the other shortcuts work";
        EXPECT_EQ((*delegate)->screenshotHotKeys().size(), 11u) << "a failed hot key stays in the list";
        EXPECT_EQ(lifecycleMessages(capture).back(), "Application launch completed");
        (*delegate)->applicationWillTerminate();
    }
}

TEST_F(AppDelegateTest, ChangingAShortcutRegistersEveryHotKeyAgain)
{
    std::unique_ptr<AppDelegate> delegate = makeDelegate();
    delegate->applicationDidFinishLaunching();
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(HotKeyConfiguration::save(env.settings,
            { 17, 256 + static_cast<std::uint32_t>(round) * 512, "T" }, ShortcutAction::openQuickPanel));
    }
    EXPECT_EQ(delegate->screenshotHotKeys().size(), 11u);
    EXPECT_EQ(env.hotKeys.registrations().size(), 12u);
    EXPECT_EQ(env.hotKeys.registrations().at(1).keyCode, 17u);
    EXPECT_EQ(env.hotKeys.registrations().at(1).modifiers, 256u + 2 * 512u);
    EXPECT_EQ(delegate->model().transientMessage(), std::nullopt);

    // Moving the Quick Panel onto a screenshot shortcut fails; the screenshot one keeps it.
    const HotKeyConfiguration screen = defaultConfiguration(ShortcutAction::captureScreen);
    ASSERT_TRUE(HotKeyConfiguration::save(env.settings, screen, ShortcutAction::openQuickPanel));
    EXPECT_EQ(delegate->model().transientMessage(), "The selected shortcut could not be registered.");
    EXPECT_FALSE(env.hotKeys.registrations().contains(1));
    delegate->applicationWillTerminate();
}

// A workspace that carries out only some screenshot commands: the others leave their
// combinations to other applications, and the tray shows them greyed with the reason.
TEST_F(AppDelegateTest, ShortcutsTheWorkspaceCannotCarryOutAreNotGrabbed)
{
    struct PartialWorkspace final : RecordingWorkspace {
        using RecordingWorkspace::RecordingWorkspace;
        bool performs(ShortcutAction action) const override
        {
            return action == ShortcutAction::captureScreenshot || action == ShortcutAction::captureScreen;
        }
    };
    for (const bool withWorkspace : { true, false }) {
        SCOPED_TRACE(withWorkspace ? "a partial workspace" : "no workspace");
        testing::ShellTestEnvironment local;
        ShellComponents components;
        if (withWorkspace) {
            components.makeScreenshotWorkspace
                = [this](AppModel&) { return std::make_unique<PartialWorkspace>(calls); };
        }
        auto delegate
            = AppDelegate::create({ local.pasteboard, local.workspace, local.session, local.mainThread,
                                      local.scheduler, local.hotKeys, local.settings },
                std::move(components), local.environment());
        ASSERT_TRUE(delegate);
        (*delegate)->applicationDidFinishLaunching();
        std::set<std::pair<std::uint32_t, std::uint32_t>> grabbed;
        for (const auto& [identifier, registration] : local.hotKeys.registrations()) {
            grabbed.insert({ registration.keyCode, registration.modifiers });
        }
        for (ShortcutAction action : screenshotActions()) {
            const HotKeyConfiguration combination = defaultConfiguration(action);
            const bool expected = withWorkspace
                && (action == ShortcutAction::captureScreenshot || action == ShortcutAction::captureScreen);
            EXPECT_EQ(grabbed.contains({ combination.keyCode, combination.carbonModifiers }), expected)
                << rawValue(action);
        }
        EXPECT_EQ((*delegate)->model().transientMessage(), std::nullopt) << "nothing failed";
        (*delegate)->applicationWillTerminate();
    }
}

TEST_F(AppDelegateTest, FilesWaitForTheWorkspaceInArrivalOrder)
{
    std::unique_ptr<AppDelegate> delegate = makeDelegate();
    delegate->openFiles({ "/tmp/a.png" });
    delegate->openFiles({ "/tmp/b.png", "/tmp/c.quillarborshot" });
    EXPECT_EQ(delegate->pendingImageURLs().size(), 3u);
    delegate->applicationDidFinishLaunching();
    EXPECT_TRUE(delegate->pendingImageURLs().empty());
    delegate->openFiles({ "/tmp/d.png" });
    EXPECT_EQ(calls,
        (std::vector<std::string> { "open a.png", "open b.png", "open c.quillarborshot", "open d.png" }));

    calls.clear();
    delegate->applicationShouldHandleReopen(true);
    EXPECT_TRUE(calls.empty()) << "a visible window keeps the Quick Panel closed";
    delegate->applicationShouldHandleReopen(false);
    EXPECT_EQ(calls, (std::vector<std::string> { "show" }));
    delegate->applicationWillTerminate();
}

// Quitting waits for the workspace to save its open editors. A person's quit is cancelled by a
// failed save, which is shown; a signal or the session's end quits all the same, and within the
// deadline when the saves never finish. Answers that come late, or twice, change nothing.
TEST_F(AppDelegateTest, QuitRequestsAwaitTheWorkspace)
{
    enum class Step {
        askUser,
        askSignal,
        askSessionEnd,
        saved,
        saveFailed,
        firstSavedLate,
        justBeforeDeadline,
        deadline,
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> calls;
        bool quitting;
    };
    const std::string prepare = "prepare for termination";
    const Case cases[] = {
        { "a user's quit waits for the saves", { Step::askUser, Step::saved }, { prepare, "quit" }, true },
        { "a failed save cancels a user's quit and says why", { Step::askUser, Step::saveFailed },
            { prepare, "alert disk full" }, false },
        { "asking again after a refusal asks the workspace again",
            { Step::askUser, Step::saveFailed, Step::askUser, Step::firstSavedLate, Step::saved },
            { prepare, "alert disk full", prepare, "quit" }, true },
        { "a second request joins the first", { Step::askUser, Step::askUser, Step::saved },
            { prepare, "quit" }, true },
        { "a signal waits for the saves", { Step::askSignal, Step::saved }, { prepare, "quit" }, true },
        { "a signal quits although a save failed", { Step::askSignal, Step::saveFailed }, { prepare, "quit" },
            true },
        { "a signal quits at the deadline when the saves never end",
            { Step::askSignal, Step::justBeforeDeadline, Step::deadline, Step::saved }, { prepare, "quit" },
            true },
        { "the session's end hurries a user's quit",
            { Step::askUser, Step::askSessionEnd, Step::justBeforeDeadline, Step::deadline },
            { prepare, "quit" }, true },
        { "a user's quit has no deadline", { Step::askUser, Step::deadline, Step::deadline }, { prepare },
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        std::unique_ptr<AppDelegate> delegate = makeDelegate();
        delegate->applicationDidFinishLaunching();
        calls.clear();
        std::size_t answered = 0;
        const auto answer = [&](std::optional<std::string> failure) {
            ASSERT_LT(answered, screenshots->terminations.size());
            screenshots->terminations[answered++](std::move(failure));
        };
        for (const Step step : c.steps) {
            switch (step) {
            case Step::askUser:
                delegate->requestQuit(QuitRequest::user);
                break;
            case Step::askSignal:
                delegate->requestQuit(QuitRequest::signal);
                break;
            case Step::askSessionEnd:
                delegate->requestQuit(QuitRequest::sessionEnd);
                break;
            case Step::saved:
                answer(std::nullopt);
                break;
            case Step::saveFailed:
                answer("disk full");
                break;
            case Step::firstSavedLate:
                screenshots->terminations.front()(std::nullopt);
                break;
            case Step::justBeforeDeadline:
                env.scheduler.advance(AppDelegate::forcedQuitDeadline - 1ms);
                EXPECT_EQ(std::count(calls.begin(), calls.end(), "quit"), 0);
                break;
            case Step::deadline:
                env.scheduler.advance(AppDelegate::forcedQuitDeadline);
                break;
            }
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(delegate->isQuitting(), c.quitting);
        delegate->applicationWillTerminate();
        delegate.reset();
        env.scheduler.advance(AppDelegate::forcedQuitDeadline);
    }
}

TEST_F(AppDelegateTest, QuittingBeforeTheWorkspaceExistsQuitsAtOnce)
{
    std::unique_ptr<AppDelegate> delegate = makeDelegate();
    delegate->requestQuit(QuitRequest::user);
    EXPECT_EQ(calls, (std::vector<std::string> { "quit" }));
}

TEST_F(AppDelegateTest, LaunchBuildsTheOnePairingStoreOverTheModel)
{
    platform::FakeDistributedNotifications notifications;
    ShellComponents components;
    components.makePairingStore = pairingStoreFactory(
        { .notifications = notifications, .helpersFolder = env.folder / "prefix/libexec/quillarbor" });
    auto delegate = AppDelegate::create({ env.pasteboard, env.workspace, env.session, env.mainThread,
                                            env.scheduler, env.hotKeys, env.settings },
        std::move(components), env.environment());
    ASSERT_TRUE(delegate);
    AppDelegate& app = **delegate;
    EXPECT_EQ(app.pairingStore(), nullptr);
    app.applicationDidFinishLaunching();
    PairingRequestStore* store = app.pairingStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(notifications.observerCount(), 3u);

    // The pages copy through the model: its message, and the request under its base folder.
    AppModelAgentPagesHost host(app.model());
    store->copySetupPrompt(AgentKind::codex(), host);
    EXPECT_EQ(app.model().transientMessage(), "Setup prompt copied");
    const std::string id = store->activeRequests().at(AgentKind::codex()).id;
    EXPECT_TRUE(std::filesystem::exists(env.baseFolder() / "Integrations/PairingRequests" / (id + ".json")));

    app.applicationWillTerminate();
    delegate->reset();
    EXPECT_EQ(notifications.observerCount(), 0u);
}

} // namespace
} // namespace quillarbor
