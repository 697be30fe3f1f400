#include "app/originlink/OriginSocketServer.h"

#include "base/Files.h"
#include "base/Log.h"
#include "platform/MainThread.h"

#include <cerrno>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quillarbor {

using base::LogCategory;
using Clock = std::chrono::steady_clock;

namespace {

// Backlog of the listening socket: the loop accepts as fast as connections come, so this
// only absorbs a burst arriving while it handles other events.
constexpr int listenBacklog = 128;
// Connections accepted per wake-up before the loop serves the ones it has, so a process
// opening connections in a tight loop cannot keep it accepting.
constexpr int acceptsPerWake = 64;
constexpr int rejectionsLoggedPerSecond = 10;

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

// What the event loop and reply callbacks, which may outlive the server, share for one
// listening period.
struct OriginSocketServer::Shared {
    Shared(platform::MainThread& mainThread, Handler handler, int wakeFD)
        : mainThread(mainThread), handler(std::move(handler)), wakeFD(wakeFD)
    { }
    ~Shared() { ::close(wakeFD); }

    void wake() { ::eventfd_write(wakeFD, 1); }

    platform::MainThread& mainThread;
    const Handler handler;
    // Readable when replies are waiting or stop() began.
    const int wakeFD;
    std::atomic<bool> stopping = false;
    std::mutex mutex;
    // Replies given since the loop last looked, by connection number; guarded by mutex.
    std::vector<std::pair<std::uint64_t, OriginWireResponse>> replies;
};

// Runs on the server's one thread; owns every connection's descriptor.
class OriginSocketServer::EventLoop {
public:
    EventLoop(std::shared_ptr<Shared> shared, int listeningFD, OriginSocketServerOptions options)
        : shared_(std::move(shared)), listeningFD_(listeningFD), options_(options)
    { }

    ~EventLoop()
    {
        for (auto& [number, connection] : connections_) {
            ::close(connection.fd);
        }
        if (epollFD_ >= 0) {
            ::close(epollFD_);
        }
    }

    void run()
    {
        epollFD_ = ::epoll_create1(EPOLL_CLOEXEC);
        if (epollFD_ < 0 || !watch(listeningFD_, EPOLLIN, listeningKey)
            || !watch(shared_->wakeFD, EPOLLIN, wakeKey)) {
            base::log::error(
                LogCategory::OriginLink, "Origin Link could not watch its socket: {}", std::strerror(errno));
            return;
        }
        std::array<epoll_event, 128> events {};
        while (!shared_->stopping) {
            int ready
                = ::epoll_wait(epollFD_, events.data(), static_cast<int>(events.size()), waitMilliseconds());
            if (ready < 0 && errno != EINTR) {
                base::log::error(
                    LogCategory::OriginLink, "Origin Link stopped serving: {}", std::strerror(errno));
                return;
            }
            for (int i = 0; i < std::max(ready, 0) && !shared_->stopping; ++i) {
                std::uint64_t key = events[static_cast<std::size_t>(i)].data.u64;
                std::uint32_t flags = events[static_cast<std::size_t>(i)].events;
                if (key == listeningKey) {
                    acceptPending();
                } else if (key == wakeKey) {
                    eventfd_t ignored = 0;
                    ::eventfd_read(shared_->wakeFD, &ignored);
                    takeReplies();
                } else {
                    serve(key, flags);
                }
            }
            expireDeadlines();
        }
    }

private:
    enum class Phase { reading, answering, writing };

    struct Connection {
        int fd = -1;
        pid_t process = 0;
        Phase phase = Phase::reading;
        // The request as read so far, then the reply line still to write.
        std::string bytes;
        std::multimap<Clock::time_point, std::uint64_t>::iterator deadline;
        // Place in readingOrder_ while the request is still coming.
        std::list<std::uint64_t>::iterator readingSlot;
    };

    struct ProcessShare {
        std::size_t connections = 0;
        // Logged once while the process keeps connections open, not once per dropped one.
        bool reportedLimit = false;
    };

    static constexpr std::uint64_t listeningKey = 0;
    static constexpr std::uint64_t wakeKey = 1;

    bool watch(int fd, std::uint32_t events, std::uint64_t key)
    {
        epoll_event event {};
        event.events = events;
        event.data.u64 = key;
        return ::epoll_ctl(epollFD_, EPOLL_CTL_ADD, fd, &event) == 0;
    }

    void rewatch(const Connection& connection, std::uint32_t events, std::uint64_t key)
    {
        epoll_event event {};
        event.events = events;
        event.data.u64 = key;
        ::epoll_ctl(epollFD_, EPOLL_CTL_MOD, connection.fd, &event);
    }

    int waitMilliseconds() const
    {
        if (deadlines_.empty()) {
            return -1;
        }
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadlines_.begin()->first - Clock::now());
        return static_cast<int>(std::clamp<std::int64_t>(wait.count(), 0, 60'000));
    }

    void setDeadline(std::uint64_t number, Connection& connection, std::chrono::milliseconds after)
    {
        if (connection.deadline != deadlines_.end()) {
            deadlines_.erase(connection.deadline);
        }
        connection.deadline = deadlines_.emplace(Clock::now() + after, number);
    }

    void acceptPending()
    {
        for (int accepted = 0; accepted < acceptsPerWake; ++accepted) {
            int fd = ::accept4(listeningFD_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) {
                return;
            }
            admit(fd);
        }
    }

    void admit(int fd)
    {
        ucred peer {};
        socklen_t size = sizeof(peer);
        // Only processes of this user are served; others learn nothing, not even a log line.
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::geteuid()) {
            ::close(fd);
            return;
        }
        ProcessShare& share = processes_[peer.pid];
        if (share.connections >= options_.maximumConnectionsPerProcess) {
            if (!share.reportedLimit) {
                share.reportedLimit = true;
                base::log::error(LogCategory::OriginLink,
                    "Process {} holds {} broker connections; closing its idle ones", peer.pid,
                    share.connections);
            }
            if (!dropIdleConnection(peer.pid)) {
                ::close(fd);
                forgetProcessIfIdle(peer.pid);
                return;
            }
        }
        if (connections_.size() >= options_.maximumConnections && !dropIdleConnection(std::nullopt)) {
            base::log::error(LogCategory::OriginLink, "Rejected broker connection: too many at once");
            ::close(fd);
            forgetProcessIfIdle(peer.pid);
            return;
        }
        std::uint64_t number = nextNumber_++;
        if (!watch(fd, EPOLLIN, number)) {
            ::close(fd);
            forgetProcessIfIdle(peer.pid);
            return;
        }
        Connection& connection = connections_[number];
        connection.fd = fd;
        connection.process = peer.pid;
        connection.deadline = deadlines_.end();
        connection.readingSlot = readingOrder_.insert(readingOrder_.end(), number);
        setDeadline(number, connection, options_.receiveTimeout);
        ++processes_[peer.pid].connections;
    }

    // Closes the oldest connection of the process (of any process without one) that is
    // still waiting for its request, preferring one that sent nothing yet. False when every
    // such connection is being answered.
    bool dropIdleConnection(std::optional<pid_t> process)
    {
        for (bool sentNothing : { true, false }) {
            for (std::uint64_t number : readingOrder_) {
                const Connection& connection = connections_.at(number);
                if ((!process || connection.process == *process)
                    && (!sentNothing || connection.bytes.empty())) {
                    close(number);
                    return true;
                }
            }
        }
        return false;
    }

    void forgetProcessIfIdle(pid_t process)
    {
        auto found = processes_.find(process);
        if (found != processes_.end() && found->second.connections == 0) {
            processes_.erase(found);
        }
    }

    void close(std::uint64_t number)
    {
        auto found = connections_.find(number);
        if (found == connections_.end()) {
            return;
        }
        Connection& connection = found->second;
        ::close(connection.fd);
        if (connection.deadline != deadlines_.end()) {
            deadlines_.erase(connection.deadline);
        }
        if (connection.phase == Phase::reading) {
            readingOrder_.erase(connection.readingSlot);
        }
        auto share = processes_.find(connection.process);
        if (share != processes_.end()) {
            --share->second.connections;
            if (share->second.connections == 0) {
                processes_.erase(share);
            }
        }
        connections_.erase(found);
    }

    void serve(std::uint64_t number, std::uint32_t flags)
    {
        auto found = connections_.find(number);
        if (found == connections_.end()) {
            return;
        }
        Connection& connection = found->second;
        switch (connection.phase) {
        case Phase::reading:
            read(number, connection);
            return;
        case Phase::answering:
            // Only a hang-up or an error is watched for now: the client is gone, and the reply
            // will find nobody.
            if ((flags & (EPOLLHUP | EPOLLERR)) != 0) {
                close(number);
            }
            return;
        case Phase::writing:
            write(number, connection);
            return;
        }
    }

    // Reads what has arrived. The request is complete at its first line feed, when the client
    // closes its side, or when the read time runs out (expireDeadlines).
    void read(std::uint64_t number, Connection& connection)
    {
        std::array<char, 4096> buffer;
        while (true) {
            // Never more than one byte past the limit, so a flood costs no memory.
            std::size_t wanted
                = std::min(buffer.size(), originWireMaximumLineBytes + 1 - connection.bytes.size());
            ssize_t count = ::recv(connection.fd, buffer.data(), wanted, 0);
            if (count > 0) {
                connection.bytes.append(buffer.data(), static_cast<std::size_t>(count));
                if (connection.bytes.size() > originWireMaximumLineBytes) {
                    reject(number);
                    return;
                }
                if (connection.bytes.back() == '\n') {
                    break;
                }
                continue;
            }
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            }
            // The client closed its side (0) or the connection failed: what arrived is all.
            break;
        }
        finishReading(number, connection);
    }

    void reject(std::uint64_t number)
    {
        logRejection();
        close(number);
    }

    // A process reopening connections as fast as it can makes as many rejections: the
    // journal gets the first few of each second and a count of the rest.
    void logRejection()
    {
        auto now = Clock::now();
        if (now - rejectionSecond_ >= std::chrono::seconds(1)) {
            if (unloggedRejections_ > 0) {
                base::log::error(LogCategory::OriginLink, "Rejected {} more malformed broker requests",
                    unloggedRejections_);
            }
            rejectionSecond_ = now;
            loggedRejections_ = 0;
            unloggedRejections_ = 0;
        }
        if (loggedRejections_ < rejectionsLoggedPerSecond) {
            ++loggedRejections_;
            base::log::error(LogCategory::OriginLink, "Rejected malformed broker request");
        } else {
            ++unloggedRejections_;
        }
    }

    void finishReading(std::uint64_t number, Connection& connection)
    {
        std::optional<OriginWireRequest> request = decodeOriginWireRequest(connection.bytes);
        if (!request) {
            reject(number);
            return;
        }
        base::log::info(LogCategory::OriginLink, "Broker request agent={} operation={}",
            loggable(request->agent), loggable(request->operation));
        request->peerProcessID = connection.process;
        readingOrder_.erase(connection.readingSlot);
        connection.phase = Phase::answering;
        connection.bytes = {};
        setDeadline(number, connection, options_.replyTimeout);
        rewatch(connection, 0, number);

        std::shared_ptr<Shared> shared = shared_;
        Reply reply = [weak = std::weak_ptr<Shared>(shared), number](OriginWireResponse response) {
            std::shared_ptr<Shared> shared = weak.lock();
            if (!shared || shared->stopping) {
                return;
            }
            {
                std::lock_guard lock(shared->mutex);
                shared->replies.emplace_back(number, std::move(response));
            }
            shared->wake();
        };
        shared->mainThread.post([shared, request = std::move(*request), reply = std::move(reply)]() mutable {
            // The connection is gone once the server stopped; nobody waits for the answer.
            if (!shared->stopping) {
                shared->handler(std::move(request), std::move(reply));
            }
        });
    }

    void takeReplies()
    {
        std::vector<std::pair<std::uint64_t, OriginWireResponse>> replies;
        {
            std::lock_guard lock(shared_->mutex);
            replies.swap(shared_->replies);
        }
        for (auto& [number, response] : replies) {
            auto found = connections_.find(number);
            // A second reply to one request, or one to a connection that gave up, is dropped.
            if (found == connections_.end() || found->second.phase != Phase::answering) {
                continue;
            }
            Connection& connection = found->second;
            connection.bytes = encodeOriginWireResponse(response);
            connection.bytes.push_back('\n');
            connection.phase = Phase::writing;
            setDeadline(number, connection, options_.sendTimeout);
            rewatch(connection, EPOLLOUT, number);
            write(number, connection);
        }
    }

    void write(std::uint64_t number, Connection& connection)
    {
        while (!connection.bytes.empty()) {
            ssize_t count
                = ::send(connection.fd, connection.bytes.data(), connection.bytes.size(), MSG_NOSIGNAL);
            if (count > 0) {
                connection.bytes.erase(0, static_cast<std::size_t>(count));
                continue;
            }
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            }
            // A client that gave up, or went away, simply gets nothing more.
            break;
        }
        close(number);
    }

    void expireDeadlines()
    {
        auto now = Clock::now();
        while (!deadlines_.empty() && deadlines_.begin()->first <= now) {
            std::uint64_t number = deadlines_.begin()->second;
            Connection& connection = connections_.at(number);
            deadlines_.erase(deadlines_.begin());
            connection.deadline = deadlines_.end();
            if (connection.phase == Phase::reading) {
                finishReading(number, connection);
            } else {
                close(number);
            }
        }
    }

    const std::shared_ptr<Shared> shared_;
    const int listeningFD_;
    const OriginSocketServerOptions options_;
    int epollFD_ = -1;
    // Connection numbers start above the listening and wake keys.
    std::uint64_t nextNumber_ = 2;
    std::unordered_map<std::uint64_t, Connection> connections_;
    std::unordered_map<pid_t, ProcessShare> processes_;
    // Connections still receiving their request, oldest first: the ones dropped to make room.
    std::list<std::uint64_t> readingOrder_;
    std::multimap<Clock::time_point, std::uint64_t> deadlines_;
    Clock::time_point rejectionSecond_ {};
    int loggedRejections_ = 0;
    std::uint64_t unloggedRejections_ = 0;
};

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
    base::Result<base::UnixSocket> listening = base::UnixSocket::listen(socketPath_, listenBacklog);
    if (!listening) {
        return std::unexpected(listening.error());
    }
    int wakeFD = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFD < 0) {
        base::Error failed = base::systemError("Could not start Origin Link");
        ::unlink(socketPath_.c_str());
        return std::unexpected(failed);
    }
    listening_ = std::move(*listening);
    shared_ = std::make_shared<Shared>(mainThread_, std::move(handler), wakeFD);
    base::log::info(LogCategory::OriginLink, "Local broker started");
    loopThread_ = std::thread([shared = shared_, fd = listening_.fd(), options = options_] {
        EventLoop loop(shared, fd, options);
        loop.run();
    });
    return {};
}

void OriginSocketServer::stop()
{
    if (shared_) {
        base::log::info(LogCategory::OriginLink, "Local broker stopped");
        shared_->stopping = true;
        shared_->wake();
    }
    if (loopThread_.joinable()) {
        loopThread_.join();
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

} // namespace quillarbor
