#include "app/shell/AppDelegate.h"
#include "app/update/AppUpdater.h"
#include "tests/app/model/ShellTestEnvironment.h"
#include "tests/app/update/ScriptedUpdateTransport.h"
#include "tests/app/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace quillarbor {
namespace {

TEST(AppUpdaterLaunchTest, LaunchStartsTheUpdaterOutsideTestModeAlone)
{
    for (const bool testMode : { true, false }) {
        testing::ShellTestEnvironment env;
        if (!testMode) {
            env.variables = { { "XDG_DATA_HOME", (env.folder / "data").string() } };
        }
        testing::FeedSigningKey key;
        int controllersMade = 0;
        ShellComponents components;
        components.makeUpdateController = [&](AppUpdater& owner) {
            ++controllersMade;
            update::UpdaterConfiguration configuration;
            configuration.feedUrl = "https://updates.example/feed";
            configuration.publicKey = key.publicKey();
            configuration.installedVersion = owner.installedVersion();
            return std::make_unique<update::UpdaterController>(
                std::make_unique<testing::ScriptedUpdateTransport>(), nullptr, configuration, env.scheduler,
                env.mainThread, env.settings, [] { return std::chrono::system_clock::now(); }, owner, owner);
        };
        auto delegate = AppDelegate::create({ env.pasteboard, env.workspace, env.session, env.mainThread,
                                                env.scheduler, env.hotKeys, env.settings },
            std::move(components), env.environment());
        ASSERT_TRUE(delegate) << delegate.error();
        AppUpdater& updater = (*delegate)->appUpdater();
        EXPECT_EQ(AppUpdater::shared(), &updater);
        EXPECT_EQ(controllersMade, 0) << "nothing starts before launch";

        (*delegate)->applicationDidFinishLaunching();
        env.mainThread.runPending();
        EXPECT_EQ(controllersMade, testMode ? 0 : 1) << testMode;
        EXPECT_EQ(updater.started(), !testMode);
        EXPECT_EQ(updater.validateMenuItem(), !testMode);
        EXPECT_FALSE(updater.startupError());
        (*delegate)->applicationWillTerminate();
    }
}

} // namespace
} // namespace quillarbor
