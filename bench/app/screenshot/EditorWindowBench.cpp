// The editor window on a private X server at scale 2 (the offscreen platform at scale 2 when
// Xvfb is missing): opening an editor on a fresh 5120 × 2880 capture whose bitmap is in
// memory, from the open call (state, window, view and toolbar built, the bitmap shown at once,
// the window shown) to the canvas's first frame with the fitted document painted; and the
// image menu, from the click on its button to the menu's first frame; the keyboard guide from
// Ctrl+Shift+/ to its first frame; each frame of the side panel's and the recent-images strip's
// slides, placed and painted; and the memory an open editor adds, its bitmaps counted. Renders
// run on Qt's thread pool, as in the application.

#include "app/screenshot/editor/EditorRenderer.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorToolbar.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ScreenshotEditorWindow.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/screenshot/editor/view/ShotEditorFooter.h"
#include "app/screenshot/editor/view/ShotKeyboardGuideView.h"
#include "app/screenshot/editor/view/ShotMenuAnchor.h"
#include "bench/app/screenshot/FiveKDocument.h"
#include "platform/fake/FakeTextRecognizer.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "tests/app/screenshot/editor/view/RecordingWorkspace.h"
#include "tests/support/XvfbFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QThreadPool>
#include <QVariantAnimation>

#include <benchmark/benchmark.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

// Sets a flag once a paint of the widget has run.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QWidget& widget) { widget.installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // Counted once the paint has run: the filter sees it before the widget does.
            QMetaObject::invokeMethod(
                this, [this] { painted = true; }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

// Seconds from the timer's start until `widget` has painted once; nothing when it is missing
// or does not paint within 10 s.
std::optional<double> secondsToFirstPaint(QWidget* widget, const QElapsedTimer& timer)
{
    if (!widget) {
        return std::nullopt;
    }
    FirstPaint first(*widget);
    if (!QTest::qWaitFor([&] { return first.painted; }, 10000)) {
        return std::nullopt;
    }
    return timer.nsecsElapsed() / 1e9;
}

// Milliseconds to write once into each page of a fresh mapping of `bytes`: what a new
// window's backing store of that size costs on its first paint before anything is drawn. On
// a virtual machine that maps guest memory lazily this alone can be most of an opening.
double freshMemoryFirstTouchMilliseconds(std::size_t bytes)
{
    void* mapping = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        return 0;
    }
    QElapsedTimer timer;
    timer.start();
    auto* bytesOf = static_cast<volatile unsigned char*>(mapping);
    for (std::size_t offset = 0; offset < bytes; offset += 4096) {
        bytesOf[offset] = 1;
    }
    const double milliseconds = timer.nsecsElapsed() / 1e6;
    munmap(mapping, bytes);
    return milliseconds;
}

struct Capture {
    FiveKDocument sample;
    QImage bitmap;
    ScreenshotDocument document;

    Capture()
    {
        document = sample.document;
        // A fresh capture: the picture alone, no frame yet.
        document.objects.clear();
        document.background = ShotBackground {};
        bitmap = QImage(QString::fromStdString(
            (sample.materials.folder() / document.images.front().assetPath.toStdString()).string()));
        bitmap = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
};

Capture& capture()
{
    static Capture shared;
    return shared;
}

// One open editor: what the workspace builds for a capture.
struct OpenEditor {
    platform::QtScheduler scheduler;
    platform::QtMainThread mainThread;
    ThreadPoolEditorRenderer renderer { &capture().sample.materials };
    base::Settings settings;
    platform::FakeTextRecognizer recognizer;
    testing::RecordingWorkspace workspace;
    std::unique_ptr<ScreenshotEditorState> state;
    std::unique_ptr<ScreenshotEditorWindow> window;
    ScreenshotEditorView* view = nullptr;

    void open()
    {
        state = std::make_unique<ScreenshotEditorState>(capture().document,
            ScreenshotEditorState::Services { .scheduler = scheduler,
                .mainThread = mainThread,
                .renderer = renderer,
                .settings = &settings,
                .recognizer = &recognizer });
        state->primeCanvas(capture().bitmap);
        state->scheduleRender();
        window = std::make_unique<ScreenshotEditorWindow>();
        view = new ScreenshotEditorView(*state, workspace,
            { .canvas = { .scheduler = scheduler,
                  .mainThread = mainThread,
                  .background
                  = [](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); },
                  .materials = &capture().sample.materials } });
        window->setEditorView(view);
        QScreen* screen = QGuiApplication::primaryScreen();
        window->setGeometry(ScreenshotEditorWindow::initialFrame(
            capture().bitmap.size(), screen->availableGeometry(), screen->devicePixelRatio()));
    }

    // Opens the editor and shows its window, then lets the first frames settle.
    bool openShown()
    {
        open();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get(), 10000)) {
            return false;
        }
        QTest::qWait(200);
        return true;
    }

    void close()
    {
        window.reset();
        state.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
};

// Beside the opening, the counter gives the median time to first write into a fresh mapping
// the size of the window's backing store, taken between openings.
void BM_OpenEditorOnA5KCapture(benchmark::State& benchmarkState)
{
    capture();
    std::vector<double> touches;
    for (auto _ : benchmarkState) {
        OpenEditor editor;
        QElapsedTimer timer;
        timer.start();
        editor.open();
        FirstPaint first(editor.view->canvas());
        editor.window->show();
        const bool shown = QTest::qWaitFor(
            [&] { return first.painted && editor.view->canvas().documentRect().width() > 0; }, 10000);
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (!shown || editor.state->canvasPreview().isNull()) {
            benchmarkState.SkipWithError("the document did not show");
            break;
        }
        benchmarkState.SetIterationTime(seconds);
        const QSize pixels = editor.window->size() * editor.window->devicePixelRatio();
        touches.push_back(
            freshMemoryFirstTouchMilliseconds(std::size_t(pixels.width()) * pixels.height() * 4));
        editor.close();
    }
    if (!touches.empty()) {
        std::sort(touches.begin(), touches.end());
        benchmarkState.counters["fresh_window_memory_ms"] = touches[touches.size() / 2];
    }
}
BENCHMARK(BM_OpenEditorOnA5KCapture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_ImageMenuShownAfterTheClick(benchmark::State& benchmarkState)
{
    OpenEditor editor;
    if (!editor.openShown()) {
        benchmarkState.SkipWithError("no window");
        return;
    }
    QWidget& button = editor.view->toolbar().imageMenuButton();
    for (auto _ : benchmarkState) {
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(&button, Qt::LeftButton);
        QMenu* menu = editor.view->imageMenu().menu();
        const std::optional<double> seconds = secondsToFirstPaint(menu, timer);
        if (!seconds) {
            benchmarkState.SkipWithError("the menu did not show");
            break;
        }
        benchmarkState.SetIterationTime(*seconds);
        menu->close();
        (void)QTest::qWaitFor([&] { return !editor.view->imageMenu().menu(); }, 5000);
    }
    editor.close();
}
BENCHMARK(BM_ImageMenuShownAfterTheClick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_KeyboardGuideShownAfterTheKey(benchmark::State& benchmarkState)
{
    OpenEditor editor;
    if (!editor.openShown()) {
        benchmarkState.SkipWithError("no window");
        return;
    }
    ShotEditorFooter* footer = editor.view->footer();
    for (auto _ : benchmarkState) {
        editor.view->canvas().setFocus();
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(&editor.view->canvas(), Qt::Key_Slash, Qt::ControlModifier | Qt::ShiftModifier);
        ShotKeyboardGuideView* guide = footer ? footer->guide() : nullptr;
        const std::optional<double> seconds = secondsToFirstPaint(guide, timer);
        if (!seconds) {
            benchmarkState.SkipWithError("the guide did not show");
            break;
        }
        benchmarkState.SetIterationTime(*seconds);
        editor.state->setShowsKeyboardShortcuts(false);
        (void)QTest::qWaitFor([&] { return !guide->isVisible(); }, 5000);
    }
    editor.close();
}
BENCHMARK(BM_KeyboardGuideShownAfterTheKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// One slide out and back in, stepped 8 ms at a time as the animation timer steps it: each
// step placed and the window painted at once. The iteration time is the slowest step of the
// slide; the counters give its median too.
void slideFrames(benchmark::State& benchmarkState, bool sidePanel)
{
    OpenEditor editor;
    editor.open();
    editor.state->setShowsInspector(true);
    editor.state->setShowsRecent(!sidePanel);
    editor.window->show();
    if (!QTest::qWaitForWindowExposed(editor.window.get(), 10000)
        || !QTest::qWaitFor([&] { return !editor.state->canvasPreview().isNull(); }, 10000)) {
        benchmarkState.SkipWithError("no window");
        return;
    }
    QTest::qWait(300);
    std::vector<double> steps;
    bool out = true;
    for (auto _ : benchmarkState) {
        if (sidePanel) {
            editor.state->setShowsInspector(!out);
        } else {
            editor.state->setShowsRecent(!out);
        }
        out = !out;
        QVariantAnimation* motion
            = sidePanel ? editor.view->sidePanelMotion() : editor.view->recentStripMotion();
        if (!motion) {
            benchmarkState.SkipWithError("no slide");
            break;
        }
        motion->pause();
        double slowest = 0;
        for (int time = 8; time <= motion->duration() + 7; time += 8) {
            QElapsedTimer timer;
            timer.start();
            motion->setCurrentTime(std::min(time, motion->duration()));
            editor.window->repaint();
            const double seconds = timer.nsecsElapsed() / 1e9;
            steps.push_back(seconds);
            slowest = std::max(slowest, seconds);
        }
        benchmarkState.SetIterationTime(slowest);
    }
    if (!steps.empty()) {
        std::sort(steps.begin(), steps.end());
        benchmarkState.counters["median_step_ms"] = steps[steps.size() / 2] * 1000;
        benchmarkState.counters["p95_step_ms"] = steps[steps.size() * 95 / 100] * 1000;
    }
    editor.close();
}

void BM_SidePanelSlideFrames(benchmark::State& benchmarkState)
{
    slideFrames(benchmarkState, true);
}
BENCHMARK(BM_SidePanelSlideFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RecentStripSlideFrames(benchmark::State& benchmarkState)
{
    slideFrames(benchmarkState, false);
}
BENCHMARK(BM_RecentStripSlideFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Resident memory of the process in bytes.
double residentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) * 1024;
        }
    }
    return 0;
}

// What one open editor on the 5K capture adds once its fitted document has shown: the
// process's resident growth, and the bitmaps the state holds (the capture primed in, the
// preview and the canvas's picture), counted apart.
void BM_EditorWindowMemory(benchmark::State& benchmarkState)
{
    capture();
    QThreadPool::globalInstance()->waitForDone();
    for (auto _ : benchmarkState) {
        const double before = residentBytes();
        OpenEditor editor;
        editor.open();
        FirstPaint first(editor.view->canvas());
        editor.window->show();
        if (!QTest::qWaitFor([&] { return first.painted && !editor.state->preview().isNull(); }, 20000)) {
            benchmarkState.SkipWithError("the document did not show");
            break;
        }
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        const double after = residentBytes();
        const QImage& preview = editor.state->preview();
        const QImage& canvasPreview = editor.state->canvasPreview();
        // One picture shared by both is counted once.
        const double bitmaps = double(preview.sizeInBytes())
            + (canvasPreview.cacheKey() == preview.cacheKey() ? 0.0 : double(canvasPreview.sizeInBytes()));
        benchmarkState.counters["added_MB"] = (after - before) / 1e6;
        benchmarkState.counters["state_bitmaps_MB"] = bitmaps / 1e6;
        editor.close();
    }
}
BENCHMARK(BM_EditorWindowMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    // 3840 × 2160 pixels at scale 2, where Xvfb is installed.
    auto display = std::make_unique<quillarbor::testing::XvfbFixture>(std::string("3840x2160x24"));
    setenv("QT_QPA_PLATFORM", display->available() ? "xcb" : "offscreen", 1);
    setenv("QT_SCALE_FACTOR", "2", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
