// A capture's way to its tile in the workspace on a private 3840 × 2160 X server at scale 1 (the
// offscreen platform when Xvfb is missing), with the real history database, screenshot folder,
// renderer and background threads: from the capture's result handed to the workspace (the
// flight left out) until the shelf's panel is on screen with the new tile painted, the PNG
// stored and the history written; and the shelf alone, from the tile list handed to it to the
// new tile's first painted frame.

#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ShotFloatingImageContainer.h"
#include "app/screenshot/workspace/ScreenshotTileShelf.h"
#include "app/screenshot/workspace/ScreenshotWorkspace.h"
#include "base/ChildProcess.h"
#include "base/Log.h"
#include "bench/DefaultRun.h"
#include "bench/app/screenshot/FiveKDocument.h"
#include "platform/fake/FakeHotKeys.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/FakeScreenGrabber.h"
#include "platform/fake/FakeScreens.h"
#include "platform/fake/FakeSessionState.h"
#include "platform/fake/FakeWindowList.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/x11/QtBackgroundWork.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "tests/app/screenshot/workspace/WorkspaceFixture.h"
#include "tests/support/OpenboxSession.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/XvfbFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

// Notes the first paint of a tile on the shelf's panel after it is armed.
class TilePaint final : public QObject {
public:
    TilePaint() { qApp->installEventFilter(this); }
    ~TilePaint() override { qApp->removeEventFilter(this); }
    void arm() { painted = false; }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* tile = dynamic_cast<ShotFloatingImageContainer*>(watched);
            if (tile && tile->window()->objectName() == QStringLiteral("screenshotShelf")) {
                QMetaObject::invokeMethod(
                    this, [this] { painted = true; }, Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The workspace with the application's own parts where a desktop has them: the Qt main
// thread and clock, the thread pool, the real shelf on the X server.
struct Rig {
    testing::TemporaryDirectory folder;
    base::Settings settings;
    platform::FakePasteboard pasteboard;
    platform::FakeWorkspace desktop;
    platform::FakeSessionState session;
    platform::QtMainThread mainThread;
    platform::QtScheduler scheduler;
    platform::FakeHotKeys hotKeys;
    platform::FakeScreens screens;
    platform::FakeWindowList windowList;
    platform::FakeScreenGrabber grabber;
    testing::SilentCapturePresenter presenter;
    NoTextRectangleDetector detector;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<CaptureCoordinator> coordinator;
    std::unique_ptr<CaptureHandoffAnimator> animator;
    std::unique_ptr<ScreenshotWorkspace> workspace;
    bool historyWritten = true;

    // `historyEntries`: a realistic history of that many entries is written before the
    // application's model opens it; a failure to write it leaves `historyWritten` false.
    explicit Rig(std::size_t historyEntries = 0)
    {
        if (historyEntries > 0) {
            base::ChildProcess writer;
            writer.program = QUILLARBOR_HISTORY_WRITER;
            writer.arguments
                = { "--write-history", (folder / "Support").string(), std::to_string(historyEntries) };
            writer.timeLimit = std::chrono::minutes(5);
            auto written = writer.run();
            historyWritten = written && written->succeeded();
        }
        platform::DisplayInfo display;
        display.displayID = 1;
        display.frame = QRectF(0, 0, 3840, 2160);
        display.visibleFrame = display.frame;
        display.scale = 1;
        display.refreshRate = 60;
        screens.displayList = { display };
        screens.pointer = QPointF(1000, 1000);
        const std::filesystem::path support = folder / "Support";
        auto created = AppModel::create({ pasteboard, desktop, session, mainThread, scheduler, settings,
            [support](std::string_view name) -> std::optional<std::string> {
                if (name == "QUILLARBOR_TESTING") {
                    return "1";
                }
                if (name == "QUILLARBOR_APP_SUPPORT") {
                    return support.string();
                }
                return std::nullopt;
            } });
        if (!created) {
            std::abort();
        }
        model = std::move(*created);
        (void)settings.setInteger("screenshot.afterCaptureActions", 1);
        coordinator = std::make_unique<CaptureCoordinator>(CaptureCoordinator::Services { screens, windowList,
            grabber, hotKeys, mainThread, scheduler, settings, presenter, detector,
            [] { return std::optional<std::int32_t>(500); }, [] { return true; }, 42 });
        animator = std::make_unique<CaptureHandoffAnimator>(screens, scheduler, [] { return true; });
        ScreenshotWorkspace::Services services {
            .model = *model, .capture = *coordinator, .handoff = *animator
        };
        services.background = platform::startBackgroundWork;
        services.session = &session;
        services.makeShelf = [this]() -> std::unique_ptr<ScreenshotShelfPort> {
            ScreenshotWorkspace* owner = workspace.get();
            ScreenshotPreviewEnvironment tile;
            tile.drag.clock = &scheduler;
            tile.drag.mainThread = &mainThread;
            tile.drag.background = platform::startBackgroundWork;
            tile.drag.folder = std::make_shared<ShotDragFolder>(folder.path());
            tile.drag.render = shotDocumentPngRenderer(
                std::make_shared<const ShotMaterials>(owner->repository().materials()));
            tile.drag.reduceMotion = [] { return true; };
            return std::make_unique<ScreenshotTileShelf>(ScreenshotTileShelf::Services {
                .host = *owner,
                .editorState = [owner](const base::Uuid& id) { return owner->editor(id); },
                .shelf = { .clock = &scheduler,
                    .settings = &settings,
                    .screens = &screens,
                    .reduceMotion = [] { return true; } },
                .tile = std::move(tile),
            });
        };
        workspace = std::make_unique<ScreenshotWorkspace>(std::move(services));
    }

    ~Rig()
    {
        workspace->repository().waitUntilIdle();
        workspace.reset();
        QThreadPool::globalInstance()->waitForDone();
    }

    ScreenshotTileShelf* shelf() const { return dynamic_cast<ScreenshotTileShelf*>(workspace->shelf()); }

    // Runs the event loop until `done` holds, sleeping between events as the application's
    // loop does: polling would keep one of the cores the measured work runs on busy. False
    // after 20 s.
    static bool spinUntil(const std::function<bool()>& done)
    {
        QElapsedTimer limit;
        limit.start();
        QTimer wake;
        wake.start(20000);
        while (!done()) {
            if (limit.elapsed() > 20000) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        return true;
    }
};

// The median and the slowest of the iterations' times, in milliseconds, beside the mean.
void reportSpread(benchmark::State& state, std::vector<double> milliseconds)
{
    if (milliseconds.empty()) {
        return;
    }
    std::ranges::sort(milliseconds);
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["max_ms"] = milliseconds.back();
}

QImage captureImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 110, 200));
    for (int y = 0; y < height; y += 64) {
        for (int x = (y / 64 % 2) * 64; x < width; x += 128) {
            image.setPixel(x, y, qRgb(240, 220, 20));
        }
    }
    return image;
}

// The capture's result handed to the workspace until its tile is painted on the mapped shelf,
// with the capture's PNG stored and its history entry written by then.
void BM_CaptureToTileOnScreen(benchmark::State& state)
{
    const base::LogLevel quiet = base::log::minimumLevel();
    base::log::setMinimumLevel(
        std::getenv("QUILLARBOR_BENCH_STAGES") ? base::LogLevel::info : base::LogLevel::error);
    Rig rig;
    TilePaint paint;
    const QImage image = captureImage(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<double> times;
    for (auto _ : state) {
        const std::size_t entries = rig.model->history().entries().size();
        CaptureResult result;
        result.image = image;
        result.displayFrame = QRectF(0, 0, 3840, 2160);
        paint.arm();
        QElapsedTimer timer;
        timer.start();
        rig.workspace->handleCaptureResult(result);
        const bool shown = Rig::spinUntil([&] {
            ScreenshotTileShelf* shelf = rig.shelf();
            if (!shelf || rig.workspace->overlayOrder().empty() || !paint.painted) {
                return false;
            }
            ScreenshotPreviewController* tile = shelf->tile(rig.workspace->overlayOrder().front());
            QWindow* panel = shelf->controller().panel().windowHandle();
            return tile && tile->content().isVisible() && panel && panel->isExposed()
                && rig.model->history().entries().size() > entries;
        });
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (!shown) {
            state.SkipWithError("the tile never showed");
            break;
        }
        state.PauseTiming();
        // The next capture arrives on an empty shelf, as most do.
        for (const base::Uuid& id : std::vector(rig.workspace->overlayOrder())) {
            rig.workspace->dismissPreview(*rig.workspace->editor(id), false);
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    reportSpread(state, std::move(times));
    base::log::setMinimumLevel(quiet);
}
BENCHMARK(BM_CaptureToTileOnScreen)
    ->Args({ 1600, 1000 })
    ->Args({ 3840, 2160 })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

// A document already in the workspace handed to the shelf as a new tile until that tile's
// first painted frame.
void BM_SyncTilesToFirstPaint(benchmark::State& state)
{
    Rig rig;
    TilePaint paint;
    CaptureResult result;
    result.image = captureImage(1600, 1000);
    result.displayFrame = QRectF(0, 0, 3840, 2160);
    rig.workspace->handleCaptureResult(result);
    if (!Rig::spinUntil([&] { return rig.shelf() && !rig.workspace->overlayOrder().empty(); })) {
        state.SkipWithError("no tile");
        return;
    }
    const base::Uuid id = rig.workspace->overlayOrder().front();
    ScreenshotTileShelf& shelf = *rig.shelf();
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        shelf.syncTiles({}, std::nullopt, false);
        QCoreApplication::processEvents();
        paint.arm();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        shelf.syncTiles({ id }, std::nullopt, false);
        const bool painted = Rig::spinUntil([&] { return paint.painted; });
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (!painted) {
            state.SkipWithError("the tile never painted");
            break;
        }
    }
    reportSpread(state, std::move(times));
}
BENCHMARK(BM_SyncTilesToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Every event the main thread handles, timed while armed: the longest one and their sum are
// the longest step the work took on the main thread and its whole share there.
class TimedApplication final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (depth_++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --depth_;
            return handled;
        }
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = threadCpuMilliseconds();
        // Named before: the event may delete its receiver.
        const int type = static_cast<int>(event->type());
        std::string name;
        if (armed && tracing) {
            name = std::string(receiver->metaObject()->className()) + "/"
                + receiver->objectName().toStdString();
        }
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        if (armed && receiver != untimed) {
            const double milliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            busy += milliseconds;
            longest = std::max(longest, milliseconds);
            if (tracing) {
                trace.push_back({ std::move(name), type, milliseconds, threadCpuMilliseconds() - cpuBefore });
            }
        }
        return handled;
    }
    void arm()
    {
        armed = true;
        busy = 0;
        longest = 0;
        trace.clear();
    }
    // With QUILLARBOR_BENCH_TRACE set: every timed event of an armed stretch, its receiver,
    // event type, wall and thread CPU time, written to stderr by printTrace().
    struct Task {
        std::string receiver;
        int type = 0;
        double wall = 0;
        double cpu = 0;
    };
    void printTrace(int iteration) const
    {
        double cpu = 0;
        for (const Task& task : trace) {
            cpu += task.cpu;
        }
        std::fprintf(stderr, "save %d: %zu tasks, busy %.2f ms wall, %.2f ms CPU\n", iteration, trace.size(),
            busy, cpu);
        for (const Task& task : trace) {
            if (task.wall >= 0.1) {
                std::fprintf(stderr, "  %-50s type %4d  wall %6.2f  cpu %6.2f\n", task.receiver.c_str(),
                    task.type, task.wall, task.cpu);
            }
        }
    }
    static double threadCpuMilliseconds()
    {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }
    const bool tracing = std::getenv("QUILLARBOR_BENCH_TRACE") != nullptr;
    std::vector<Task> trace;
    bool armed = false;
    // The bench's own stall timer, whose ticks are not the work's.
    const QObject* untimed = nullptr;
    double busy = 0;
    double longest = 0;

private:
    int depth_ = 0;
};

// The longest the main thread went without a tick of a 1 ms timer while armed: no main-thread
// step of the work measured is longer.
class MainThreadStalls final : public QObject {
public:
    MainThreadStalls()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            const double now = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
            longest = std::max(longest, now - last_);
            last_ = now;
        });
        clock_.start();
        timer_.start();
    }
    void arm()
    {
        longest = 0;
        last_ = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
    }
    double longest = 0;
    const QObject& timer() const { return timer_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    double last_ = 0;
};

// An edit of a 5K capture (its picture under 50 annotations in a gradient frame) until the
// history's image of the document is current again: the edit's render, the save, the settle
// that lets a run of edits record once, and the recording's render, encoding, files and
// history write. Beside it, the main thread's longest stall over the whole way.
void BM_EditToCurrentHistoryImage(benchmark::State& state)
{
    const base::LogLevel quiet = base::log::minimumLevel();
    base::log::setMinimumLevel(base::LogLevel::error);
    // As on a user's desktop: a window manager, and a history of weeks.
    std::optional<testing::OpenboxSession> openbox;
    if (state.range(0) != 0) {
        openbox.emplace();
        if (!openbox->running()) {
            state.SkipWithError(("openbox is not running: " + openbox->problem()).c_str());
            return;
        }
    }
    Rig rig(static_cast<std::size_t>(state.range(1)));
    if (!rig.historyWritten
        || rig.model->history().entries().size() < static_cast<std::size_t>(state.range(1))) {
        state.SkipWithError("the history could not be written (is launch_bench built?)");
        return;
    }
    (void)rig.settings.setInteger("screenshot.afterCaptureActions", 0);
    FiveKDocument sample;
    const QImage picture(QString::fromStdString(
        (sample.folder.path() / "Materials" / sample.document.images.front().assetPath.toStdString())
            .string()));
    CaptureResult result;
    result.image = picture.convertToFormat(QImage::Format_RGB32);
    result.displayFrame = QRectF(0, 0, 3840, 2160);
    rig.workspace->handleCaptureResult(result);
    ScreenshotEditorState* editor = nullptr;
    const auto current = [&] {
        if (!editor) {
            return false;
        }
        const ClipboardEntry* entry = rig.workspace->historyEntry(*editor->document().historyEntryID);
        return entry && entry->screenshot && entry->screenshot->currentImage
            && entry->screenshot->currentRevision == editor->document().revision;
    };
    const bool ready = Rig::spinUntil([&] {
        if (rig.workspace->editors().size() != 1) {
            return false;
        }
        editor = rig.workspace->editors().begin()->second.get();
        return editor->document().historyEntryID
            && rig.workspace->historyEntry(*editor->document().historyEntryID);
    });
    if (!ready) {
        state.SkipWithError("the capture never reached the history");
        return;
    }
    editor->commitDocumentEdit([&](ScreenshotDocument& document) {
        document.objects = sample.document.objects;
        document.background = sample.document.background;
    });
    if (!Rig::spinUntil(current)) {
        state.SkipWithError("the history image never became current");
        return;
    }
    MainThreadStalls stalls;
    auto* application = dynamic_cast<TimedApplication*>(qApp);
    if (application) {
        application->untimed = &stalls.timer();
    }
    std::vector<double> times;
    std::vector<double> stallTimes;
    std::vector<double> busyTimes;
    std::vector<double> taskTimes;
    int step = 0;
    std::set<std::string> pictures;
    for (auto _ : state) {
        stalls.arm();
        if (application) {
            application->arm();
        }
        QElapsedTimer timer;
        timer.start();
        // A drag of the first arrow 8 px further each time, points with its frame as the editor
        // moves them: every save has a picture of its own, written as a new file.
        ++step;
        editor->commitDocumentEdit([](ScreenshotDocument& document) {
            ShotObject& arrow = document.objects.front();
            arrow.frame.translate(8, 0);
            for (QPointF& point : arrow.points) {
                point += QPointF(8, 0);
            }
        });
        const bool recorded = Rig::spinUntil(current);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        stallTimes.push_back(stalls.longest);
        if (application) {
            busyTimes.push_back(application->busy);
            taskTimes.push_back(application->longest);
            application->armed = false;
            if (application->tracing) {
                application->printTrace(step);
            }
        }
        if (!recorded) {
            state.SkipWithError("the history image never became current");
            break;
        }
        pictures.insert(*rig.workspace->historyEntry(*editor->document().historyEntryID)
                             ->screenshot->currentImage->sha256.optional());
    }
    reportSpread(state, std::move(times));
    // Each save's own picture: a drag that left the pixels alone would measure no new file.
    state.counters["distinct_images"] = static_cast<double>(pictures.size());
    std::ranges::sort(stallTimes);
    if (!stallTimes.empty()) {
        state.counters["main_stall_median_ms"] = stallTimes[stallTimes.size() / 2];
        state.counters["main_stall_max_ms"] = stallTimes.back();
    }
    // The main thread's share of one save: every event it handled but the stall timer's ticks,
    // and the longest of those.
    std::ranges::sort(busyTimes);
    std::ranges::sort(taskTimes);
    if (!busyTimes.empty()) {
        state.counters["main_busy_median_ms"] = busyTimes[busyTimes.size() / 2];
        state.counters["main_task_median_ms"] = taskTimes[taskTimes.size() / 2];
        state.counters["main_task_max_ms"] = taskTimes.back();
    }
    base::log::setMinimumLevel(quiet);
}
// Arguments: openbox managing the display (0 or 1), entries in the history before.
BENCHMARK(BM_EditToCurrentHistoryImage)
    ->ArgNames({ "openbox", "history" })
    ->Args({ 0, 0 })
    ->Args({ 1, 0 })
    ->Args({ 1, 50'000 })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace
} // namespace quillarbor

// The openbox session waits through the program's event loop with the wait each display test
// program supplies; here the benchmark's.
namespace quillarbor::platform::x11test {
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
} // namespace quillarbor::platform::x11test

int main(int argc, char** argv)
{
    auto display = std::make_unique<quillarbor::testing::XvfbFixture>(std::string("3840x2160x24"));
    setenv("QT_QPA_PLATFORM", display->available() ? "xcb" : "offscreen", 1);
    if (!display->available()) {
        std::cerr << "Xvfb could not start (" << display->problem()
                  << "): painting offscreen, and the cases under openbox are skipped\n";
    }
    quillarbor::TimedApplication application(argc, argv);
    // Writing the history of 50,000 entries takes most of a minute before its ten edits.
    quillarbor::bench::initializeWithDefaults(argc, argv,
        { .leftOut = "BM_EditToCurrentHistoryImage/.*/history:50000/",
            .help = "A capture's way to its tile on a private 3840 x 2160 X server, the shelf's tile list\n"
                    "to a new tile's first frame, and an edit to the history's current image.\n"
                    "Left out by default: the edit over a history of 50,000 entries\n"
                    "(BM_EditToCurrentHistoryImage/openbox:1/history:50000; writing the history takes\n"
                    "most of a minute); run it with --benchmark_filter=BM_EditToCurrentHistoryImage, or\n"
                    "everything with --benchmark_filter=all.\n" });
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
