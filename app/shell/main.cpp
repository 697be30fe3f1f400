#include "app/localization/Localization.h"
#include "app/localization/QtTranslations.h"
#include "app/model/AppVersion.h"
#include "app/model/BaseFolder.h"
#include "app/shell/LaunchWiring.h"
#include "base/Log.h"
#include "base/Memory.h"

#include <cstdio>

using namespace quillarbor;
using namespace quillarbor::launch;

// The launch in the order it must run: the storage opens while the toolkit starts, the
// desktop's services come before anything that uses them, each area is wired into the
// delegate's components before the delegate is made, and the objects go in the reverse order,
// after every window and callback that reaches them.
int main(int argc, char** argv)
{
    base::keepLargeBlocksReturnable();
    std::variant<InstanceRequest, int> parsed = parseArguments(argc, argv);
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
    if (const std::optional<int> status = endBeforeLaunch(request, instanceSocket)) {
        return *status;
    }

    prepareToolkit(*baseFolder);
    base::Settings settings(base::Settings::defaultPath());
    // Before the history is read: rebuilt search tables hold the entries' titles in the
    // chosen language.
    installAppLanguage(settings);
    HistoryOpening history(*baseFolder, settings);
    QApplication application(argc, argv);
    nameApplication();
    const QtTranslations qtTranslations(settings);
    installDuplicateInspectorsForRun();

    PlatformServices platform;
    DesktopLook look(platform, settings);
    AppDelegate* launched = nullptr;
    SettingsAndHosting settingsAndHosting(platform, settings, launched);
    Capture capture(platform, settings);
    AgentConnections agents;
    ShellComponents components;
    wireStorageAndUpdates(components, history, platform, settings, launched);
    ScrollingDesktop scrolling;
    const LaunchObjects launch { .platform = platform,
        .settings = settings,
        .launched = launched,
        .settingsAndHosting = settingsAndHosting,
        .capture = capture,
        .scrolling = scrolling,
        .testMode = isTestMode(processEnvironment) };
    wireScreenshotWorkspace(components, launch);
    wireTextRecognitionWarmUp(components, launch);
    wireOriginLink(components, agents, launch);
    std::unique_ptr<ContentView> libraryWindow;
    wireLibrary(components, libraryWindow, launched);
    QuickPanelDesktop panel(platform, capture.windowList);
    wireQuickPanel(components, panel, launch);
    std::unique_ptr<platform::X11TrayPresence> trayPresence;
    wireStatusItem(components, trayPresence, launch.testMode);
    std::unique_ptr<CaptureFeedbackController> captureFeedback;
    wireCaptureFeedback(components, captureFeedback, launch);

    auto delegate
        = AppDelegate::create({ platform.pasteboard, platform.workspace, platform.session,
                                  platform.mainThread, platform.scheduler, platform.hotKeys, settings },
            components);
    if (!delegate) {
        const std::string message = AppModel::storageFailureMessage(delegate.error());
        base::log::fault(base::LogCategory::Lifecycle, "{}", message);
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }
    AppDelegate& app = **delegate;
    launched = &app;
    wireImageCaches(app, application, platform.workspace);
    auto instance = listenForLaterLaunches(app, instanceSocket);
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
    routeQuitRequests(app, application);
    finishLaunching(app, request);
    std::printf(
        "Quillarbor %s is running: copies are recorded in %s. Quit with Ctrl+C or `quillarbor --quit`.\n",
        appVersionString().c_str(), (app.model().baseURL() / baseFolderPaths::database).c_str());
    std::fflush(stdout);
    settleLaunch(application);
    const int status = application.exec();

    // The window reads the model, which goes with the delegate.
    libraryWindow.reset();
    settings.removeObserver(look.appearanceObserver);
    // The new version starts only once this one no longer answers on the instance socket, or
    // it would hand itself over to us.
    if (instance) {
        instance->reset();
    }
    app.appUpdater().relaunchIfRequested();
    return status;
}
