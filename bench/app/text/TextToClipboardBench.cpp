// From the end of a text-region selection (its picture handed to the text recognition, as the
// capture does on the mouse's release) to the text handed to the clipboard, for an 800 x 600
// region of 14-pixel text, with the real engines through the text module: the first
// recognition of a run (the module and tesseract's model loaded on the way; run it alone for
// that figure) and later ones with the engine prepared.

#include "app/text/ScreenTextRecognitionController.h"
#include "app/text/TextRecognitionSession.h"
#include "base/Settings.h"
#include "bench/OffscreenBenchmarkMain.h"
#include "bench/app/text/TextRegionImage.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/tesseract/TextModuleLoader.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace quillarbor {
namespace {

struct Recognition {
    base::Settings settings;
    platform::QtMainThread mainThread;
    platform::QtScheduler scheduler;
    platform::FakeKeychain keychain { mainThread };
    platform::OnDemandTextRecognizer recognizer;
    platform::OnDemandBarcodeReader barcodes;
    ScreenTextRecognitionController controller { ScreenTextRecognitionController::Services {
        .scheduler = scheduler,
        .mainThread = mainThread,
        .settings = settings,
        .engines = { &recognizer, &barcodes, &settings, &mainThread },
        .translation = { &settings, &keychain },
        .feedback = { .scheduler = scheduler,
            .hotKeys = nullptr,
            .screens
            = [] { return std::vector<TextRecognitionFeedback::Screen> { { QRectF(0, 0, 3840, 2160) } }; },
            .reduceMotion = [] { return false; },
            .composited = [] { return true; } },
        .launcher = {},
        .reduceMotion = [] { return false; },
        .screens =
            [] {
                return std::vector<std::pair<QRectF, QRectF>> { { QRectF(0, 0, 3840, 2160),
                    QRectF(0, 0, 3840, 2160) } };
            },
        .presentWindow = {},
        .cancelPresentation = {},
        .openSettings = {},
        .isApplicationActive = [] { return true; } } };
    std::optional<QString> copied;

    Recognition()
    {
        controller.onCopy = [this](const QString& text) {
            copied = text;
            return true;
        };
    }

    // The time from the picture handed over to the text handed to the clipboard.
    std::optional<double> secondsToClipboard(const QImage& region)
    {
        copied.reset();
        QElapsedTimer timer;
        timer.start();
        controller.recognize(region, QRectF(1520, 780, 800, 600));
        while (!copied && timer.elapsed() < 120'000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        controller.close();
        if (!copied || !copied->contains(QStringLiteral("quarterly report"))) {
            return std::nullopt;
        }
        return seconds;
    }
};

std::unique_ptr<Recognition>& shared()
{
    static std::unique_ptr<Recognition> recognition;
    return recognition;
}

void run(benchmark::State& state, bool prepared)
{
    if (!shared()) {
        shared() = std::make_unique<Recognition>();
    }
    Recognition& recognition = *shared();
    if (!recognition.recognizer.isAvailable()) {
        state.SkipWithError("no text module or no English data for tesseract");
        return;
    }
    const QImage region = textRegionImage(QImage::Format_RGB32);
    if (prepared && !TextRecognitionSession::isModelReady()) {
        (void)recognition.secondsToClipboard(region);
    }
    for (auto _ : state) {
        const std::optional<double> seconds = recognition.secondsToClipboard(region);
        if (!seconds) {
            state.SkipWithError("the text did not reach the clipboard");
            return;
        }
        state.SetIterationTime(*seconds);
    }
}

void BM_TextRegionToClipboardFirstOfTheRun(benchmark::State& state)
{
    run(state, false);
}
void BM_TextRegionToClipboardPrepared(benchmark::State& state)
{
    run(state, true);
}
BENCHMARK(BM_TextRegionToClipboardFirstOfTheRun)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_TextRegionToClipboardPrepared)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QApplication>(
        argc, argv, [] { quillarbor::shared().reset(); });
}
