// The canvas's frame times on a 5120 × 2880 document of one image and 50 annotations, in a
// 1440 × 900 point view at scale 2 on the offscreen platform: a mouse move while an arrow is
// dragged, to the repaint finished, with the document drawn live and with two blurs above the
// arrow (drawn from one render of the rest); and a zoom or pan step by the wheel to its repaint.
// Renders and scaled copies run on Qt's thread pool and are waited for before the frames count.

#include "app/screenshot/canvas/ScreenshotCanvas.h"
#include "app/screenshot/canvas/ShotCanvasView.h"
#include "bench/OffscreenBenchmarkMain.h"
#include "bench/app/screenshot/FiveKDocument.h"
#include "tests/support/ManualScheduler.h"

#include <QApplication>
#include <QMouseEvent>
#include <QThreadPool>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace quillarbor {
namespace {

// A main thread the benchmark drains between frames.
class DrainedMainThread final : public platform::MainThread {
public:
    void post(std::function<void()> work) override
    {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(work));
        }
        posted_.notify_one();
    }

    // Runs posted work until `done` holds; false when nothing came for 20 s.
    bool runUntil(const std::function<bool()>& done)
    {
        while (!done()) {
            std::function<void()> work;
            {
                std::unique_lock lock(mutex_);
                if (!posted_.wait_for(lock, std::chrono::seconds(20), [this] { return !queue_.empty(); })) {
                    return false;
                }
                work = std::move(queue_.front());
                queue_.pop_front();
            }
            work();
            QCoreApplication::processEvents();
        }
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> queue_;
};

double percentile(std::vector<double> values, double fraction)
{
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()))];
}

// The sample with its filters as the case asks: none (drawn live) or two blurs; either way
// one image and 50 annotations.
ScreenshotDocument withBlurs(const ScreenshotDocument& sample, int blurs)
{
    ScreenshotDocument document = sample;
    int kept = 0;
    for (ShotObject& object : document.objects) {
        if (object.tool == ShotTool::blur || object.tool == ShotTool::pixelate) {
            if (kept < blurs) {
                object.tool = ShotTool::blur;
                ++kept;
            } else {
                object.tool = ShotTool::rectangle;
            }
        }
    }
    return document;
}

struct Canvas {
    FiveKDocument sample;
    testing::ManualScheduler scheduler;
    DrainedMainThread mainThread;
    ThreadPoolEditorRenderer renderer { &sample.materials };
    std::unique_ptr<ScreenshotEditorState> state;
    std::unique_ptr<ShotCanvasView> view;
    std::unique_ptr<ScreenshotCanvas> host;

    explicit Canvas(int blurs)
    {
        state = std::make_unique<ScreenshotEditorState>(withBlurs(sample.document, blurs),
            ScreenshotEditorState::Services { scheduler, mainThread, renderer });
        bool published = false;
        state->onRenderPublished = [&published] { published = true; };
        state->scheduleRender();
        mainThread.runUntil([&published] { return published; });
        state->onRenderPublished = nullptr;
        view = std::make_unique<ShotCanvasView>(ShotCanvasServices {
            .scheduler = scheduler,
            .mainThread = mainThread,
            .background
            = [](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); },
            .materials = &sample.materials,
        });
        view->resize(1440, 900);
        host = std::make_unique<ScreenshotCanvas>(*state, *view);
        view->show();
        QCoreApplication::processEvents();
        settlePaint();
    }

    // Paints until every scaled copy the paint asked for is back.
    void settlePaint()
    {
        view->repaint();
        while (view->scaledBitmaps().pending() > 0) {
            mainThread.runUntil([this] { return view->scaledBitmaps().pending() == 0; });
            view->repaint();
        }
    }

    // Runs the repaint the view asked for, as the event loop's next turn would: only the area
    // the view marked dirty.
    void deliverRepaint() { QCoreApplication::sendPostedEvents(view->window(), QEvent::UpdateRequest); }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, view->mapToGlobal(at),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    }

    void wheel(QPoint angle, Qt::KeyboardModifiers modifiers)
    {
        const QPointF at(720, 450);
        QWheelEvent event(
            at, view->mapToGlobal(at), {}, angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &event);
    }
};

void report(benchmark::State& benchState, const std::vector<double>& frames)
{
    benchState.counters["median_ms"] = percentile(frames, 0.5);
    benchState.counters["p99_ms"] = percentile(frames, 0.99);
    benchState.counters["frames"] = static_cast<double>(frames.size());
}

// One arrow below the filters dragged across the document, 200 pointer moves, each repainting
// what the view marked (whole 0) or, for comparison, the whole view (whole 1).
void BM_CanvasArrowDrag(benchmark::State& benchState)
{
    Canvas canvas(static_cast<int>(benchState.range(0)));
    const bool wholeView = benchState.range(1) == 1;
    ScreenshotEditorState& state = *canvas.state;
    const ShotObject arrow = state.document().objects.at(4);
    state.selectTool(ShotTool::select);
    state.setSelectedIDs({ arrow.id });
    const QPointF grab = (arrow.points.front() + arrow.points.back()) / 2;
    std::vector<double> frames;
    bool overSelectionBase = false;
    for (auto _ : benchState) {
        const QPointF start = canvas.view->viewPoint(grab);
        canvas.mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
        canvas.mouse(QEvent::MouseMove, start + QPointF(1, 0), Qt::LeftButton);
        // The render behind the drag, when the document needs one, is in before frames count.
        canvas.mainThread.runUntil([&] { return !canvas.view->rendersSelectionBase(); });
        canvas.settlePaint();
        for (int step = 0; step < 200; ++step) {
            const QPointF at = start + QPointF(2 + step * 2, step % 50);
            const auto began = std::chrono::steady_clock::now();
            canvas.mouse(QEvent::MouseMove, at, Qt::LeftButton);
            if (wholeView) {
                canvas.view->repaint();
            } else {
                canvas.deliverRepaint();
            }
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
        }
        overSelectionBase = !canvas.view->selectionBase().isNull();
        canvas.mouse(QEvent::MouseButtonRelease, start + QPointF(400, 0), Qt::NoButton);
        benchState.PauseTiming();
        state.undo();
        bool published = false;
        state.onRenderPublished = [&published] { published = true; };
        canvas.mainThread.runUntil([&published] { return published; });
        state.onRenderPublished = nullptr;
        canvas.settlePaint();
        benchState.ResumeTiming();
    }
    report(benchState, frames);
    benchState.counters["over_selection_base"] = overSelectionBase ? 1 : 0;
}
BENCHMARK(BM_CanvasArrowDrag)
    ->ArgNames({ "blurs", "whole" })
    ->Args({ 0, 0 })
    ->Args({ 2, 0 })
    ->Args({ 0, 1 })
    ->Args({ 2, 1 })
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Wheel steps to their repaint: Ctrl+wheel zooms in and out about the centre (range 1), or
// the wheel pans up and down (range 0). Scaled copies for new zooms arrive between steps as
// they would between frames.
void BM_CanvasWheelFrames(benchmark::State& benchState)
{
    Canvas canvas(2);
    const bool zooms = benchState.range(0) == 1;
    std::vector<double> frames;
    int step = 0;
    for (auto _ : benchState) {
        for (int frame = 0; frame < 100; ++frame, ++step) {
            const int direction = (step / 10) % 2 == 0 ? 1 : -1;
            const auto began = std::chrono::steady_clock::now();
            canvas.wheel(QPoint(0, 120 * direction), zooms ? Qt::ControlModifier : Qt::NoModifier);
            canvas.view->repaint();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
            QCoreApplication::processEvents();
        }
    }
    report(benchState, frames);
}
BENCHMARK(BM_CanvasWheelFrames)
    ->ArgName("zoom")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    setenv("QT_SCALE_FACTOR", "2", 0); // the canvas at scale 2, as on a HiDPI screen
    // The whole view repainted on every move is the comparison for the marked area's repaint,
    // a third of the run's time.
    return quillarbor::bench::runOffscreenBenchmarks<QApplication>(argc, argv,
        { .leftOut = "BM_CanvasArrowDrag/.*/whole:1/",
            .help = "The canvas's frames on a 5K document at scale 2: an arrow dragged, wheel zoom and pan.\n"
                    "Left out by default: the drags that repaint the whole view on every move, for\n"
                    "comparison (BM_CanvasArrowDrag/.../whole:1); run them with\n"
                    "--benchmark_filter=BM_CanvasArrowDrag, or everything with --benchmark_filter=all.\n" });
}
