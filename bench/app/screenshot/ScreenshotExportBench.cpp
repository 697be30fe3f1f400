#include "app/screenshot/canvas/ShotOutputEstimate.h"
#include "app/screenshot/document/ScreenshotOutput.h"
#include "bench/OffscreenBenchmarkMain.h"
#include "bench/app/screenshot/FiveKDocument.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace quillarbor {
namespace {

FiveKDocument& exportSample()
{
    static FiveKDocument document;
    return document;
}

// One Save As at the natural width, as the user waits for it: render, encode and write the
// file (replacing the previous one, as a second export to the same name does).
void exportAs(benchmark::State& state, ShotOutputFormat format)
{
    FiveKDocument& sample = exportSample();
    const double width = nativeOutputWidth(sample.document);
    const std::filesystem::path destination
        = sample.folder.path() / ("export." + std::string(rawValue(format)));
    // The first render decodes the picture into the shared cache, as the editor has by then.
    (void)renderOutputImage(sample.document, width, &sample.materials);
    for (auto _ : state) {
        auto image = renderOutputImage(sample.document, width, &sample.materials);
        if (!image) {
            state.SkipWithError("render failed");
            return;
        }
        auto written = writeOutputFile(*image, format, true, destination, 0.9, std::chrono::seconds(60));
        if (!written) {
            state.SkipWithError(written.error().localizedDescription().c_str());
            return;
        }
    }
    std::error_code ignored;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(destination, ignored));
}

void BM_ExportScreenshotPNG(benchmark::State& state)
{
    exportAs(state, ShotOutputFormat::png);
}
BENCHMARK(BM_ExportScreenshotPNG)
    ->Name("BM_ExportScreenshot/png/5120x2880")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ExportScreenshotJPEG(benchmark::State& state)
{
    exportAs(state, ShotOutputFormat::jpeg);
}
BENCHMARK(BM_ExportScreenshotJPEG)
    ->Name("BM_ExportScreenshot/jpeg/5120x2880")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The export dialog's estimated size, from the dialog's settings shown (the estimate started)
// to the size in the accessory: the rest of 0.4 s, the trial render and encode of the 5K
// document at its natural width off the main thread, and the answer on the main thread, for
// PNG and after a change to JPEG. Target: within 2 s.
void BM_EstimatedSizeShown(benchmark::State& state)
{
    FiveKDocument& sample = exportSample();
    (void)renderOutputImage(sample.document, nativeOutputWidth(sample.document), &sample.materials);
    platform::QtMainThread mainThread;
    platform::QtScheduler scheduler;
    std::vector<double> png;
    std::vector<double> jpeg;
    for (auto _ : state) {
        ShotOutputOptions options(sample.document);
        ShotOutputEstimate estimate(
            options, scheduler, mainThread, ShotOutputEstimate::exportTrial(&sample.materials));
        QElapsedTimer timer;
        timer.start();
        estimate.start();
        if (!QTest::qWaitFor([&] { return !options.estimatedSize().isEmpty(); }, 20000)) {
            state.SkipWithError("no estimate");
            return;
        }
        png.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        options.setFormat(ShotOutputFormat::jpeg);
        if (!QTest::qWaitFor([&] { return !options.estimatedSize().isEmpty(); }, 20000)) {
            state.SkipWithError("no estimate");
            return;
        }
        jpeg.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime((png.back() + jpeg.back()) / 2000.0);
    }
    std::ranges::sort(png);
    std::ranges::sort(jpeg);
    state.counters["png_median_ms"] = png[png.size() / 2];
    state.counters["png_max_ms"] = png.back();
    state.counters["jpeg_median_ms"] = jpeg[jpeg.size() / 2];
    state.counters["jpeg_max_ms"] = jpeg.back();
    state.counters["target_ms"] = 2000;
}
BENCHMARK(BM_EstimatedSizeShown)
    ->Name("BM_EstimatedSizeShown/5120x2880")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
