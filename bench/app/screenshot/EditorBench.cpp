// The editor's main-thread cost per commit and per undo step on a document of many
// annotations, and the memory that 100 undo entries take beyond the document, with renders
// stubbed (the jobs are dropped unrun); and the time from an edit of a 5K document to its
// canvas bitmaps published, with real renders on the thread pool.

#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "bench/OffscreenBenchmarkMain.h"
#include "bench/app/screenshot/FiveKDocument.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/support/ManualScheduler.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>

namespace quillarbor {
namespace {

class DroppingRenderer final : public EditorRenderer {
public:
    void render(std::shared_ptr<const EditorRenderRequest>, std::stop_token, Done) override { }
    void analyze(Analysis) override { }
};

ScreenshotDocument manyAnnotations(int count)
{
    ScreenshotDocument document;
    document.canvasSize = QSizeF(4000, 4000);
    for (int index = 0; index < count; ++index) {
        ShotObject object;
        object.tool = index % 2 == 0 ? ShotTool::rectangle : ShotTool::arrow;
        object.frame = QRectF(10 + (index * 37) % 3800, 10 + (index * 53) % 3800, 80, 40);
        if (object.tool == ShotTool::arrow) {
            object.points = { object.frame.topLeft(), object.frame.bottomRight() };
        }
        document.objects.push_back(object);
    }
    return document;
}

struct Editor {
    testing::ManualScheduler scheduler;
    platform::FakeMainThread mainThread;
    DroppingRenderer renderer;
    std::unique_ptr<ScreenshotEditorState> state;

    explicit Editor(int annotations)
        : state(std::make_unique<ScreenshotEditorState>(manyAnnotations(annotations),
            ScreenshotEditorState::Services { scheduler, mainThread, renderer }))
    { }

    // Moves one annotation, a different one each time, inside the canvas.
    void moveOne(int step)
    {
        const auto& objects = state->document().objects;
        state->setSelectedIDs({ objects[static_cast<std::size_t>(step) % objects.size()].id });
        state->moveSelection(step % 2 == 0 ? 1 : -1, 0);
        mainThread.runPending();
    }
};

void BM_EditorCommit(benchmark::State& benchState)
{
    Editor editor(static_cast<int>(benchState.range(0)));
    int step = 0;
    for (auto _ : benchState) {
        editor.moveOne(step++);
    }
    benchState.counters["history"] = static_cast<double>(editor.state->history().size());
}
BENCHMARK(BM_EditorCommit)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_EditorUndoRedo(benchmark::State& benchState)
{
    Editor editor(static_cast<int>(benchState.range(0)));
    for (int step = 0; step < 200; ++step) {
        editor.moveOne(step);
    }
    bool undoing = true;
    int steps = 0;
    for (auto _ : benchState) {
        if (undoing) {
            editor.state->undo();
        } else {
            editor.state->redo();
        }
        editor.mainThread.runPending();
        if (++steps == 100) {
            steps = 0;
            undoing = !undoing;
        }
    }
}
BENCHMARK(BM_EditorUndoRedo)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_EditorHistoryMemory(benchmark::State& benchState)
{
    for (auto _ : benchState) {
        Editor editor(static_cast<int>(benchState.range(0)));
        editor.mainThread.runPending();
        const std::size_t before = mallinfo2().uordblks;
        for (int step = 0; step < 100; ++step) {
            editor.moveOne(step);
        }
        const std::size_t after = mallinfo2().uordblks;
        benchState.counters["history_bytes_beyond_document"] = static_cast<double>(after - before);
        benchState.counters["history"] = static_cast<double>(editor.state->history().size());
    }
}
BENCHMARK(BM_EditorHistoryMemory)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A main thread that the benchmark drains, waiting for work the pool posts back.
class WaitingMainThread final : public platform::MainThread {
public:
    void post(std::function<void()> work) override
    {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(work));
        }
        posted_.notify_one();
    }

    void runUntil(const bool& done)
    {
        while (!done) {
            std::function<void()> work;
            {
                std::unique_lock lock(mutex_);
                posted_.wait(lock, [this] { return !queue_.empty(); });
                work = std::move(queue_.front());
                queue_.pop_front();
            }
            work();
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> queue_;
};

// Moving the topmost annotation, as a drag does: the vector base below the filters is reused,
// so each pass renders the content and the framed output.
void BM_EditToCanvas(benchmark::State& benchState)
{
    FiveKDocument sample;
    testing::ManualScheduler scheduler;
    WaitingMainThread mainThread;
    ThreadPoolEditorRenderer renderer(&sample.materials);
    ScreenshotEditorState state(sample.document, { scheduler, mainThread, renderer });
    bool published = false;
    state.onRenderPublished = [&published] { published = true; };
    const auto render = [&] {
        published = false;
        mainThread.runUntil(published);
    };
    state.scheduleRender(); // decodes the picture and makes the first vector base
    render();
    state.setSelectedIDs({ state.document().objects.back().id });
    int step = 0;
    for (auto _ : benchState) {
        state.moveSelection(step++ % 2 == 0 ? 8 : -8, 0);
        render();
    }
    benchState.counters["vector_start"] = static_cast<double>(state.canvasVectorStart());
}
BENCHMARK(BM_EditToCanvas)->Name("BM_EditToCanvas/5120x2880")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
