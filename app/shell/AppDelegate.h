#pragma once

#include "app/model/AppModel.h"
#include "app/update/AppUpdater.h"

#include <QObject>

#ifndef Q_MOC_RUN
#include "app/model/QuickPanelPresenter.h"
#include "app/originlink/PairingRequestStore.h"
#include "app/shell/GlobalHotKey.h"
#include "app/update/UpdaterHandle.h"

#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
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
    // shows the tray's check mark unless "captureVisualFeedbackEnabled" is false.
    std::function<void(AppModel&, std::function<void()> visualConfirmation)> installCaptureFeedback;
    // The library and settings windows, opened through their presenters.
    std::function<void()> openLibrary;
    std::function<void()> openSettings;
    // The tray icon and its menu need a running QApplication; tests of the launch leave it off.
    bool createStatusItem = false;
};

// The application's life cycle: builds the model, brings the application up in a fixed order,
// answers files opened and relaunches, and stops the model at termination. Main thread.
class AppDelegate final : public QObject {
    Q_OBJECT
public:
    static constexpr std::uint32_t quickPanelHotKeyIdentifier = 1;
    static constexpr std::uint32_t firstScreenshotHotKeyIdentifier = 2;
    static constexpr std::chrono::seconds textRecognitionWarmUpDelay { 5 };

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
};

} // namespace quillarbor
