#include "app/screenshot/document/ScreenshotImageAnalysis.h"
#include "app/screenshot/document/ShotText.h"
#include "platform/tesseract/TesseractTextRecognizer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace quillarbor {
namespace {

// A text-dense 5120 × 2880 screenshot: 60 lines of editor text across the width.
const QImage& textDenseScreenshot()
{
    static const QImage image = [] {
        QImage picture(5120, 2880, QImage::Format_RGBA8888_Premultiplied);
        picture.fill(QColor(250, 250, 252));
        QPainter painter(&picture);
        painter.setPen(QColor(25, 25, 35));
        painter.setFont(shotTextFont(30));
        for (int row = 0; row < 60; ++row) {
            painter.drawText(QPointF(80, 60 + row * 46),
                QStringLiteral("%1  let value = compute(item, options) // returns the parsed record for row "
                               "%1 of the table")
                    .arg(row));
        }
        return picture;
    }();
    return image;
}

// The image cut into horizontal bands recognised in parallel, one engine per thread (the
// Time column is wall time). Band
// edges fall between lines here; the product splits at blank rows.
void BM_RecognizeText(benchmark::State& state)
{
    platform::TesseractTextRecognizer recognizer;
    if (!recognizer.isAvailable()) {
        state.SkipWithError("tesseract is not installed");
        return;
    }
    const QImage& image = textDenseScreenshot();
    const int bands = 8;
    const int bandHeight = 46 * 8;
    for (auto _ : state) {
        std::vector<std::thread> threads;
        std::vector<std::size_t> counts(bands);
        for (int band = 0; band < bands; ++band) {
            threads.emplace_back([&, band] {
                const int top = 37 + band * bandHeight;
                const int height = std::min(bandHeight, image.height() - top);
                if (height <= 0) {
                    return;
                }
                QImage slice = image.copy(0, top, image.width(), height);
                auto lines = ScreenshotImageAnalysis::recognizeTextLines(slice, false, recognizer);
                counts[static_cast<std::size_t>(band)] = lines ? lines->size() : 0;
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        std::size_t total = 0;
        for (std::size_t count : counts) {
            total += count;
        }
        state.counters["lines"] = static_cast<double>(total);
    }
}
BENCHMARK(BM_RecognizeText)->Name("BM_RecognizeText/5K")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    // OpenMP reads its thread limit when it loads: start again with it set (see the
    // recognizer's header).
    if (std::getenv("OMP_THREAD_LIMIT") == nullptr) {
        setenv("OMP_THREAD_LIMIT", "1", 1);
        execv("/proc/self/exe", argv);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
