#include "app/screenshot/canvas/ScreenshotOutput.h"
#include "bench/OffscreenBenchmarkMain.h"
#include "bench/app/screenshot/FiveKDocument.h"

#include <QApplication>

#include <benchmark/benchmark.h>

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

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
