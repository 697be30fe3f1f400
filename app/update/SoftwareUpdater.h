#pragma once

#include "app/update/UpdateError.h"
#include "app/update/UpdateFeed.h"
#include "app/update/UpdateInstaller.h"

#include <QObject>

#ifndef Q_MOC_RUN
#include "base/Files.h"
#include "base/Scheduler.h"
#include "base/Settings.h"
#endif

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor::base {
class SerialQueue;
}
namespace quillarbor::platform {
class MainThread;
}

namespace quillarbor::update {

class UpdateTransport;

// Stored raw values: append only.
enum class UpdateChoice { skip, install, dismiss };

// What the updater tells the application about a check.
class SoftwareUpdaterDelegate {
public:
    virtual ~SoftwareUpdaterDelegate() = default;
    virtual void didFindValidUpdate(const UpdateItem& item) = 0;
    // No newer version (or only the one the user skipped, for a scheduled check).
    virtual void didNotFindUpdate() = 0;
    virtual void userDidMakeChoice(UpdateChoice choice, const UpdateItem& item) = 0;
    // The end of a check and whatever followed it; with the error that stopped it, if any.
    virtual void didFinishUpdateCycle(const std::optional<UpdateError>& error) = 0;
};

// What the updater asks the application about its update window.
class UpdateUserDriverDelegate {
public:
    virtual ~UpdateUserDriverDelegate() = default;
    virtual bool supportsGentleScheduledUpdateReminders() = 0;
    // Whether a scheduled check that found an update opens the window itself.
    virtual bool standardUserDriverShouldHandleShowingScheduledUpdate(
        const UpdateItem& item, bool immediateFocus)
        = 0;
    virtual void standardUserDriverWillHandleShowingUpdate(const UpdateItem& item, bool userInitiated) = 0;
    virtual void standardUserDriverWillFinishUpdateSession() = 0;
};

// What the update window shows; the window is a view of it.
struct UpdateWindowState {
    enum class Phase {
        checking,
        upToDate,
        available, // with Install, Skip This Version, Remind Me Later
        packageManaged, // the notes and "update through your package manager"
        downloading,
        unpacking,
        readyToInstall, // with Install and Relaunch, Install on Quit
        failed,
    };
    Phase phase = Phase::checking;
    std::string installedVersion;
    std::optional<UpdateItem> item;
    std::uint64_t received = 0;
    std::uint64_t total = 0;
    std::string message; // the error, or why the install is left to the package manager

    bool operator==(const UpdateWindowState&) const = default;
};

enum class UpdateWindowAction {
    install,
    skip,
    remindLater,
    cancel,
    installAndRelaunch,
    installOnQuit,
    close
};

// The update window as the updater sees it.
class UpdateUserInterface {
public:
    virtual ~UpdateUserInterface() = default;
    // Shows the state, bringing the window up when it is hidden.
    virtual void show(const UpdateWindowState& state) = 0;
    virtual void close() = 0;
    // The updater listens here for the buttons.
    std::function<void(UpdateWindowAction)> onAction;
};

// The built-in feed address and key, and where the running release lives.
struct UpdaterConfiguration {
    std::string feedUrl;
    std::optional<Ed25519PublicKey> publicKey;
    std::string installedVersion;
    std::filesystem::path executable;
    std::chrono::hours checkInterval { 24 };
    // Asks the application to quit, for Install and Relaunch.
    std::function<void()> requestQuit;

    // The values this build carries. In test mode (QUILLARBOR_TESTING=1) alone,
    // QUILLARBOR_UPDATE_FEED_URL and QUILLARBOR_UPDATE_PUBLIC_KEY replace them.
    static UpdaterConfiguration fromBuild(
        const std::function<std::optional<std::string>(std::string_view)>& environment, bool testMode);
    // Why an updater with these values cannot start (no feed address or key, a feed address
    // that is not HTTPS); nothing when it can. The message is the English key, which the
    // caller looks up where it shows it.
    std::optional<UpdateError> startProblem() const;
};

// The settings keys the updater keeps.
namespace updaterKeys {
inline constexpr std::string_view automaticallyChecks = "update.automaticallyChecks";
inline constexpr std::string_view automaticallyDownloads = "update.automaticallyDownloads";
inline constexpr std::string_view lastCheckDate = "update.lastCheckDate";
inline constexpr std::string_view lastFeedGeneratedAt = "update.lastFeedGeneratedAt";
inline constexpr std::string_view skippedVersion = "update.skippedVersion";
// A feed address left by older builds; never read, only cleared when it is our own.
inline constexpr std::string_view feedUrlOverride = "update.feedURL";
} // namespace updaterKeys

// Checks the signed feed on a schedule and on request, shows the update window, downloads,
// checks and unpacks a new release beside the running one, and swaps it in when the
// application quits. Main thread.
class SoftwareUpdater final : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<base::Settings::Date()>;

    // Delays before the first scheduled check after start, and between retries while busy.
    static constexpr std::chrono::seconds firstCheckDelay { 60 };

    struct Services {
        UpdateTransport& transport;
        base::Scheduler& scheduler;
        platform::MainThread& mainThread;
        base::Settings& settings;
        Clock now;
    };

    SoftwareUpdater(UpdaterConfiguration configuration, Services services, SoftwareUpdaterDelegate& delegate,
        UpdateUserDriverDelegate& userDriverDelegate, UpdateUserInterface* userInterface);
    ~SoftwareUpdater() override;

    // Fails when the build carries no usable feed address or key; then nothing is checked.
    UpdateResult<void> start();
    bool isStarted() const { return started_; }
    const std::string& feedUrl() const { return configuration_.feedUrl; }

    bool canCheckForUpdates() const;
    bool automaticallyChecksForUpdates() const;
    void setAutomaticallyChecksForUpdates(bool enabled);
    bool automaticallyDownloadsUpdates() const;
    void setAutomaticallyDownloadsUpdates(bool enabled);
    std::optional<base::Settings::Date> lastUpdateCheckDate() const;

    // The user's check: the update window shows what it finds.
    void checkForUpdates();
    // A check without a window unless an update is found and the delegate lets it show.
    void checkForUpdatesInBackground();
    void clearFeedURLFromUserDefaults();

    // The window's buttons.
    void perform(UpdateWindowAction action);

    const std::optional<UpdateWindowState>& windowState() const { return windowState_; }
    bool hasStagedRelease() const { return staged_.has_value(); }

    // At quit: swaps in a staged release. Returns the executable to start when the user
    // asked for a relaunch.
    std::optional<std::filesystem::path> installPendingUpdate();

Q_SIGNALS:
    // canCheckForUpdates, the automatic options or the last check date changed.
    void propertiesChanged();

private:
    struct Session;

    void beginCheck(bool userInitiated);
    void feedArrived(UpdateResult<std::string> document);
    void foundUpdate(const UpdateItem& item);
    void beginDownload();
    void stage(std::filesystem::path archive);
    void staged(UpdateResult<StagedRelease> result);
    void finishCycle(std::optional<UpdateError> error, bool closeWindow);
    void fail(UpdateError error);
    UpdateWindowState windowState(UpdateWindowState::Phase phase) const;
    void showWindow(UpdateWindowState state);
    void scheduleNextCheck();

    UpdaterConfiguration configuration_;
    Services services_;
    SoftwareUpdaterDelegate& delegate_;
    UpdateUserDriverDelegate& userDriverDelegate_;
    UpdateUserInterface* userInterface_;
    std::unique_ptr<base::SerialQueue> stagingQueue_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
    bool started_ = false;
    std::unique_ptr<Session> session_;
    std::optional<UpdateWindowState> windowState_;
    std::optional<StagedRelease> staged_;
    bool relaunchRequested_ = false;
    base::Scheduler::Token checkTimer_ = 0;
};

// The updater with its transport and window, created unstarted: what the application's
// updater holds as its controller.
class UpdaterController {
public:
    // The window may be null (no window: checks run headless).
    UpdaterController(std::unique_ptr<UpdateTransport> transport,
        std::unique_ptr<UpdateUserInterface> userInterface, UpdaterConfiguration configuration,
        base::Scheduler& scheduler, platform::MainThread& mainThread, base::Settings& settings,
        SoftwareUpdater::Clock now, SoftwareUpdaterDelegate& delegate,
        UpdateUserDriverDelegate& userDriverDelegate);
    ~UpdaterController();

    SoftwareUpdater& updater() { return *updater_; }
    UpdateUserInterface* userInterface() { return userInterface_.get(); }

private:
    std::unique_ptr<UpdateTransport> transport_;
    std::unique_ptr<UpdateUserInterface> userInterface_;
    std::unique_ptr<SoftwareUpdater> updater_;
};

} // namespace quillarbor::update
