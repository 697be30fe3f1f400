#include "app/entry/DuplicateIdentity.h"
#include "app/imagehosting/ImageHosting.h"
#include "app/imagehosting/ImageUploadControls.h"
#include "app/library/ContentView.h"
#include "app/library/EntryImageCache.h"
#include "app/library/SourceApplicationIconCache.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizedContent.h"
#include "app/localization/QtTranslations.h"
#include "app/model/AccessibilityPermissionGuideController.h"
#include "app/model/AppVersion.h"
#include "app/model/BaseFolder.h"
#include "app/model/LaunchAtLogin.h"
#include "app/model/ShellNotifications.h"
#include "app/model/SystemPermission.h"
#include "app/originlink/AgentsPageWindow.h"
#include "app/originlink/AgentsSettingsView.h"
#include "app/pasteboard/AutomaticPaste.h"
#include "app/pasteboard/RTFDTextInspector.h"
#include "app/pasteboard/RemoteClipboardFile.h"
#include "app/quickpanel/QuickPanelController.h"
#include "app/quickpanel/preview/QuickPanelPreviewFactory.h"
#include "app/quickpanel/preview/RtfReader.h"
#include "app/quickpanel/preview/WebEngineSandbox.h"
#include "app/screenshot/canvas/ShotExportFolder.h"
#include "app/screenshot/capture/CaptureCoordinator.h"
#include "app/screenshot/capture/CaptureFeedback.h"
#include "app/screenshot/capture/CaptureHandoffAnimator.h"
#include "app/screenshot/capture/CapturePanels.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/document/ShotMaterials.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ScreenshotEditorWindow.h"
#include "app/screenshot/editor/view/ShotScreenColorPick.h"
#include "app/screenshot/previews/ShotDragFolder.h"
#include "app/screenshot/previews/ShotDragPayload.h"
#include "app/screenshot/scroll/ScrollTileFolder.h"
#include "app/screenshot/workspace/ScreenshotTileShelf.h"
#include "app/screenshot/workspace/ScreenshotWorkspace.h"
#include "app/screenshot/workspace/ScrollCaptureLauncher.h"
#include "app/settings/SettingsDestination.h"
#include "app/settings/SettingsNavigation.h"
#include "app/settings/SettingsPageRegistry.h"
#include "app/settings/SettingsPageServices.h"
#include "app/settings/SettingsRootView.h"
#include "app/shell/AgentPagesHosting.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/ApplicationMenuBar.h"
#include "app/shell/GlobalHotKey.h"
#include "app/shell/LaunchWiring.h"
#include "app/shell/OriginLinkHosting.h"
#include "app/shell/QuitOnSignals.h"
#include "app/shell/SingleInstance.h"
#include "app/shell/StatusItemController.h"
#include "app/shell/TrayHostPresses.h"
#include "app/text/ScreenTextRecognitionController.h"
#include "app/text/TextRecognitionSession.h"
#include "app/text/TextRecognitionSettingsView.h"
#include "app/text/TextRectangles.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/EditorWindowLifecycle.h"
#include "app/ui/FileManager.h"
#include "app/ui/FontEngines.h"
#include "app/ui/SettingsComponents.h"
#include "app/ui/SettingsWindowPresentation.h"
#include "app/ui/TaskbarPresence.h"
#include "app/ui/WindowPresentation.h"
#include "app/update/AppUpdater.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "base/Settings.h"
#include "platform/secret/SecretServiceKeychain.h"
#include "platform/tesseract/TextModuleLoader.h"
#include "platform/x11/DBusDisplaySleepInhibitor.h"
#include "platform/x11/DBusDistributedNotifications.h"
#include "platform/x11/DBusSessionState.h"
#include "platform/x11/LinuxDesktopWallpaper.h"
#include "platform/x11/PortalDesktopPreferences.h"
#include "platform/x11/PortalFileSharing.h"
#include "platform/x11/QtBackgroundWork.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "platform/x11/X11ConcealedWindows.h"
#include "platform/x11/X11DesktopCapabilities.h"
#include "platform/x11/X11GraphicsDriver.h"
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
#include "platform/x11/XcbConnection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace {

using namespace quillarbor;

// Text rectangles for the capture's text mode, from the text module's layout analysis.
class EngineTextRectangleDetector final : public TextRectangleDetector {
public:
    explicit EngineTextRectangleDetector(platform::TextRecognizer& recognizer) : recognizer_(recognizer) { }
    std::vector<QRectF> detectTextRectangles(const QImage& image) override
    {
        return quillarbor::detectTextRectangles(image, recognizer_);
    }
    std::vector<QRectF> groupTextRectangles(const std::vector<QRectF>& boxes) override
    {
        return quillarbor::groupTextRectangles(boxes);
    }

private:
    platform::TextRecognizer& recognizer_;
};

} // namespace

int main(int argc, char** argv)
{
    base::keepLargeBlocksReturnable();
    std::variant<InstanceRequest, int> parsed = launch::parseArguments(argc, argv);
    if (const int* status = std::get_if<int>(&parsed)) {
        return *status;
    }
    const InstanceRequest& request = std::get<InstanceRequest>(parsed);
    base::Result<std::filesystem::path> baseFolder = resolveBaseFolder(processEnvironment);
    if (!baseFolder) {
        std::fprintf(stderr, "%s\n", AppModel::storageFailureMessage(baseFolder.error().message).c_str());
        return 1;
    }
    const std::filesystem::path instanceSocket = *baseFolder / baseFolderPaths::instanceSocket;
    if (const std::optional<int> status = launch::endBeforeLaunch(request, instanceSocket)) {
        return *status;
    }

    // Wayland sessions are not supported; XWayland serves the X11 backends.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    WebEngineSandbox::setStartRecord(*baseFolder / baseFolderPaths::previewEngineStart, appVersionString());
    base::Settings settings(base::Settings::defaultPath());
    // Before the history is read: rebuilt search tables hold the entries' titles in the
    // chosen language.
    installAppLanguage(settings);
    // The storage opens while the toolkit starts and is handed over. A large history's entries
    // take longer to read than the whole launch, and reading them beside it slows it down: they
    // are read on this thread once the launch is out (or sooner, when something needs them),
    // and the history takes them in as soon as they are there.
    std::promise<AppModel::Storage> opened;
    std::future<AppModel::Storage> storage = opened.get_future();
    const auto history = std::make_shared<HistoryStore::PendingLoad>();
    auto openStorage = [&opened, folder = *baseFolder, &settings, history] {
        AppModel::Storage openedStorage = AppModel::openStorage(folder, settings, history);
        std::move_only_function<void()> readHistory = std::exchange(openedStorage.readHistory, nullptr);
        opened.set_value(std::move(openedStorage));
        if (readHistory && history->awaitAsked()) {
            readHistory();
        }
    };
    // Joined last, after every user of the history is gone; a reading never asked for is
    // given up first.
    std::jthread opening;
    const std::unique_ptr<HistoryStore::PendingLoad, void (*)(HistoryStore::PendingLoad*)> abandoning(
        history.get(), [](HistoryStore::PendingLoad* pending) { pending->abandon(); });
    try {
        opening = std::jthread(openStorage);
    } catch (const std::system_error&) {
        storage = std::async(std::launch::deferred,
            [folder = *baseFolder, &settings] { return AppModel::openStorage(folder, settings); });
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(applicationName));
    QApplication::setDesktopFileName(QString::fromUtf8(applicationIdentifier));
    QApplication::setQuitOnLastWindowClosed(false);
    const QtTranslations qtTranslations(settings);

    // One reader for the whole run, so its cache serves every comparison.
    auto flatRTFD
        = std::make_shared<RTFDTextInspector>([](std::string_view rtf) -> std::optional<std::string> {
              std::optional<RtfDocument> document = readRtf(rtf);
              if (!document || document->embedsObjects) {
                  return std::nullopt;
              }
              return document->text.toStdString();
          });
    installDuplicateInspectors({
        .flatRTFDText
        = [flatRTFD](
              const ClipboardRepresentation& representation) { return flatRTFD->text(representation); },
        .isRemoteImage = RemoteClipboardFile::isRemoteImage,
    });

    platform::X11Pasteboard pasteboard;
    platform::X11Workspace workspace;
    platform::DBusSessionState session;
    session.watchDisplaySleep();
    platform::QtMainThread mainThread;
    // Keys of translation services, in the desktop's keyring.
    platform::SecretServiceKeychain keychain(mainThread);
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

    // The look and the task-bar presence are in place before anything is shown.
    setDesktopPreferences(&desktopPreferences);
    TaskbarPresence::instance().setHints(&taskbarHints);
    applyAppAppearance(settings.text(appearanceSettings::appAppearance, "system"));
    updateActivationPolicy(showInDockSetting(settings), true);
    EditorWindowLifecycle::instance().setSettings(&settings);
    SystemPermissionChecks permissionChecks(desktopCapabilities);
    installSystemPermissionChecks(&permissionChecks);
    AccessibilityPermissionGuideController::setSharedScheduler(&scheduler);
    const base::Settings::ObserverToken appearanceObserver
        = settings.observeAll([&settings](const std::string& key) {
              if (key != appearanceSettings::appAppearance && key != appearanceSettings::showInDock) {
                  return;
              }
              // Observers may run on the thread that noticed the change.
              QMetaObject::invokeMethod(qApp, [&settings, key] {
                  if (key == appearanceSettings::appAppearance) {
                      applyAppAppearance(settings.text(appearanceSettings::appAppearance, "system"));
                  } else {
                      updateActivationPolicy(showInDockSetting(settings), true);
                  }
              });
          });

    // The settings window, built on first use: the standard pages and the Agents page in one
    // registry, hosted in the shell's window.
    AppDelegate* launched = nullptr;
    // Image hosting: hosts, history and the one upload coordinator, made before any page or
    // panel that shows them and gone after them. A finished link goes through the model's
    // writer, so the history records it as the application's own copy.
    const std::unique_ptr<imagehosting::ImageHosting> imageHosting
        = imagehosting::makeImageHosting({ .settings = settings,
            .keychain = keychain,
            .mainThread = mainThread,
            .scheduler = scheduler,
            .copyText =
                [&launched, &pasteboard](const std::string& text) {
                    return launched && launched->model().copyText(text, pasteboard);
                },
            .clipboardChangeCount = [&pasteboard] { return pasteboard.changeCount(); },
            .openImageHostingSettings = [] { openSettings(SettingsDestination::imageHosting); },
            .background = platform::startBackgroundWork,
            .testMode = isTestMode(processEnvironment),
            .environment = processEnvironment });
    std::unique_ptr<AppModelAgentPagesHost> agentPagesHost;
    std::unique_ptr<SettingsWindow> settingsWindow;
    SettingsPageRegistry settingsPages;
    CaptureSoundPlayer soundPlayer;
    SettingsPageServices pageServices { .settings = settings };
    SettingsWindowPresentation::instance().setDefaultOpener([&] {
        if (!launched) {
            return false;
        }
        if (!settingsWindow) {
            pageServices.model = &launched->model();
            pageServices.hotKeys = &hotKeys;
            pageServices.suspendGlobalHotKeys = [&launched](bool suspended) {
                if (!suspended) {
                    launched->reloadHotKey();
                    return;
                }
                if (GlobalHotKey* quickPanel = launched->globalHotKey()) {
                    quickPanel->unregister();
                }
                for (const auto& hotKey : launched->screenshotHotKeys()) {
                    hotKey->unregister();
                }
            };
            pageServices.unshiftedKeySymbol
                = [&hotKeys](std::uint32_t keycode) { return hotKeys.unshiftedKeySymbol(keycode); };
            pageServices.playSound = [&soundPlayer](CaptureSound sound, double volume) {
                (void)soundPlayer.play(sound, volume);
            };
            pageServices.stopSound = [&soundPlayer] { (void)soundPlayer.play(CaptureSound::doubleTap, 0); };
            pageServices.updater = &launched->appUpdater();
            pageServices.setLaunchAtLogin = [](bool on) { return setLaunchAtLogin(on); };
            pageServices.isLaunchAtLoginEnabled = [] { return isLaunchAtLoginEnabled(); };
            pageServices.updateActivationPolicy
                = [](bool keepInDock) { updateActivationPolicy(keepInDock, true); };
            pageServices.applicationFolders = [] { return platform::X11Workspace::applicationFolders(); };
            pageServices.revealInFileManager
                = [](const std::filesystem::path& folder) { showItemsInFileManager({ folder.string() }); };
            pageServices.imageHosting = imageHosting.get();
            pageServices.scheduler = &scheduler;
            registerStandardSettingsPages(settingsPages, pageServices);
            settingsPages.add(SettingsDestination::textRecognition, [&settings, &keychain]() -> QWidget* {
                return new TextRecognitionSettingsView(settings, keychain);
            });
            settingsPages.add(SettingsDestination::agents, [&]() -> QWidget* {
                PairingRequestStore* store = launched->pairingStore();
                if (!store || !agentPagesHost) {
                    return nullptr;
                }
                return new AgentsSettingsView(*agentPagesHost, *store, settings);
            });
            settingsWindow = std::make_unique<SettingsWindow>();
            settingsWindow->setContent(new SettingsRootView(settingsPages, settings));
        }
        settingsWindow->show();
        return true;
    });

    platform::X11Screens screens;
    platform::X11WindowList windowList;
    // A drop of an editor's image into another application hands it the activation.
    WindowPresentation::instance().setDesktop(&windowList, &workspace, ::getpid());
    WindowPresentation::instance().setBackground(platform::startBackgroundWork);
    platform::X11ScreenGrabber grabber;
    grabber.prepareDisplayBuffers();
    // The text engines load at the first detection, recognition or warm-up.
    platform::OnDemandTextRecognizer textRecognizer;
    platform::OnDemandBarcodeReader barcodeReader;
    EngineTextRectangleDetector textDetector(textRecognizer);
    // Read at each use: the desktop's setting may change while we run.
    std::function<bool()> reduceMotion = [&desktopPreferences] { return desktopPreferences.reduceMotion(); };
    CapturePanels capturePanels(screens, scheduler, reduceMotion);
    CaptureCoordinator::Services captureServices { screens, windowList, grabber, hotKeys, mainThread,
        scheduler, settings, capturePanels, textDetector,
        [&workspace]() -> std::optional<std::int32_t> {
            if (auto front = workspace.frontmostApplication(); front && front->processIdentifier > 0) {
                return front->processIdentifier;
            }
            return std::nullopt;
        },
        reduceMotion, static_cast<std::int32_t>(::getpid()) };
    captureServices.activeWindow = [&workspace]() -> std::optional<std::uint32_t> {
        if (const platform::Workspace::Window window = workspace.activeWindow()) {
            return window;
        }
        return std::nullopt;
    };
    // A compositing manager keeps every window's picture, from which the grabs compose what our
    // windows cover; without one, the windows must be out of the way while the screen is read.
    captureServices.concealOwnWindows
        = [&capturePanels, &desktopCapabilities]() -> std::unique_ptr<platform::ConcealedWindows> {
        if (desktopCapabilities.hasCompositor()) {
            return nullptr;
        }
        const std::vector<std::uint32_t> panels = capturePanels.windowIDs();
        std::vector<std::uint32_t> windows;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            const auto id = static_cast<std::uint32_t>(widget->internalWinId());
            if (widget->isVisible() && id != 0
                && std::find(panels.begin(), panels.end(), id) == panels.end()) {
                windows.push_back(id);
            }
        }
        return platform::X11ConcealedWindows::conceal(windows);
    };
    CaptureCoordinator captureCoordinator(captureServices);
    capturePanels.setCoordinator(&captureCoordinator);
    // The card a committed capture lifts; the workspace flies or fades it.
    CaptureHandoffAnimator handoffAnimator(screens, scheduler, reduceMotion);

    platform::DBusDistributedNotifications notifications;
    // Agent connections: the one pairing-request store, built at launch, and the Agents page
    // that asks "Allow … to connect?" when a request of this run waits.
    std::unique_ptr<AgentsPageWindow> agentsPage;
    ShellComponents components;
    components.originLink = originLinkServiceHost();
    components.openedStorage = [&storage] { return storage.get(); };
    components.makeUpdateController = AppUpdater::applicationControllerFactory(
        scheduler, mainThread, settings, processEnvironment, [&launched] {
            if (launched) {
                launched->requestQuit(QuitRequest::user);
            } else {
                QCoreApplication::quit();
            }
        });
    const auto makeTextRecognition = [&] {
        return std::make_unique<ScreenTextRecognitionController>(ScreenTextRecognitionController::Services {
            .scheduler = scheduler,
            .mainThread = mainThread,
            .settings = settings,
            .engines = { &textRecognizer, &barcodeReader, &settings, &mainThread },
            .translation = { &settings, &keychain },
            .feedback = { .scheduler = scheduler,
                .hotKeys = &hotKeys,
                .screens =
                    [] {
                        std::vector<TextRecognitionFeedback::Screen> frames;
                        for (const QScreen* screen : QGuiApplication::screens()) {
                            frames.push_back({ QRectF(screen->geometry()) });
                        }
                        return frames;
                    },
                .reduceMotion = reduceMotion,
                .composited = [&desktopCapabilities] { return desktopCapabilities.hasCompositor(); },
                .showsWindow = true },
            .launcher = {},
            .reduceMotion = reduceMotion,
            .screens =
                [] {
                    std::vector<std::pair<QRectF, QRectF>> frames;
                    for (const QScreen* screen : QGuiApplication::screens()) {
                        frames.emplace_back(QRectF(screen->geometry()), QRectF(screen->availableGeometry()));
                    }
                    return frames;
                },
            .presentWindow = [](QWidget* window) { WindowPresentation::instance().present(window); },
            .cancelPresentation = [](QWidget* window) { WindowPresentation::instance().cancel(window); },
            .openSettings = [] { openSettings(SettingsDestination::textRecognition); },
            .isApplicationActive
            = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; },
            .showsWindows = true });
    };
    // Scrolling captures: screens of their own (their observers cancel a session when the
    // arrangement or the virtual desktop changes), wheel clicks through XTest, frames grabbed
    // on a thread with a connection of its own.
    platform::X11Screens scrollScreens;
    platform::X11SyntheticInput scrollInput;
    // Presses outside the Quick Panel and keys typed during a scrolling capture, from one
    // listener on the root window.
    platform::X11PanelFocus panelFocus;
    platform::DBusDisplaySleepInhibitor displaySleep;
    const bool testMode = isTestMode(processEnvironment);
    const auto scrollServices = [&]() {
        ScrollCaptureLauncher::Services services {
            .scheduler = scheduler, .mainThread = mainThread, .settings = settings
        };
        services.background = platform::startBackgroundWork;
        services.startFrames
            = [&scheduler, testMode](const QRectF& region, const platform::DisplayInfo& display,
                  const platform::ContentFilter& filter) -> std::unique_ptr<ScrollFrameSource> {
            auto frames = std::make_unique<ScrollCaptureFrames>(scheduler, testMode);
            platform::ScreenGrabOptions options;
            options.sourceRect = region;
            options.width = std::llround(region.width() * display.scale);
            options.height = std::llround(region.height() * display.scale);
            frames->start([] { return std::make_unique<platform::X11ScreenGrabber>(); }, filter, options);
            return frames;
        };
        services.makeDriver
            = [&windowList, &scrollScreens, &scrollInput, testMode](const QRectF& region, bool horizontal,
                  double scale) -> std::unique_ptr<ScrollCaptureInput::Driver> {
            ScrollCaptureInput::WheelServices wheel;
            wheel.windows = [&windowList] { return windowList.onScreenWindows(); };
            wheel.pointer = [&scrollScreens]() -> std::optional<QPointF> {
                const std::optional<QPointF> pointer = scrollScreens.pointerLocation();
                if (!pointer) {
                    return std::nullopt;
                }
                const platform::ScreenGeometry geometry = scrollScreens.geometry();
                return geometry.topLeftToWindowList(QRectF(geometry.toTopLeft(*pointer), QSizeF())).topLeft();
            };
            wheel.buttonsDown = [&scrollScreens] { return scrollScreens.mouseButtonsDown(); };
            wheel.input = &scrollInput;
            wheel.ownProcess = static_cast<std::int32_t>(::getpid());
            wheel.testing = testMode;
            return ScrollCaptureInput::WheelDriver::create(region, horizontal, scale, std::move(wheel));
        };
        services.inputAllowed = [&scrollInput] { return scrollInput.canPostKeyEvents(); };
        services.mouseButtonDown = [&scrollScreens] { return scrollScreens.mouseButtonsDown(); };
        services.geometry = [&scrollScreens] { return scrollScreens.geometry(); };
        services.screens = &scrollScreens;
        services.keys = &panelFocus;
        services.holdDisplayAwake = [&displaySleep] {
            return displaySleep.hold(QString::fromUtf8(applicationName),
                QString::fromStdString(quillarbor::localized("Scrolling Capture")));
        };
        services.showInputGuide = [](std::function<void()> onDismiss) {
            AccessibilityPermissionGuideController::accessibility().present(false, std::move(onDismiss));
        };
        services.capabilities = &desktopCapabilities;
        services.testing = testMode;
        return services;
    };
    components.makeScreenshotWorkspace = [&captureCoordinator, &handoffAnimator, &screens, &textRecognizer,
                                             &scheduler, &mainThread, &settings, &desktopPreferences,
                                             &editorDesktop, &fileSharing, &imageHosting, &session,
                                             &panelFocus, &desktopCapabilities, &taskbarHints, reduceMotion,
                                             makeTextRecognition, scrollServices,
                                             &desktop = workspace](AppModel& model) {
        ScreenshotWorkspace::Services services {
            .model = model, .capture = captureCoordinator, .handoff = handoffAnimator
        };
        services.recognizer = &textRecognizer;
        services.background = platform::startBackgroundWork;
        services.keyboardModifiers = [] { return QGuiApplication::queryKeyboardModifiers(); };
        services.presentWindow = [](QWidget* window, std::function<void(bool)> done) {
            WindowPresentation::instance().present(window, std::move(done));
        };
        services.cancelPresentation = [](QWidget* window) { WindowPresentation::instance().cancel(window); };
        services.makeTextRecognition = makeTextRecognition;
        services.sharing.sharing = &fileSharing;
        services.uploads = &imageHosting->coordinator();
        services.pinEnvironment = ShotPinEnvironment { .hints = &taskbarHints,
            .focus = &panelFocus,
            .presentation = &WindowPresentation::instance(),
            .hasCompositor = [&desktopCapabilities] { return desktopCapabilities.hasCompositor(); },
            .reduceMotion = reduceMotion,
            .mainThread = &mainThread,
            .background = platform::startBackgroundWork };
        services.makeEditorWindow
            = [&scheduler, &mainThread, &settings, &desktopPreferences, &editorDesktop, &taskbarHints](
                  ScreenshotEditorState& state, ScreenshotWorkspaceOperations& operations) {
                  const auto* workspace = dynamic_cast<const ScreenshotWorkspace*>(&operations);
                  ScreenshotEditorViewServices view {
                      .canvas = ShotCanvasServices { .scheduler = scheduler,
                          .mainThread = mainThread,
                          .background = platform::startBackgroundWork,
                          .materials = workspace ? &workspace->repository().materials() : nullptr },
                      .settings = &settings,
                      .preferences = &desktopPreferences,
                      .wallpaper = &editorDesktop.wallpaper,
                      .pickScreenColor = shotScreenColorPick(editorDesktop.picker),
                  };
                  view.dragSource = workspace ? workspace->exportDragView(state.document().id) : nullptr;
                  auto window = std::make_unique<ScreenshotEditorWindow>();
                  window->setEditorView(new ScreenshotEditorView(state, operations, std::move(view)));
                  window->setDesktopFollowing(
                      { .makeScreens = [] { return std::make_unique<platform::X11Screens>(); },
                          .hints = &taskbarHints,
                          .clock = &scheduler });
                  window->setWindowTitle(state.document().title);
                  const QScreen* screen = QGuiApplication::primaryScreen();
                  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1440, 900);
                  const QSize pixels = state.document().outputSize().toSize();
                  window->setGeometry(ScreenshotEditorWindow::initialFrame(
                      state.document().quarterTurns % 2 ? pixels.transposed() : pixels, available,
                      screen ? screen->devicePixelRatio() : 1));
                  return std::unique_ptr<QWidget>(std::move(window));
              };
        services.toTopLeft
            = [&screens](const QRectF& region) { return screens.geometry().toTopLeft(region); };
        services.toBottomUp
            = [&screens](const QRectF& region) { return screens.geometry().toBottomUp(region); };
        services.reduceMotion = reduceMotion;
        services.session = &session;
        {
            std::error_code temporaryError;
            const std::filesystem::path temporaryRoot = std::filesystem::temp_directory_path(temporaryError);
            ShotImageDragEnvironment exportDrag;
            exportDrag.clock = &scheduler;
            exportDrag.mainThread = &mainThread;
            exportDrag.background = platform::startBackgroundWork;
            exportDrag.folder = std::make_shared<ShotDragFolder>(
                temporaryError ? std::filesystem::path("/tmp") : temporaryRoot);
            exportDrag.reduceMotion = reduceMotion;
            services.exportDrag = std::move(exportDrag);
        }
        services.screens = &screens;
        services.desktop = &desktop;
        services.desktops = &taskbarHints;
        ScrollCaptureLauncher::Services scrolling = scrollServices();
        // The launcher and the shelf are the workspace's own: they reach it while it lives.
        auto workspaceSlot = std::make_shared<ScreenshotWorkspace*>(nullptr);
        services.makeShelf
            = [workspaceSlot, &screens, &scheduler, &mainThread, &settings, &panelFocus, &desktopCapabilities,
                  reduceMotion]() -> std::unique_ptr<ScreenshotShelfPort> {
            ScreenshotWorkspace* workspace = *workspaceSlot;
            if (!workspace) {
                return nullptr;
            }
            const bool translucent = desktopCapabilities.hasCompositor();
            const auto background = platform::startBackgroundWork;
            std::error_code temporaryError;
            const std::filesystem::path temporaryRoot = std::filesystem::temp_directory_path(temporaryError);
            ScreenshotPreviewEnvironment tile;
            tile.drag.clock = &scheduler;
            tile.drag.mainThread = &mainThread;
            tile.drag.background = background;
            tile.drag.folder = std::make_shared<ShotDragFolder>(
                temporaryError ? std::filesystem::path("/tmp") : temporaryRoot);
            tile.drag.render = shotDocumentPngRenderer(
                std::make_shared<const ShotMaterials>(workspace->repository().materials()));
            tile.drag.reduceMotion = reduceMotion;
            tile.focus = &panelFocus;
            tile.translucent = translucent;
            return std::make_unique<ScreenshotTileShelf>(ScreenshotTileShelf::Services {
                .host = *workspace,
                .editorState = [workspace](const base::Uuid& id) { return workspace->editor(id); },
                .shelf = { .clock = &scheduler,
                    .settings = &settings,
                    .screens = &screens,
                    .reduceMotion = reduceMotion,
                    .focus = &panelFocus,
                    .translucent = translucent },
                .tile = std::move(tile),
            });
        };
        scrolling.deliver = [workspaceSlot, &screens](const QImage& image) {
            if (ScreenshotWorkspace* workspace = *workspaceSlot) {
                CaptureResult result;
                result.image = image;
                if (std::optional<QPointF> pointer = screens.pointerLocation()) {
                    for (const platform::DisplayInfo& display : screens.displays()) {
                        if (display.frame.contains(*pointer)) {
                            result.displayFrame = display.frame;
                        }
                    }
                }
                workspace->handleCaptureResult(result);
            }
        };
        services.scrolling = std::make_unique<ScrollCaptureLauncher>(std::move(scrolling));
        auto workspace = std::make_unique<ScreenshotWorkspace>(std::move(services));
        *workspaceSlot = workspace.get();
        QObject::connect(workspace.get(), &QObject::destroyed, [workspaceSlot] { *workspaceSlot = nullptr; });
        return workspace;
    };
    components.warmUpTextRecognition = [&textRecognizer, &barcodeReader, &settings, &mainThread] {
        TextRecognitionSession::warmUp({ &textRecognizer, &barcodeReader, &settings, &mainThread });
    };
    components.makePairingStore = [&](AppModel& model) {
        agentPagesHost = std::make_unique<AppModelAgentPagesHost>(model);
        agentsPage = std::make_unique<AgentsPageWindow>(
            *agentPagesHost, model.settings(), [&] { return launched ? launched->pairingStore() : nullptr; });
        agentsPage->setPresenter([] { openSettings(SettingsDestination::agents); });
        return pairingStoreFactory({ .notifications = notifications, .prompt = agentsPage.get() })(model);
    };
    // The library window, built on first use and kept (hidden when closed) for the run. Its menu
    // bar carries the application's commands, "Check for Updates" among them.
    std::unique_ptr<ContentView> libraryWindow;
    components.openLibrary = [&libraryWindow, &launched, &components] {
        if (!launched) {
            return;
        }
        if (!libraryWindow) {
            libraryWindow = std::make_unique<ContentView>(
                launched->model(), EntryImageCache::shared(), SourceApplicationIconCache::shared());
            installApplicationMenuBar(*libraryWindow->menuBar(),
                { .openLibrary = components.openLibrary,
                    .openSettings = [] { SettingsWindowPresentation::instance().present(); },
                    .updater = &launched->appUpdater(),
                    .quit = [&launched] { launched->requestQuit(QuitRequest::user); } });
        }
        WindowPresentation::instance().present(libraryWindow.get());
    };
    // The Quick Panel on the global shortcut, with its own view of the screens (the capture
    // replaces the screen observers during a session) and the automatic paste it answers.
    platform::X11Screens panelScreens;
    platform::X11SyntheticInput syntheticInput;
    TrayHostPresses trayHost(windowList);
    QuickPanelController* quickPanel = nullptr;
    AutomaticPaste automaticPaste(pasteboard, workspace, syntheticInput, scheduler,
        { static_cast<std::int32_t>(::getpid()),
            [&quickPanel] { return quickPanel && quickPanel->panelHasKeyboard(); } });
    components.makeQuickPanel = [&](AppModel& model) -> std::unique_ptr<QuickPanelPresenter> {
        QuickPanelServices services { workspace, panelScreens, windowList, scheduler };
        services.focus = &panelFocus;
        services.automaticPaste = &automaticPaste;
        services.preferences = &desktopPreferences;
        services.ownProcessIdentifier = static_cast<std::int32_t>(::getpid());
        services.compositing = panelFocus.compositorActive();
        services.pressIsOnStatusItem = [&trayHost, &launched](QPointF position) {
            StatusItemController* statusItem = launched ? launched->statusItem() : nullptr;
            return trayHost.landsOnTrayHost(position) || (statusItem && statusItem->iconContains(position));
        };
        services.keySymbols
            = [&hotKeys](std::uint32_t keycode) { return hotKeys.unshiftedKeySymbol(keycode); };
        services.userEventTime = [&hotKeys] { return hotKeys.currentPressTime(); };
        QuickPanelPreviewServices preview { scheduler, &desktopPreferences, &panelFocus,
            services.compositing };
        preview.makeUploadControl
            = [&imageHosting](const std::string& key, std::function<void(std::optional<base::Uuid>)> action,
                  QWidget* parent) {
                  return new imagehosting::ImageUploadControl(
                      imageHosting->coordinator(), imageHosting->store(), key, std::move(action), parent);
              };
        preview.loadGraphicsDriver = platform::loadGraphicsDriver;
        services.makePreview = quickPanelPreviewFactory(std::move(preview));
        services.presentPermissionGuide
            = [] { AccessibilityPermissionGuideController::accessibility().present(false); };
        services.revealInFileManager = [](const ClipboardEntry& entry) { revealInFileManager(entry); };
        services.checkForUpdates = [&launched] {
            if (launched) {
                launched->appUpdater().checkForUpdatesFromNotice();
            }
        };
        services.updater = AppUpdater::shared();
        services.uploadHosts = [&imageHosting] {
            imagehosting::ImageHostingStore& store = imageHosting->store();
            const std::optional<imagehosting::ImageHostProfile> fallback = store.defaultProfile();
            std::vector<QuickPanelUploadHost> hosts;
            for (const imagehosting::ImageHostProfile& profile : store.profiles()) {
                hosts.push_back(
                    { profile.id, profile.displayName(), fallback && fallback->id == profile.id });
            }
            return hosts;
        };
        auto controller = std::make_unique<QuickPanelController>(model, std::move(services));
        quickPanel = controller.get();
        // Once the launch has settled; the first hot key then opens the panel as fast as later ones.
        // Its end is the end of the launch's work, which touched most of the program's and its
        // libraries' code once; at rest the application runs a small part of it again.
        controller->prepareFirstOpening(std::chrono::milliseconds(1500), [&scheduler](bool opening) {
            auto release = [] {
                // The cards drawn ahead are kept as pictures; the faces their text loaded are not
                // needed to show them.
                letGoOfLoadedFonts();
                platform::startBackgroundWork([] {
                    const std::size_t released = base::releaseLaunchPages();
                    const std::size_t fonts = base::releaseFontFilePages();
                    base::log::debug(base::LogCategory::Lifecycle,
                        "Let go of {:.1f} MB of the launch's pages, {:.1f} MB of font files asked back",
                        double(released) / 1e6, double(fonts) / 1e6);
                });
            };
            // An opening uses the very pages it would let go: later, once the panel is likely shut.
            if (opening) {
                scheduler.schedule(std::chrono::seconds(10), release);
            } else {
                release();
            }
        });
        return controller;
    };
    components.createStatusItem = true;
    std::unique_ptr<platform::X11TrayPresence> trayPresence;
    // Test programs on a bare X server, which never gets a tray, want the library window at once;
    // only there may the wait be set.
    std::chrono::milliseconds trayWait = AppDelegate::trayArrivalWait;
    if (const std::optional<std::string> text = processEnvironment("QUILLARBOR_TRAY_WAIT_MS");
        testMode && text) {
        int milliseconds = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), milliseconds);
        if (error == std::errc() && end == text->data() + text->size() && milliseconds >= 0) {
            trayWait = std::chrono::milliseconds(milliseconds);
        }
    }
    components.awaitTray = [&trayPresence, trayWait](std::function<void(bool)> done) {
        trayPresence = std::make_unique<platform::X11TrayPresence>();
        trayPresence->await(trayWait, [trayWait, done = std::move(done)](bool present) {
            if (!present) {
                base::log::info(
                    base::LogCategory::Lifecycle, "No system tray appeared in {} ms", trayWait.count());
            }
            done(present);
        });
    };
    components.openSettings = [] { SettingsWindowPresentation::instance().present(); };
    // Every successful recording plays the capture sound and shows the tray's check mark,
    // each as its setting allows.
    std::unique_ptr<CaptureFeedbackController> captureFeedback;
    components.installCaptureFeedback = [&](AppModel& model, std::function<void()> visualConfirmation) {
        captureFeedback = std::make_unique<CaptureFeedbackController>(
            settings,
            [&soundPlayer](CaptureSound sound, double volume) { (void)soundPlayer.play(sound, volume); },
            std::move(visualConfirmation));
        model.onSuccessfulCapture = [&captureFeedback] { captureFeedback->handleSuccessfulCapture(); };
    };
    auto delegate = AppDelegate::create(
        { pasteboard, workspace, session, mainThread, scheduler, hotKeys, settings }, components);
    if (!delegate) {
        const std::string message = AppModel::storageFailureMessage(delegate.error());
        base::log::fault(base::LogCategory::Lifecycle, "{}", message);
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }
    AppDelegate& app = **delegate;
    launched = &app;

    launch::wireImageCaches(app, application, workspace);
    auto instance = launch::listenForLaterLaunches(app, instanceSocket);
    if (!instance) {
        // Another launch won the race for the socket between our hand-over attempt and now.
        if (SingleInstance::handOver(instanceSocket, request)) {
            std::puts("Quillarbor is already running; handed over to it.");
            return 0;
        }
        // Running matters more than guarding against a second instance.
        base::log::error(base::LogCategory::Lifecycle, "Later launches cannot hand over to this one: {}",
            instance.error().message);
    }
    launch::routeQuitRequests(app, application);
    launch::finishLaunching(app, request);
    std::printf(
        "Quillarbor %s is running: copies are recorded in %s. Quit with Ctrl+C or `quillarbor --quit`.\n",
        appVersionString().c_str(), (app.model().baseURL() / baseFolderPaths::database).c_str());
    std::fflush(stdout);
    launch::settleLaunch(application);
    const int status = application.exec();
    // The window reads the model, which goes with the delegate.
    libraryWindow.reset();
    settings.removeObserver(appearanceObserver);
    // The new version starts only once this one no longer answers on the instance socket, or
    // it would hand itself over to us.
    if (instance) {
        instance->reset();
    }
    app.appUpdater().relaunchIfRequested();
    return status;
}
