#pragma once

#include "app/originlink/OriginWireProtocol.h"
#include "base/Error.h"
#include "base/UnixSocket.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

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
    // client has given up long before; the bound only keeps threads from piling up behind a
    // main thread that stopped running posted work.
    std::chrono::milliseconds replyTimeout { 30'000 };
    // Connections served at once; more are closed at once, without a reply.
    std::size_t maximumConnections = 64;
};

// The application's end of the Origin Link socket. It admits only processes of the same
// user, reads one request per connection, hands the decoded request to the handler on the
// main thread, writes the reply as one line and closes the connection. Credentials,
// permissions and operations belong to the handler.
//
// Threads: one accepting thread, and one thread per connection that reads, waits for the
// reply and writes it, so no socket input or output ever runs on the main thread.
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
    // Stops accepting, closes connections still waiting (without replies), waits for their
    // threads and removes the socket file it created. Safe at any time and more than once.
    void stop();

    bool isListening() const;
    const std::filesystem::path& socketPath() const { return socketPath_; }

private:
    struct Shared;
    struct Connection;

    static void acceptLoop(OriginSocketServer* server, std::shared_ptr<Shared> shared, int listeningFD);
    static void serveConnection(std::shared_ptr<Shared> shared, int fd, OriginSocketServerOptions options);
    void reapFinishedConnections();

    const std::filesystem::path socketPath_;
    const OriginSocketServerOptions options_;
    platform::MainThread& mainThread_;
    std::shared_ptr<Shared> shared_;
    std::thread acceptThread_;
    base::UnixSocket listening_;
    std::mutex connectionsMutex_;
    std::list<std::unique_ptr<Connection>> connections_; // guarded by connectionsMutex_
};

} // namespace quillarbor
