#include "app/screenshot/document/ScreenshotRenderer.h"
#include "bench/OffscreenBenchmarkMain.h"
#include "bench/app/screenshot/FiveKDocument.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace quillarbor {
namespace {

FiveKDocument& fiveK()
{
    static FiveKDocument document;
    return document;
}

void renderAt(benchmark::State& state, std::optional<int> maxPixel)
{
    FiveKDocument& sample = fiveK();
    // The first render decodes the picture; the editor re-renders from the cache after that.
    (void)renderScreenshotDocument(sample.document, maxPixel, true, { &sample.materials, {} });
    for (auto _ : state) {
        std::expected<QImage, ShotRenderFailure> image
            = renderScreenshotDocument(sample.document, maxPixel, true, { &sample.materials, {} });
        if (!image) {
            state.SkipWithError("render failed");
            return;
        }
        benchmark::DoNotOptimize(image->constBits());
    }
}

void BM_RenderScreenshotDocument_Full(benchmark::State& state)
{
    renderAt(state, std::nullopt);
}
BENCHMARK(BM_RenderScreenshotDocument_Full)
    ->Name("BM_RenderScreenshotDocument/5120x2880")
    ->Unit(benchmark::kMillisecond);

void BM_RenderScreenshotDocument_1600(benchmark::State& state)
{
    renderAt(state, 1600);
}
BENCHMARK(BM_RenderScreenshotDocument_1600)
    ->Name("BM_RenderScreenshotDocument/1600")
    ->Unit(benchmark::kMillisecond);

void BM_EncodeScreenshotPNG(benchmark::State& state)
{
    FiveKDocument& sample = fiveK();
    const QImage image
        = *renderScreenshotDocument(sample.document, std::nullopt, true, { &sample.materials, {} });
    for (auto _ : state) {
        std::expected<QByteArray, ShotError> bytes
            = encodeScreenshotImage(image, QStringLiteral("image/png"), 1);
        if (!bytes) {
            state.SkipWithError("encoding failed");
            return;
        }
        benchmark::DoNotOptimize(bytes->constData());
        state.counters["bytes"] = static_cast<double>(bytes->size());
    }
}
BENCHMARK(BM_EncodeScreenshotPNG)->Name("BM_EncodeScreenshotPNG/5120x2880")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
