#pragma once

#include "base/Error.h"
#include "base/Log.h"
#include "base/UnixSocket.h"

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace quillarbor::base {

struct LineSocketServerOptions {
    // What the journal calls the socket's requests and connections ("broker", "instance"),
    // and where it files them.
    std::string name = "socket";
    LogCategory category = LogCategory::Lifecycle;
    // The longest request, its line feed included; a longer one is refused as soon as one
    // byte more arrived, so a flood costs no memory.
    std::size_t maximumLineBytes = 64 * 1024;
    // How long reading one request may take in all, and how long writing the reply may take.
    // A client that keeps its side open after a request without a line feed has it handled
    // when the read time is up.
    std::chrono::milliseconds receiveTimeout { 2'000 };
    std::chrono::milliseconds sendTimeout { 2'000 };
    // How long a connection waits for its reply before it closes without one. The client has
    // given up long before; the bound only keeps connections from piling up behind a handler
    // that stopped answering.
    std::chrono::milliseconds replyTimeout { 30'000 };
    // Connections one process may hold at once. A process opening one more loses its oldest
    // connection that has not finished sending its request (one that sent nothing first);
    // connections being answered are never dropped, and while all of a process's
    // connections are, its new one is closed at once. One process therefore cannot crowd
    // out another, however many connections it opens or holds idle.
    std::size_t maximumConnectionsPerProcess = 32;
    // All connections at once, a bound on descriptors across processes. When it is reached,
    // the process holding the most connections loses its oldest one still waiting for its
    // request (one that sent nothing first), so many processes together cannot crowd out
    // one with a single request to make either.
    std::size_t maximumConnections = 512;
};

// Serves a listening Unix socket to processes of the same user: one request line and one
// reply line per connection. Who the peer is (its process, by SO_PEERCRED) comes with each
// request; what a request means belongs to the handler.
//
// Threads: one thread runs an event loop (epoll) over the listening socket and every
// connection, with non-blocking reads and writes, so no socket input or output runs on the
// caller's threads and an idle or slow connection costs a descriptor, never a thread.
class LineSocketServer {
    struct Shared;
    class EventLoop;

public:
    struct Request {
        // What the client sent: its line with the line feed, or what arrived before it closed
        // its side or the read time ran out (possibly nothing).
        std::string bytes;
        pid_t processID = 0;
    };

    // The answer to one request. Copyable and callable from any thread; the first answer
    // counts, and one given after the connection gave up or the server stopped is dropped
    // quietly.
    class Reply {
    public:
        Reply() = default;
        // Writes `line` (no line feed in it) and a line feed, then closes the connection.
        void send(std::string line) const;
        // The same with the line made on the server's thread, so a large reply is not
        // encoded on the thread that gives it.
        void encodeAndSend(std::function<std::string()> encode) const;
        // Closes the connection without a reply; the journal notes a malformed request.
        void refuse() const;
        // False once the server stopped: nobody waits for the answer any more.
        bool isWanted() const;

    private:
        friend class LineSocketServer::EventLoop;
        Reply(std::weak_ptr<Shared> shared, std::uint64_t connection)
            : shared_(std::move(shared)), connection_(connection)
        { }
        void give(std::function<std::string()> encode) const;

        std::weak_ptr<Shared> shared_;
        std::uint64_t connection_ = 0;
    };

    // Called on the server's thread with each request. No other connection is served
    // meanwhile, so it must return quickly (decode, hand the work elsewhere) and see that
    // the reply is given, then or later.
    using Handler = std::function<void(Request, Reply)>;

    explicit LineSocketServer(LineSocketServerOptions options);
    ~LineSocketServer();
    LineSocketServer(const LineSocketServer&) = delete;
    LineSocketServer& operator=(const LineSocketServer&) = delete;

    // Serves the connections of `listening` (a non-blocking listening socket, which the
    // server owns from now on) until stop(). Fails when the system refuses the loop's own
    // descriptors; does nothing while serving already.
    Result<void> start(UnixSocket listening, Handler handler);
    // Stops accepting, closes every connection (those waiting for a reply get none), waits
    // for the event loop and closes the listening socket; removing its file is the caller's.
    // Safe at any time and more than once.
    void stop();

    bool isServing() const { return listening_.isOpen(); }

private:
    const LineSocketServerOptions options_;
    std::shared_ptr<Shared> shared_;
    std::thread loopThread_;
    UnixSocket listening_;
};

} // namespace quillarbor::base
