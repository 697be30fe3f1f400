#pragma once

#include "app/originlink/OriginWireProtocol.h"
#include "base/Error.h"
#include "base/LineSocketServer.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>

namespace quillarbor::platform {
class MainThread;
}

namespace quillarbor {

struct OriginSocketServerOptions {
    // How long reading one request may take in all, and how long writing the reply may take.
    // A client that keeps its side open after a request without a line feed is served when
    // the read time is up.
    std::chrono::milliseconds receiveTimeout { 2'000 };
    std::chrono::milliseconds sendTimeout { 2'000 };
    // How long a connection waits for the handler's reply before it closes without one. The
    // client has given up long before; the bound only keeps connections from piling up
    // behind a main thread that stopped running posted work.
    std::chrono::milliseconds replyTimeout { 30'000 };
    // Connections one process may hold at once. A process opening one more loses its oldest
    // connection that has not finished sending its request (one that sent nothing first);
    // connections being answered are never dropped, and while all of a process's
    // connections are, its new one is closed at once. One process therefore cannot crowd
    // out another, however many connections it opens or holds idle.
    std::size_t maximumConnectionsPerProcess = 32;
    // All connections at once, a bound on descriptors across processes. When it is reached,
    // the process holding the most connections loses its oldest one still waiting for its
    // request (one that sent nothing first), so many processes together cannot lock out an
    // agent that comes with one request.
    std::size_t maximumConnections = 512;
};

// The application's end of the Origin Link socket. It admits only processes of the same
// user, reads one request per connection, hands the decoded request to the handler on the
// main thread, writes the reply as one line and closes the connection. Credentials,
// permissions and operations belong to the handler.
//
// Threads: the connections are served by base::LineSocketServer, whose one thread runs an
// event loop (epoll) with non-blocking reads and writes, and decodes and encodes there, so no
// socket input or output ever runs on the main thread and an idle or slow connection costs a
// descriptor, never a thread.
class OriginSocketServer {
public:
    // Gives the reply of one request; callable from any thread, once. A reply given after
    // the connection gave up is dropped quietly.
    using Reply = std::function<void(OriginWireResponse)>;
    // Called on the main thread with each decoded request. It must call the reply callback
    // once, then or later (after work done elsewhere).
    using Handler = std::function<void(OriginWireRequest, Reply)>;

    // Touches no file. The main thread must outlive the server.
    OriginSocketServer(std::filesystem::path socketPath, platform::MainThread& mainThread,
        OriginSocketServerOptions options = {});
    ~OriginSocketServer();
    OriginSocketServer(const OriginSocketServer&) = delete;
    OriginSocketServer& operator=(const OriginSocketServer&) = delete;

    // Creates the socket's folder owner-only (0700) and the socket file owner-only (0600)
    // from the first instant, replacing a file left by an earlier run, and starts accepting.
    // Fails when the folder cannot be made, the path does not fit a socket address
    // (ENAMETOOLONG), another process already listens there, or the system refuses. Does
    // nothing while already listening.
    base::Result<void> start(Handler handler);
    // Stops accepting, closes every connection (those waiting for a reply get none), waits
    // for the event loop and removes the socket file it created. Safe at any time and more
    // than once.
    void stop();

    bool isListening() const;
    const std::filesystem::path& socketPath() const { return socketPath_; }

private:
    const std::filesystem::path socketPath_;
    platform::MainThread& mainThread_;
    base::LineSocketServer server_;
};

} // namespace quillarbor
