#include "app/library/EntryImageCache.h"
#include "app/library/SourceApplicationIconCache.h"
#include "app/model/LaunchAtLogin.h"
#include "app/model/ShellNotifications.h"
#include "app/originlink/AgentsSettingsView.h"
#include "app/settings/SettingsDestination.h"
#include "app/settings/SettingsNavigation.h"
#include "app/settings/SettingsRootView.h"
#include "app/shell/ApplicationMenuBar.h"
#include "app/shell/GlobalHotKey.h"
#include "app/shell/LaunchWiring.h"
#include "app/shell/StatusItemController.h"
#include "app/text/TextRecognitionSettingsView.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/FileManager.h"
#include "app/ui/SettingsComponents.h"
#include "app/ui/TaskbarPresence.h"
#include "app/ui/WindowPresentation.h"
#include "app/update/AppUpdater.h"
#include "platform/x11/QtBackgroundWork.h"

namespace quillarbor::launch {

SettingsAndHosting::SettingsAndHosting(
    PlatformServices& platform, base::Settings& settings, AppDelegate*& launched)
    // A finished link goes through the model's writer, so the history records it as the
    // application's own copy.
    : imageHosting(imagehosting::makeImageHosting({ .settings = settings,
        .keychain = platform.keychain,
        .mainThread = platform.mainThread,
        .scheduler = platform.scheduler,
        .copyText
        = [&launched, &pasteboard = platform.pasteboard](
              const std::string& text) { return launched && launched->model().copyText(text, pasteboard); },
        .clipboardChangeCount = [&pasteboard = platform.pasteboard] { return pasteboard.changeCount(); },
        .openImageHostingSettings = [] { openSettings(SettingsDestination::imageHosting); },
        .background = platform::startBackgroundWork,
        .testMode = isTestMode(processEnvironment),
        .environment = processEnvironment })),
      pageServices { .settings = settings }, opensOnFirstUse([this, &platform, &settings, &launched] {
          SettingsWindowPresentation::instance().setDefaultOpener([this, &platform, &settings, &launched] {
              if (!launched) {
                  return false;
              }
              if (!settingsWindow) {
                  registerPages(platform, settings, launched);
                  settingsWindow = std::make_unique<SettingsWindow>();
                  settingsWindow->setContent(new SettingsRootView(settingsPages, settings));
              }
              settingsWindow->show();
              return true;
          });
      })
{ }

void SettingsAndHosting::registerPages(
    PlatformServices& platform, base::Settings& settings, AppDelegate*& launched)
{
    pageServices.model = &launched->model();
    pageServices.hotKeys = &platform.hotKeys;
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
    pageServices.unshiftedKeySymbol = [&hotKeys = platform.hotKeys](std::uint32_t keycode) {
        return hotKeys.unshiftedKeySymbol(keycode);
    };
    pageServices.playSound
        = [this](CaptureSound sound, double volume) { (void)soundPlayer.play(sound, volume); };
    pageServices.stopSound = [this] { (void)soundPlayer.play(CaptureSound::doubleTap, 0); };
    pageServices.updater = &launched->appUpdater();
    pageServices.setLaunchAtLogin = [](bool on) { return setLaunchAtLogin(on); };
    pageServices.isLaunchAtLoginEnabled = [] { return isLaunchAtLoginEnabled(); };
    pageServices.updateActivationPolicy = [](bool keepInDock) { updateActivationPolicy(keepInDock, true); };
    pageServices.applicationFolders = [] { return platform::X11Workspace::applicationFolders(); };
    pageServices.revealInFileManager
        = [](const std::filesystem::path& folder) { showItemsInFileManager({ folder.string() }); };
    pageServices.imageHosting = imageHosting.get();
    pageServices.scheduler = &platform.scheduler;
    registerStandardSettingsPages(settingsPages, pageServices);
    settingsPages.add(
        SettingsDestination::textRecognition, [&settings, &keychain = platform.keychain]() -> QWidget* {
            return new TextRecognitionSettingsView(settings, keychain);
        });
    settingsPages.add(SettingsDestination::agents, [this, &settings, &launched]() -> QWidget* {
        PairingRequestStore* store = launched->pairingStore();
        if (!store || !agentPagesHost) {
            return nullptr;
        }
        return new AgentsSettingsView(*agentPagesHost, *store, settings);
    });
}

void wireLibrary(
    ShellComponents& components, std::unique_ptr<ContentView>& libraryWindow, AppDelegate*& launched)
{
    // Its menu bar carries the application's commands, "Check for Updates" among them.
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
}

} // namespace quillarbor::launch
