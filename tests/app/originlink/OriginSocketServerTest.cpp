#include "app/originlink/OriginSocketServer.h"

#include "WorkerMainThread.h"
#include "base/Log.h"
#include "base/UnixSocket.h"
#include "tests/support/HostileProcess.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using testing::TemporaryDirectory;
using testing::WorkerMainThread;

std::string requestLine(std::string_view requestID, std::string_view padding = {})
{
    std::string line = R"({"version":1,"requestID":")" + std::string(requestID)
        + R"(","operation":"status","agent":"codex","clientID":"c","credential":"s")";
    if (!padding.empty()) {
        line += R"(,"padding":")" + std::string(padding) + "\"";
    }
    return line + "}\n";
}

// Writes everything it can; a server that stopped reading makes the rest fail, which is fine.
void sendRaw(base::UnixSocket& socket, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t sent = ::send(socket.fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

class OriginSocketServerTest : public ::testing::Test {
protected:
    OriginSocketServerTest()
    {
        options.receiveTimeout = 300ms;
        options.sendTimeout = 2s;
    }

    void start()
    {
        server = std::make_unique<OriginSocketServer>(socketPath, mainThread, options);
        auto started = server->start([this](OriginWireRequest request, OriginSocketServer::Reply reply) {
            ++handled;
            OriginWireResponse response;
            response.requestID = request.requestID;
            response.ok = true;
            response.paired = true;
            reply(std::move(response));
        });
        ASSERT_TRUE(started) << started.error().message;
    }

    base::UnixSocket connect()
    {
        auto socket = base::UnixSocket::connect(socketPath, 2s);
        EXPECT_TRUE(socket) << socket.error().message;
        return std::move(*socket);
    }

    // The reply line, or the error that ended the wait (closed: the server hung up without one).
    base::Result<std::string> exchange(std::string_view bytes)
    {
        base::UnixSocket socket = connect();
        sendRaw(socket, bytes);
        return socket.readLine(originWireMaximumLineBytes, 10s);
    }

    struct GoodClient {
        int asked = 0;
        int answered = 0;
    };

    // Sends 200 status requests one after another and prints how many were answered and how
    // long they took. Gives up after ten without an answer: the test has failed by then, and
    // each costs the client's whole wait.
    GoodClient askAsAGoodClient(const std::string& pressure)
    {
        base::LineExchangeLimits limits;
        limits.receiveTimeout = 2s;
        std::vector<double> milliseconds;
        GoodClient good;
        for (; good.asked < 200 && good.asked - good.answered < 10; ++good.asked) {
            std::string line = requestLine("good-" + std::to_string(good.asked));
            line.pop_back();
            auto started = std::chrono::steady_clock::now();
            auto reply = base::UnixSocket::exchangeLine(socketPath, line, limits);
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                    .count());
            good.answered += reply.has_value();
        }
        std::ranges::sort(milliseconds);
        std::cout << "[ figures ] good client while " << pressure << ": " << good.answered << "/"
                  << good.asked << " answered, p50 " << milliseconds[milliseconds.size() / 2] << " ms, p99 "
                  << milliseconds[milliseconds.size() * 99 / 100] << " ms, max " << milliseconds.back()
                  << " ms\n";
        return good;
    }

    TemporaryDirectory base;
    std::filesystem::path socketPath = base / "Runtime" / "quillarbor.sock";
    WorkerMainThread mainThread;
    OriginSocketServerOptions options;
    std::atomic<int> handled = 0;
    std::unique_ptr<OriginSocketServer> server;
};

TEST_F(OriginSocketServerTest, SocketIsOwnerOnlyInAnOwnerOnlyFolderAndGoneAfterStop)
{
    testing::ScopedUmask permissive(0);
    std::filesystem::create_directories(socketPath.parent_path());
    std::filesystem::permissions(socketPath.parent_path(), std::filesystem::perms::all);
    testing::writeFile(socketPath, "left by an earlier run");
    start();

    struct stat info { };
    ASSERT_EQ(::lstat(socketPath.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(testing::modeOf(socketPath.parent_path()) & 07777, 0700u);

    // Starting again while listening changes nothing.
    EXPECT_TRUE(server->start([](OriginWireRequest, OriginSocketServer::Reply) {}));
    ASSERT_TRUE(exchange(requestLine("r")));

    server->stop();
    EXPECT_FALSE(std::filesystem::exists(socketPath));
    server->stop();
}

TEST_F(OriginSocketServerTest, RefusesToStealALiveSocketAndAPathThatDoesNotFit)
{
    start();
    {
        // Failing to start, and going away, leaves the live server's socket alone.
        OriginSocketServer second(socketPath, mainThread, options);
        EXPECT_FALSE(second.start([](OriginWireRequest, OriginSocketServer::Reply) {}));
    }
    EXPECT_TRUE(exchange(requestLine("still served")));

    std::filesystem::path longPath = base / std::string(120, 'x') / "quillarbor.sock";
    OriginSocketServer tooLong(longPath, mainThread, options);
    auto started = tooLong.start([](OriginWireRequest, OriginSocketServer::Reply) {});
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error().errorNumber, ENAMETOOLONG);
}

TEST_F(OriginSocketServerTest, AnswersOneLinePerConnectionAndEchoesTheRequestID)
{
    start();
    base::UnixSocket socket = connect();
    sendRaw(socket, requestLine("ABC-Def"));
    auto reply = socket.readLine(originWireMaximumLineBytes, 10s);
    ASSERT_TRUE(reply) << reply.error().message;
    auto parsed = base::parseJson(*reply);
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["requestID"], "ABC-Def");
    EXPECT_EQ((*parsed)["ok"], true);

    // The connection carries one exchange: a second request is never read or answered.
    sendRaw(socket, requestLine("second"));
    auto second = socket.readLine(originWireMaximumLineBytes, 10s);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().code, base::Error::Code::closed);
    EXPECT_EQ(handled.load(), 1);
}

TEST_F(OriginSocketServerTest, MalformedOversizeAndSilentRequestsGetNoReply)
{
    start();
    base::ScopedLogCapture log;
    const std::size_t identityBytes = requestLine("x", "-").size() - 1;
    struct Case {
        std::string name;
        std::string bytes;
        bool answered;
    };
    const std::vector<Case> cases {
        { "exactly the limit, line feed included",
            requestLine("x", std::string(originWireMaximumLineBytes - identityBytes, 'p')), true },
        { "one byte over the limit",
            requestLine("x", std::string(originWireMaximumLineBytes - identityBytes + 1, 'p')), false },
        { "far over the limit", std::string(3 * originWireMaximumLineBytes, 'p'), false },
        { "two requests in one write", requestLine("a") + requestLine("b"), false },
        { "not JSON", "hello\n", false },
        { "a request of the wrong shape",
            R"({"version":1,"requestID":"r","limit":"5"})"
            "\n",
            false },
        { "nothing at all before the time runs out", "", false },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ASSERT_EQ(testCase.bytes.size() == originWireMaximumLineBytes, testCase.name.starts_with("exactly"));
        auto reply = exchange(testCase.bytes);
        EXPECT_EQ(reply.has_value(), testCase.answered) << (reply ? *reply : reply.error().message);
    }
    std::size_t rejected = 0;
    for (const auto& record : log.records()) {
        rejected += record.message == "Rejected malformed broker request";
    }
    EXPECT_EQ(rejected, 6u);
    EXPECT_EQ(handled.load(), 1);
}

TEST_F(OriginSocketServerTest, SlowClients)
{
    start();
    std::string line = requestLine("slow");
    std::string withoutLineFeed = line.substr(0, line.size() - 1);

    // A complete request without its line feed, the side left open: served once the read
    // time is up.
    auto waited = exchange(withoutLineFeed);
    EXPECT_TRUE(waited);

    // The same request with the client's side closed: served without waiting for the time.
    options.receiveTimeout = 60s;
    server.reset();
    start();
    base::UnixSocket socket = connect();
    sendRaw(socket, withoutLineFeed);
    ::shutdown(socket.fd(), SHUT_WR);
    auto reply = socket.readLine(originWireMaximumLineBytes, 10s);
    EXPECT_TRUE(reply) << reply.error().message;

    // A client trickling its request byte by byte cannot hold a connection past the read
    // time: what arrived by then is all the server reads.
    options.receiveTimeout = 300ms;
    server.reset();
    start();
    base::UnixSocket trickle = connect();
    std::thread writer([&] {
        for (char c : line) {
            if (::send(trickle.fd(), &c, 1, MSG_NOSIGNAL) != 1) {
                return;
            }
            std::this_thread::sleep_for(20ms);
        }
    });
    auto trickled = trickle.readLine(originWireMaximumLineBytes, 10s);
    writer.join();
    EXPECT_FALSE(trickled);
}

TEST_F(OriginSocketServerTest, ServesManyClientsAtOnce)
{
    start();
    std::vector<std::thread> clients;
    std::atomic<int> answered = 0;
    for (int i = 0; i < 16; ++i) {
        clients.emplace_back([&, i] {
            std::string id = "c" + std::to_string(i);
            std::string line = requestLine(id);
            line.pop_back();
            auto reply = base::UnixSocket::exchangeLine(socketPath, line);
            if (reply && reply->find("\"" + id + "\"") != std::string::npos) {
                ++answered;
            }
        });
    }
    for (auto& client : clients) {
        client.join();
    }
    EXPECT_EQ(answered.load(), 16);
}

TEST_F(OriginSocketServerTest, StopClosesWaitingConnectionsAndLateRepliesAreDropped)
{
    server = std::make_unique<OriginSocketServer>(socketPath, mainThread, options);
    OriginSocketServer::Reply kept;
    std::mutex mutex;
    ASSERT_TRUE(server->start([&](OriginWireRequest, OriginSocketServer::Reply reply) {
        std::lock_guard lock(mutex);
        kept = std::move(reply);
    }));
    base::UnixSocket socket = connect();
    sendRaw(socket, requestLine("never answered"));
    for (int i = 0; i < 1000; ++i) {
        std::lock_guard lock(mutex);
        if (kept) {
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    server->stop();
    auto reply = socket.readLine(originWireMaximumLineBytes, 10s);
    EXPECT_FALSE(reply);
    std::lock_guard lock(mutex);
    ASSERT_TRUE(kept);
    kept(OriginWireResponse::failure("late", "too late"));
}

TEST_F(OriginSocketServerTest, AProcessOverItsShareLosesItsOldestIdleConnections)
{
    options.receiveTimeout = 60s;
    options.maximumConnectionsPerProcess = 4;
    start();
    // A request half sent is still waiting for its line feed, but it goes after the silent ones.
    base::UnixSocket halfSent = connect();
    sendRaw(halfSent, R"({"version":1,)");
    // The server reads in the order data arrives, so once this is answered it has the half.
    ASSERT_TRUE(exchange(requestLine("first")));
    std::vector<base::UnixSocket> idle;
    for (int i = 0; i < 5; ++i) {
        idle.push_back(connect());
    }
    // Every connection accepted in order; the fifth of this process made room by dropping the
    // oldest silent one, and a complete request now drops the next.
    auto answered = exchange(requestLine("after the idle ones"));
    ASSERT_TRUE(answered) << answered.error().message;
    auto closed = [](base::UnixSocket& socket) {
        auto line = socket.readLine(originWireMaximumLineBytes, 5s);
        return !line && line.error().code == base::Error::Code::closed;
    };
    EXPECT_TRUE(closed(idle[0]));
    EXPECT_TRUE(closed(idle[1]));
    sendRaw(halfSent,
        R"("requestID":"late","operation":"status","agent":"codex","clientID":"c","credential":"s"})"
        "\n");
    auto late = halfSent.readLine(originWireMaximumLineBytes, 5s);
    EXPECT_TRUE(late) << late.error().message;
    EXPECT_EQ(handled.load(), 3);
}

TEST_F(OriginSocketServerTest, WhenAllPlacesAreTakenTheProcessHoldingTheMostGivesWay)
{
    options.receiveTimeout = 60s;
    options.maximumConnectionsPerProcess = 4;
    options.maximumConnections = 6;
    start();
    // This process's two idle connections are the oldest of all; another process then takes
    // the remaining four places.
    std::vector<base::UnixSocket> ours;
    ours.push_back(connect());
    ours.push_back(connect());
    testing::HostileProcess holder(socketPath, testing::HostileProcess::Mode::hold, 4);
    ASSERT_TRUE(holder.failure().empty()) << holder.failure();
    ASSERT_EQ(holder.opened(), 4);

    auto answered = exchange(requestLine("with every place taken"));
    ASSERT_TRUE(answered) << answered.error().message;
    // The room came from the holder of four; a drop is done before the request is answered,
    // so a closed connection would read as closed at once.
    for (base::UnixSocket& socket : ours) {
        auto line = socket.readLine(originWireMaximumLineBytes, 0ms);
        ASSERT_FALSE(line);
        EXPECT_EQ(line.error().code, base::Error::Code::timedOut) << line.error().message;
    }
}

TEST_F(OriginSocketServerTest, AGoodClientIsServedWhileAnotherProcessHoldsOrReopensAThousandConnections)
{
    options.receiveTimeout = 2s;
    start();
    for (testing::HostileProcess::Mode mode :
        { testing::HostileProcess::Mode::hold, testing::HostileProcess::Mode::reopen }) {
        const char* name = mode == testing::HostileProcess::Mode::hold ? "holding" : "reopening";
        SCOPED_TRACE(name);
        testing::HostileProcess hostile(socketPath, mode, 1000);
        ASSERT_TRUE(hostile.failure().empty()) << hostile.failure();
        // Every connect of the hold got through: the server accepted them all and closed
        // the ones over the process's share.
        EXPECT_EQ(hostile.opened(), 1000);
        GoodClient good = askAsAGoodClient(std::string("another process is ") + name + " 1,000 connections");
        EXPECT_EQ(good.answered, good.asked);
    }
}

TEST_F(OriginSocketServerTest, AGoodClientIsServedWhileProcessesTogetherWantMoreConnectionsThanAllMayHold)
{
    // Seventeen processes each keep their share of idle connections open, each with a request
    // begun and never finished, and replace every one the server closes: together they want
    // 32 more than all processes may hold. A fresh connection whose line the server has not
    // read yet looks as if it sent nothing, so making room by dropping such ones first would
    // take the good client's every time.
    options.receiveTimeout = 2s;
    start();
    constexpr int processes = 17;
    std::vector<std::unique_ptr<testing::HostileProcess>> holders;
    for (int i = 0; i < processes; ++i) {
        holders.push_back(
            std::make_unique<testing::HostileProcess>(socketPath, testing::HostileProcess::Mode::replace,
                static_cast<int>(options.maximumConnectionsPerProcess), R"({"version":1,)"));
        ASSERT_TRUE(holders.back()->failure().empty()) << holders.back()->failure();
        EXPECT_EQ(holders.back()->opened(), static_cast<int>(options.maximumConnectionsPerProcess));
    }
    ASSERT_GT(processes * options.maximumConnectionsPerProcess, options.maximumConnections);
    GoodClient good = askAsAGoodClient("17 processes keep 32 idle connections each open");
    EXPECT_EQ(good.answered, good.asked);
}

} // namespace
} // namespace quillarbor
