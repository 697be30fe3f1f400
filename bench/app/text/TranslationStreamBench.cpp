// A 20,000-character translation arriving as 4,000 server-sent events from a service on
// 127.0.0.1 (its own thread), read by the translator on the main thread: the whole run, and the
// longest the main thread was kept from its other work (a 1 ms heartbeat's largest lateness),
// and the most processor time the main thread spent between two beats (the lateness without
// what other programs on a busy machine took from it).

#include "app/text/OpenAICompatibleTranslator.h"
#include "bench/OffscreenBenchmarkMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>

namespace quillarbor {
namespace {

constexpr int eventCount = 4000;

double threadMilliseconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Serves one request with the scripted stream, in writes of 50 events, then closes.
class StreamingService {
public:
    StreamingService()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(listener_, 4);
        socklen_t length = sizeof(address);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~StreamingService() { ::close(listener_); }

    int port() const { return port_; }

    void serveOnce()
    {
        const int client = ::accept(listener_, nullptr, nullptr);
        std::string request;
        char buffer[65536];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::read(client, buffer, sizeof(buffer));
            if (got <= 0) {
                break;
            }
            request.append(buffer, static_cast<std::size_t>(got));
        }
        const std::size_t lengthAt = request.find("Content-Length: ");
        const std::size_t bodyLength
            = lengthAt == std::string::npos ? 0 : std::stoul(request.substr(lengthAt + 16));
        while (request.size() < request.find("\r\n\r\n") + 4 + bodyLength) {
            const ssize_t got = ::read(client, buffer, sizeof(buffer));
            if (got <= 0) {
                break;
            }
            request.append(buffer, static_cast<std::size_t>(got));
        }
        std::string answer
            = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n";
        ::write(client, answer.data(), answer.size());
        for (int i = 0; i < eventCount; ++i) {
            answer = "data: {\"choices\":[{\"delta\":{\"content\":\"word \"}}]}\n\n";
            if (i == eventCount - 1) {
                answer += "data: [DONE]\n\n";
            }
            ::write(client, answer.data(), answer.size());
        }
        ::close(client);
    }

private:
    int listener_ = -1;
    int port_ = 0;
};

void BM_TranslationStream(benchmark::State& state)
{
    StreamingService service;
    double longestStall = 0;
    double longestBusy = 0;
    for (auto _ : state) {
        std::thread server([&service] { service.serveOnce(); });
        OpenAICompatibleTranslator translator(
            QUrl(QStringLiteral("http://127.0.0.1:%1/v1").arg(service.port())), QStringLiteral("m"),
            QString(), std::nullopt);
        QEventLoop loop;
        QString last;
        QElapsedTimer heartbeat;
        heartbeat.start();
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        double stall = 0;
        double busy = 0;
        double beatProcessorTime = threadMilliseconds();
        QObject::connect(&tick, &QTimer::timeout, [&] {
            stall = std::max(stall, heartbeat.nsecsElapsed() / 1e6 - 1);
            heartbeat.restart();
            const double now = threadMilliseconds();
            busy = std::max(busy, now - beatProcessorTime);
            beatProcessorTime = now;
        });
        tick.start();
        auto run = translator.translate(
            QStringLiteral("text"), QStringLiteral("de"), [&last](const QString& text) { last = text; },
            [&loop](std::expected<void, TranslationError>) { loop.quit(); });
        loop.exec();
        tick.stop();
        server.join();
        if (last.size() != eventCount * 5) {
            state.SkipWithError("the translation arrived incomplete");
        }
        longestStall = std::max(longestStall, stall);
        longestBusy = std::max(longestBusy, busy);
    }
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["longest_busy_ms"] = longestBusy;
    state.counters["characters"] = eventCount * 5;
}
BENCHMARK(BM_TranslationStream)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QCoreApplication>(argc, argv);
}
