// The editor's side panel on a private X server at scale 2 (the offscreen platform at scale 2
// when Xvfb is missing), over the 5120 × 2880 document: the background panel shown, from the
// toolbar's toggle to its first frame, with the swatches already painted and cold (every
// swatch of the Gradient tab painted on Qt's thread pool); a tab switch after the tab's first
// visit; the inspector built again after a selection change; and one tick of a Padding drag,
// from the slider's move to the canvas's next frame, while the state throttles its renders.

#include "app/screenshot/editor/EditorRenderer.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ScreenshotEditorWindow.h"
#include "app/screenshot/editor/view/ShotAnnotationPanel.h"
#include "app/screenshot/editor/view/ShotBackgroundControls.h"
#include "app/screenshot/editor/view/ShotBackgroundPanel.h"
#include "app/screenshot/editor/view/ShotSliderRow.h"
#include "bench/app/screenshot/FiveKDocument.h"
#include "platform/fake/FakeTextRecognizer.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "tests/app/screenshot/editor/view/RecordingWorkspace.h"
#include "tests/support/OpenboxSession.h"
#include "tests/support/XvfbFixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QSlider>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace quillarbor {
namespace {

// Sets a flag once a paint of the widget has run; with `centre`, only a paint that covers the
// widget's centre: the canvas under the side panel is painted again with each move of a
// slider's handle, and such a paint is no frame of the new document.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget& widget, bool centre = false) : widget_(widget), centre_(centre)
    {
        widget.installEventFilter(this);
    }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint
            && (!centre_ || static_cast<QPaintEvent*>(event)->region().contains(widget_.rect().center()))) {
            QMetaObject::invokeMethod(
                this, [this] { painted = true; }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& widget_;
    bool centre_;
};

// Runs the event loop until `done` holds, woken by each event: QTest::qWaitFor sleeps 10 ms
// between its looks, which a figure of a few milliseconds would measure instead of the frame.
template<typename Predicate> bool waitUntil(Predicate done, int timeoutMs = 10000)
{
    if (done()) {
        return true;
    }
    const QDeadlineTimer deadline(timeoutMs);
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

FiveKDocument& sample()
{
    static FiveKDocument shared;
    return shared;
}

struct SidePanelEditor {
    platform::QtScheduler scheduler;
    platform::QtMainThread mainThread;
    ThreadPoolEditorRenderer renderer { &sample().materials };
    base::Settings settings;
    platform::FakeTextRecognizer recognizer;
    testing::RecordingWorkspace workspace;
    std::unique_ptr<ScreenshotEditorState> state;
    std::unique_ptr<ScreenshotEditorWindow> window;
    ScreenshotEditorView* view = nullptr;

    SidePanelEditor()
    {
        state = std::make_unique<ScreenshotEditorState>(sample().document,
            ScreenshotEditorState::Services { .scheduler = scheduler,
                .mainThread = mainThread,
                .renderer = renderer,
                .settings = &settings,
                .recognizer = &recognizer });
        state->scheduleRender();
        window = std::make_unique<ScreenshotEditorWindow>();
        view = new ScreenshotEditorView(*state, workspace,
            { .canvas = { .scheduler = scheduler,
                  .mainThread = mainThread,
                  .background
                  = [](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); },
                  .materials = &sample().materials } });
        window->setEditorView(view);
        window->resize(1400, 900);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get(), 10000);
        settle();
    }

    ~SidePanelEditor()
    {
        window.reset();
        state.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    static void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
        }
    }

    // Toggles the background panel and waits for its first frame.
    bool showPanel()
    {
        state->toggleBackgroundPanel();
        if (!view->backgroundPanel()) {
            return false;
        }
        PaintWatch watch(*view->backgroundPanel());
        return waitUntil([&] { return watch.painted; }, 10000);
    }
};

void BM_BackgroundPanelShownWithCachedSwatches(benchmark::State& benchmarkState)
{
    SidePanelEditor editor;
    editor.showPanel();
    editor.settle();
    editor.state->hideBackgroundPanel();
    editor.settle();
    for (auto _ : benchmarkState) {
        QElapsedTimer timer;
        timer.start();
        const bool shown = editor.showPanel();
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (!shown) {
            benchmarkState.SkipWithError("the panel did not show");
            break;
        }
        benchmarkState.SetIterationTime(seconds);
        editor.state->hideBackgroundPanel();
        editor.settle();
    }
}
BENCHMARK(BM_BackgroundPanelShownWithCachedSwatches)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_BackgroundPanelShownColdEverySwatchPainted(benchmark::State& benchmarkState)
{
    for (auto _ : benchmarkState) {
        clearShotSwatchImages();
        SidePanelEditor editor;
        QElapsedTimer timer;
        timer.start();
        const bool shown = editor.showPanel();
        // The Gradient tab's pictures arrive from the pool; the panel is done when a paint
        // finds every one of them.
        editor.settle();
        ShotBackgroundPanel* panel = editor.view->backgroundPanel();
        PaintWatch watch(*panel);
        panel->update();
        (void)waitUntil([&] { return watch.painted; }, 10000);
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (!shown) {
            benchmarkState.SkipWithError("the panel did not show");
            break;
        }
        benchmarkState.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_BackgroundPanelShownColdEverySwatchPainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_TabSwitchAfterTheFirstVisit(benchmark::State& benchmarkState)
{
    SidePanelEditor editor;
    editor.showPanel();
    ShotBackgroundPanel* panel = editor.view->backgroundPanel();
    for (ShotBackgroundTab tab : allShotBackgroundTabs) {
        if (tab != ShotBackgroundTab::none) {
            panel->selectTab(tab);
            editor.settle();
        }
    }
    bool mesh = false;
    for (auto _ : benchmarkState) {
        mesh = !mesh;
        PaintWatch watch(*panel);
        QElapsedTimer timer;
        timer.start();
        panel->selectTab(mesh ? ShotBackgroundTab::mesh : ShotBackgroundTab::gradient);
        (void)waitUntil([&] { return watch.painted; }, 10000);
        benchmarkState.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_TabSwitchAfterTheFirstVisit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_InspectorRebuiltAfterASelectionChange(benchmark::State& benchmarkState)
{
    SidePanelEditor editor;
    const auto& objects = editor.state->document().objects;
    if (objects.size() < 2) {
        benchmarkState.SkipWithError("the document has too few annotations");
        return;
    }
    // Two annotations of different tools, so each change lays the rows out anew.
    std::size_t other = 1;
    while (other < objects.size() && objects[other].tool == objects[0].tool) {
        ++other;
    }
    if (other == objects.size()) {
        other = 1;
    }
    const base::Uuid first = objects[0].id;
    const base::Uuid second = objects[other].id;
    bool flip = false;
    for (auto _ : benchmarkState) {
        flip = !flip;
        QElapsedTimer timer;
        timer.start();
        editor.state->setSelectedIDs({ flip ? first : second });
        editor.view->annotationInspector()->adjustSize();
        benchmarkState.SetIterationTime(timer.nsecsElapsed() / 1e9);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_InspectorRebuiltAfterASelectionChange)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

// With `settled`, the drag starts once the renders of the opening and of the new fill have
// been published, so no start-up render shares the cores with the ticks.
void paddingDragTicks(benchmark::State& benchmarkState, bool settled)
{
    SidePanelEditor editor;
    editor.state->commitDocumentEdit(
        [](ScreenshotDocument& document) { document.background.kind = ShotBackground::Kind::solid; });
    editor.showPanel();
    editor.settle();
    if (settled) {
        if (!waitUntil([&] { return !editor.state->isRendering(); }, 60000)) {
            benchmarkState.SkipWithError("the start-up renders did not end");
            return;
        }
        editor.settle();
    }
    ShotSliderRow* padding
        = editor.view->backgroundPanel()->frameSections().slider(QStringLiteral("padding"));
    if (!padding) {
        benchmarkState.SkipWithError("no Padding row");
        return;
    }
    QSlider* slider = padding->slider();
    slider->setSliderDown(true);
    Q_EMIT slider->sliderPressed();
    int value = 40;
    for (auto _ : benchmarkState) {
        value = value >= 300 ? 40 : value + 4;
        PaintWatch watch(editor.view->canvas(), true);
        QElapsedTimer timer;
        timer.start();
        slider->setValue(value);
        (void)waitUntil([&] { return watch.painted; }, 10000);
        benchmarkState.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    slider->setSliderDown(false);
    Q_EMIT slider->sliderReleased();
}

void BM_PaddingDragTickOnA5KDocument(benchmark::State& benchmarkState)
{
    paddingDragTicks(benchmarkState, false);
}
BENCHMARK(BM_PaddingDragTickOnA5KDocument)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_PaddingDragTickOnA5KDocumentSettled(benchmark::State& benchmarkState)
{
    paddingDragTicks(benchmarkState, true);
}
BENCHMARK(BM_PaddingDragTickOnA5KDocumentSettled)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    auto display = std::make_unique<quillarbor::testing::XvfbFixture>(std::string("3840x2160x24"));
    setenv("QT_QPA_PLATFORM", display->available() ? "xcb" : "offscreen", 1);
    setenv("QT_SCALE_FACTOR", "2", 1);
    QApplication application(argc, argv);
    // QUILLARBOR_BENCH_OPENBOX=1: a window manager frames the editor, as on a user's desktop.
    std::unique_ptr<quillarbor::testing::OpenboxSession> openbox;
    if (display->available() && qEnvironmentVariable("QUILLARBOR_BENCH_OPENBOX") == QStringLiteral("1")) {
        openbox = std::make_unique<quillarbor::testing::OpenboxSession>();
        if (!openbox->running()) {
            std::fprintf(
                stderr, "No openbox (%s); measuring without a window manager\n", openbox->problem().c_str());
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
