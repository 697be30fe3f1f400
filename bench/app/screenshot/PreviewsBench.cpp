#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/editor/EditorRenderer.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/previews/ScreenshotLargePreview.h"
#include "app/screenshot/previews/ScreenshotPreviewCountdown.h"
#include "app/screenshot/previews/ScreenshotPreviewHost.h"
#include "app/screenshot/previews/ScreenshotShelfController.h"
#include "app/screenshot/previews/ScreenshotShelfDockController.h"
#include "app/screenshot/previews/ScreenshotShelfDockPanel.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"
#include "app/screenshot/previews/ShotDragMimeData.h"
#include "app/screenshot/previews/ShotImageDragView.h"
#include "app/screenshot/previews/ShotPinController.h"
#include "base/Settings.h"
#include "bench/OffscreenBenchmarkMain.h"
#include "bench/app/screenshot/FiveKDocument.h"
#include "platform/fake/FakeMainThread.h"
#include "platform/fake/FakeScreens.h"
#include "tests/support/ManualScheduler.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <thread>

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
// The process's first preparation also decodes the capture and loads the fonts, which the
// application has done long before its first drag: it runs untimed, its time a counter apart.
void BM_PayloadPreparation(benchmark::State& state)
{
    auto folder = std::make_shared<ShotDragFolder>(fiveK().folder.path());
    const ShotPngRenderer render = fiveKRenderer();
    ScreenshotDocument document = fiveK().document;
    std::int64_t bytes = 0;
    const auto prepare = [&] {
        ++document.revision;
        auto payload = folder->preparePayload(document, render, {});
        if (payload) {
            bytes = payload->png.size();
            folder->removeOtherRevisions(document.id, shotRevisionKey(document));
        }
        return payload.has_value();
    };
    const auto firstStart = std::chrono::steady_clock::now();
    if (!prepare()) {
        state.SkipWithError("the preparation failed");
        return;
    }
    state.counters["first_ms"]
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - firstStart).count();
    for (auto _ : state) {
        if (!prepare()) {
            state.SkipWithError("the preparation failed");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PayloadPreparation)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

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

// One frame of a tile pushed toward the screen edge: the pointer's move through the gesture to
// the container moved by the layer and the tile painted again, on a 5K capture.
void BM_EdgeGestureFrame(benchmark::State& state)
{
    testing::ManualScheduler clock;
    platform::FakeMainThread mainThread;
    std::deque<std::function<void()>> jobs;
    ShotImageDragEnvironment environment;
    environment.clock = &clock;
    environment.mainThread = &mainThread;
    environment.background = [&](std::function<void()> job) { jobs.push_back(std::move(job)); };
    environment.folder = std::make_shared<ShotDragFolder>(fiveK().folder.path());
    environment.render = fiveKRenderer();
    environment.reduceMotion = [] { return false; };
    QWidget desk;
    desk.resize(800, 400);
    auto* host = new QWidget(&desk);
    host->setGeometry(400, 200, 172, 130);
    auto* view = new ShotImageDragView(std::move(environment), host);
    view->resize(172, 130);
    view->setEmbedded(true);
    QImage capture(5120, 2880, QImage::Format_ARGB32_Premultiplied);
    capture.fill(QColor(70, 130, 220));
    view->setImage(capture);
    while (!jobs.empty()) {
        auto job = std::move(jobs.front());
        jobs.pop_front();
        job();
        mainThread.runPending();
    }
    int frames = 0;
    view->applyLayer = [host, &frames](double translation, double opacity) {
        host->move(400 + static_cast<int>(std::lround(translation)), 200);
        host->setWindowOpacity(opacity);
        ++frames;
    };
    desk.show();
    QApplication::processEvents();
    if (!desk.testAttribute(Qt::WA_Mapped)) {
        state.SkipWithError("the desk did not come on screen");
        return;
    }
    const QPointF centre(86, 65);
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, at, view->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    };
    send(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, centre + QPointF(8, 0), Qt::NoButton, Qt::LeftButton);
    if (!view->isTracking()) {
        state.SkipWithError("the press did not turn into the edge gesture");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        // Back and forth within the first 60 points, so the gesture never commits.
        const double offset = 10 + (step++ % 50);
        send(QEvent::MouseMove, centre + QPointF(offset, 0), Qt::NoButton, Qt::LeftButton);
        desk.repaint();
    }
    state.counters["frames"] = frames;
    send(QEvent::MouseButtonRelease, centre + QPointF(10, 0), Qt::LeftButton, Qt::NoButton);
    view->resetMotion();
}
BENCHMARK(BM_EdgeGestureFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

class NoPreviewHost final : public ScreenshotPreviewHost {
public:
    void copy(ScreenshotEditorState&) override { }
    void openEditor(ScreenshotEditorState&) override { }
    void pin(ScreenshotEditorState&) override { }
    void upload(ScreenshotEditorState&, std::optional<QString>) override { }
    void saveAs(ScreenshotEditorState&) override { }
    void dismissPreview(ScreenshotEditorState&, bool) override { }
    void showLargePreview(ScreenshotEditorState&) override { }
    void presentPreview(ScreenshotEditorState&) override { }
    std::vector<ScreenshotEditorState*> recentEditors() override { return {}; }
};

// Space on a 5K capture's tile: from the request to the large preview's first frame with the
// editor's picture (Arg 0), and on to the full-resolution render shown (Arg 1), which runs
// on a worker.
void BM_SpaceToLargePreview(benchmark::State& state)
{
    const bool fullResolution = state.range(0) != 0;
    testing::ManualScheduler clock;
    platform::FakeMainThread mainThread;
    ThreadPoolEditorRenderer renderer(&fiveK().materials);
    ScreenshotEditorState editor(fiveK().document,
        ScreenshotEditorState::Services {
            .scheduler = clock, .mainThread = mainThread, .renderer = renderer });
    editor.commitDocumentEdit(
        [](ScreenshotDocument& document) { document.title = QStringLiteral("Capture"); });
    for (int waited = 0; editor.preview().isNull() && waited < 6000; ++waited) {
        mainThread.runPending();
        clock.advance(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (editor.preview().isNull()) {
        state.SkipWithError("the editor's preview did not come");
        return;
    }
    NoPreviewHost host;
    const ShotMaterials* materials = &fiveK().materials;
    for (auto _ : state) {
        ScreenshotLargePreviewController::Environment environment;
        environment.mainThread = &mainThread;
        environment.background = [](std::function<void()> job) { std::thread(std::move(job)).detach(); };
        environment.render = [materials](const ScreenshotDocument& document,
                                 std::stop_token stop) -> std::expected<QImage, QString> {
            ShotRenderOptions options;
            options.materials = materials;
            options.stopToken = stop;
            auto image = renderScreenshotDocument(document, std::nullopt, true, options);
            if (!image) {
                return std::unexpected(QStringLiteral("The image could not be rendered."));
            }
            return *image;
        };
        ScreenshotLargePreviewController preview(editor, host, std::move(environment));
        preview.present(QRect(0, 25, 2560, 1415), 2.0);
        QApplication::processEvents();
        preview.panel().repaint();
        if (fullResolution) {
            while (preview.content().isLoading) {
                mainThread.runPending();
                std::this_thread::yield();
            }
            QApplication::processEvents();
            preview.panel().repaint();
        }
        state.PauseTiming();
        preview.restoresFocus = false;
        preview.panel().close();
        // The render still running for the first frame's case has nothing left to report to.
        std::this_thread::sleep_for(std::chrono::milliseconds(fullResolution ? 0 : 400));
        mainThread.runPending();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpaceToLargePreview)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// Pinning a 5K capture: from the request to the pin's first frame, the smooth copy for its size
// left to a worker.
void BM_PinOnScreen(benchmark::State& state)
{
    platform::FakeMainThread mainThread;
    std::deque<std::function<void()>> jobs;
    QImage capture(5120, 2880, QImage::Format_ARGB32_Premultiplied);
    capture.fill(QColor(70, 130, 220));
    for (auto _ : state) {
        ShotPinEnvironment environment;
        environment.mainThread = &mainThread;
        environment.background = [&](std::function<void()> job) { jobs.push_back(std::move(job)); };
        environment.reduceMotion = [] { return true; };
        ShotPinController pin(capture, QSizeF(5120, 2880), QStringLiteral("Capture"), std::move(environment));
        pin.present();
        QApplication::processEvents();
        pin.window().repaint();
        state.PauseTiming();
        if (!pin.window().testAttribute(Qt::WA_Mapped) || pin.container().shownImage().isNull()) {
            state.SkipWithError("the pin did not come on screen");
            return;
        }
        jobs.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PinOnScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// A tile's card as a capture's tile paints it: its thumbnail, made once at the card's size in
// device pixels, in a rounded card.
class BenchShelfCard final : public QWidget {
public:
    QImage thumbnail;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const qreal ratio = devicePixelRatioF();
        if (thumbnail.size() != size() * ratio) {
            QImage picture(800, 500, QImage::Format_ARGB32_Premultiplied);
            QPainter fill(&picture);
            QLinearGradient gradient(0, 0, 800, 500);
            gradient.setColorAt(0, QColor(52, 120, 246));
            gradient.setColorAt(1, QColor(255, 149, 0));
            fill.fillRect(picture.rect(), gradient);
            fill.end();
            thumbnail = picture.scaled(size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            thumbnail.setDevicePixelRatio(ratio);
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.setClipPath(card);
        painter.drawImage(QPointF(), thumbnail);
    }
};

// A tile of the shelf with a painted card, for the shelf's own costs.
class BenchShelfTile final : public ScreenshotShelfTile {
public:
    BenchShelfTile() { content.resize(172, 130); }
    base::Uuid shelfID() const override { return id; }
    QWidget& shelfContent() override { return content; }
    ScreenshotPreviewCountdown& shelfCountdown() override { return countdown; }
    bool hasImage() const override { return true; }
    bool isTracking() const override { return false; }
    bool exitPending() const override { return false; }
    bool isDraggingImage() const override { return false; }
    void resetMotion() override { }
    void setShelfCorner(const QString&) override { }
    bool handleShelfScroll(const QWheelEvent&) override { return false; }

    base::Uuid id = base::Uuid::random();
    BenchShelfCard content;
    ScreenshotPreviewCountdown countdown;
};

struct BenchShelf {
    explicit BenchShelf(std::size_t count)
    {
        platform::DisplayInfo display;
        display.frame = QRectF(0, 0, 3840, 2160);
        display.visibleFrame = QRectF(0, 40, 3840, 2120);
        screens.displayList = { display };
        ScreenshotShelfEnvironment environment;
        environment.clock = &clock;
        environment.settings = &settings;
        environment.screens = &screens;
        shelf = std::make_unique<ScreenshotShelfController>(
            environment, display, QStringLiteral("bottomRight"));
        for (std::size_t index = 0; index < count; ++index) {
            tiles.push_back(std::make_unique<BenchShelfTile>());
            list.push_back(tiles.back().get());
        }
        shelf->syncTiles(list, true);
        clock.advance(std::chrono::milliseconds(500));
    }

    testing::ManualScheduler clock;
    base::Settings settings;
    platform::FakeScreens screens;
    std::vector<std::unique_ptr<BenchShelfTile>> tiles;
    std::vector<ScreenshotShelfTile*> list;
    std::unique_ptr<ScreenshotShelfController> shelf;
};

// One auto-hide tick of a stack of 20 tiles (the workspace runs it four times a second).
void BM_ShelfTick(benchmark::State& state)
{
    BenchShelf bench(20);
    double now = 100.0;
    int ticks = 0;
    for (auto _ : state) {
        // A gap of 3 s every 80 ticks starts the countdowns over before any runs out, so every
        // tick counts all 20 down.
        now += ++ticks % 80 == 0 ? 3.0 : 0.25;
        bench.shelf->tick(false, {}, now);
    }
    if (!bench.shelf->exitingIDs().empty() || bench.shelf->isCollapsed()) {
        state.SkipWithError("a tile expired");
    }
}
BENCHMARK(BM_ShelfTick)->Unit(benchmark::kMicrosecond);

// The main thread's work for one frame of a fold of eight tiles, folding and unfolding in turn:
// the slide, the clip and the window's shape at the frame's time.
void BM_ShelfFoldFrame(benchmark::State& state)
{
    BenchShelf bench(8);
    bool folded = false;
    int frame = 0;
    for (auto _ : state) {
        if (frame % 23 == 0) {
            folded = !folded;
            bench.shelf->setCollapsed(folded);
        }
        bench.clock.advance(std::chrono::milliseconds(16));
        ++frame;
    }
}
BENCHMARK(BM_ShelfFoldFrame)->Unit(benchmark::kMicrosecond);

// One frame of a fold of eight tiles as it is painted: the slide at the frame's time and the
// stack composed from its tiles' pictures under the fold clip (the paint a frame asks for).
void BM_ShelfFoldFramePainted(benchmark::State& state)
{
    BenchShelf bench(8);
    bool folded = false;
    int frame = 0;
    for (auto _ : state) {
        if (frame % 23 == 0) {
            folded = !folded;
            bench.shelf->setCollapsed(folded);
        }
        bench.clock.advance(std::chrono::milliseconds(16));
        if (bench.shelf->root().showsStackPicture()) {
            benchmark::DoNotOptimize(bench.shelf->root().composedStackPicture());
        }
        ++frame;
    }
}
BENCHMARK(BM_ShelfFoldFramePainted)->Unit(benchmark::kMicrosecond);

// One frame of a collapse swipe over eight tiles: the stack follows the finger and is composed.
void BM_ShelfCollapseSwipeFrame(benchmark::State& state)
{
    BenchShelf bench(8);
    using Kind = ShotPreviewSwipeSession::Feedback::Kind;
    bench.shelf->handleCollapseFeedback({ Kind::collapseBegan });
    double distance = 0.0;
    for (auto _ : state) {
        distance = distance > 60.0 ? -30.0 : distance + 3.0;
        bench.shelf->handleCollapseFeedback({ Kind::collapseChanged, distance });
        benchmark::DoNotOptimize(bench.shelf->root().composedStackPicture());
    }
}
BENCHMARK(BM_ShelfCollapseSwipeFrame)->Unit(benchmark::kMicrosecond);

// A new capture's tile from the shelf's list update to the panel's first painted frame.
void BM_ShelfNewTileToFirstFrame(benchmark::State& state)
{
    BenchShelf bench(3);
    std::vector<std::unique_ptr<BenchShelfTile>> arrivals;
    for (auto _ : state) {
        arrivals.push_back(std::make_unique<BenchShelfTile>());
        std::vector<ScreenshotShelfTile*> list { arrivals.back().get() };
        list.insert(list.end(), bench.list.begin(), bench.list.end());
        bench.shelf->syncTiles(list, true);
        bench.clock.advance(std::chrono::milliseconds(16));
        benchmark::DoNotOptimize(bench.shelf->panel().grab());
        state.PauseTiming();
        bench.shelf->syncTiles(bench.list, false);
        bench.clock.advance(std::chrono::milliseconds(500));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShelfNewTileToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs `frame` once per iteration and reports the 95th percentile of the frames' main-thread
// times, at the screen's pixel ratio (QT_SCALE_FACTOR=2 for a Retina-like screen). `between`
// runs untimed before a frame when it returns true (a new stack to start over from).
template<typename Frame, typename Between>
void measureFrames(benchmark::State& state, Frame&& frame, Between&& between)
{
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        between();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        frame();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    state.counters["p95_ms"]
        = times.empty() ? 0.0 : times[std::min(times.size() - 1, times.size() * 95 / 100)];
    state.counters["pixel_ratio"] = qApp->devicePixelRatio();
}

// The panel's painted size in device pixels, with the frames' figures.
void notePanelSize(benchmark::State& state, const QWidget& panel)
{
    state.counters["panel_w"] = panel.width();
    state.counters["panel_h"] = panel.height();
}

// The panel painted into a buffer that lasts from frame to frame, as the window's backing
// store does.
void paintPanel(QWidget& panel)
{
    static QPixmap target;
    const qreal ratio = panel.devicePixelRatioF();
    if (target.size() != panel.size() * ratio) {
        target = QPixmap(panel.size() * ratio);
        target.setDevicePixelRatio(ratio);
    }
    panel.render(&target);
}

// A frame as the panel shows it: the animations at the frame's time, then the panel painted.
void shelfFrame(BenchShelf& bench)
{
    bench.clock.advance(std::chrono::milliseconds(16));
    paintPanel(bench.shelf->panel());
}

// Frames of a fold of eight tiles, folding and unfolding in turn, painted.
void BM_ShelfFoldFrameP95(benchmark::State& state)
{
    BenchShelf bench(8);
    bool folded = false;
    int frame = 0;
    measureFrames(
        state, [&] { shelfFrame(bench); },
        [&] {
            if (frame++ % 23 == 0) {
                folded = !folded;
                bench.shelf->setCollapsed(folded);
            }
        });
}
BENCHMARK(BM_ShelfFoldFrameP95)->Unit(benchmark::kMicrosecond);

// Frames of the layout animation of eight tiles: the middle tile leaves and comes back in turn,
// the others sliding to their new slots.
void BM_ShelfLayoutFrameP95(benchmark::State& state)
{
    BenchShelf bench(8);
    std::vector<ScreenshotShelfTile*> seven = bench.list;
    seven.erase(seven.begin() + 4);
    bool short_ = false;
    int frame = 0;
    measureFrames(
        state, [&] { shelfFrame(bench); },
        [&] {
            if (frame++ % 23 == 0) {
                short_ = !short_;
                bench.shelf->syncTiles(short_ ? seven : bench.list, true);
            }
        });
}
BENCHMARK(BM_ShelfLayoutFrameP95)->Unit(benchmark::kMicrosecond);

// Frames of an expiry: the countdowns of a stack of eight run out and its tiles fade; a new
// stack starts over every 40 frames.
void BM_ShelfExpiryFrameP95(benchmark::State& state)
{
    std::unique_ptr<BenchShelf> bench;
    int frame = 0;
    bool expired = true;
    measureFrames(
        state, [&] { shelfFrame(*bench); },
        [&] {
            if (frame++ % 40 == 0) {
                bench = std::make_unique<BenchShelf>(8);
                // The countdowns run out at the default 30 s, a tick every quarter second.
                for (double now = 100.0; now <= 131.0 && bench->shelf->exitingIDs().empty(); now += 0.25) {
                    bench->shelf->tick(false, {}, now);
                }
                expired = expired && !bench->shelf->exitingIDs().empty();
            }
        });
    if (!expired) {
        state.SkipWithError("no tile expired");
    }
}
BENCHMARK(BM_ShelfExpiryFrameP95)->Unit(benchmark::kMicrosecond);

// Frames of a collapse swipe over eight tiles: the stack follows the finger, painted.
void BM_ShelfSwipeFrameP95(benchmark::State& state)
{
    BenchShelf bench(8);
    using Kind = ShotPreviewSwipeSession::Feedback::Kind;
    bench.shelf->handleCollapseFeedback({ Kind::collapseBegan });
    double distance = 0.0;
    measureFrames(
        state,
        [&] {
            distance = distance > 60.0 ? -30.0 : distance + 3.0;
            bench.shelf->handleCollapseFeedback({ Kind::collapseChanged, distance });
            paintPanel(bench.shelf->panel());
        },
        [] {});
    notePanelSize(state, bench.shelf->panel());
}
BENCHMARK(BM_ShelfSwipeFrameP95)->Unit(benchmark::kMicrosecond);

// A stack at rest: a second of frames' worth of events asks no repaint.
void BM_ShelfIdleRepaints(benchmark::State& state)
{
    BenchShelf bench(8);
    bench.clock.advance(std::chrono::seconds(2));
    class PaintCounter final : public QObject {
    public:
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    bench.shelf->panel().show();
    QApplication::processEvents();
    qApp->installEventFilter(&counter);
    for (auto _ : state) {
        bench.clock.advance(std::chrono::milliseconds(16));
        QApplication::processEvents();
    }
    qApp->removeEventFilter(&counter);
    state.counters["paints"] = counter.paints;
}
BENCHMARK(BM_ShelfIdleRepaints)->Iterations(60)->Unit(benchmark::kMicrosecond);

// One frame of the edge dock's tab sliding in and out.
void BM_ShelfDockSlideFrame(benchmark::State& state)
{
    testing::ManualScheduler clock;
    ScreenshotShelfDockEnvironment environment;
    environment.clock = &clock;
    ScreenshotShelfDockController dock(environment);
    platform::DisplayInfo display;
    display.frame = QRectF(0, 0, 3840, 2160);
    display.visibleFrame = QRectF(0, 40, 3840, 2120);
    dock.show(3, display, QRectF(3648, 2060, 192, 36), false);
    bool open = false;
    int frame = 0;
    for (auto _ : state) {
        if (frame % 20 == 0) {
            open = !open;
            dock.setOpen(open);
        }
        clock.advance(std::chrono::milliseconds(16));
        benchmark::DoNotOptimize(dock.panel().grab());
        ++frame;
    }
}
BENCHMARK(BM_ShelfDockSlideFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
