#include "app/screenshot/document/ScreenshotImageAnalysis.h"
#include "app/screenshot/document/ShotText.h"
#include "bench/OffscreenBenchmarkMain.h"
#include "platform/tesseract/TesseractTextRecognizer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

namespace quillarbor {
namespace {

// A 5120 × 2880 screenshot filled with `lines` rows of text drawn at 30 px, 46 px apart.
QImage textScreenshot(const QStringList& lines)
{
    QImage picture(5120, 2880, QImage::Format_RGBA8888_Premultiplied);
    picture.fill(QColor(250, 250, 252));
    QPainter painter(&picture);
    painter.setPen(QColor(25, 25, 35));
    painter.setFont(shotTextFont(30));
    for (int row = 0; row < lines.size(); ++row) {
        painter.drawText(QPointF(80, 60 + row * 46), lines[row]);
    }
    return picture;
}

// Text-dense editor content: the same statement on each of 60 rows (only the row number
// changes), which is where layout analysis is most tempted to see columns.
const QStringList& repeatedLines()
{
    static const QStringList lines = [] {
        QStringList rows;
        for (int row = 0; row < 60; ++row) {
            rows << QStringLiteral(
                "%1  let value = compute(item, options) // returns the parsed record for row "
                "%1 of the table")
                        .arg(row);
        }
        return rows;
    }();
    return lines;
}

// As dense, but each row different, like a log or a chat.
const QStringList& variedLines()
{
    static const QStringList lines = [] {
        const QStringList words { QStringLiteral("request"), QStringLiteral("served"),
            QStringLiteral("cache"), QStringLiteral("miss"), QStringLiteral("user"), QStringLiteral("upload"),
            QStringLiteral("finished"), QStringLiteral("in"), QStringLiteral("seconds"),
            QStringLiteral("after"), QStringLiteral("retry"), QStringLiteral("from"),
            QStringLiteral("worker"), QStringLiteral("queue"), QStringLiteral("pending"),
            QStringLiteral("error"), QStringLiteral("timeout"), QStringLiteral("session"),
            QStringLiteral("token"), QStringLiteral("expired") };
        QStringList rows;
        unsigned seed = 7;
        for (int row = 0; row < 60; ++row) {
            QString text
                = QStringLiteral("%1:%2 ").arg(10 + row % 14).arg(row * 7 % 60, 2, 10, QLatin1Char('0'));
            const int count = 8 + static_cast<int>(seed % 9);
            for (int i = 0; i < count; ++i) {
                seed = seed * 1103515245u + 12345u;
                text += words[static_cast<int>((seed >> 16) % words.size())] + QLatin1Char(' ');
            }
            rows << text.trimmed();
        }
        return rows;
    }();
    return lines;
}

// CPU time of every thread of the process: on a shared machine wall time mostly shows the
// load, this shows the work (divide by the cores for an idle machine's wall time).
double processCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Whole image through the product's path (the recognizer splits and parallelises it; the
// Time column is wall time). Counters: lines returned, and lines read exactly once and in
// order among the drawn ones.
void recognize(benchmark::State& state, const QStringList& expected)
{
    platform::TesseractTextRecognizer recognizer;
    if (!recognizer.isAvailable()) {
        state.SkipWithError("tesseract is not installed");
        return;
    }
    const QImage image = textScreenshot(expected);
    std::size_t found = 0;
    std::size_t exact = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        const double cpuBefore = processCpuSeconds();
        auto lines = ScreenshotImageAnalysis::recognizeTextLines(image, false, recognizer);
        found = lines ? lines->size() : 0;
        exact = 0;
        if (lines) {
            for (std::size_t i = 0; i < lines->size() && i < static_cast<std::size_t>(expected.size()); ++i) {
                exact += (*lines)[i].text.simplified() == expected[static_cast<qsizetype>(i)].simplified()
                    ? 1
                    : 0;
            }
        }
        cpuSeconds = processCpuSeconds() - cpuBefore;
    }
    state.counters["lines"] = static_cast<double>(found);
    state.counters["cpu_s"] = cpuSeconds;
    state.counters["exact"] = static_cast<double>(exact);
}

void BM_RecognizeText(benchmark::State& state)
{
    recognize(state, repeatedLines());
}

void BM_RecognizeVariedText(benchmark::State& state)
{
    recognize(state, variedLines());
}
BENCHMARK(BM_RecognizeText)->Name("BM_RecognizeText/5K")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecognizeVariedText)->Name("BM_RecognizeText/5K-varied")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
