#include "app/imagehosting/ImageUploadControls.h"
#include "app/model/ShellNotifications.h"
#include "app/permissions/AccessibilityPermissionGuideController.h"
#include "app/quickpanel/preview/QuickPanelPreviewFactory.h"
#include "app/shell/LaunchWiring.h"
#include "app/shell/StatusItemController.h"
#include "app/ui/FileManager.h"
#include "app/ui/FontEngines.h"
#include "app/update/AppUpdater.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "platform/x11/QtBackgroundWork.h"
#include "platform/x11/X11GraphicsDriver.h"

#include <unistd.h>

namespace quillarbor::launch {

QuickPanelDesktop::QuickPanelDesktop(PlatformServices& platform, platform::X11WindowList& windowList)
    : trayHost(windowList), automaticPaste(platform.pasteboard, platform.workspace, syntheticInput,
                                platform.scheduler, { static_cast<std::int32_t>(::getpid()), [this] {
                                                         return quickPanel && quickPanel->panelHasKeyboard();
                                                     } })
{ }

namespace {

// The previews above the cards, and the upload control each image preview embeds.
QuickPanelPreviewServices previewServices(const LaunchObjects& launch, bool compositing)
{
    QuickPanelPreviewServices preview { launch.platform.scheduler, &launch.platform.desktopPreferences,
        &launch.scrolling.panelFocus, compositing };
    preview.makeUploadControl
        = [&imageHosting = launch.settingsAndHosting.imageHosting](const std::string& key,
              std::function<void(std::optional<base::Uuid>)> action, QWidget* parent) {
              return new imagehosting::ImageUploadControl(
                  imageHosting->coordinator(), imageHosting->store(), key, std::move(action), parent);
          };
    preview.loadGraphicsDriver = platform::loadGraphicsDriver;
    return preview;
}

// The hosts an image can go to, the default one marked.
std::function<std::vector<QuickPanelUploadHost>()> uploadHosts(
    const std::unique_ptr<imagehosting::ImageHosting>& imageHosting)
{
    return [&imageHosting] {
        imagehosting::ImageHostingStore& store = imageHosting->store();
        const std::optional<imagehosting::ImageHostProfile> fallback = store.defaultProfile();
        std::vector<QuickPanelUploadHost> hosts;
        for (const imagehosting::ImageHostProfile& profile : store.profiles()) {
            hosts.push_back({ profile.id, profile.displayName(), fallback && fallback->id == profile.id });
        }
        return hosts;
    };
}

// The end of the panel's first preparation is the end of the launch's work, which touched
// most of the program's and its libraries' code once; at rest the application runs a small
// part of it again.
std::function<void(bool)> letGoOfTheLaunchsMemory(platform::QtScheduler& scheduler)
{
    return [&scheduler](bool opening) {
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
    };
}

} // namespace

// The panel is built by the delegate with the model. Once the launch has settled it prepares
// its first opening, and the end of that is where the launch lets go of the memory only the
// launch needed.
void wireQuickPanel(ShellComponents& components, QuickPanelDesktop& panel, const LaunchObjects& launch)
{
    components.makeQuickPanel = [launch, &panel](AppModel& model) -> std::unique_ptr<QuickPanelPresenter> {
        PlatformServices& platform = launch.platform;
        platform::X11PanelFocus& panelFocus = launch.scrolling.panelFocus;
        QuickPanelServices services { platform.workspace, panel.panelScreens, launch.capture.windowList,
            platform.scheduler };
        services.focus = &panelFocus;
        services.automaticPaste = &panel.automaticPaste;
        services.preferences = &platform.desktopPreferences;
        services.ownProcessIdentifier = static_cast<std::int32_t>(::getpid());
        services.compositing = panelFocus.compositorActive();
        services.pressIsOnStatusItem = [&trayHost = panel.trayHost, &launched = launch.launched](
                                           QPointF position) {
            StatusItemController* statusItem = launched ? launched->statusItem() : nullptr;
            return trayHost.landsOnTrayHost(position) || (statusItem && statusItem->iconContains(position));
        };
        services.keySymbols = [&hotKeys = platform.hotKeys](
                                  std::uint32_t keycode) { return hotKeys.unshiftedKeySymbol(keycode); };
        services.userEventTime = [&hotKeys = platform.hotKeys] { return hotKeys.currentPressTime(); };
        services.makePreview = quickPanelPreviewFactory(previewServices(launch, services.compositing));
        services.presentPermissionGuide
            = [] { AccessibilityPermissionGuideController::accessibility().present(false); };
        services.revealInFileManager = [](const ClipboardEntry& entry) { revealInFileManager(entry); };
        services.checkForUpdates = [&launched = launch.launched] {
            if (launched) {
                launched->appUpdater().checkForUpdatesFromNotice();
            }
        };
        services.updater = AppUpdater::shared();
        services.uploadHosts = uploadHosts(launch.settingsAndHosting.imageHosting);
        auto controller = std::make_unique<QuickPanelController>(model, std::move(services));
        panel.quickPanel = controller.get();
        // Once the launch has settled; the first hot key then opens the panel as fast as later ones.
        controller->prepareFirstOpening(
            std::chrono::milliseconds(1500), letGoOfTheLaunchsMemory(platform.scheduler));
        return controller;
    };
}

} // namespace quillarbor::launch
