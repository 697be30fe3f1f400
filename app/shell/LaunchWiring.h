#pragma once

// The launch's objects, one struct per area, and the functions that wire each area into the
// delegate's components. main() makes the structs in this order and they go in the reverse
// one: every reference an area's callbacks hold is to an object made before it, so it lives
// at least as long as the callback.

#include "app/history/HistoryStore.h"
#include "app/imagehosting/ImageHosting.h"
#include "app/library/ContentView.h"
#include "app/model/AppModel.h"
#include "app/model/SystemPermission.h"
#include "app/originlink/AgentsPageWindow.h"
#include "app/pasteboard/AutomaticPaste.h"
#include "app/quickpanel/QuickPanelController.h"
#include "app/screenshot/capture/CaptureCoordinator.h"
#include "app/screenshot/capture/CaptureFeedback.h"
#include "app/screenshot/capture/CaptureHandoffAnimator.h"
#include "app/screenshot/capture/CapturePanels.h"
#include "app/settings/SettingsPageRegistry.h"
#include "app/settings/SettingsPageServices.h"
#include "app/shell/AgentPagesHosting.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SingleInstance.h"
#include "app/shell/TrayHostPresses.h"
#include "app/text/TextRectangles.h"
#include "app/ui/SettingsWindowPresentation.h"
#include "base/Settings.h"
#include "platform/secret/SecretServiceKeychain.h"
#include "platform/tesseract/TextModuleLoader.h"
#include "platform/x11/DBusDisplaySleepInhibitor.h"
#include "platform/x11/DBusDistributedNotifications.h"
#include "platform/x11/DBusSessionState.h"
#include "platform/x11/LinuxDesktopWallpaper.h"
#include "platform/x11/PortalDesktopPreferences.h"
#include "platform/x11/PortalFileSharing.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "platform/x11/X11DesktopCapabilities.h"
#include "platform/x11/X11HotKeys.h"
#include "platform/x11/X11PanelFocus.h"
#include "platform/x11/X11Pasteboard.h"
#include "platform/x11/X11ScreenColorPicker.h"
#include "platform/x11/X11ScreenGrabber.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/X11SyntheticInput.h"
#include "platform/x11/X11TaskbarHints.h"
#include "platform/x11/X11TrayPresence.h"
#include "platform/x11/X11WindowList.h"
#include "platform/x11/X11Workspace.h"

#include <QApplication>

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <variant>

namespace quillarbor::launch {

// Runs one step of the launch at its place among a struct's members, so a call that must come
// between two objects' construction keeps it.
struct Step {
    template<typename Action> explicit Step(Action&& action) { std::forward<Action>(action)(); }
};

// What this launch was asked to do, or the exit status when the arguments alone answer it
// (--version, --help, a mistake).
std::variant<InstanceRequest, int> parseArguments(int argc, char** argv);
// The exit status when this launch ends before the toolkit starts: a running instance took
// the request, there is nothing to quit, or there is no X display.
std::optional<int> endBeforeLaunch(
    const InstanceRequest& request, const std::filesystem::path& instanceSocket);
// The environment the toolkit reads as it starts.
void prepareToolkit(const std::filesystem::path& baseFolder);
void nameApplication();
// Duplicates are recognized across rich text that holds only plain text, and remote images.
void installDuplicateInspectorsForRun();

// The storage opens on a thread of its own while the toolkit starts and is handed over. A
// large history's entries take longer to read than the whole launch, and reading them beside
// it slows it down: they are read on that thread once the launch is out (or sooner, when
// something needs them), and the history takes them in as soon as they are there.
struct HistoryOpening {
    HistoryOpening(const std::filesystem::path& baseFolder, base::Settings& settings);

    std::promise<AppModel::Storage> opened;
    std::future<AppModel::Storage> storage;
    std::shared_ptr<HistoryStore::PendingLoad> history;
    // Joined last, after every user of the history is gone; a reading never asked for is
    // given up first.
    std::jthread opening;
    std::unique_ptr<HistoryStore::PendingLoad, void (*)(HistoryStore::PendingLoad*)> abandoning;
};

// The desktop's services, one of each for the whole run.
struct PlatformServices {
    platform::X11Pasteboard pasteboard;
    platform::X11Workspace workspace;
    platform::DBusSessionState session;
    Step watchingDisplaySleep { [this] { session.watchDisplaySleep(); } };
    platform::QtMainThread mainThread;
    // Keys of translation services, in the desktop's keyring.
    platform::SecretServiceKeychain keychain { mainThread };
    platform::QtScheduler scheduler;
    platform::X11HotKeys hotKeys;
    platform::PortalDesktopPreferences desktopPreferences;
    platform::X11DesktopCapabilities desktopCapabilities;
    platform::X11TaskbarHints taskbarHints;
    // The background panel's desktop swatch (read off the main thread when the panel opens) and
    // its eyedropper.
    struct {
        platform::LinuxDesktopWallpaper wallpaper;
        platform::X11ScreenColorPicker picker;
    } editorDesktop;
    platform::PortalFileSharing fileSharing;
};

// The look, the task-bar presence and the permission checks, in place before anything is
// shown, and the look following its settings.
struct DesktopLook {
    DesktopLook(PlatformServices& platform, base::Settings& settings);

    Step applied;
    SystemPermissionChecks permissionChecks;
    Step installed;
    // Removed by main() once the event loop is over.
    const base::Settings::ObserverToken appearanceObserver;
};

// The settings window, built on first use: the standard pages and the Agents page in one
// registry, hosted in the shell's window; and image hosting, which pages and panels show.
struct SettingsAndHosting {
    SettingsAndHosting(PlatformServices& platform, base::Settings& settings, AppDelegate*& launched);

    // Hosts, history and the one upload coordinator, made before any page or panel that shows
    // them and gone after them.
    const std::unique_ptr<imagehosting::ImageHosting> imageHosting;
    std::unique_ptr<AppModelAgentPagesHost> agentPagesHost;
    std::unique_ptr<SettingsWindow> settingsWindow;
    SettingsPageRegistry settingsPages;
    CaptureSoundPlayer soundPlayer;
    SettingsPageServices pageServices;
    Step opensOnFirstUse;

private:
    // The pages' services and the pages, at the window's first opening.
    void registerPages(PlatformServices& platform, base::Settings& settings, AppDelegate*& launched);
};

// Text rectangles for the capture's text mode, from the text module's layout analysis.
class EngineTextRectangleDetector final : public TextRectangleDetector {
public:
    explicit EngineTextRectangleDetector(platform::TextRecognizer& recognizer) : recognizer_(recognizer) { }
    std::vector<QRectF> detectTextRectangles(const QImage& image) override;
    std::vector<QRectF> groupTextRectangles(const std::vector<QRectF>& boxes) override;

private:
    platform::TextRecognizer& recognizer_;
};

// The screens, the windows on them and the capture that reads them.
struct Capture {
    Capture(PlatformServices& platform, base::Settings& settings);

    platform::X11Screens screens;
    platform::X11WindowList windowList;
    Step presentsOnDesktop;
    platform::X11ScreenGrabber grabber;
    Step buffersPrepared;
    // The text engines load at the first detection, recognition or warm-up.
    platform::OnDemandTextRecognizer textRecognizer;
    platform::OnDemandBarcodeReader barcodeReader;
    EngineTextRectangleDetector textDetector { textRecognizer };
    // Read at each use: the desktop's setting may change while we run.
    std::function<bool()> reduceMotion;
    CapturePanels capturePanels;
    CaptureCoordinator::Services captureServices;
    CaptureCoordinator captureCoordinator { captureServices };
    Step panelsCoordinated { [this] { capturePanels.setCoordinator(&captureCoordinator); } };
    // The card a committed capture lifts; the workspace flies or fades it.
    CaptureHandoffAnimator handoffAnimator;
};

// Agent connections: the one pairing-request store, built at launch, and the Agents page
// that asks "Allow … to connect?" when a request of this run waits.
struct AgentConnections {
    platform::DBusDistributedNotifications notifications;
    std::unique_ptr<AgentsPageWindow> agentsPage;
};

// Scrolling captures: screens of their own (their observers cancel a session when the
// arrangement or the virtual desktop changes), wheel clicks through XTest, frames grabbed on a
// thread with a connection of its own.
struct ScrollingDesktop {
    platform::X11Screens scrollScreens;
    platform::X11SyntheticInput scrollInput;
    // Presses outside the Quick Panel and keys typed during a scrolling capture, from one
    // listener on the root window.
    platform::X11PanelFocus panelFocus;
    platform::DBusDisplaySleepInhibitor displaySleep;
};

// The Quick Panel on the global shortcut, with its own view of the screens (the capture
// replaces the screen observers during a session) and the automatic paste it answers.
struct QuickPanelDesktop {
    QuickPanelDesktop(PlatformServices& platform, platform::X11WindowList& windowList);

    platform::X11Screens panelScreens;
    platform::X11SyntheticInput syntheticInput;
    TrayHostPresses trayHost;
    QuickPanelController* quickPanel = nullptr;
    AutomaticPaste automaticPaste;
};

// Everything the wiring functions reach, made before any of them runs.
struct LaunchObjects {
    PlatformServices& platform;
    base::Settings& settings;
    AppDelegate*& launched;
    SettingsAndHosting& settingsAndHosting;
    Capture& capture;
    ScrollingDesktop& scrolling;
    bool testMode;
};

// The model's storage and the updater, which asks for a quit through the delegate.
void wireStorageAndUpdates(ShellComponents& components, HistoryOpening& history, PlatformServices& platform,
    base::Settings& settings, AppDelegate*& launched);
void wireScreenshotWorkspace(ShellComponents& components, const LaunchObjects& launch);
void wireTextRecognitionWarmUp(ShellComponents& components, const LaunchObjects& launch);
void wireOriginLink(ShellComponents& components, AgentConnections& agents, const LaunchObjects& launch);
// The library window, built on first use and kept (hidden when closed) for the run.
void wireLibrary(
    ShellComponents& components, std::unique_ptr<ContentView>& libraryWindow, AppDelegate*& launched);
void wireQuickPanel(ShellComponents& components, QuickPanelDesktop& panel, const LaunchObjects& launch);
void wireStatusItem(
    ShellComponents& components, std::unique_ptr<platform::X11TrayPresence>& trayPresence, bool testMode);
void wireCaptureFeedback(ShellComponents& components,
    std::unique_ptr<CaptureFeedbackController>& captureFeedback, const LaunchObjects& launch);

// After the delegate is up: the image caches, later launches, and the ways out.
void wireImageCaches(AppDelegate& app, QApplication& application, platform::X11Workspace& workspace);
base::Result<std::unique_ptr<SingleInstance>> listenForLaterLaunches(
    AppDelegate& app, const std::filesystem::path& instanceSocket);
void routeQuitRequests(AppDelegate& app, QApplication& application);
void finishLaunching(AppDelegate& app, const InstanceRequest& request);
// The leftovers of earlier runs swept, and the main thread's turns watched when asked.
void settleLaunch(QApplication& application);

} // namespace quillarbor::launch
