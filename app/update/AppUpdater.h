#pragma once

#include <QObject>

#ifndef Q_MOC_RUN
#include "app/model/BaseFolder.h"
#include "app/update/SoftwareUpdater.h"
#include "app/update/UpdaterHandle.h"
#include "base/Settings.h"
#endif

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor::base {
class Scheduler;
}
namespace quillarbor::platform {
class MainThread;
}

namespace quillarbor {

// The application's side of updates: starts the updater, mirrors its state for the settings
// page and the menus, runs the user's checks, and keeps the offer of a found update that the
// Quick Panel shows as a notice until the user installs, skips or dismisses it. Main thread.
class AppUpdater final : public QObject,
                         public UpdaterHandle,
                         public update::SoftwareUpdaterDelegate,
                         public update::UpdateUserDriverDelegate {
    Q_OBJECT
public:
    // The offer of one version.
    struct PanelUpdate {
        std::string version; // machine-comparable
        std::string displayVersion;

        bool operator==(const PanelUpdate&) const = default;

        // {"version": ..., "displayVersion": ...}, both texts and both required.
        std::string toJson() const;
        static std::optional<PanelUpdate> fromJson(std::string_view json);
    };

    using Clock = std::function<base::Settings::Date()>;
    // Builds the updater (unstarted) with this object as its delegates.
    using ControllerFactory = std::function<std::unique_ptr<update::UpdaterController>(AppUpdater& updater)>;

    struct Environment {
        EnvironmentReader environment = processEnvironment;
        ControllerFactory makeController;
        // Brings the application to the front, then runs the action.
        std::function<void(std::function<void()>)> activateApplicationThenPerform;
        // Where the four observed properties are copied over, later.
        platform::MainThread* mainThread = nullptr;
    };

    static constexpr std::string_view availableUpdateKey = "updateReminder.availableUpdate";
    static constexpr std::string_view dismissedVersionKey = "updateReminder.dismissedVersion";
    static constexpr std::string_view dismissedAtKey = "updateReminder.dismissedAt";
    static constexpr std::chrono::seconds dismissalDuration { 86'400 };

    AppUpdater(base::Settings& preferences, Clock now, std::string installedVersion, Environment environment);
    ~AppUpdater() override;

    // The instance the application created, if any.
    static AppUpdater* shared();
    // The version this build was made as.
    static std::string installedBundleVersion();
    // The application's updater: HTTPS transport, update window, the built-in feed and key.
    static ControllerFactory applicationControllerFactory(base::Scheduler& scheduler,
        platform::MainThread& mainThread, base::Settings& settings, EnvironmentReader environment,
        std::function<void()> requestQuit);

    bool canCheckForUpdates() const override { return canCheckForUpdates_; }
    bool automaticallyChecksForUpdates() const { return automaticallyChecksForUpdates_; }
    bool automaticallyDownloadsUpdates() const { return automaticallyDownloadsUpdates_; }
    std::optional<base::Settings::Date> lastUpdateCheckDate() const { return lastUpdateCheckDate_; }
    // Why the updater could not start, for the settings page.
    const std::optional<std::string>& startupError() const { return startupError_; }
    // The start's error; before a start, a build without a feed, or test mode, where the
    // updater never starts. Changes with startupErrorChanged and canCheckForUpdatesChanged.
    std::optional<std::string> unavailableReason() const override;
    const std::optional<PanelUpdate>& panelUpdate() const { return panelUpdate_; }
    const std::optional<PanelUpdate>& availableUpdate() const { return availableUpdate_; }
    const std::string& installedVersion() const { return installedVersion_; }
    bool installationInProgress() const { return installationInProgress_; }
    bool started() const { return started_; }
    // The settings page sets the automatic options on controller()->updater().
    update::UpdaterController* controller() { return controller_.get(); }

    // Starts the updater once; does nothing in test mode. Called at launch and before every
    // check the user asks for.
    void start() override;
    // The menus' "Check for Updates": brings the application to the front, then checks.
    void checkForUpdates() override;
    // Whether "Check for Updates" items are enabled.
    bool validateMenuItem() const { return canCheckForUpdates_; }
    // The user's check, from the notice, the settings page and the menus.
    void checkForUpdatesFromNotice();
    void refreshPanelUpdate();
    void dismissPanelUpdate();

    bool isNewerThanInstalled(std::string_view version) const;
    void rememberAvailableUpdate(const std::string& version, const std::string& displayVersion);
    void forgetAvailableUpdate();

    // At quit: swaps in an update that is ready. Then, after the application's last step,
    // relaunchIfRequested() starts the new version when the user asked for it.
    void applicationWillTerminate();
    void relaunchIfRequested();

    // SoftwareUpdaterDelegate
    void didFindValidUpdate(const update::UpdateItem& item) override;
    void didNotFindUpdate() override;
    void userDidMakeChoice(update::UpdateChoice choice, const update::UpdateItem& item) override;
    void didFinishUpdateCycle(const std::optional<update::UpdateError>& error) override;
    // UpdateUserDriverDelegate
    bool supportsGentleScheduledUpdateReminders() override { return true; }
    bool standardUserDriverShouldHandleShowingScheduledUpdate(
        const update::UpdateItem& item, bool immediateFocus) override;
    void standardUserDriverWillHandleShowingUpdate(
        const update::UpdateItem& item, bool userInitiated) override;
    void standardUserDriverWillFinishUpdateSession() override;

Q_SIGNALS:
    void canCheckForUpdatesChanged();
    void automaticallyChecksForUpdatesChanged();
    void automaticallyDownloadsUpdatesChanged();
    void lastUpdateCheckDateChanged();
    void startupErrorChanged();
    void panelUpdateChanged();

private:
    void restoreRememberedUpdate();
    void observeUpdater();
    void copyUpdaterProperties();
    void setStartupError(std::optional<std::string> error);
    void setPanelUpdate(std::optional<PanelUpdate> update);

    base::Settings& preferences_;
    Clock now_;
    std::string installedVersion_;
    Environment environment_;

    bool canCheckForUpdates_ = false;
    bool automaticallyChecksForUpdates_ = false;
    bool automaticallyDownloadsUpdates_ = false;
    std::optional<base::Settings::Date> lastUpdateCheckDate_;
    std::optional<std::string> startupError_;
    std::optional<PanelUpdate> panelUpdate_;
    std::optional<PanelUpdate> availableUpdate_;
    bool installationInProgress_ = false;
    bool started_ = false;
    std::unique_ptr<update::UpdaterController> controller_;
    QMetaObject::Connection observation_;
    std::optional<std::filesystem::path> relaunchExecutable_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

} // namespace quillarbor
