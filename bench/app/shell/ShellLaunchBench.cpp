#include "app/history/HistoryDatabase.h"
#include "app/history/HistoryStore.h"
#include "app/pasteboard/PasteboardPayload.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/OriginLinkHosting.h"
#include "base/Log.h"
#include "base/Settings.h"
#include "base/UnixSocket.h"
#include "bench/DefaultRun.h"
#include "bench/app/shell/ShellBenchApplication.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/model/ShellTestEnvironment.h"
#include "tests/support/TemporaryDirectory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <future>
#include <optional>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A history database with `count` text entries, made once per size and copied for each run.
const fs::path& seededBaseFolder(int count)
{
    static std::map<int, std::unique_ptr<testing::TemporaryDirectory>> folders;
    auto& folder = folders[count];
    if (!folder) {
        folder = std::make_unique<testing::TemporaryDirectory>();
        auto database = HistoryDatabase::open(folder->path() / "Database/history.sqlite").value();
        const Date now = std::chrono::system_clock::now();
        std::vector<ClipboardEntry> entries;
        for (int i = 0; i < count; ++i) {
            const std::string text
                = "clipboard text number " + std::to_string(i) + " from the benchmark history";
            ClipboardEntry entry;
            entry.id = Uuid::random();
            entry.createdAt = now - std::chrono::seconds(10 * (i + 1));
            entry.primaryKind = ClipboardKind::text;
            entry.fingerprint = contentFingerprint({ fingerprintPart(0, "public.utf8-plain-text", text) });
            entry.sourceApplication = SourceApplication { "Text Editor", "org.gnome.TextEditor", std::nullopt,
                SourceApplication::Attribution::foreground };
            entry.items.push_back({ Uuid::random(), 0, { testing::textRepresentation(text) } });
            entries.push_back(std::move(entry));
        }
        if (!database.saveEntries(entries)) {
            std::abort();
        }
        // One launch's worth of one-time work (search tables, repairs), so every run measures
        // an ordinary launch of an installation that has run before.
        base::Settings settings;
        AssetStore assets = AssetStore::create(folder->path()).value();
        HistoryStore store(database, assets, settings);
    }
    return folder->path();
}

// From building the application to ready: the watcher polling and an agent's request on the
// Origin Link socket answered. The desktop services are in-memory stand-ins, so the figure is
// the application's own work: opening storage, loading the history and starting services.
void launchToReady(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const fs::path& seeded = seededBaseFolder(count);
    base::log::setMinimumLevel(base::LogLevel::error);
    for (auto _ : state) {
        state.PauseTiming();
        testing::ShellTestEnvironment world;
        fs::copy(seeded, world.baseFolder(), fs::copy_options::recursive);
        ShellComponents components;
        components.originLink = originLinkServiceHost();
        state.ResumeTiming();

        auto delegate
            = AppDelegate::create({ world.pasteboard, world.workspace, world.session, world.mainThread,
                                      world.scheduler, world.hotKeys, world.settings },
                components, world.environment());
        if (!delegate) {
            state.SkipWithError(delegate.error().c_str());
            return;
        }
        (*delegate)->applicationDidFinishLaunching();
        const fs::path socket = world.baseFolder() / "Runtime/quillarbor.sock";
        auto reply = std::async(std::launch::async, [&] {
            return base::UnixSocket::exchangeLine(socket,
                R"({"version":1,"requestID":"bench","operation":"status","agent":"codex","clientID":"c","credential":"x"})");
        });
        while (reply.wait_for(0ms) != std::future_status::ready) {
            world.mainThread.runPending();
        }
        if (!reply.get() || !(*delegate)->model().watcher()->isWatching()) {
            state.SkipWithError("the application did not become ready");
            return;
        }

        state.PauseTiming();
        (*delegate)->applicationWillTerminate();
        delegate->reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = count;
}
BENCHMARK(launchToReady)->Arg(0)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace quillarbor

namespace quillarbor {
namespace {

// The launch's work once it is out, on the real Qt main thread and clock, at 50,000 entries:
// the entries read in and, after an older release (arg 1), the search tables rebuilt step by
// step. The figure is the longest the main thread went without a tick of a 1 ms timer, from
// the end of the launch until that work is done and half a second after.
void launchHousekeepingStalls(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool staleSearch = state.range(1) != 0;
    const fs::path& seeded = seededBaseFolder(count);
    base::log::setMinimumLevel(base::LogLevel::error);
    const bench::ShellBenchApplication application;
    std::vector<double> stalls;
    std::vector<double> durations;
    for (auto _ : state) {
        testing::ShellTestEnvironment world;
        fs::copy(seeded, world.baseFolder(), fs::copy_options::recursive);
        if (staleSearch) {
            sqlite3* database = nullptr;
            sqlite3_open((world.baseFolder() / "Database" / "history.sqlite").c_str(), &database);
            sqlite3_exec(database,
                "DELETE FROM schema_migrations WHERE version = 3; DELETE FROM clipboard_search_content; "
                "DELETE FROM clipboard_search_trigram;",
                nullptr, nullptr, nullptr);
            sqlite3_close(database);
        }
        platform::QtMainThread mainThread;
        platform::QtScheduler scheduler;
        ShellComponents components;
        components.originLink = originLinkServiceHost();
        auto delegate = AppDelegate::create({ world.pasteboard, world.workspace, world.session, mainThread,
                                                scheduler, world.hotKeys, world.settings },
            components, world.environment());
        if (!delegate) {
            state.SkipWithError(delegate.error().c_str());
            return;
        }
        (*delegate)->applicationDidFinishLaunching();

        QElapsedTimer clock;
        clock.start();
        double last = 0;
        double longest = 0;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            const double now = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            longest = std::max(longest, now - last);
            last = now;
        });
        ticks.start(1);
        HistoryStore& history = (*delegate)->model().history();
        std::optional<double> done;
        while (clock.elapsed() < 120'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const double now = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            if (!done && history.hasEntries() && !history.database().searchIndexPending()) {
                done = now;
            }
            if (done && now - *done > 500) {
                break;
            }
        }
        ticks.stop();
        if (!done) {
            state.SkipWithError("the housekeeping did not end within two minutes");
            return;
        }
        stalls.push_back(longest);
        durations.push_back(*done);
        state.SetIterationTime(*done / 1000);
        (*delegate)->applicationWillTerminate();
        delegate->reset();
    }
    std::ranges::sort(stalls);
    state.counters["entries"] = count;
    state.counters["main_stall_max_ms"] = stalls.back();
    state.counters["main_stall_median_ms"] = stalls[stalls.size() / 2];
    state.counters["housekeeping_ms"] = durations[durations.size() / 2];
}
BENCHMARK(launchHousekeepingStalls)
    ->Args({ 50'000, 0 })
    ->Args({ 50'000, 1 })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    // The launch after an older release rebuilds the search tables of 50,000 entries three
    // times over: half a minute, for a launch a person meets once.
    return quillarbor::bench::runBenchmarks(argc, argv,
        { .leftOut = "launchHousekeepingStalls/50000/1/",
            .help = "The application's launch on an empty and a full history, its housekeeping, and a\n"
                    "later launch's hand-over to the running instance.\n"
                    "Left out by default: launchHousekeepingStalls/50000/1 (the first launch after an\n"
                    "older release, its search tables rebuilt; half a minute); run it with\n"
                    "--benchmark_filter=launchHousekeepingStalls, or everything with\n"
                    "--benchmark_filter=all.\n" });
}
