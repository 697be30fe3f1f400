#include "app/history/AssetStore.h"
#include "app/history/HistoryDatabase.h"
#include "app/history/HistoryStore.h"
#include "app/pasteboard/PasteboardWatcher.h"
#include "base/Files.h"
#include "base/Memory.h"
#include "base/SerialQueue.h"
#include "base/Settings.h"
#include "bench/DefaultRun.h"
#include "platform/fake/FakeSessionState.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "platform/x11/X11Pasteboard.h"
#include "platform/x11/X11Workspace.h"
#include "tests/platform/x11/MainThreadHeartbeat.h"
#include "tests/platform/x11/TestSelectionOwner.h"
#include "tests/support/ProcessMemory.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"
#include "tests/support/XvfbFixture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

using Clock = std::chrono::steady_clock;

// One private X server and one application object for the whole run, made on first use:
// Qt allows one application object per process. Without a display the benchmark is skipped
// with the reason, and false tells it to stop.
bool displayReady(benchmark::State& state)
{
    static testing::XvfbFixture* xvfb = new testing::XvfbFixture();
    static std::unique_ptr<QGuiApplication> application = [] {
        std::unique_ptr<QGuiApplication> made;
        if (xvfb->available()) {
            // As the application starts.
            base::keepLargeBlocksReturnable();
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            static int argc = 1;
            static char name[] = "capture_x11_bench";
            static char* argv[] = { name, nullptr };
            made = std::make_unique<QGuiApplication>(argc, argv);
        }
        return made;
    }();
    if (application == nullptr) {
        state.SkipWithError(("no display: " + xvfb->problem()).c_str());
        return false;
    }
    return true;
}

// The capture path as the application wires it, on the private display.
struct CapturePath {
    testing::TemporaryDirectory folder;
    AssetStore assets = AssetStore::create(folder.path()).value();
    base::Settings settings;
    HistoryDatabase database = HistoryDatabase::open(folder / "Database" / "history.sqlite").value();
    platform::QtMainThread mainThread;
    HistoryStore store { database, assets, settings, [this] {
                            HistoryStoreOptions options;
                            options.storeThread = &mainThread;
                            return options;
                        }() };
    platform::X11Pasteboard pasteboard;
    platform::X11Workspace workspace;
    platform::FakeSessionState session;
    platform::QtScheduler scheduler;
    base::SerialQueue queue { PasteboardWatcher::processingQueueLabel, base::LogCategory::Capture };
    std::optional<Clock::time_point> storedAt;
    PasteboardWatcher watcher { { pasteboard, workspace, session, mainThread, scheduler, queue, assets,
                                    settings },
        [this](ClipboardEntry entry, std::optional<EncodedEntry> encoded,
            PasteboardWatcher::CaptureStored stored) {
            store.recordInOrder(
                std::move(entry), std::move(encoded), [this, stored](HistoryStore::InsertResult result) {
                    if (result.isNew) {
                        storedAt = Clock::now();
                    }
                    stored(result.stored);
                });
        } };

    CapturePath() { watcher.start(); }
    ~CapturePath()
    {
        watcher.stop();
        queue.waitUntilIdle();
    }
};

// Offers `bytes` as the clipboard's `target` from another X client. xclip leaves a child of
// its own to serve the copy and ends at once.
void offerWithXclip(QProcess& xclip, const QString& target, const std::string& bytes)
{
    xclip.start(QStringLiteral("xclip"),
        { QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i"),
            QStringLiteral("-t"), target });
    xclip.write(bytes.data(), static_cast<qint64>(bytes.size()));
    xclip.closeWriteChannel();
}

// One copy by another X client (xclip), from the change of clipboard owner as this process
// learns of it to the entry stored in the history database. The watcher finds the change on
// its next poll, so the figure includes up to one poll interval and the settle time. Nothing
// when the copy was not recorded within `limit`. `started` runs once xclip is on its way,
// so that a measurement of the main thread leaves out our own start of it.
std::optional<double> secondsToStoredEntry(CapturePath& path, const QString& target, const std::string& bytes,
    std::chrono::seconds limit, const std::function<void()>& started = {})
{
    path.storedAt.reset();
    const std::int64_t countBefore = path.pasteboard.changeCount();
    std::optional<Clock::time_point> changedAt;

    QProcess xclip;
    offerWithXclip(xclip, target, bytes);
    if (started) {
        started();
    }
    const Clock::time_point deadline = Clock::now() + limit;
    while (!path.storedAt && Clock::now() < deadline) {
        // The watcher's poll timer wakes the loop at least once a second.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!changedAt && path.pasteboard.changeCount() != countBefore) {
            changedAt = Clock::now();
        }
    }
    xclip.waitForFinished(5000);
    if (!path.storedAt || !changedAt) {
        return std::nullopt;
    }
    return std::chrono::duration<double>(*path.storedAt - *changedAt).count();
}

// One copy per iteration, of `contentOf(copy number)`, each timed from the change of owner to
// the stored entry; "worst_ms" is the slowest. False when a copy was not recorded in time
// (the benchmark is then skipped).
bool measureCopiesToStoredEntry(benchmark::State& state, const QString& target, std::chrono::seconds limit,
    const std::function<const std::string&(std::size_t)>& contentOf)
{
    CapturePath path;
    double worst = 0;
    std::size_t copies = 0;
    for (auto _ : state) {
        std::optional<double> seconds = secondsToStoredEntry(path, target, contentOf(copies++), limit);
        if (!seconds) {
            state.SkipWithError(
                ("the copy was not recorded within " + std::to_string(limit.count()) + " s").c_str());
            return false;
        }
        worst = std::max(worst, *seconds);
        state.SetIterationTime(*seconds);
    }
    state.counters["worst_ms"] = worst * 1000;
    return true;
}

// From the change of clipboard owner to the stored entry, for a 1 KB text.
void BM_TextChangeToStoredEntry(benchmark::State& state)
{
    if (!displayReady(state)) {
        return;
    }
    std::string text;
    measureCopiesToStoredEntry(state, QStringLiteral("UTF8_STRING"), std::chrono::seconds(10),
        [&](std::size_t copy) -> const std::string& {
            text = "copy " + std::to_string(copy) + " ";
            text.resize(1024, 'x');
            return text;
        });
}
BENCHMARK(BM_TextChangeToStoredEntry)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Iterations of each 12 MP benchmark: each copies a photo of its own, since a copy of content
// already in the history updates that entry instead of storing a new one.
constexpr int twelveMegapixelCopies = 6;

// 12-megapixel photos (4000 x 3000) as PNG, all different (their noise differs); made once for
// the whole run.
const std::vector<std::string>& twelveMegapixelPngs()
{
    static const std::vector<std::string> images = [] {
        std::vector<std::string> made;
        testing::TemporaryDirectory folder;
        for (int i = 0; i < twelveMegapixelCopies; ++i) {
            const std::filesystem::path file = folder / ("photo-" + std::to_string(i) + ".png");
            testing::writeSyntheticPhoto(file, 4000, 3000, testing::TestImageFormat::png);
            made.push_back(base::readFileBounded(file, std::uint64_t(1) << 30).value());
        }
        return made;
    }();
    return images;
}

// From the change of clipboard owner to the stored entry, for a 12 MP PNG: the transfer from
// the other client, the original stored, its metadata, pixel hash and thumbnail.
void BM_TwelveMegapixelPngChangeToStoredEntry(benchmark::State& state)
{
    if (!displayReady(state)) {
        return;
    }
    const std::vector<std::string>& images = twelveMegapixelPngs();
    if (!measureCopiesToStoredEntry(state, QStringLiteral("image/png"), std::chrono::seconds(60),
            [&](std::size_t copy) -> const std::string& { return images[copy % images.size()]; })) {
        return;
    }
    state.counters["png_MB"] = static_cast<double>(images.front().size()) / 1e6;
}
BENCHMARK(BM_TwelveMegapixelPngChangeToStoredEntry)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(twelveMegapixelCopies);

// The longest the main thread is kept from its event loop while a 12 MP PNG is captured,
// measured by a 1 ms heartbeat timer: the longest gap between two of its ticks, from the copy
// to the stored entry. Reading the clipboard is the main thread's part (the transfer from the
// other client included); storing, hashing and thumbnails run on the processing queue.
// "idle_gap_ms" is the longest gap over as long a wait with nothing copied, the loop's floor.
void BM_MainThreadStallDuringTwelveMegapixelCapture(benchmark::State& state)
{
    if (!displayReady(state)) {
        return;
    }
    const std::vector<std::string>& images = twelveMegapixelPngs();
    CapturePath path;
    platform::x11test::MainThreadHeartbeat heartbeat;

    double worst = 0;
    double captureSeconds = 0;
    std::size_t copies = 0;
    for (auto _ : state) {
        const std::string& png = images[copies++ % images.size()];
        std::optional<double> seconds = secondsToStoredEntry(
            path, QStringLiteral("image/png"), png, std::chrono::seconds(60), [&] { heartbeat.restart(); });
        if (!seconds) {
            state.SkipWithError("the copy was not recorded within 60 s");
            return;
        }
        captureSeconds = std::max(captureSeconds, *seconds);
        worst = std::max(worst, heartbeat.longestGapSeconds());
        state.SetIterationTime(heartbeat.longestGapSeconds());
    }

    heartbeat.restart();
    const Clock::time_point idleUntil = Clock::now()
        + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(captureSeconds));
    while (Clock::now() < idleUntil) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    heartbeat.stop();
    state.counters["worst_ms"] = worst * 1000;
    state.counters["idle_gap_ms"] = heartbeat.longestGapSeconds() * 1000;
}
BENCHMARK(BM_MainThreadStallDuringTwelveMegapixelCapture)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(twelveMegapixelCopies);

// The floor of the stall above: one read of a 12 MP PNG another client offers, the X
// selection transfer through Qt's clipboard and nothing else, on the main thread as the reader
// does it.
void BM_ReadTwelveMegapixelPngFromTheClipboard(benchmark::State& state)
{
    if (!displayReady(state)) {
        return;
    }
    const std::vector<std::string>& images = twelveMegapixelPngs();
    platform::X11Pasteboard pasteboard;
    std::size_t copies = 0;
    for (auto _ : state) {
        const std::string& png = images[copies++ % images.size()];
        const std::int64_t countBefore = pasteboard.changeCount();
        QProcess xclip;
        offerWithXclip(xclip, QStringLiteral("image/png"), png);
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
        while (pasteboard.changeCount() == countBefore && Clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        xclip.waitForFinished(5000);
        const Clock::time_point start = Clock::now();
        std::optional<std::string> read = pasteboard.itemData(0, "public.png");
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!read || read->size() != png.size()) {
            state.SkipWithError("the PNG did not come back whole");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_ReadTwelveMegapixelPngFromTheClipboard)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(twelveMegapixelCopies);

// Copies recorded per second until one is lost: bursts of 20 texts from short-lived owners
// (each quits as soon as the next one has the clipboard, as xclip does), at rising rates.
// "sustained_per_s" is the highest rate at which every copy of a burst was recorded, in
// order; "recorded_at_<rate>" how many of the 20 were recorded at that rate.
void BM_CopyBurstThroughput(benchmark::State& state)
{
    if (!displayReady(state)) {
        return;
    }
    constexpr int copies = 20;
    double sustained = 0;
    for (auto _ : state) {
        for (int rate : { 5, 10, 20, 40, 80, 160 }) {
            CapturePath path;
            const auto spacing
                = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
            std::unique_ptr<platform::x11test::TestSelectionOwner> owner;
            const Clock::time_point start = Clock::now();
            for (int copy = 0; copy < copies; ++copy) {
                while (Clock::now() < start + copy * spacing) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                }
                const std::string text = "burst at " + std::to_string(rate) + " copy " + std::to_string(copy);
                auto next = std::make_unique<platform::x11test::TestSelectionOwner>(
                    std::vector<std::pair<std::string, std::string>> { { "UTF8_STRING", text } });
                owner = std::move(next);
            }
            const Clock::time_point settleUntil = Clock::now() + std::chrono::seconds(3);
            while (path.store.entries().size() < copies && Clock::now() < settleUntil) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
            const auto recorded = static_cast<double>(path.store.entries().size());
            state.counters["recorded_at_" + std::to_string(rate)] = recorded;
            owner.reset();
            if (recorded < copies) {
                break;
            }
            sustained = rate;
        }
    }
    state.counters["sustained_per_s"] = sustained;
}
BENCHMARK(BM_CopyBurstThroughput)->Unit(benchmark::kMillisecond)->Iterations(1);

// A large copy by another client, `bytes` under `target`: the longest the main thread is kept
// from its event loop ("worst_gap_ms", measured by a 1 ms heartbeat timer from the owner
// change to the stored entry; the transfer, the build and the database write run on threads
// of their own), the time to the stored entry, the peak growth of the resident set over the
// idle figure ("peak_growth_MB") and what is left of it once stored and once a minute has
// passed ("after_MB", "after_minute_MB").
void measureLargeCopy(benchmark::State& state, const QString& target, const std::string& bytes)
{
    for (auto _ : state) {
        CapturePath path;
        platform::x11test::MainThreadHeartbeat heartbeat;
        for (int settle = 0; settle < 50; ++settle) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        ::malloc_trim(0);
        const std::int64_t idle = testing::processStatusBytes("VmRSS");
        testing::resetPeakResidentSet();
        std::optional<double> seconds = secondsToStoredEntry(
            path, target, bytes, std::chrono::seconds(120), [&] { heartbeat.restart(); });
        if (!seconds) {
            state.SkipWithError("the copy was not recorded within 120 s");
            return;
        }
        const double worstGap = heartbeat.longestGapSeconds();
        const std::int64_t peak = testing::processStatusBytes("VmHWM");
        const std::int64_t after = testing::processStatusBytes("VmRSS");
        const Clock::time_point minuteLater = Clock::now() + std::chrono::seconds(60);
        while (Clock::now() < minuteLater) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        }
        heartbeat.stop();
        state.SetIterationTime(*seconds);
        state.counters["worst_gap_ms"] = worstGap * 1000;
        state.counters["peak_growth_MB"] = static_cast<double>(peak - idle) / 1e6;
        state.counters["after_MB"] = static_cast<double>(after - idle) / 1e6;
        state.counters["after_minute_MB"]
            = static_cast<double>(testing::processStatusBytes("VmRSS") - idle) / 1e6;
    }
}

// Fifteen distinct 12 MP photos copied one after the other by another client, each recorded
// through the watcher, as a user copying a series of photos does: the resident set before the
// first ("before_MB"), once the last is stored ("after_MB") and two seconds later
// ("after_2s_MB"). The images wait in files for xclip to read, so this process never holds
// them itself.
void BM_FifteenTwelveMegapixelCopiesMemory(benchmark::State& state)
{
    if (!displayReady(state)) {
        return;
    }
    constexpr int copies = 15;
    testing::TemporaryDirectory images;
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < copies; ++i) {
        files.push_back(images / ("photo-" + std::to_string(i) + ".png"));
        testing::writeSyntheticPhoto(files.back(), 4000, 3000, testing::TestImageFormat::png);
    }
    ::malloc_trim(0);
    for (auto _ : state) {
        CapturePath path;
        for (int settle = 0; settle < 50; ++settle) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        const std::int64_t before = testing::processStatusBytes("VmRSS");
        testing::resetPeakResidentSet();
        for (const std::filesystem::path& file : files) {
            path.storedAt.reset();
            QProcess xclip;
            xclip.start(QStringLiteral("xclip"),
                { QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                    QStringLiteral("image/png"), QStringLiteral("-i"),
                    QString::fromStdString(file.string()) });
            const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
            while (!path.storedAt && Clock::now() < deadline) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
            xclip.waitForFinished(5000);
            if (!path.storedAt) {
                state.SkipWithError("a copy was not recorded within 60 s");
                return;
            }
        }
        const std::int64_t peak = testing::processStatusBytes("VmHWM");
        const std::int64_t after = testing::processStatusBytes("VmRSS");
        const Clock::time_point twoSecondsLater = Clock::now() + std::chrono::seconds(2);
        while (Clock::now() < twoSecondsLater) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        }
        state.counters["entries"] = static_cast<double>(path.store.entries().size());
        state.counters["before_MB"] = static_cast<double>(before) / 1e6;
        state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
        state.counters["after_MB"] = static_cast<double>(after) / 1e6;
        state.counters["after_2s_MB"] = static_cast<double>(testing::processStatusBytes("VmRSS")) / 1e6;
    }
}
BENCHMARK(BM_FifteenTwelveMegapixelCopiesMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// A 200 MB text.
void BM_LargeTextCopy(benchmark::State& state)
{
    if (!displayReady(state)) {
        return;
    }
    std::string text(200u * 1024 * 1024, 'a');
    for (std::size_t at = 0; at < text.size(); at += 61) {
        text[at] = '\n';
    }
    measureLargeCopy(state, QStringLiteral("UTF8_STRING"), text);
}
BENCHMARK(BM_LargeTextCopy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// A file manager's copy of 100,000 files (3.2 MB of text/uri-list), each file an item.
void BM_LargeFileListCopy(benchmark::State& state)
{
    if (!displayReady(state)) {
        return;
    }
    std::string list;
    for (int file = 0; file < 100'000; ++file) {
        list += "file:///srv/archive/scan-" + std::to_string(1'000'000 + file) + ".tif\r\n";
    }
    measureLargeCopy(state, QStringLiteral("text/uri-list"), list);
}
BENCHMARK(BM_LargeFileListCopy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    // The resident set a minute after a large copy takes that minute, and fifteen photos are
    // written and copied one by one: each case alone runs half a minute or more.
    return quillarbor::bench::runBenchmarks(argc, argv,
        { .leftOut = "BM_FifteenTwelveMegapixelCopiesMemory|BM_LargeTextCopy|BM_LargeFileListCopy",
            .help
            = "The capture path on a private Xvfb display, another X client (xclip) copying.\n"
              "Left out by default, the memory cases (each half a minute or more):\n"
              "BM_FifteenTwelveMegapixelCopiesMemory, BM_LargeTextCopy and BM_LargeFileListCopy;\n"
              "run them with --benchmark_filter=<name>, or everything with --benchmark_filter=all.\n" });
}
