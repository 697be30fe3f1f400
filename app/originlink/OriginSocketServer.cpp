#include "app/originlink/OriginSocketServer.h"

#include "base/Files.h"
#include "base/Log.h"
#include "platform/MainThread.h"

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <optional>
#include <string>
#include <utility>

namespace quillarbor {

using base::LogCategory;
using Clock = std::chrono::steady_clock;

// What the server's threads, and reply callbacks that may outlive the server, share for one
// listening period.
struct OriginSocketServer::Shared {
    Shared(platform::MainThread& mainThread, Handler handler, int stopFD)
        : mainThread(mainThread), handler(std::move(handler)), stopFD(stopFD)
    { }
    ~Shared() { ::close(stopFD); }

    platform::MainThread& mainThread;
    const Handler handler;
    // Readable once stop() began; every wait of the server's threads polls it too.
    const int stopFD;
    std::atomic<bool> stopping = false;
    std::atomic<std::size_t> activeConnections = 0;
    // Guards the replies of all pending connections; `replied` wakes their threads.
    std::mutex mutex;
    std::condition_variable replied;
};

struct OriginSocketServer::Connection {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);
};

namespace {

struct PendingReply {
    std::optional<OriginWireResponse> response; // guarded by Shared::mutex
};

// Waits until the descriptor is ready for `events` or the server stops; false when the
// deadline passed or the server is stopping.
bool waitUntilReady(int fd, short events, int stopFD, Clock::time_point deadline)
{
    while (true) {
        auto now = Clock::now();
        if (now >= deadline) {
            return false;
        }
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        std::array<pollfd, 2> entries { pollfd { fd, events, 0 }, pollfd { stopFD, POLLIN, 0 } };
        int ready
            = ::poll(entries.data(), entries.size(), static_cast<int>(std::min<long>(wait.count(), 60'000)));
        if (ready > 0) {
            return entries[1].revents == 0;
        }
        // Zero (the wait ran out) and EINTR both go back to the deadline check.
    }
}

// The bytes of one request: everything up to and including the first line feed, or what
// arrived before the client closed its side or the read time ran out. No value once more
// than the line limit arrived, or when the server is stopping.
std::optional<std::string> readRequest(int fd, int stopFD, std::chrono::milliseconds timeout)
{
    std::string received;
    std::array<char, 4096> buffer;
    auto deadline = Clock::now() + timeout;
    while (received.size() <= originWireMaximumLineBytes) {
        // Never more than one byte past the limit, so a flood costs no memory.
        std::size_t wanted = std::min(buffer.size(), originWireMaximumLineBytes + 1 - received.size());
        ssize_t count = ::recv(fd, buffer.data(), wanted, MSG_DONTWAIT);
        if (count > 0) {
            received.append(buffer.data(), static_cast<std::size_t>(count));
            if (received.back() == '\n') {
                break;
            }
            continue;
        }
        if (count == 0) {
            break;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            break;
        }
        if (!waitUntilReady(fd, POLLIN, stopFD, deadline)) {
            break;
        }
    }
    if (received.size() > originWireMaximumLineBytes) {
        return std::nullopt;
    }
    return received;
}

void writeReply(int fd, int stopFD, std::string_view bytes, std::chrono::milliseconds timeout)
{
    auto deadline = Clock::now() + timeout;
    while (!bytes.empty()) {
        ssize_t count = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A client that gave up, or went away, simply gets nothing more.
        if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)
            || !waitUntilReady(fd, POLLOUT, stopFD, deadline)) {
            return;
        }
    }
}

// Agent and operation names come from the client; the log shows them, but never lets them
// forge a line or fill the journal.
std::string loggable(std::string_view text)
{
    std::string shown(text.substr(0, 64));
    std::ranges::replace_if(
        shown, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
    return shown;
}

} // namespace

OriginSocketServer::OriginSocketServer(
    std::filesystem::path socketPath, platform::MainThread& mainThread, OriginSocketServerOptions options)
    : socketPath_(std::move(socketPath)), options_(options), mainThread_(mainThread)
{ }

OriginSocketServer::~OriginSocketServer()
{
    stop();
}

bool OriginSocketServer::isListening() const
{
    return listening_.isOpen();
}

base::Result<void> OriginSocketServer::start(Handler handler)
{
    if (listening_.isOpen()) {
        return {};
    }
    std::filesystem::path folder = socketPath_.parent_path();
    if (auto created = base::createDirectories(folder); !created) {
        return std::unexpected(created.error());
    }
    // The socket file is owner-only from its creation, but the check of a stale file and its
    // replacement are only safe in a folder no one else can write to.
    struct stat folderInfo { };
    if (::lstat(folder.c_str(), &folderInfo) != 0) {
        return std::unexpected(base::systemError("Could not inspect " + folder.string()));
    }
    if (!S_ISDIR(folderInfo.st_mode) || folderInfo.st_uid != ::geteuid()) {
        return base::failure(base::Error::Code::denied,
            "Refusing to serve Origin Link from " + folder.string() + ": it is not a folder of this user");
    }
    if ((folderInfo.st_mode & 0077) != 0 && ::chmod(folder.c_str(), base::ownerOnlyFolderMode) != 0) {
        return std::unexpected(base::systemError("Could not make " + folder.string() + " owner-only"));
    }
    // A file an earlier run left where the socket goes is replaced; a stale socket is
    // replaced by listen itself, which also refuses to steal one another process serves.
    struct stat existing { };
    if (::lstat(socketPath_.c_str(), &existing) == 0 && !S_ISSOCK(existing.st_mode)
        && !S_ISDIR(existing.st_mode)) {
        ::unlink(socketPath_.c_str());
    }
    base::Result<base::UnixSocket> listening = base::UnixSocket::listen(socketPath_, 8);
    if (!listening) {
        return std::unexpected(listening.error());
    }
    int stopFD = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopFD < 0) {
        base::Error failed = base::systemError("Could not start Origin Link");
        ::unlink(socketPath_.c_str());
        return std::unexpected(failed);
    }
    listening_ = std::move(*listening);
    shared_ = std::make_shared<Shared>(mainThread_, std::move(handler), stopFD);
    base::log::info(LogCategory::OriginLink, "Local broker started");
    acceptThread_ = std::thread(&OriginSocketServer::acceptLoop, this, shared_, listening_.fd());
    return {};
}

void OriginSocketServer::stop()
{
    if (shared_) {
        base::log::info(LogCategory::OriginLink, "Local broker stopped");
        {
            std::lock_guard lock(shared_->mutex);
            shared_->stopping = true;
        }
        shared_->replied.notify_all();
        ::eventfd_write(shared_->stopFD, 1);
    }
    if (acceptThread_.joinable()) {
        acceptThread_.join();
    }
    std::list<std::unique_ptr<Connection>> connections;
    {
        std::lock_guard lock(connectionsMutex_);
        connections.swap(connections_);
    }
    for (auto& connection : connections) {
        connection->thread.join();
    }
    // Only a socket file this server made is removed: a server that failed to start because
    // another instance listens there must not cut that instance off.
    if (listening_.isOpen()) {
        listening_.close();
        std::error_code ignored;
        std::filesystem::remove(socketPath_, ignored);
    }
    shared_.reset();
}

void OriginSocketServer::reapFinishedConnections()
{
    std::lock_guard lock(connectionsMutex_);
    for (auto it = connections_.begin(); it != connections_.end();) {
        if ((*it)->finished->load()) {
            (*it)->thread.join();
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
}

void OriginSocketServer::acceptLoop(
    OriginSocketServer* server, std::shared_ptr<Shared> shared, int listeningFD)
{
    while (true) {
        if (!waitUntilReady(listeningFD, POLLIN, shared->stopFD, Clock::now() + std::chrono::hours(1))) {
            if (shared->stopping) {
                return;
            }
            continue;
        }
        server->reapFinishedConnections();
        while (true) {
            int fd = ::accept4(listeningFD, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                break;
            }
            if (shared->activeConnections.load() >= server->options_.maximumConnections) {
                base::log::error(LogCategory::OriginLink, "Rejected broker connection: too many at once");
                ::close(fd);
                continue;
            }
            ++shared->activeConnections;
            auto connection = std::make_unique<Connection>();
            connection->thread
                = std::thread([shared, fd, options = server->options_, finished = connection->finished] {
                      serveConnection(shared, fd, options);
                      --shared->activeConnections;
                      finished->store(true);
                  });
            std::lock_guard lock(server->connectionsMutex_);
            server->connections_.push_back(std::move(connection));
        }
    }
}

void OriginSocketServer::serveConnection(
    std::shared_ptr<Shared> shared, int fd, OriginSocketServerOptions options)
{
    // Owns the descriptor: every way out closes the connection.
    base::UnixSocket connection(fd);
    // Only processes of this user are served; others learn nothing, not even a log line.
    base::Result<uid_t> peerUser = connection.peerUserID();
    if (!peerUser || *peerUser != ::geteuid()) {
        return;
    }

    std::optional<std::string> bytes = readRequest(fd, shared->stopFD, options.receiveTimeout);
    if (shared->stopping) {
        return;
    }
    std::optional<OriginWireRequest> request;
    if (bytes) {
        request = decodeOriginWireRequest(*bytes);
    }
    if (!request) {
        base::log::error(LogCategory::OriginLink, "Rejected malformed broker request");
        return;
    }
    base::log::info(LogCategory::OriginLink, "Broker request agent={} operation={}", loggable(request->agent),
        loggable(request->operation));

    auto pending = std::make_shared<PendingReply>();
    Reply reply = [shared, pending](OriginWireResponse response) {
        {
            std::lock_guard lock(shared->mutex);
            if (!pending->response) {
                pending->response = std::move(response);
            }
        }
        shared->replied.notify_all();
    };
    shared->mainThread.post([shared, request = std::move(*request), reply = std::move(reply)]() mutable {
        // The connection is gone once the server stopped; nobody waits for the answer.
        if (!shared->stopping) {
            shared->handler(std::move(request), std::move(reply));
        }
    });

    std::optional<OriginWireResponse> response;
    {
        std::unique_lock lock(shared->mutex);
        shared->replied.wait_for(lock, options.replyTimeout,
            [&] { return pending->response.has_value() || shared->stopping.load(); });
        if (shared->stopping || !pending->response) {
            return;
        }
        response = std::move(pending->response);
    }
    std::string line = encodeOriginWireResponse(*response);
    line.push_back('\n');
    writeReply(fd, shared->stopFD, line, options.sendTimeout);
}

} // namespace quillarbor
