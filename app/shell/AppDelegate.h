#pragma once

#include "app/model/AppModel.h"
#include "app/update/AppUpdater.h"

#include <QObject>

#ifndef Q_MOC_RUN
#include "app/model/QuickPanelPresenter.h"
#include "app/originlink/PairingRequestStore.h"
#include "app/shell/GlobalHotKey.h"
#include "app/update/UpdaterHandle.h"
#include "platform/HotKeyIdentifiers.h"

#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#endif

namespace quillarbor::platform {
class HotKeys;
}

namespace quillarbor {

class StatusItemController;

// The desktop services the application runs on; the program passes the X11 backends, tests
// pass fakes.
struct ShellPlatform {
    platform::Pasteboard& pasteboard;
    platform::Workspace& workspace;
    platform::SessionState& session;
    platform::MainThread& mainThread;
    base::Scheduler& scheduler;
    platform::HotKeys& hotKeys;
    base::Settings& settings;
};

// The parts of the application other areas build; each is optional, and launch skips the
// steps of a part that is not there.
struct ShellComponents {
    OriginLinkHostFactory originLink;
    // The model's storage, opened ahead of the launch (AppModel::openStorage); without it the
    // model opens it itself.
    std::function<AppModel::Storage()> openedStorage;
    std::function<std::unique_ptr<ScreenshotWorkspaceHandle>(AppModel&)> makeScreenshotWorkspace;
    std::function<std::unique_ptr<QuickPanelPresenter>(AppModel&)> makeQuickPanel;
    // Prepares text recognition in the background; launch schedules it 5 s after it finishes,
    // except in test mode.
    std::function<void()> warmUpTextRecognition;
    // Builds the updater; without it the application runs without updates and the updater's
    // startupError says so.
    AppUpdater::ControllerFactory makeUpdateController;
    // The one pairing-request store of the agents pages, built once at launch.
    std::function<std::unique_ptr<PairingRequestStore>(AppModel&)> makePairingStore;
    // Installs the capture confirmation (sound, and whether to confirm at all), which calls
    // `visualConfirmation` after each confirmed capture. Without it every successful capture
    // shows the tray's check mark unless captureFeedbackSettings::visualEnabled is false.
    std::function<void(AppModel&, std::function<void()> visualConfirmation)> installCaptureFeedback;
    // The library and settings windows, opened through their presenters.
    std::function<void()> openLibrary;
    std::function<void()> openSettings;
    // The tray icon and its menu need a running QApplication; tests of the launch leave it off.
    bool createStatusItem = false;
    // Waits for a tray to show the icon in and reports whether one came (see
    // AppDelegate::trayArrivalWait); without it the tray is taken as it is at launch.
    std::function<void(std::function<void(bool present)>)> awaitTray;
    // Ends the event loop once a quit request is granted; QCoreApplication::quit() without it.
    std::function<void()> quitApplication;
    // Shows why a user's quit was cancelled (the workspace could not save an editor); without
    // it a window-modal alert over the active window, or after activating the application.
    std::function<void(const std::string& message)> presentQuitFailure;
};

// Who asks the application to quit. A person (tray, menus, `--quit`, the updater's relaunch)
// can be told no; a termination signal or the end of the desktop session cannot.
enum class QuitRequest { user, signal, sessionEnd };

// The application's life cycle: builds the model, brings the application up in a fixed order,
// answers files opened and relaunches, and stops the model at termination. Main thread.
class AppDelegate final : public QObject {
    Q_OBJECT
public:
    static constexpr std::uint32_t quickPanelHotKeyIdentifier = platform::hotKeyIdentifiers::quickPanel;
    static constexpr std::uint32_t firstScreenshotHotKeyIdentifier
        = platform::hotKeyIdentifiers::firstScreenshotAction;
    static constexpr std::chrono::seconds textRecognitionWarmUpDelay { 5 };
    // At login the panel often starts a moment after the applications it lists: the status
    // item waits this long for a tray before the application makes do without one.
    static constexpr std::chrono::milliseconds trayArrivalWait { 5000 };

    // Fails with the model's storage error (see AppModel::create).
    static std::expected<std::unique_ptr<AppDelegate>, std::string> create(ShellPlatform platform,
        ShellComponents components = {}, EnvironmentReader environment = processEnvironment);
    ~AppDelegate() override;

    AppModel& model() { return *model_; }
    // Exists from creation on, so menus can bind to it before launch starts it.
    AppUpdater& appUpdater() { return *appUpdater_; }

    // Launch: starts the model and the parts that exist, registers the global hot keys
    // (a failure becomes the model's transient message) and adds the observers.
    void applicationDidFinishLaunching();
    // Files handed to the application; kept until the screenshot workspace exists.
    void openFiles(std::vector<std::filesystem::path> files);
    // A relaunch or a click on the application's launcher: the Quick Panel opens unless a
    // window is showing or coming up.
    void applicationShouldHandleReopen(bool hasVisibleWindows);
    void applicationWillTerminate();
    // The one way to quit: the screenshot workspace saves its open editors first. A user's
    // quit waits for that and, should it fail, stays running with the failure shown; a signal
    // or the session's end quits when the saves are done or after `forcedQuitDeadline`,
    // whichever is first. Requests while one is pending join it (a forced one hurries it).
    void requestQuit(QuitRequest request);
    bool isQuitting() const { return quitPending_; }
    static constexpr std::chrono::seconds forcedQuitDeadline { 5 };

    void toggleQuickPanel();
    void reloadHotKey();
    void registerScreenshotHotKeys();

    GlobalHotKey* globalHotKey() { return globalHotKey_.get(); }
    const std::vector<std::unique_ptr<GlobalHotKey>>& screenshotHotKeys() const { return screenshotHotKeys_; }
    QuickPanelPresenter* quickPanel() { return quickPanel_.get(); }
    // Exists from launch on when the components build one; the settings window shows it.
    PairingRequestStore* pairingStore() { return pairingStore_.get(); }
    StatusItemController* statusItem() { return statusItem_.get(); }
    UpdaterHandle* updater() { return appUpdater_.get(); }
    const std::vector<std::filesystem::path>& pendingImageURLs() const { return pendingImageURLs_; }

private:
    AppDelegate(ShellPlatform platform, ShellComponents components, EnvironmentReader environment);
    bool registerWithConfiguration(GlobalHotKey& hotKey, ShortcutAction action);
    void createStatusItem();
    void installCaptureFeedback();
    void finishQuit(std::uint64_t attempt, std::optional<std::string> failure);
    void quitNow();

    ShellPlatform platform_;
    ShellComponents components_;
    EnvironmentReader environment_;
    std::unique_ptr<AppModel> model_;
    std::unique_ptr<AppUpdater> appUpdater_;
    std::unique_ptr<QuickPanelPresenter> quickPanel_;
    std::unique_ptr<PairingRequestStore> pairingStore_;
    std::unique_ptr<StatusItemController> statusItem_;
    std::unique_ptr<GlobalHotKey> globalHotKey_;
    std::vector<std::unique_ptr<GlobalHotKey>> screenshotHotKeys_;
    std::vector<std::filesystem::path> pendingImageURLs_;
    bool launched_ = false;
    bool terminated_ = false;
    bool quitPending_ = false;
    bool quitForced_ = false;
    bool quitGranted_ = false;
    // Each request has its number, so that a workspace answering late (after a cancelled
    // quit and a new request) is not taken for the answer to the new one.
    std::uint64_t quitAttempt_ = 0;
    std::optional<base::Scheduler::Token> quitDeadline_;
};

} // namespace quillarbor
