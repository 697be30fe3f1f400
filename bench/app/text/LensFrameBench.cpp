#include "app/text/TextRecognitionFeedback.h"

#include "bench/OffscreenBenchmarkMain.h"
#include "bench/app/text/TextRegionImage.h"
#include "tests/support/ManualScheduler.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>

namespace quillarbor {
namespace {

// One frame of the lens overlay over a 3840 x 2160 screen (the window painted whole), in the
// phase given: 0 while it scans, 1 with the recognised lines and the capsule shown.
void BM_LensFrame3840x2160(benchmark::State& state)
{
    testing::ManualScheduler scheduler;
    TextRecognitionFeedback feedback({
        .scheduler = scheduler,
        .hotKeys = nullptr,
        .screens
        = [] { return std::vector<TextRecognitionFeedback::Screen> { { QRectF(0, 0, 3840, 2160) } }; },
        .reduceMotion = [] { return false; },
        .composited = [] { return true; },
    });
    feedback.show(textRegionImage(QImage::Format_ARGB32_Premultiplied), QRectF(1520, 780, 800, 600), 0.35);
    if (state.range(0) == 1) {
        std::vector<QRectF> lines;
        for (int line = 0; line < 30; ++line) {
            lines.emplace_back(0.02, 1.0 - (24.0 + line * 19) / 600.0, 0.9, 16.0 / 600.0);
        }
        feedback.showRecognized(
            QStringLiteral("Text copied to clipboard"), QStringLiteral("30 lines"), lines);
        scheduler.advance(std::chrono::milliseconds(400));
    }
    QWidget* window = feedback.window();
    if (!window) {
        state.SkipWithError("the lens shows no window");
        return;
    }
    QApplication::processEvents();
    for (auto _ : state) {
        benchmark::DoNotOptimize(window->grab());
    }
    state.counters["width"] = window->width();
    state.counters["height"] = window->height();
}

BENCHMARK(BM_LensFrame3840x2160)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
