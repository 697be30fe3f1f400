// The editor window on a private X server at scale 2 (the offscreen platform at scale 2 when
// Xvfb is missing): opening an editor on a fresh 5120 × 2880 capture whose bitmap is in
// memory, from the open call (state, window, view and toolbar built, the bitmap shown at once,
// the window shown) to the canvas's first frame with the fitted document painted; and the
// image menu, from the click on its button to the menu's first frame. Renders run on Qt's
// thread pool, as in the application.

#include "app/screenshot/editor/EditorRenderer.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorToolbar.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ScreenshotEditorWindow.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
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

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>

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

    void close()
    {
        window.reset();
        state.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
};

void BM_OpenEditorOnA5KCapture(benchmark::State& benchmarkState)
{
    capture();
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
        editor.close();
    }
}
BENCHMARK(BM_OpenEditorOnA5KCapture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_ImageMenuShownAfterTheClick(benchmark::State& benchmarkState)
{
    OpenEditor editor;
    editor.open();
    editor.window->show();
    if (!QTest::qWaitForWindowExposed(editor.window.get(), 10000)) {
        benchmarkState.SkipWithError("no window");
        return;
    }
    QTest::qWait(200);
    QWidget& button = editor.view->toolbar().imageMenuButton();
    for (auto _ : benchmarkState) {
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(&button, Qt::LeftButton);
        QMenu* menu = editor.view->imageMenu().menu();
        std::optional<FirstPaint> first;
        if (menu) {
            first.emplace(*menu);
        }
        const bool shown = menu && QTest::qWaitFor([&] { return first->painted; }, 10000);
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (!shown) {
            benchmarkState.SkipWithError("the menu did not show");
            break;
        }
        benchmarkState.SetIterationTime(seconds);
        menu->close();
        (void)QTest::qWaitFor([&] { return !editor.view->imageMenu().menu(); }, 5000);
    }
    editor.close();
}
BENCHMARK(BM_ImageMenuShownAfterTheClick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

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
