#include "app/library/EntryImageCache.h"
#include "app/library/SourceApplicationIconCache.h"
#include "app/screenshot/document/ShotExportFolder.h"
#include "app/screenshot/previews/ShotDragFolder.h"
#include "app/screenshot/previews/ShotDragPayload.h"
#include "app/screenshot/scroll/ScrollTileFolder.h"
#include "app/settings/SettingsDestination.h"
#include "app/settings/SettingsNavigation.h"
#include "app/shell/LaunchWiring.h"
#include "app/shell/QuitOnSignals.h"
#include "base/Log.h"
#include "platform/x11/QtBackgroundWork.h"

#include <QElapsedTimer>
#include <QSessionManager>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace quillarbor::launch {

namespace {

// With QUILLARBOR_WATCH_TURNS set, every turn of the main thread that keeps it from its
// events for more than 8 ms is logged with its length: a timer due every millisecond finds
// how long it was held up. The launch benchmark reads the longest from the log; the watch
// costs a wake-up a millisecond, so it is never on otherwise.
void watchMainThreadTurns(QObject& owner)
{
    if (std::getenv("QUILLARBOR_WATCH_TURNS") == nullptr) {
        return;
    }
    auto* ticks = new QTimer(&owner);
    ticks->setTimerType(Qt::PreciseTimer);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto last = std::make_shared<qint64>(-1);
    QObject::connect(ticks, &QTimer::timeout, ticks, [clock, last] {
        const qint64 now = clock->nsecsElapsed();
        constexpr qint64 reported = 8'000'000;
        if (*last >= 0 && now - *last > reported) {
            base::log::info(base::LogCategory::Lifecycle, "Main-thread turn of {:.1f} ms",
                static_cast<double>(now - *last) / 1e6);
        }
        *last = now;
    });
    ticks->start(1);
}

} // namespace

void wireImageCaches(AppDelegate& app, QApplication& application, platform::X11Workspace& workspace)
{
    SourceApplicationIconCache::shared().setWorkspace(&workspace);
    // Thumbnails written since a miss, or applications installed since, show up again.
    QObject::connect(&app.model(), &AppModel::historyChanged, &application, [] {
        EntryImageCache::shared().forgetMisses();
        SourceApplicationIconCache::shared().forgetMisses();
    });
}

base::Result<std::unique_ptr<SingleInstance>> listenForLaterLaunches(
    AppDelegate& app, const std::filesystem::path& instanceSocket)
{
    return SingleInstance::listen(instanceSocket, [&app](const InstanceRequest& handed) {
        switch (handed.kind) {
        case InstanceRequest::Kind::quit:
            app.requestQuit(QuitRequest::user);
            break;
        case InstanceRequest::Kind::open: {
            std::vector<std::filesystem::path> files(handed.files.begin(), handed.files.end());
            app.openFiles(std::move(files));
            break;
        }
        case InstanceRequest::Kind::settings:
            if (auto page = settingsDestinationFromRaw(handed.page)) {
                openSettings(*page);
            }
            break;
        case InstanceRequest::Kind::reopen: {
            const QWidgetList windows = QApplication::topLevelWidgets();
            app.applicationShouldHandleReopen(std::any_of(
                windows.begin(), windows.end(), [](QWidget* widget) { return widget->isVisible(); }));
        } break;
        }
    });
}

// Every way out goes through the delegate's quit request, so open editors are saved first.
void routeQuitRequests(AppDelegate& app, QApplication& application)
{
    quitOnSignals(AppDelegate::forcedQuitDeadline, [&app] { app.requestQuit(QuitRequest::signal); });
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &app,
        [&app](QSessionManager&) { app.requestQuit(QuitRequest::sessionEnd); });
    QObject::connect(
        &application, &QCoreApplication::aboutToQuit, [&app] { app.applicationWillTerminate(); });
}

// Files to open go to the workspace before the launch finishes; a settings page opens once
// the windows can be shown.
void finishLaunching(AppDelegate& app, const InstanceRequest& request)
{
    if (request.kind == InstanceRequest::Kind::open) {
        std::vector<std::filesystem::path> files(request.files.begin(), request.files.end());
        app.openFiles(std::move(files));
    }
    app.applicationDidFinishLaunching();
    if (request.kind == InstanceRequest::Kind::settings) {
        if (auto page = settingsDestinationFromRaw(request.page)) {
            openSettings(*page);
        }
    }
}

void settleLaunch(QApplication& application)
{
    // Sections of scrolling captures that a crash or a kill left in the temporary folder.
    QThreadPool::globalInstance()->start([] { (void)ScrollTileFolder::sweepLeftovers(); });
    // Exports that a crash or a kill cut short: their private folders, and the incomplete file
    // one of them was writing beside the destination the user chose.
    QThreadPool::globalInstance()->start([] { (void)ShotExportFolder::sweepLeftovers(); });
    // Drag files of the capture tiles that earlier runs left, once they are two days old: other
    // applications may still read a dropped file for a while.
    std::error_code temporaryError;
    const std::filesystem::path temporaryRoot = std::filesystem::temp_directory_path(temporaryError);
    startStaleDragFilePurge(
        std::make_shared<ShotDragFolder>(temporaryError ? std::filesystem::path("/tmp") : temporaryRoot),
        platform::startBackgroundWork);
    watchMainThreadTurns(application);
}

} // namespace quillarbor::launch
