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

// Where dragged-out images are written for the application they are dropped on.
std::shared_ptr<ShotDragFolder> dragFolder()
{
    std::error_code temporaryError;
    const std::filesystem::path temporaryRoot = std::filesystem::temp_directory_path(temporaryError);
    return std::make_shared<ShotDragFolder>(temporaryError ? std::filesystem::path("/tmp") : temporaryRoot);
}

// Text recognition over a region of the screen, with its own feedback and result window.
auto textRecognitionFactory(const LaunchObjects& launch)
{
    return [&platform = launch.platform, &settings = launch.settings, &capture = launch.capture] {
        const std::function<bool()>& reduceMotion = capture.reduceMotion;
        return std::make_unique<ScreenTextRecognitionController>(ScreenTextRecognitionController::Services {
            .scheduler = platform.scheduler,
            .mainThread = platform.mainThread,
            .settings = settings,
            .engines = { &capture.textRecognizer, &capture.barcodeReader, &settings, &platform.mainThread },
            .translation = { &settings, &platform.keychain },
            .feedback = { .scheduler = platform.scheduler,
                .hotKeys = &platform.hotKeys,
                .screens =
                    [] {
                        std::vector<TextRecognitionFeedback::Screen> frames;
                        for (const QScreen* screen : QGuiApplication::screens()) {
                            frames.push_back({ QRectF(screen->geometry()) });
                        }
                        return frames;
                    },
                .reduceMotion = reduceMotion,
                .composited
                = [&capabilities = platform.desktopCapabilities] { return capabilities.hasCompositor(); },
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
    return [&platform = launch.platform, &settings = launch.settings, &windowList = launch.capture.windowList,
               &scrolling = launch.scrolling, testMode = launch.testMode]() {
        platform::X11Screens& scrollScreens = scrolling.scrollScreens;
        platform::X11SyntheticInput& scrollInput = scrolling.scrollInput;
        ScrollCaptureLauncher::Services services {
            .scheduler = platform.scheduler, .mainThread = platform.mainThread, .settings = settings
        };
        services.background = platform::startBackgroundWork;
        services.startFrames
            = [&scheduler = platform.scheduler, testMode](const QRectF& region,
                  const platform::DisplayInfo& display,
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
        services.keys = &scrolling.panelFocus;
        services.holdDisplayAwake = [&displaySleep = scrolling.displaySleep] {
            return displaySleep.hold(QString::fromUtf8(applicationName),
                QString::fromStdString(quillarbor::localized("Scrolling Capture")));
        };
        services.showInputGuide = [](std::function<void()> onDismiss) {
            AccessibilityPermissionGuideController::accessibility().present(false, std::move(onDismiss));
        };
        services.capabilities = &platform.desktopCapabilities;
        services.testing = testMode;
        return services;
    };
}

// An editor's window, sized to its picture on the primary screen and following the desktop
// it is on.
auto editorWindowFactory(const LaunchObjects& launch)
{
    return [&platform = launch.platform, &settings = launch.settings](
               ScreenshotEditorState& state, ScreenshotWorkspaceOperations& operations) {
        const auto* workspace = dynamic_cast<const ScreenshotWorkspace*>(&operations);
        ScreenshotEditorViewServices view {
            .canvas = ShotCanvasServices { .scheduler = platform.scheduler,
                .mainThread = platform.mainThread,
                .background = platform::startBackgroundWork,
                .materials = workspace ? &workspace->repository().materials() : nullptr },
            .settings = &settings,
            .preferences = &platform.desktopPreferences,
            .wallpaper = &platform.editorDesktop.wallpaper,
            .pickScreenColor = shotScreenColorPick(platform.editorDesktop.picker),
        };
        view.dragSource = workspace ? workspace->exportDragView(state.document().id) : nullptr;
        auto window = std::make_unique<ScreenshotEditorWindow>();
        window->setEditorView(new ScreenshotEditorView(state, operations, std::move(view)));
        window->setDesktopFollowing({ .makeScreens = [] { return std::make_unique<platform::X11Screens>(); },
            .hints = &platform.taskbarHints,
            .clock = &platform.scheduler });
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
    return [workspaceSlot, &platform = launch.platform, &settings = launch.settings,
               &screens = launch.capture.screens, &panelFocus = launch.scrolling.panelFocus,
               reduceMotion = launch.capture.reduceMotion]() -> std::unique_ptr<ScreenshotShelfPort> {
        ScreenshotWorkspace* workspace = *workspaceSlot;
        if (!workspace) {
            return nullptr;
        }
        const bool translucent = platform.desktopCapabilities.hasCompositor();
        const auto background = platform::startBackgroundWork;
        ScreenshotPreviewEnvironment tile;
        tile.drag.clock = &platform.scheduler;
        tile.drag.mainThread = &platform.mainThread;
        tile.drag.background = background;
        tile.drag.folder = dragFolder();
        tile.drag.render = shotDocumentPngRenderer(
            std::make_shared<const ShotMaterials>(workspace->repository().materials()));
        tile.drag.reduceMotion = reduceMotion;
        tile.focus = &panelFocus;
        tile.translucent = translucent;
        return std::make_unique<ScreenshotTileShelf>(ScreenshotTileShelf::Services {
            .host = *workspace,
            .editorState = [workspace](const base::Uuid& id) { return workspace->editor(id); },
            .shelf = { .clock = &platform.scheduler,
                .settings = &settings,
                .screens = &screens,
                .reduceMotion = reduceMotion,
                .focus = &panelFocus,
                .translucent = translucent },
            .tile = std::move(tile),
        });
    };
}

// A finished scrolling capture goes into the after-capture pipeline, with the display the
// pointer is on as the one it was taken on.
std::function<void(const QImage&)> scrollDelivery(
    std::shared_ptr<ScreenshotWorkspace*> workspaceSlot, platform::X11Screens& screens)
{
    return [workspaceSlot = std::move(workspaceSlot), &screens](const QImage& image) {
        ScreenshotWorkspace* workspace = *workspaceSlot;
        if (!workspace) {
            return;
        }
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
    };
}

// The workspace's services that the desktop's objects give directly.
ScreenshotWorkspace::Services workspaceServices(AppModel& model, const LaunchObjects& launch)
{
    PlatformServices& platform = launch.platform;
    Capture& capture = launch.capture;
    ScreenshotWorkspace::Services services {
        .model = model, .capture = capture.captureCoordinator, .handoff = capture.handoffAnimator
    };
    services.recognizer = &capture.textRecognizer;
    services.background = platform::startBackgroundWork;
    services.keyboardModifiers = [] { return QGuiApplication::queryKeyboardModifiers(); };
    services.presentWindow = [](QWidget* window, std::function<void(bool)> done) {
        WindowPresentation::instance().present(window, std::move(done));
    };
    services.cancelPresentation = [](QWidget* window) { WindowPresentation::instance().cancel(window); };
    services.sharing.sharing = &platform.fileSharing;
    services.uploads = &launch.settingsAndHosting.imageHosting->coordinator();
    services.pinEnvironment = ShotPinEnvironment { .hints = &platform.taskbarHints,
        .focus = &launch.scrolling.panelFocus,
        .presentation = &WindowPresentation::instance(),
        .hasCompositor
        = [&capabilities = platform.desktopCapabilities] { return capabilities.hasCompositor(); },
        .reduceMotion = capture.reduceMotion,
        .mainThread = &platform.mainThread,
        .background = platform::startBackgroundWork };
    services.toTopLeft
        = [&screens = capture.screens](const QRectF& region) { return screens.geometry().toTopLeft(region); };
    services.toBottomUp = [&screens = capture.screens](
                              const QRectF& region) { return screens.geometry().toBottomUp(region); };
    services.reduceMotion = capture.reduceMotion;
    services.session = &platform.session;
    ShotImageDragEnvironment exportDrag;
    exportDrag.clock = &platform.scheduler;
    exportDrag.mainThread = &platform.mainThread;
    exportDrag.background = platform::startBackgroundWork;
    exportDrag.folder = dragFolder();
    exportDrag.reduceMotion = capture.reduceMotion;
    services.exportDrag = std::move(exportDrag);
    services.screens = &capture.screens;
    services.desktop = &platform.workspace;
    services.desktops = &platform.taskbarHints;
    return services;
}

} // namespace

// The screenshot workspace, built by the delegate with the model: the capture, the editors
// with the desktop they follow, text recognition, scrolling captures and the tile shelf. Its
// callbacks hold only objects made before the delegate, which outlive the workspace.
void wireScreenshotWorkspace(ShellComponents& components, const LaunchObjects& launch)
{
    components.makeScreenshotWorkspace = [launch, makeTextRecognition = textRecognitionFactory(launch),
                                             scrollServices = scrollServicesFactory(launch),
                                             makeEditorWindow = editorWindowFactory(launch)](
                                             AppModel& model) {
        ScreenshotWorkspace::Services services = workspaceServices(model, launch);
        services.makeTextRecognition = makeTextRecognition;
        services.makeEditorWindow = makeEditorWindow;
        auto workspaceSlot = std::make_shared<ScreenshotWorkspace*>(nullptr);
        services.makeShelf = shelfFactory(workspaceSlot, launch);
        ScrollCaptureLauncher::Services scrolling = scrollServices();
        scrolling.deliver = scrollDelivery(workspaceSlot, launch.capture.screens);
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
