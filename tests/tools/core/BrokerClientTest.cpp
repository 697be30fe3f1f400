#include "tools/core/BrokerClient.h"

#include "base/UnixSocket.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor::tools {
namespace {

namespace fs = std::filesystem;
using base::Json;
using base::UnixSocket;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::size_t mebibyte = 1024 * 1024;

// The application's end for one exchange: takes one request line and answers with exactly
// the bytes `reply` makes of it, then closes, or stays silent until the client gives up.
class TestServer {
public:
    using Reply = std::function<std::string(const Json& request)>;

    TestServer(const fs::path& path, Reply reply, bool staySilent = false)
    {
        auto listening = UnixSocket::listen(path);
        EXPECT_TRUE(listening.has_value()) << listening.error().message;
        listener_ = std::move(*listening);
        thread_ = std::thread([this, reply = std::move(reply), staySilent] {
            auto connection = listener_.accept(10s);
            if (!connection) {
                return;
            }
            auto line = connection->readLine(2 * mebibyte, 10s);
            if (!line) {
                return;
            }
            request_ = Json::parse(*line);
            std::string bytes = reply(request_);
            ::send(connection->fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (staySilent) {
                // Holds the connection open until the client closes its end.
                (void)connection->readLine(1, 10s);
            }
        });
    }
    ~TestServer() { join(); }

    // The request as the server received it; valid once the exchange is over.
    const Json& request()
    {
        join();
        return request_;
    }

private:
    void join()
    {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    UnixSocket listener_;
    std::thread thread_;
    Json request_;
};

std::string line(const Json& reply)
{
    return reply.dump() + "\n";
}

Json okReply(const Json& request)
{
    return { { "version", 1 }, { "requestID", request["requestID"] }, { "ok", true }, { "matched", true } };
}

// An accepted reply padded so the whole line, its line feed included, is `total` bytes.
std::string paddedReply(const Json& request, std::size_t total)
{
    std::string head = R"({"version":1,"requestID":")" + request["requestID"].get<std::string>()
        + R"(","ok":true,"pad":")";
    std::string tail = "\"}\n";
    return head + std::string(total - head.size() - tail.size(), 'x') + tail;
}

class BrokerClientTest : public ::testing::Test {
protected:
    fs::path socketPath() const { return folder / "Runtime/quillarbor.sock"; }

    BrokerClient client(BrokerLimits limits = {}) const
    {
        return BrokerClient(BrokerIdentity { "codex", "client-1", "secret-token" }, socketPath(), limits);
    }

    void SetUp() override { fs::create_directories(socketPath().parent_path()); }

    testing::TemporaryDirectory folder;
};

TEST_F(BrokerClientTest, SendsOneRequestLineWithTheIdentityAndFields)
{
    TestServer server(socketPath(), [](const Json& request) { return line(okReply(request)); });
    auto reply = client().call("resolve", Json { { "workspaceRoot", "/work" }, { "agent", "cursor" } });
    ASSERT_TRUE(reply.has_value()) << reply.error().description();

    const Json& request = server.request();
    EXPECT_EQ(request["version"], 1);
    EXPECT_EQ(request["operation"], "resolve");
    EXPECT_EQ(request["clientID"], "client-1");
    EXPECT_EQ(request["credential"], "secret-token");
    EXPECT_EQ(request["workspaceRoot"], "/work");
    // A field of the same name wins over the identity.
    EXPECT_EQ(request["agent"], "cursor");
    std::string requestID = request["requestID"];
    EXPECT_TRUE(base::Uuid::parse(requestID).has_value());
    EXPECT_EQ(requestID, base::Uuid::parse(requestID)->lowerString());
    // The whole reply comes back, the client's own keys included.
    EXPECT_EQ(*reply, okReply(request));
}

TEST_F(BrokerClientTest, JudgesTheReply)
{
    enum class Expect { accepted, unavailable, parseError };
    struct Case {
        const char* name;
        TestServer::Reply reply;
        Expect expect;
        std::string message;
    };
    const std::string invalidResponse = "Quillarbor returned an invalid broker response.";
    const std::string noResponse = "Origin Link did not respond.";
    auto replyWith = [](std::function<void(Json&)> change) {
        return [change](const Json& request) {
            Json reply = okReply(request);
            change(reply);
            return line(reply);
        };
    };
    const std::vector<Case> cases {
        { "version 2", replyWith([](Json& r) { r["version"] = 2; }), Expect::unavailable, invalidResponse },
        { "version as text", replyWith([](Json& r) { r["version"] = "1"; }), Expect::unavailable,
            invalidResponse },
        { "wrong echo", replyWith([](Json& r) { r["requestID"] = base::Uuid::random().lowerString(); }),
            Expect::unavailable, invalidResponse },
        { "echo missing", replyWith([](Json& r) { r.erase("requestID"); }), Expect::unavailable,
            invalidResponse },
        { "not an object", [](const Json&) { return std::string("[1]\n"); }, Expect::unavailable,
            invalidResponse },
        { "refused with a message", replyWith([](Json& r) {
             r["ok"] = false;
             r["error"] = "Unknown Origin Link operation.";
         }),
            Expect::unavailable, "Unknown Origin Link operation." },
        { "refused without a message", replyWith([](Json& r) { r["ok"] = false; }), Expect::unavailable,
            "Quillarbor denied the request." },
        { "refused with a message that is no text", replyWith([](Json& r) {
             r["ok"] = false;
             r["error"] = 3;
         }),
            Expect::unavailable, "Quillarbor denied the request." },
        { "ok missing", replyWith([](Json& r) { r.erase("ok"); }), Expect::unavailable,
            "Quillarbor denied the request." },
        { "not JSON", [](const Json&) { return std::string("hello\n"); }, Expect::parseError, "" },
        { "closed without a reply", [](const Json&) { return std::string(); }, Expect::unavailable,
            noResponse },
        { "no line feed before closing", [](const Json& request) { return okReply(request).dump(); },
            Expect::accepted, "" },
        { "reply of exactly 1 MiB", [](const Json& request) { return paddedReply(request, mebibyte); },
            Expect::accepted, "" },
        { "reply one byte over 1 MiB", [](const Json& request) { return paddedReply(request, mebibyte + 1); },
            Expect::unavailable, noResponse },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestServer server(socketPath(), c.reply);
        auto reply = client().call("status");
        switch (c.expect) {
        case Expect::accepted:
            ASSERT_TRUE(reply.has_value()) << reply.error().description();
            EXPECT_EQ((*reply)["ok"], true);
            break;
        case Expect::unavailable:
            ASSERT_FALSE(reply.has_value());
            ASSERT_NE(reply.error().failure(), nullptr) << reply.error().description();
            EXPECT_EQ(reply.error().failure()->kind, HelperFailure::Case::unavailable);
            EXPECT_EQ(reply.error().description(), c.message);
            break;
        case Expect::parseError:
            ASSERT_FALSE(reply.has_value());
            EXPECT_TRUE(std::holds_alternative<base::JsonError>(reply.error().cause))
                << reply.error().description();
            break;
        }
    }
}

TEST_F(BrokerClientTest, SilenceEndsTheReadWithinTheTimeLimit)
{
    BrokerLimits limits;
    limits.receiveTimeout = 200ms;
    struct Case {
        const char* name;
        std::string reply;
        bool parseError;
    };
    const std::vector<Case> cases {
        { "nothing at all", "", false },
        { "half a line", R"({"version":1,"requ)", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestServer server(
            socketPath(), [&](const Json&) { return c.reply; }, true);
        auto started = Clock::now();
        auto reply = client(limits).call("status");
        EXPECT_LT(Clock::now() - started, 5s);
        ASSERT_FALSE(reply.has_value());
        if (c.parseError) {
            EXPECT_TRUE(std::holds_alternative<base::JsonError>(reply.error().cause));
        } else {
            EXPECT_EQ(reply.error().description(), "Origin Link did not respond.");
        }
    }
}

TEST_F(BrokerClientTest, NoListenerOrAnUnusablePath)
{
    EXPECT_EQ(client().call("status").error().description(),
        "Quillarbor is not running or Origin Link is unavailable.");

    // The address holds 107 bytes of path; one more cannot be connected to at all.
    fs::path base = folder.path();
    std::string longest
        = base.string() + "/" + std::string(UnixSocket::maximumPathLength - base.string().size() - 1, 's');
    ASSERT_EQ(longest.size(), UnixSocket::maximumPathLength);
    {
        TestServer server(longest, [](const Json& request) { return line(okReply(request)); });
        EXPECT_TRUE(BrokerClient(BrokerIdentity { "codex", "c", "t" }, longest).call("status").has_value());
    }
    BrokerClient tooLong(BrokerIdentity { "codex", "c", "t" }, longest + "s");
    EXPECT_EQ(tooLong.call("status").error().description(), "Origin Link socket path is too long.");
    EXPECT_FALSE(BrokerClient::isLocalBrokerReachable(longest + "s"));
}

TEST_F(BrokerClientTest, ReachableOnlyWhenTheSocketFileIsOwnerOnlyAndListening)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        bool listening;
        bool reachable;
    };
    const bool root = ::geteuid() == 0;
    const std::vector<Case> cases {
        { "owner-only and listening", [](const fs::path&) {}, true, true },
        { "mode 0660", [](const fs::path& p) { ::chmod(p.c_str(), 0660); }, true, false },
        { "mode 0400", [](const fs::path& p) { ::chmod(p.c_str(), 0400); }, true, false },
        { "owned by another user", [](const fs::path& p) { ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0); },
            true, false },
        { "left behind by an ended server", [](const fs::path&) {}, false, false },
        { "a regular file",
            [](const fs::path& p) {
                fs::remove(p);
                testing::writeFile(p, "");
                ::chmod(p.c_str(), 0600);
            },
            false, false },
        { "missing", [](const fs::path& p) { fs::remove(p); }, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "owned by another user" && !root) {
            // Only root can give a file away; the check itself is the same comparison.
            continue;
        }
        fs::remove(socketPath());
        auto listener = UnixSocket::listen(socketPath());
        ASSERT_TRUE(listener.has_value()) << listener.error().message;
        if (!c.listening) {
            listener->close();
        }
        c.change(socketPath());
        EXPECT_EQ(BrokerClient::isLocalBrokerReachable(socketPath()), c.reachable);
    }
}

// The request carries the credential: a listener of another user never receives it, even
// when the socket file is where the application's would be.
TEST_F(BrokerClientTest, NeverSendsTheCredentialToAnotherUsersListener)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to run a listener as another user";
    }
    fs::path shared = folder / "shared";
    fs::create_directories(shared);
    ::chmod(folder.path().c_str(), 0755);
    ::chmod(shared.c_str(), 0777);
    fs::path path = shared / "quillarbor.sock";

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(3);
        }
        auto listener = UnixSocket::listen(path);
        if (!listener) {
            ::_exit(4);
        }
        (void)::write(ready[1], "r", 1);
        auto connection = listener->accept(10s);
        if (!connection) {
            ::_exit(5);
        }
        // Exit 0 only when the client closed without sending a byte.
        char byte = 0;
        ssize_t count = ::recv(connection->fd(), &byte, 1, 0);
        ::_exit(count == 0 ? 0 : 1);
    }
    ::close(ready[1]);
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    ::close(ready[0]);

    auto reply = BrokerClient(BrokerIdentity { "codex", "client-1", "secret-token" }, path).call("status");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(reply.has_value());
    EXPECT_EQ(reply.error().description(), "Quillarbor is not running or Origin Link is unavailable.");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the listener received bytes";
}

} // namespace
} // namespace quillarbor::tools
