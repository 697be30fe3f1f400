#include "app/screenshot/capture/CaptureCoordinator.h"
#include "app/screenshot/capture/CaptureOverlayView.h"
#include "app/screenshot/capture/CapturePanels.h"
#include "app/screenshot/capture/WindowImageTreatments.h"
#include "base/Settings.h"
#include "platform/fake/FakeHotKeys.h"
#include "platform/fake/FakeMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "platform/x11/X11ScreenGrabber.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/X11WindowList.h"
#include "tests/support/XvfbFixture.h"

#include <QApplication>
#include <QThread>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace quillarbor {
namespace {

using Clock = std::chrono::steady_clock;

// One private display and one application object for the whole run.
struct Desktop {
    Desktop() : xvfb("3840x2160x24")
    {
        if (!xvfb.available()) {
            return;
        }
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        static int argc = 1;
        static char name[] = "screenshot_capture_bench";
        static char* argv[] = { name, nullptr };
        application = std::make_unique<QApplication>(argc, argv);
        // A window of 1280 x 800 with a pattern the server paints itself.
        x = std::make_unique<platform::XcbConnection>();
        window = xcb_generate_id(x->get());
        const std::uint32_t values[] = { 0x3366cc };
        xcb_create_window(x->get(), XCB_COPY_FROM_PARENT, window, x->root(), 200, 200, 1280, 800, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, values);
        xcb_map_window(x->get(), window);
        x->sync();
    }

    testing::XvfbFixture xvfb;
    std::unique_ptr<QApplication> application;
    std::unique_ptr<platform::XcbConnection> x;
    xcb_window_t window = 0;
};

Desktop& desktop()
{
    static Desktop instance;
    return instance;
}

void runEventsUntil(const std::function<bool()>& done)
{
    const auto limit = Clock::now() + std::chrono::seconds(10);
    while (!done() && Clock::now() < limit) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
}

// The services of one application run.
struct Capture {
    Capture()
        : coordinator({ screens, windowList, grabber, hotKeys, mainThread, scheduler, settings, panels,
            detector, [] { return std::optional<std::int32_t>(); }, [] { return false; },
            static_cast<std::int32_t>(getpid()) })
    {
        panels.setCoordinator(&coordinator);
    }

    platform::X11Screens screens;
    platform::X11WindowList windowList;
    platform::X11ScreenGrabber grabber;
    platform::FakeHotKeys hotKeys;
    platform::FakeMainThread mainThread;
    platform::QtScheduler scheduler;
    base::Settings settings;
    NoTextRectangleDetector detector;
    CapturePanels panels { screens, scheduler, [] { return false; } };
    CaptureCoordinator coordinator;
};

// From the start of an all-displays session to its image in memory (onCapture). The first
// capture of a run also makes the shared-memory segment; it is reported as "first_ms".
void BM_AllDisplaysCapture(benchmark::State& state)
{
    if (!desktop().application) {
        state.SkipWithError("Xvfb is not available");
        return;
    }
    Capture capture;
    // As the application does at launch.
    capture.grabber.prepareDisplayBuffers();
    QThread::msleep(500);
    bool delivered = false;
    capture.coordinator.onCapture = [&](const CaptureResult&) { delivered = true; };
    auto once = [&] {
        delivered = false;
        const auto start = Clock::now();
        capture.coordinator.beginCapture(false, ScreenshotCaptureMode::allDisplays);
        runEventsUntil([&] { return delivered; });
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    const double first = once();
    for (auto _ : state) {
        const double elapsed = once();
        state.SetIterationTime(elapsed / 1000);
    }
    state.counters["first_ms"] = first;
}
BENCHMARK(BM_AllDisplaysCapture)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A 1280 x 800 window grabbed from its pixmap, with the outline treatment; the windows were
// redirected by an earlier grab.
void BM_WindowGrabWithTreatment(benchmark::State& state)
{
    if (!desktop().application) {
        state.SkipWithError("Xvfb is not available");
        return;
    }
    platform::X11ScreenGrabber grabber;
    const auto filter = platform::ContentFilter::window(desktop().window);
    platform::ScreenGrabOptions options;
    options.ignoresShadows = true;
    if (!grabber.grab(filter, options)) {
        state.SkipWithError("the window cannot be grabbed");
        return;
    }
    for (auto _ : state) {
        auto image = grabber.grab(filter, options);
        QImage treated = outlineWindowEdges(std::move(*image), 1.0);
        benchmark::DoNotOptimize(treated.constBits());
    }
}
BENCHMARK(BM_WindowGrabWithTreatment)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// From the start of an area session to its overlay exposed on screen.
void BM_SessionToOverlay(benchmark::State& state)
{
    if (!desktop().application) {
        state.SkipWithError("Xvfb is not available");
        return;
    }
    Capture capture;
    auto once = [&] {
        const auto start = Clock::now();
        capture.coordinator.beginCapture(false, ScreenshotCaptureMode::area);
        runEventsUntil([&] {
            const auto& overlays = capture.panels.overlays();
            return !overlays.empty() && overlays.front()->windowHandle()
                && overlays.front()->windowHandle()->isExposed();
        });
        const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        capture.coordinator.endSession();
        runEventsUntil([] { return true; });
        return elapsed;
    };
    // The first overlay of a run makes its window and backing store; later ones reuse them.
    const double first = once();
    for (auto _ : state) {
        state.SetIterationTime(once() / 1000);
    }
    state.counters["first_ms"] = first;
}
BENCHMARK(BM_SessionToOverlay)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace quillarbor
