#include "app/core/AssetStore.h"
#include "app/core/HistoryDatabase.h"
#include "app/core/HistoryStore.h"
#include "app/core/PasteboardWatcher.h"
#include "base/SerialQueue.h"
#include "base/Settings.h"
#include "platform/fake/FakeSessionState.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "platform/x11/X11Pasteboard.h"
#include "platform/x11/X11Workspace.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/XvfbFixture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace quillarbor {
namespace {

using Clock = std::chrono::steady_clock;

// One private X server and one application object for the whole run, made on first use:
// Qt allows one application object per process.
bool displayReady(std::string& problem)
{
    static testing::XvfbFixture* xvfb = new testing::XvfbFixture();
    static std::unique_ptr<QGuiApplication> application = [] {
        std::unique_ptr<QGuiApplication> made;
        if (xvfb->available()) {
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            static int argc = 1;
            static char name[] = "capture_x11_bench";
            static char* argv[] = { name, nullptr };
            made = std::make_unique<QGuiApplication>(argc, argv);
        }
        return made;
    }();
    problem = xvfb->problem();
    return application != nullptr;
}

// The capture path as the application wires it, on the private display.
struct CapturePath {
    testing::TemporaryDirectory folder;
    AssetStore assets = AssetStore::create(folder.path()).value();
    base::Settings settings;
    HistoryDatabase database = HistoryDatabase::open(folder / "Database" / "history.sqlite").value();
    HistoryStore store { database, assets, settings };
    platform::X11Pasteboard pasteboard;
    platform::X11Workspace workspace;
    platform::FakeSessionState session;
    platform::QtMainThread mainThread;
    platform::QtScheduler scheduler;
    base::SerialQueue queue { PasteboardWatcher::processingQueueLabel, base::LogCategory::Capture };
    std::optional<Clock::time_point> storedAt;
    PasteboardWatcher watcher { { pasteboard, workspace, session, mainThread, scheduler, queue, assets,
                                    settings },
        [this](ClipboardEntry entry) {
            if (store.insert(std::move(entry))) {
                storedAt = Clock::now();
            }
        } };

    CapturePath() { watcher.start(); }
    ~CapturePath()
    {
        watcher.stop();
        queue.waitUntilIdle();
    }
};

// From the change of clipboard owner, as this process learns of it, to the entry stored in
// the history database, for a 1 KB text copied by another X client. The watcher finds the
// change on its next poll, so the figure includes up to one poll interval and the settle time.
void BM_TextChangeToStoredEntry(benchmark::State& state)
{
    std::string problem;
    if (!displayReady(problem)) {
        state.SkipWithError(("no display: " + problem).c_str());
        return;
    }
    CapturePath path;
    double worst = 0;
    std::int64_t copies = 0;
    for (auto _ : state) {
        std::string text = "copy " + std::to_string(copies++) + " ";
        text.resize(1024, 'x');
        path.storedAt.reset();
        const std::int64_t countBefore = path.pasteboard.changeCount();
        std::optional<Clock::time_point> changedAt;

        QProcess xclip;
        xclip.start(QStringLiteral("xclip"),
            { QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i") });
        xclip.write(text.data(), static_cast<qint64>(text.size()));
        xclip.closeWriteChannel();
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
        while (!path.storedAt && Clock::now() < deadline) {
            // The watcher's poll timer wakes the loop at least once a second.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (!changedAt && path.pasteboard.changeCount() != countBefore) {
                changedAt = Clock::now();
            }
        }
        xclip.waitForFinished(5000);
        if (!path.storedAt || !changedAt) {
            state.SkipWithError("the copy was not recorded within 10 s");
            return;
        }
        const double seconds = std::chrono::duration<double>(*path.storedAt - *changedAt).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(BM_TextChangeToStoredEntry)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace quillarbor
