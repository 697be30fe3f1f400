#include "app/localization/Localization.h"
#include "app/permissions/AccessibilityPermissionGuideController.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/document/ShotMaterials.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ScreenshotEditorWindow.h"
#include "app/screenshot/editor/view/ShotScreenColorPick.h"
#include "app/screenshot/previews/ShotDragFolder.h"
#include "app/screenshot/previews/ShotDragPayload.h"
#include "app/screenshot/workspace/ScreenshotTileShelf.h"
#include "app/screenshot/workspace/ScreenshotWorkspace.h"
#include "app/screenshot/workspace/ScrollCaptureLauncher.h"
#include "app/settings/SettingsDestination.h"
#include "app/settings/SettingsNavigation.h"
#include "app/shell/LaunchWiring.h"
#include "app/text/ScreenTextRecognitionController.h"
#include "app/text/TextRecognitionSession.h"
#include "app/ui/WindowPresentation.h"
#include "platform/x11/QtBackgroundWork.h"

#include <QScreen>

#include <cmath>
#include <unistd.h>

namespace quillarbor::launch {
namespace {

// Text recognition over a region of the screen, with its own feedback and result window.
auto textRecognitionFactory(const LaunchObjects& launch)
{
    platform::QtMainThread& mainThread = launch.platform.mainThread;
    platform::SecretServiceKeychain& keychain = launch.platform.keychain;
    platform::QtScheduler& scheduler = launch.platform.scheduler;
    platform::X11HotKeys& hotKeys = launch.platform.hotKeys;
    platform::X11DesktopCapabilities& desktopCapabilities = launch.platform.desktopCapabilities;
    base::Settings& settings = launch.settings;
    platform::OnDemandTextRecognizer& textRecognizer = launch.capture.textRecognizer;
    platform::OnDemandBarcodeReader& barcodeReader = launch.capture.barcodeReader;
    const std::function<bool()>& reduceMotion = launch.capture.reduceMotion;
    return [&] {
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
}

// A scrolling capture's services: frames, wheel clicks and keys, each made for one session.
auto scrollServicesFactory(const LaunchObjects& launch)
{
    platform::QtMainThread& mainThread = launch.platform.mainThread;
    platform::QtScheduler& scheduler = launch.platform.scheduler;
    platform::X11DesktopCapabilities& desktopCapabilities = launch.platform.desktopCapabilities;
    base::Settings& settings = launch.settings;
    platform::X11WindowList& windowList = launch.capture.windowList;
    platform::X11Screens& scrollScreens = launch.scrolling.scrollScreens;
    platform::X11SyntheticInput& scrollInput = launch.scrolling.scrollInput;
    platform::X11PanelFocus& panelFocus = launch.scrolling.panelFocus;
    platform::DBusDisplaySleepInhibitor& displaySleep = launch.scrolling.displaySleep;
    const bool testMode = launch.testMode;
    return [&, testMode]() {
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
}

// An editor's window, sized to its picture on the primary screen and following the desktop
// it is on.
auto editorWindowFactory(const LaunchObjects& launch)
{
    platform::QtMainThread& mainThread = launch.platform.mainThread;
    platform::QtScheduler& scheduler = launch.platform.scheduler;
    platform::PortalDesktopPreferences& desktopPreferences = launch.platform.desktopPreferences;
    platform::X11TaskbarHints& taskbarHints = launch.platform.taskbarHints;
    auto& editorDesktop = launch.platform.editorDesktop;
    base::Settings& settings = launch.settings;
    return [&scheduler, &mainThread, &settings, &desktopPreferences, &editorDesktop, &taskbarHints](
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
        window->setDesktopFollowing({ .makeScreens = [] { return std::make_unique<platform::X11Screens>(); },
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
}

// The shelf of capture tiles. The launcher and the shelf are the workspace's own: they reach it
// while it lives.
auto shelfFactory(std::shared_ptr<ScreenshotWorkspace*> workspaceSlot, const LaunchObjects& launch)
{
    platform::QtMainThread& mainThread = launch.platform.mainThread;
    platform::QtScheduler& scheduler = launch.platform.scheduler;
    platform::X11DesktopCapabilities& desktopCapabilities = launch.platform.desktopCapabilities;
    base::Settings& settings = launch.settings;
    platform::X11Screens& screens = launch.capture.screens;
    platform::X11PanelFocus& panelFocus = launch.scrolling.panelFocus;
    const std::function<bool()>& reduceMotion = launch.capture.reduceMotion;
    return [workspaceSlot, &screens, &scheduler, &mainThread, &settings, &panelFocus, &desktopCapabilities,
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
}

} // namespace

// The screenshot workspace, built by the delegate with the model: the capture, the editors
// with the desktop they follow, text recognition, scrolling captures and the tile shelf. Its
// callbacks hold only objects made before the delegate, which outlive the workspace.
void wireScreenshotWorkspace(ShellComponents& components, const LaunchObjects& launch)
{
    PlatformServices& platform = launch.platform;
    platform::X11Workspace& workspace = platform.workspace;
    platform::DBusSessionState& session = platform.session;
    platform::QtMainThread& mainThread = platform.mainThread;
    platform::QtScheduler& scheduler = platform.scheduler;
    platform::X11DesktopCapabilities& desktopCapabilities = platform.desktopCapabilities;
    platform::X11TaskbarHints& taskbarHints = platform.taskbarHints;
    platform::PortalFileSharing& fileSharing = platform.fileSharing;
    const std::unique_ptr<imagehosting::ImageHosting>& imageHosting = launch.settingsAndHosting.imageHosting;
    platform::X11Screens& screens = launch.capture.screens;
    platform::OnDemandTextRecognizer& textRecognizer = launch.capture.textRecognizer;
    const std::function<bool()>& reduceMotion = launch.capture.reduceMotion;
    CaptureCoordinator& captureCoordinator = launch.capture.captureCoordinator;
    CaptureHandoffAnimator& handoffAnimator = launch.capture.handoffAnimator;
    platform::X11PanelFocus& panelFocus = launch.scrolling.panelFocus;
    const auto makeTextRecognition = textRecognitionFactory(launch);
    const auto scrollServices = scrollServicesFactory(launch);
    const auto makeEditorWindow = editorWindowFactory(launch);
    const auto makeShelf = [launch](std::shared_ptr<ScreenshotWorkspace*> slot) {
        return shelfFactory(std::move(slot), launch);
    };
    components.makeScreenshotWorkspace = [&captureCoordinator, &handoffAnimator, &screens, &textRecognizer,
                                             &scheduler, &mainThread, &fileSharing, &imageHosting, &session,
                                             &panelFocus, &desktopCapabilities, &taskbarHints, reduceMotion,
                                             makeTextRecognition, scrollServices, makeEditorWindow, makeShelf,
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
        services.makeEditorWindow = makeEditorWindow;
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
        auto workspaceSlot = std::make_shared<ScreenshotWorkspace*>(nullptr);
        services.makeShelf = makeShelf(workspaceSlot);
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
}

void wireTextRecognitionWarmUp(ShellComponents& components, const LaunchObjects& launch)
{
    components.warmUpTextRecognition
        = [&textRecognizer = launch.capture.textRecognizer, &barcodeReader = launch.capture.barcodeReader,
              &settings = launch.settings, &mainThread = launch.platform.mainThread] {
              TextRecognitionSession::warmUp({ &textRecognizer, &barcodeReader, &settings, &mainThread });
          };
}

} // namespace quillarbor::launch
