#include "base/UnixSocket.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace quillarbor::base {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class UnixSocketTest : public ::testing::Test {
protected:
    fs::path socketPath() const { return folder / "control.sock"; }

    // Returns the server's end of a fresh connection and the client's end.
    std::pair<UnixSocket, UnixSocket> connectedPair()
    {
        auto listening = UnixSocket::listen(socketPath());
        EXPECT_TRUE(listening.has_value()) << listening.error().message;
        listener = std::move(*listening);
        auto client = UnixSocket::connect(socketPath(), 5s);
        EXPECT_TRUE(client.has_value()) << client.error().message;
        auto server = listener.accept(5s);
        EXPECT_TRUE(server.has_value()) << server.error().message;
        return { std::move(*server), std::move(*client) };
    }

    testing::TemporaryDirectory folder;
    UnixSocket listener;
};

void sendRaw(const UnixSocket& socket, std::string_view bytes)
{
    ssize_t sent = ::send(socket.fd(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    ASSERT_EQ(sent, static_cast<ssize_t>(bytes.size()));
}

TEST_F(UnixSocketTest, LinesMakeTheRoundTripBetweenThreads)
{
    auto listening = UnixSocket::listen(socketPath());
    ASSERT_TRUE(listening.has_value()) << listening.error().message;
    std::optional<Error> serverError;
    std::thread server([&] {
        auto connection = listening->accept(10s);
        if (!connection) {
            serverError = connection.error();
            return;
        }
        auto request = connection->readLine(1024, 10s);
        if (!request) {
            serverError = request.error();
            return;
        }
        if (auto sent = connection->writeLine("reply to " + *request, 10s); !sent) {
            serverError = sent.error();
        }
    });
    auto reply = UnixSocket::exchangeLine(socketPath(), "{\"command\":\"ping\"}");
    server.join();
    ASSERT_FALSE(serverError.has_value()) << serverError->message;
    ASSERT_TRUE(reply.has_value()) << reply.error().message;
    EXPECT_EQ(*reply, "reply to {\"command\":\"ping\"}");
}

TEST_F(UnixSocketTest, LinesArrivingTogetherAreHandedOutOneByOne)
{
    auto [server, client] = connectedPair();
    sendRaw(client, "first\n\nthird\npart");
    EXPECT_EQ(server.readLine(100, 5s).value_or("<failed>"), "first");
    EXPECT_EQ(server.readLine(100, 5s).value_or("<failed>"), "");
    EXPECT_EQ(server.readLine(100, 5s).value_or("<failed>"), "third");
    sendRaw(client, "ial\n");
    EXPECT_EQ(server.readLine(100, 5s).value_or("<failed>"), "partial");

    auto refused = client.writeLine("two\nlines", 5s);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().code, Error::Code::invalidData);
}

TEST_F(UnixSocketTest, SocketFileIsOwnerOnlyWhateverTheUmask)
{
    for (mode_t mask : { 0000, 0022, 0277 }) {
        char shown[16];
        std::snprintf(shown, sizeof(shown), "umask %04o", static_cast<unsigned>(mask));
        SCOPED_TRACE(shown);
        std::optional<UnixSocket> listening;
        {
            testing::ScopedUmask umask(mask);
            auto created = UnixSocket::listen(socketPath());
            ASSERT_TRUE(created.has_value()) << created.error().message;
            listening = std::move(*created);
        }
        struct stat info { };
        ASSERT_EQ(::lstat(socketPath().c_str(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        // The owner can still connect, even when the umask took the write bit.
        auto client = UnixSocket::connect(socketPath(), 5s);
        EXPECT_TRUE(client.has_value()) << client.error().message;
        listening.reset();
        fs::remove(socketPath());
    }
}

TEST_F(UnixSocketTest, StaleSocketFileIsReplaced)
{
    {
        auto previous = UnixSocket::listen(socketPath());
        ASSERT_TRUE(previous.has_value()) << previous.error().message;
    }
    ASSERT_TRUE(fs::is_socket(socketPath()));

    auto [server, client] = connectedPair();
    ASSERT_TRUE(client.writeLine("after restart", 5s).has_value());
    EXPECT_EQ(server.readLine(100, 5s).value_or("<failed>"), "after restart");
}

TEST_F(UnixSocketTest, ListenLeavesAloneWhatIsNotAStaleSocket)
{
    {
        SCOPED_TRACE("regular file");
        testing::writeFile(socketPath(), "precious");
        auto listening = UnixSocket::listen(socketPath());
        ASSERT_FALSE(listening.has_value());
        EXPECT_NE(listening.error().message.find(socketPath().string()), std::string::npos);
        EXPECT_EQ(testing::readFile(socketPath()), "precious");
        fs::remove(socketPath());
    }
    {
        SCOPED_TRACE("folder");
        fs::create_directory(socketPath());
        EXPECT_FALSE(UnixSocket::listen(socketPath()).has_value());
        EXPECT_TRUE(fs::is_directory(socketPath()));
        fs::remove(socketPath());
    }
    {
        SCOPED_TRACE("socket a server still listens on");
        auto live = UnixSocket::listen(socketPath());
        ASSERT_TRUE(live.has_value()) << live.error().message;
        auto second = UnixSocket::listen(socketPath());
        ASSERT_FALSE(second.has_value());
        EXPECT_EQ(second.error().errorNumber, EADDRINUSE) << second.error().message;
        EXPECT_TRUE(UnixSocket::connect(socketPath(), 5s).has_value()) << "the live server lost its path";
    }
}

// The socket is made under a private name and linked into place once it listens, so that a
// client never finds a file nobody answers on; nothing of that private name stays behind,
// and a path too long to leave room for it is bound directly.
TEST_F(UnixSocketTest, ListenLeavesOnlyTheSocketFileWhateverThePathLength)
{
    struct Case {
        const char* name;
        fs::path path;
    };
    const fs::path nearLimit
        = folder / std::string(UnixSocket::maximumPathLength - folder.path().string().size() - 1, 's');
    ASSERT_EQ(nearLimit.string().size(), UnixSocket::maximumPathLength);
    const std::vector<Case> cases {
        { "short path", folder / "short.sock" },
        { "path at the address limit", nearLimit },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto listening = UnixSocket::listen(c.path);
        ASSERT_TRUE(listening.has_value()) << listening.error().message;
        EXPECT_TRUE(UnixSocket::connect(c.path, 5s).has_value());
        auto second = UnixSocket::listen(c.path);
        ASSERT_FALSE(second.has_value());
        EXPECT_EQ(second.error().errorNumber, EADDRINUSE) << second.error().message;
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names, std::vector<std::string> { c.path.filename().string() });
        listening->close();
        fs::remove(c.path);
    }
}

TEST_F(UnixSocketTest, ReadLineStopsAtTheLimitOrWhenThePeerLeaves)
{
    using Expected = std::variant<std::string, Error::Code>;
    struct Case {
        const char* name;
        std::string sent;
        bool peerCloses;
        std::size_t limit;
        Expected expected;
    };
    const std::vector<Case> cases {
        { "line of exactly the limit", "abcd\n", false, 4, std::string("abcd") },
        { "complete line one byte over", "abcde\n", false, 4, Error::Code::tooLarge },
        // The peer keeps the connection open: only the limit can end this read early.
        { "flood without a newline", std::string(8192, 'x'), false, 1024, Error::Code::tooLarge },
        { "peer closes mid-line", "partial", true, 1024, Error::Code::closed },
        { "peer closes before sending", "", true, 1024, Error::Code::closed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [server, client] = connectedPair();
        if (!c.sent.empty()) {
            sendRaw(client, c.sent);
        }
        if (c.peerCloses) {
            client.close();
        }
        auto started = Clock::now();
        auto line = server.readLine(c.limit, 30s);
        EXPECT_LT(Clock::now() - started, 10s) << "the read waited for the time limit";
        if (const auto* text = std::get_if<std::string>(&c.expected)) {
            ASSERT_TRUE(line.has_value()) << line.error().message;
            EXPECT_EQ(*line, *text);
        } else {
            ASSERT_FALSE(line.has_value()) << "got \"" << *line << "\"";
            EXPECT_EQ(line.error().code, std::get<Error::Code>(c.expected)) << line.error().message;
        }
        listener.close();
    }
}

TEST_F(UnixSocketTest, WaitsEndPromptlyAtTheirTimeLimit)
{
    auto [server, client] = connectedPair();
    auto started = Clock::now();
    auto line = server.readLine(1024, 200ms);
    auto elapsed = Clock::now() - started;
    ASSERT_FALSE(line.has_value());
    EXPECT_EQ(line.error().code, Error::Code::timedOut);
    EXPECT_GE(elapsed, 200ms);
    EXPECT_LT(elapsed, 10s);

    started = Clock::now();
    auto connection = listener.accept(200ms);
    elapsed = Clock::now() - started;
    ASSERT_FALSE(connection.has_value());
    EXPECT_EQ(connection.error().code, Error::Code::timedOut);
    EXPECT_GE(elapsed, 200ms);
    EXPECT_LT(elapsed, 10s);
}

TEST_F(UnixSocketTest, WritingToAClosedPeerFailsWithoutSIGPIPE)
{
    auto [server, client] = connectedPair();
    client.close();
    // Had SIGPIPE been raised, its default action would have ended this test program.
    Result<void> written;
    for (int attempt = 0; attempt < 10 && written.has_value(); ++attempt) {
        written = server.writeLine("anyone there?", 5s);
    }
    ASSERT_FALSE(written.has_value());
    EXPECT_EQ(written.error().code, Error::Code::closed) << written.error().message;
}

TEST_F(UnixSocketTest, PeerCredentialsNameThisProcess)
{
    auto [server, client] = connectedPair();
    EXPECT_EQ(server.peerUserID().value_or(static_cast<uid_t>(-1)), ::getuid());
    auto peer = client.peerCredentials();
    ASSERT_TRUE(peer.has_value()) << peer.error().message;
    EXPECT_EQ(peer->userID, ::getuid());
    EXPECT_EQ(peer->processID, ::getpid());
}

TEST_F(UnixSocketTest, EveryDescriptorIsCloseOnExec)
{
    auto [server, client] = connectedPair();
    for (const UnixSocket* socket : { &listener, &server, &client }) {
        int flags = ::fcntl(socket->fd(), F_GETFD);
        ASSERT_GE(flags, 0);
        EXPECT_TRUE(flags & FD_CLOEXEC);
    }
}

TEST_F(UnixSocketTest, PathLongerThanSunPathIsRefusedClearly)
{
    std::string base = (folder.path() / "").string();
    ASSERT_LT(base.size(), UnixSocket::maximumPathLength);
    fs::path longest = base + std::string(UnixSocket::maximumPathLength - base.size(), 's');
    fs::path tooLong = longest.string() + "s";

    auto fits = UnixSocket::listen(longest);
    EXPECT_TRUE(fits.has_value()) << fits.error().message;

    auto listening = UnixSocket::listen(tooLong);
    ASSERT_FALSE(listening.has_value());
    EXPECT_NE(listening.error().message.find("too long"), std::string::npos) << listening.error().message;
    auto connecting = UnixSocket::connect(tooLong, 1s);
    ASSERT_FALSE(connecting.has_value());
    EXPECT_NE(connecting.error().message.find("too long"), std::string::npos) << connecting.error().message;
    EXPECT_FALSE(fs::exists(tooLong));
}

TEST_F(UnixSocketTest, ConnectingWhereNobodyListensIsNotFound)
{
    {
        auto ended = UnixSocket::listen(socketPath());
        ASSERT_TRUE(ended.has_value()) << ended.error().message;
    }
    for (const fs::path& path : { folder / "missing.sock", socketPath() }) {
        SCOPED_TRACE(path.string());
        auto reply = UnixSocket::exchangeLine(path, "hello");
        ASSERT_FALSE(reply.has_value());
        EXPECT_EQ(reply.error().code, Error::Code::notFound) << reply.error().message;
        EXPECT_NE(reply.error().message.find(path.string()), std::string::npos) << reply.error().message;
    }
}

} // namespace
} // namespace quillarbor::base
