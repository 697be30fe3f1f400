// The editor's main-thread cost per commit and per undo step on a document of many
// annotations, and the memory that 100 undo entries take beyond the document. Renders are
// stubbed: the jobs are dropped unrun.

#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/support/ManualScheduler.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <memory>

namespace quillarbor {
namespace {

class DroppingRenderer final : public EditorRenderer {
public:
    void render(ScreenshotDocument, std::stop_token, Done) override { }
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

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
