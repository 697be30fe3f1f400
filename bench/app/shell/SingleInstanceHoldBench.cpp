// A later launch's hand-over to the running instance while another process of the same user
// keeps connections to the instance socket open without sending anything. Each launch runs on
// a thread of its own while this thread, the instance's main thread, runs its event loop. The
// figures: the median, 99th percentile and worst hand-over (the target is under 100 ms), the
// longest the main thread's event loop went without a tick of its 5 ms timer (or, in a
// hand-over shorter than that, without ending), and how many launches were not handed over.

#include "app/shell/SingleInstance.h"
#include "bench/app/shell/ShellBenchApplication.h"
#include "tests/support/HostileProcess.h"
#include "tests/support/TemporaryDirectory.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using HandOverClock = std::chrono::steady_clock;

enum class Holder { none, fourReplaced, thousandHeld };

double millisecondsSinceHandOver(HandOverClock::time_point begun)
{
    return std::chrono::duration<double, std::milli>(HandOverClock::now() - begun).count();
}

void laterLaunchHandOver(benchmark::State& state, Holder holder)
{
    const bench::ShellBenchApplication application;
    testing::TemporaryDirectory base;
    const std::filesystem::path socketFile = base / "Runtime" / "instance.sock";
    auto instance = SingleInstance::listen(socketFile, [](const InstanceRequest&) {});
    if (!instance) {
        state.SkipWithError(instance.error().message.c_str());
        return;
    }
    std::optional<testing::HostileProcess> process;
    if (holder == Holder::fourReplaced) {
        process.emplace(socketFile, testing::HostileProcess::Mode::replace, 4);
    } else if (holder == Holder::thousandHeld) {
        process.emplace(socketFile, testing::HostileProcess::Mode::hold, 1000);
    }

    std::vector<double> milliseconds;
    std::int64_t notHandedOver = 0;
    double longestStall = 0;
    const InstanceRequest request { InstanceRequest::Kind::reopen, {}, {} };
    for (auto _ : state) {
        QEventLoop loop;
        QTimer ticks;
        HandOverClock::time_point lastTick = HandOverClock::now();
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longestStall = std::max(longestStall, millisecondsSinceHandOver(lastTick));
            lastTick = HandOverClock::now();
        });
        ticks.start(5ms);
        bool handedOver = false;
        std::thread launch([&] {
            HandOverClock::time_point begun = HandOverClock::now();
            handedOver = SingleInstance::handOver(socketFile, request);
            milliseconds.push_back(millisecondsSinceHandOver(begun));
            QMetaObject::invokeMethod(
                &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
        });
        loop.exec();
        longestStall = std::max(longestStall, millisecondsSinceHandOver(lastTick));
        launch.join();
        notHandedOver += !handedOver;
    }
    std::ranges::sort(milliseconds);
    state.counters["p50_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["max_ms"] = milliseconds.back();
    state.counters["main_stall_ms"] = longestStall;
    state.counters["not_handed_over"] = static_cast<double>(notHandedOver);
}

BENCHMARK_CAPTURE(laterLaunchHandOver, alone, Holder::none)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(laterLaunchHandOver, another_process_keeps_4_silent_replacing_dropped, Holder::fourReplaced)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(laterLaunchHandOver, another_process_holds_1000_silent, Holder::thousandHeld)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quillarbor
