#include "app/shell/SingleInstance.h"

#include "base/UnixSocket.h"
#include "tests/support/HostileProcess.h"
#include "tests/support/TemporaryDirectory.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::HostileProcess;

double millisecondsSince(Clock::time_point begun)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
}

// The running instance's side on the test's main thread, with later launches as peers on
// threads of their own, since their hand-over waits for the main thread's answer.
class SingleInstanceTest : public ::testing::Test {
protected:
    void listen()
    {
        auto listening = SingleInstance::listen(
            socketFile, [this](const InstanceRequest& request) { received.push_back(request); });
        ASSERT_TRUE(listening) << listening.error().message;
        instance = std::move(*listening);
    }

    // Runs `peer` on a thread while the main thread runs its event loop, noting the longest
    // time the loop went without a tick of its 5 ms timer or, in a run shorter than that,
    // without ending.
    template<typename Peer> auto whileTheMainThreadRuns(Peer peer)
    {
        std::optional<decltype(peer())> result;
        QEventLoop loop;
        QTimer ticks;
        Clock::time_point lastTick = Clock::now();
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longestStallMilliseconds = std::max(longestStallMilliseconds, millisecondsSince(lastTick));
            lastTick = Clock::now();
        });
        ticks.start(5ms);
        std::thread thread([&] {
            result = peer();
            QMetaObject::invokeMethod(
                &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
        });
        loop.exec();
        longestStallMilliseconds = std::max(longestStallMilliseconds, millisecondsSince(lastTick));
        thread.join();
        return *result;
    }

    int argc = 1;
    char name[16] = "instance_tests";
    char* argv[2] = { name, nullptr };
    QCoreApplication application { argc, argv };
    testing::TemporaryDirectory base;
    std::filesystem::path socketFile = base / "Runtime" / "instance.sock";
    std::unique_ptr<SingleInstance> instance;
    std::vector<InstanceRequest> received;
    double longestStallMilliseconds = 0;
};

TEST_F(SingleInstanceTest, OneInstanceListensAndTheSocketGoesWithIt)
{
    EXPECT_FALSE(SingleInstance::handOver(socketFile, {})) << "nothing listens yet";
    listen();
    EXPECT_EQ(testing::modeOf(socketFile.parent_path()) & 0777, 0700u);
    EXPECT_FALSE(SingleInstance::listen(socketFile, [](const InstanceRequest&) {}))
        << "a second instance of the same user cannot listen beside the first";
    EXPECT_TRUE(whileTheMainThreadRuns([&] { return SingleInstance::handOver(socketFile, {}); }));

    instance.reset();
    EXPECT_FALSE(std::filesystem::exists(socketFile));
    EXPECT_FALSE(SingleInstance::handOver(socketFile, {}));
}

TEST_F(SingleInstanceTest, HandsEachRequestOverAndAnswersAnyOtherLineWithoutTheHandler)
{
    listen();
    using Kind = InstanceRequest::Kind;
    const std::vector<InstanceRequest> requests {
        { Kind::reopen, {}, {} },
        { Kind::open, { "/home/someone/Pictures/a shot.png", "/tmp/ü.txt" }, {} },
        { Kind::settings, {}, "agents" },
        { Kind::quit, {}, {} },
    };
    for (const InstanceRequest& request : requests) {
        SCOPED_TRACE(request.encode());
        received.clear();
        EXPECT_TRUE(whileTheMainThreadRuns([&] { return SingleInstance::handOver(socketFile, request); }));
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0], request);
    }

    struct Line {
        const char* name;
        std::string bytes;
        // The reply, or none when the instance hangs up without one.
        std::optional<std::string> answer;
    };
    const std::vector<Line> lines {
        { "not JSON", "hello\n", "unknown request" },
        { "an unknown request",
            R"({"request":"fly"})"
            "\n",
            "unknown request" },
        { "settings without a page",
            R"({"request":"settings"})"
            "\n",
            "unknown request" },
        { "a file that is not a text",
            R"({"request":"open","files":[1]})"
            "\n",
            "unknown request" },
        { "a request cut off by the client closing its side", R"({"request":"reopen"})", std::nullopt },
        { "nothing at all", "", std::nullopt },
    };
    received.clear();
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        auto reply = whileTheMainThreadRuns([&] {
            auto socket = base::UnixSocket::connect(socketFile, 2s);
            if (!socket) {
                return base::Result<std::string>(std::unexpected(socket.error()));
            }
            (void)!::send(socket->fd(), line.bytes.data(), line.bytes.size(), MSG_NOSIGNAL);
            ::shutdown(socket->fd(), SHUT_WR);
            return socket->readLine(1024, 10s);
        });
        if (line.answer) {
            ASSERT_TRUE(reply) << reply.error().message;
            EXPECT_EQ(*reply, *line.answer);
        } else {
            ASSERT_FALSE(reply) << *reply;
            EXPECT_EQ(reply.error().code, base::Error::Code::closed);
        }
    }
    EXPECT_TRUE(received.empty());
}

TEST_F(SingleInstanceTest, ALaterLaunchIsHandedOverAtOnceWhileAnotherProcessKeepsConnectionsOpen)
{
    listen();
    struct Holder {
        const char* name;
        HostileProcess::Mode mode;
        int connections;
    };
    const std::vector<Holder> holders {
        { "keeps four silent connections open, replacing each one dropped", HostileProcess::Mode::replace,
            4 },
        { "drops and reopens sixteen silent connections as fast as it can", HostileProcess::Mode::reopen,
            16 },
        { "holds a thousand silent connections", HostileProcess::Mode::hold, 1000 },
    };
    for (const Holder& holder : holders) {
        SCOPED_TRACE(holder.name);
        HostileProcess process(socketFile, holder.mode, holder.connections);
        ASSERT_TRUE(process.failure().empty()) << process.failure();
        received.clear();
        longestStallMilliseconds = 0;
        std::vector<double> milliseconds;
        int handedOver = 0;
        for (int i = 0; i < 20 && handedOver == i; ++i) {
            const InstanceRequest request { InstanceRequest::Kind::open, { "/tmp/" + std::to_string(i) },
                {} };
            handedOver += whileTheMainThreadRuns([&] {
                Clock::time_point begun = Clock::now();
                bool handed = SingleInstance::handOver(socketFile, request);
                milliseconds.push_back(millisecondsSince(begun));
                return handed;
            });
            if (handedOver == i + 1) {
                ASSERT_EQ(received.size(), static_cast<std::size_t>(i + 1));
                EXPECT_EQ(received.back(), request);
            }
        }
        std::ranges::sort(milliseconds);
        std::cout << "[ figures ] later launch while another process " << holder.name << ": " << handedOver
                  << "/" << milliseconds.size() << " handed over, p50 "
                  << milliseconds[milliseconds.size() / 2] << " ms, max " << milliseconds.back()
                  << " ms; longest main-thread stall " << longestStallMilliseconds << " ms\n";
        EXPECT_EQ(handedOver, 20);
    }
}

} // namespace
} // namespace quillarbor
