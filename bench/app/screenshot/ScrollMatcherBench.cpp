#include "app/screenshot/scroll/ScrollImageMatcher.h"
#include "bench/OffscreenBenchmarkMain.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QString>

#include <benchmark/benchmark.h>

#include <array>

namespace quillarbor {
namespace {

namespace M = ScrollImageMatcher;

constexpr int width = 3840;
constexpr int height = 1000;

// A page of text lines across a 4K-wide region, tall enough for two frames 300 rows apart.
const QImage& page()
{
    static const QImage image = [] {
        QImage result(width, height + 300, QImage::Format_ARGB32_Premultiplied);
        result.fill(Qt::white);
        QPainter painter(&result);
        QFont font = painter.font();
        font.setPixelSize(15);
        painter.setFont(font);
        QRandomGenerator random(7);
        for (int line = 0, y = 20; y < result.height(); ++line, y += 22) {
            QString text = QStringLiteral("%1 ").arg(line, 5, 10, QLatin1Char('0'));
            for (int word = 0; word < 60; ++word) {
                text += QString::number(random.generate() % 100000, 36) + QLatin1Char(' ');
            }
            painter.drawText(10, y, text);
        }
        return result;
    }();
    return image;
}

// A frame the matcher has not seen: writable access renews an image's cacheKey (without a copy,
// as the frame's data is not shared), by which the matcher keeps the reductions of recent frames.
void renew(QImage& frame)
{
    benchmark::DoNotOptimize(frame.bits());
}

// Two frames never seen before: both are reduced.
void BM_MatchFramesScrolled300Rows(benchmark::State& state)
{
    QImage a = page().copy(0, 0, width, height);
    QImage b = page().copy(0, 300, width, height);
    for (auto _ : state) {
        renew(a);
        renew(b);
        benchmark::DoNotOptimize(M::match(a, b, false, true, std::nullopt));
    }
}
BENCHMARK(BM_MatchFramesScrolled300Rows)->Unit(benchmark::kMillisecond)->UseRealTime();

// As during a capture, where each frame is matched first as the later frame and then as the
// earlier one: only the new frame is reduced. The frames go back and forth 300 rows.
void BM_MatchFramesScrolled300RowsInCapture(benchmark::State& state)
{
    std::array<QImage, 2> frames { page().copy(0, 0, width, height), page().copy(0, 300, width, height) };
    std::size_t earlier = 0;
    M::match(frames[0], frames[1], false, true, std::nullopt);
    for (auto _ : state) {
        QImage& later = frames[earlier];
        renew(later);
        benchmark::DoNotOptimize(M::match(frames[1 - earlier], later, false, true, std::nullopt));
        earlier = 1 - earlier;
    }
}
BENCHMARK(BM_MatchFramesScrolled300RowsInCapture)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same on a crop of the frames, as registration compares the moving content.
void BM_MatchFramesScrolled300RowsCroppedInCapture(benchmark::State& state)
{
    std::array<QImage, 2> frames { page().copy(0, 0, width, height), page().copy(0, 300, width, height) };
    const QRect content(40, 0, width - 80, height);
    std::size_t earlier = 0;
    M::match(frames[0], frames[1], content, false, true, std::nullopt);
    for (auto _ : state) {
        QImage& later = frames[earlier];
        renew(later);
        benchmark::DoNotOptimize(M::match(frames[1 - earlier], later, content, false, true, std::nullopt));
        earlier = 1 - earlier;
    }
}
BENCHMARK(BM_MatchFramesScrolled300RowsCroppedInCapture)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frames whose content changed everywhere without scrolling: nothing can be placed, so every
// stage runs, the band vote and the five slices included. The slowest answer the matcher gives.
void BM_MatchFramesNothingToPlace(benchmark::State& state)
{
    QImage a = page().copy(0, 0, width, height);
    QImage b = a.copy();
    QPainter painter(&b);
    painter.fillRect(0, 0, width, height, QColor(255, 255, 255, 200));
    painter.end();
    b = b.mirrored(true, false);
    for (auto _ : state) {
        renew(a);
        renew(b);
        benchmark::DoNotOptimize(M::match(a, b, false, true, std::nullopt));
    }
}
BENCHMARK(BM_MatchFramesNothingToPlace)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IsUnchanged(benchmark::State& state)
{
    QImage a = page().copy(0, 0, width, height);
    QImage b = page().copy(0, 1, width, height);
    for (auto _ : state) {
        renew(a);
        renew(b);
        benchmark::DoNotOptimize(M::isUnchanged(a, b, 4096));
    }
}
BENCHMARK(BM_IsUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
