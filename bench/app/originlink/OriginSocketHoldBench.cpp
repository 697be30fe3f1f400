// A good client's "status" round trips while another process of the same user holds 1,000
// idle connections to the Origin Link socket, or drops and reopens them as fast as it can, or
// while 17 processes each keep their 32 connections open with a request begun, replacing each
// one dropped (32 more than the 512 of all processes).
// The server answers at once, so the figures are the socket server's own: the median, 99th
// percentile and worst round trip, and how many requests went unanswered.

#include "app/originlink/OriginSocketServer.h"
#include "base/UnixSocket.h"
#include "tests/app/originlink/WorkerMainThread.h"
#include "tests/support/HostileProcess.h"
#include "tests/support/TemporaryDirectory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

enum class Pressure { none, hold, reopen, manyProcesses };

void goodClientStatus(benchmark::State& state, Pressure pressure)
{
    testing::TemporaryDirectory base;
    testing::WorkerMainThread mainThread;
    const std::filesystem::path socketPath = base / "Runtime" / "quillarbor.sock";
    OriginSocketServer server(socketPath, mainThread);
    auto started = server.start([](OriginWireRequest request, OriginSocketServer::Reply reply) {
        OriginWireResponse response;
        response.requestID = request.requestID;
        response.ok = true;
        response.paired = true;
        reply(std::move(response));
    });
    if (!started) {
        state.SkipWithError(started.error().message.c_str());
        return;
    }
    std::vector<std::unique_ptr<testing::HostileProcess>> hostile;
    if (pressure == Pressure::hold || pressure == Pressure::reopen) {
        hostile.push_back(std::make_unique<testing::HostileProcess>(socketPath,
            pressure == Pressure::hold ? testing::HostileProcess::Mode::hold
                                       : testing::HostileProcess::Mode::reopen,
            1000));
    }
    for (int i = 0; pressure == Pressure::manyProcesses && i < 17; ++i) {
        hostile.push_back(std::make_unique<testing::HostileProcess>(
            socketPath, testing::HostileProcess::Mode::replace, 32, R"({"version":1,)"));
    }
    const std::string line = R"({"version":1,"requestID":"good","operation":"status","agent":"codex",)"
                             R"("clientID":"c","credential":"s"})";
    base::LineExchangeLimits limits;
    limits.receiveTimeout = 2s;
    std::vector<double> milliseconds;
    std::int64_t unanswered = 0;
    for (auto _ : state) {
        auto begun = Clock::now();
        auto reply = base::UnixSocket::exchangeLine(socketPath, line, limits);
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begun).count());
        unanswered += !reply;
    }
    std::ranges::sort(milliseconds);
    state.counters["p50_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["max_ms"] = milliseconds.back();
    state.counters["unanswered"] = static_cast<double>(unanswered);
}

BENCHMARK_CAPTURE(goodClientStatus, alone, Pressure::none)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(goodClientStatus, another_process_holds_1000_idle, Pressure::hold)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(goodClientStatus, another_process_reopens_1000_idle, Pressure::reopen)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(goodClientStatus, seventeen_processes_keep_32_begun, Pressure::manyProcesses)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quillarbor
