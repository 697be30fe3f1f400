#include "app/screenshot/previews/ShotDragMimeData.h"
#include "app/screenshot/previews/ShotImageDragView.h"
#include "bench/OffscreenBenchmarkMain.h"
#include "bench/app/screenshot/FiveKDocument.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/support/ManualScheduler.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <deque>

namespace quillarbor {
namespace {

FiveKDocument& fiveK()
{
    static FiveKDocument document;
    return document;
}

ShotPngRenderer fiveKRenderer()
{
    static auto materials
        = std::shared_ptr<const ShotMaterials>(&fiveK().materials, [](const ShotMaterials*) {});
    return shotDocumentPngRenderer(materials);
}

// From the press on a tile of a 5K capture to the drag image handed to the drag session, with the
// drag file ready (a file and its bytes) or not yet (a promise).
void BM_PressAndMoveToDragPixmap(benchmark::State& state)
{
    const bool ready = state.range(0) != 0;
    testing::ManualScheduler clock;
    platform::FakeMainThread mainThread;
    std::deque<std::function<void()>> jobs;
    auto folder = std::make_shared<ShotDragFolder>(fiveK().folder.path());
    ShotImageDragEnvironment environment;
    environment.clock = &clock;
    environment.mainThread = &mainThread;
    environment.background = [&](std::function<void()> job) { jobs.push_back(std::move(job)); };
    environment.folder = folder;
    environment.render = fiveKRenderer();
    int drags = 0;
    environment.runDrag = [&](QWidget*, QMimeData* data, const QPixmap& pixmap, QPoint) {
        benchmark::DoNotOptimize(pixmap.cacheKey());
        delete data;
        ++drags;
        return ShotDragOutcome {};
    };
    QWidget host;
    host.resize(172, 130);
    ShotImageDragView view(std::move(environment), &host);
    view.resize(172, 130);
    view.setEmbedded(true);
    QImage capture(5120, 2880, QImage::Format_ARGB32_Premultiplied);
    capture.fill(QColor(70, 130, 220));
    view.setImage(capture);
    view.update(fiveK().document);
    // The copy for the drag image is made when the image is set, on a worker.
    while (!jobs.empty() && (ready || jobs.size() > 1)) {
        auto job = std::move(jobs.front());
        jobs.pop_front();
        job();
        mainThread.runPending();
    }
    if (ready != view.payload().has_value()) {
        state.SkipWithError("the payload is not in the state asked for");
        return;
    }
    const QPointF centre(86, 65);
    for (auto _ : state) {
        QMouseEvent press(QEvent::MouseButtonPress, centre, centre, view.mapToGlobal(centre), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
        const QPointF moved = centre + QPointF(-20, -20);
        QMouseEvent move(QEvent::MouseMove, moved, moved, view.mapToGlobal(moved), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, moved, moved, view.mapToGlobal(moved), Qt::LeftButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &release);
        view.resetMotion();
    }
    state.counters["drags"] = drags;
}
BENCHMARK(BM_PressAndMoveToDragPixmap)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The drag file of the 5K document: render, PNG encoding and the owner-only atomic write, as the
// worker does it off the main thread (a fresh revision every time, so nothing comes from the cache).
void BM_PayloadPreparation(benchmark::State& state)
{
    auto folder = std::make_shared<ShotDragFolder>(fiveK().folder.path());
    const ShotPngRenderer render = fiveKRenderer();
    ScreenshotDocument document = fiveK().document;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        ++document.revision;
        auto payload = folder->preparePayload(document, render, {});
        if (!payload) {
            state.SkipWithError("the preparation failed");
            return;
        }
        bytes = payload->png.size();
        folder->removeOtherRevisions(document.id, shotRevisionKey(document));
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PayloadPreparation)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A drop before the file is ready: from the promise made at the start of the drag to the
// receiver reading the complete file's URL.
void BM_DropBeforeReadiness(benchmark::State& state)
{
    auto folder = std::make_shared<ShotDragFolder>(fiveK().folder.path());
    ScreenshotDocument document = fiveK().document;
    for (auto _ : state) {
        ++document.revision;
        ShotDragMimeData data(std::make_shared<ShotFilePromise>(document, folder, fiveKRenderer()));
        const QList<QUrl> urls = data.urls();
        if (urls.size() != 1) {
            state.SkipWithError("no file for the receiver");
            return;
        }
        folder->removeOtherRevisions(document.id, shotRevisionKey(document));
    }
}
BENCHMARK(BM_DropBeforeReadiness)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
