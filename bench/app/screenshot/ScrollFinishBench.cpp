#include "app/screenshot/scroll/ScrollImageStrip.h"
#include "app/screenshot/scroll/ScrollTileFolder.h"
#include "bench/OffscreenBenchmarkMain.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <vector>

namespace quillarbor {
namespace {

constexpr int width = 3840;
constexpr int height = 1000;
constexpr int frames = 50;
constexpr int added = 400;

// A capture of 50 frames of a 4K-wide text page, each adding 400 rows: the first strip whole,
// the others cut to the rows they revealed, stored as PNG files as a run stores them.
struct Capture {
    std::optional<ScrollTileFolder> folder;
    std::vector<ScrollImageStrip> strips;
};

const Capture& capture()
{
    static const Capture stored = [] {
        Capture result;
        auto folder = ScrollTileFolder::create();
        if (!folder) {
            return result;
        }
        result.folder.emplace(std::move(*folder));
        QImage page(width, height + (frames - 1) * added, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            QFont font = painter.font();
            font.setPixelSize(15);
            painter.setFont(font);
            QRandomGenerator random(11);
            for (int line = 0, y = 20; y < page.height(); ++line, y += 22) {
                QString text = QStringLiteral("%1 ").arg(line, 5, 10, QLatin1Char('0'));
                for (int word = 0; word < 60; ++word) {
                    text += QString::number(random.generate() % 100000, 36) + QLatin1Char(' ');
                }
                painter.drawText(10, y, text);
            }
        }
        for (int i = 0; i < frames; ++i) {
            // With the small copy a run keeps for its preview.
            const double reduced = scrollPreviewScale(height + i * added, width);
            // And, as a run keeps them, the rows it placed with the seam slider's reach.
            const QRect keep
                = i == 0 ? QRect(0, 0, width, height) : QRect(0, height - added - 80, width, added + 80);
            auto strip
                = writeStrip(page.copy(0, i * added, width, height), result.folder->path(), reduced, keep);
            if (!strip) {
                result.strips.clear();
                return result;
            }
            if (i > 0) {
                strip->sourceRect = QRectF(0, height - added, width, added);
            }
            result.strips.push_back(*strip);
        }
        return result;
    }();
    return stored;
}

// Finishing: every strip decoded and drawn into the one tall image (3840 x 20,600).
void BM_FinishComposes50Frames(benchmark::State& state)
{
    const Capture& stored = capture();
    if (stored.strips.empty()) {
        state.SkipWithError("the strips could not be written");
        return;
    }
    for (auto _ : state) {
        auto image = renderStrips(stored.strips, false, std::nullopt, std::nullopt);
        if (!image) {
            state.SkipWithError("the composition failed");
            return;
        }
        benchmark::DoNotOptimize(image->constBits());
    }
}
BENCHMARK(BM_FinishComposes50Frames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The panel's preview of the same capture, its longer side at most 1600 pixels.
void BM_Preview1600Of50Frames(benchmark::State& state)
{
    const Capture& stored = capture();
    if (stored.strips.empty()) {
        state.SkipWithError("the strips could not be written");
        return;
    }
    for (auto _ : state) {
        auto image = renderStrips(stored.strips, false, 1600, std::nullopt);
        if (!image) {
            state.SkipWithError("the composition failed");
            return;
        }
        benchmark::DoNotOptimize(image->constBits());
    }
}
BENCHMARK(BM_Preview1600Of50Frames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
