#include "app/screenshot/canvas/ScreenshotImagePasteboard.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "base/Files.h"
#include "base/SerialQueue.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/X11Pasteboard.h"
#include "tests/support/TestImages.h"
#include "tests/support/XvfbFixture.h"

#include <QApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace quillarbor {
namespace {

using Clock = std::chrono::steady_clock;

// Posts to the Qt main thread and keeps the longest time one posted step held it.
class TimedMainThread final : public platform::MainThread {
public:
    void post(std::function<void()> work) override
    {
        inner_.post([this, work = std::move(work)] {
            const auto started = Clock::now();
            work();
            longest = std::max(longest, Clock::now() - started);
        });
    }
    Clock::duration longest {};

private:
    platform::QtMainThread inner_;
};

// One private display, one application object and one 12-megapixel photo-like PNG that xclip
// offers on the clipboard, as an image copied in a browser is.
struct PasteDesktop {
    PasteDesktop()
    {
        if (!xvfb.available()) {
            return;
        }
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        static int argc = 1;
        static char name[] = "screenshot_paste_bench";
        static char* argv[] = { name, nullptr };
        application = std::make_unique<QApplication>(argc, argv);
        picture = folder.path() / "photo.png";
        testing::writeSyntheticPhoto(picture, 4000, 3000, testing::TestImageFormat::png);
        board = std::make_unique<platform::X11Pasteboard>();
        const std::int64_t before = board->changeCount();
        QProcess::startDetached(QStringLiteral("xclip"),
            { QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                QStringLiteral("image/png"), QStringLiteral("-i"),
                QString::fromStdString(picture.string()) });
        const auto giveUp = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < giveUp && (board->changeCount() == before || board->itemTypes(0).empty())) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ready = !board->itemTypes(0).empty();
    }

    testing::XvfbFixture xvfb;
    base::TemporaryFolder folder = *base::TemporaryFolder::create("PasteBench");
    std::unique_ptr<QApplication> application;
    std::unique_ptr<platform::X11Pasteboard> board;
    std::filesystem::path picture;
    bool ready = false;
};

PasteDesktop& desktop()
{
    static PasteDesktop instance;
    return instance;
}

// From the paste command to the imported image: the snapshot on the main thread, then the
// transfer, checks, store and decode off it. Reports the longest single hold of the main
// thread, which must stay under a frame.
void BM_PasteImageFromAnotherClient(benchmark::State& state)
{
    PasteDesktop& desk = desktop();
    if (!desk.ready) {
        state.SkipWithError("no X server or no xclip");
        return;
    }
    TimedMainThread mainThread;
    ScreenshotRepositoryActor repository(desk.folder.path() / "Screenshots", mainThread);
    base::SerialQueue worker("bench.paste-import");
    Clock::duration longestSnapshot {};
    for (auto _ : state) {
        const auto started = Clock::now();
        auto snapshot = ScreenshotImagePasteboard::snapshot(*desk.board);
        longestSnapshot = std::max(longestSnapshot, Clock::now() - started);
        if (!snapshot || snapshot->items.size() != 1) {
            state.SkipWithError("no image on the clipboard");
            return;
        }
        bool done = false;
        bool imported = false;
        ScreenshotImagePasteboard::importImages(
            std::move(*snapshot), { repository, worker, mainThread, {} }, {}, [&](auto images) {
                done = true;
                imported = images.has_value() && images->size() == 1;
            });
        while (!done) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        }
        if (!imported) {
            state.SkipWithError("import failed");
            return;
        }
    }
    using Milliseconds = std::chrono::duration<double, std::milli>;
    state.counters["snapshot_ms"] = Milliseconds(longestSnapshot).count();
    state.counters["longest_step_ms"] = Milliseconds(mainThread.longest).count();
}
BENCHMARK(BM_PasteImageFromAnotherClient)
    ->Name("BM_PasteImage/xclip/4000x3000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Qt objects go while the application still exists.
    quillarbor::desktop().board.reset();
    quillarbor::desktop().application.reset();
    return 0;
}
