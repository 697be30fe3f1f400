#include "base/LineSocketServer.h"

#include <cerrno>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quillarbor::base {

namespace {

using LoopClock = std::chrono::steady_clock;

// Connections accepted per wake-up before the loop serves the ones it has, so processes
// opening connections in a tight loop cannot keep it accepting.
constexpr int acceptsPerWake = 64;
constexpr int rejectionsLoggedPerSecond = 10;

} // namespace

// What the event loop and the replies, which may outlive the server, share for one serving
// period.
struct LineSocketServer::Shared {
    explicit Shared(int wakeFD) : wakeFD(wakeFD) { }
    ~Shared() { ::close(wakeFD); }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    void wake() { ::eventfd_write(wakeFD, 1); }

    // Readable when replies are waiting or stop() began.
    const int wakeFD;
    std::atomic<bool> stopping = false;
    std::mutex mutex;
    // Replies given since the loop last looked, by connection number, each as the maker of
    // its line (none: refused); guarded by mutex.
    std::vector<std::pair<std::uint64_t, std::function<std::string()>>> replies;
};

void LineSocketServer::Reply::send(std::string line) const
{
    give([line = std::move(line)]() mutable { return std::move(line); });
}

void LineSocketServer::Reply::encodeAndSend(std::function<std::string()> encode) const
{
    if (encode) {
        give(std::move(encode));
    }
}

void LineSocketServer::Reply::refuse() const
{
    give({});
}

bool LineSocketServer::Reply::isWanted() const
{
    std::shared_ptr<Shared> shared = shared_.lock();
    return shared && !shared->stopping;
}

void LineSocketServer::Reply::give(std::function<std::string()> encode) const
{
    std::shared_ptr<Shared> shared = shared_.lock();
    if (!shared || shared->stopping) {
        return;
    }
    {
        std::lock_guard lock(shared->mutex);
        shared->replies.emplace_back(connection_, std::move(encode));
    }
    shared->wake();
}

// Runs on the server's one thread; owns every connection's descriptor.
class LineSocketServer::EventLoop {
public:
    EventLoop(std::shared_ptr<Shared> shared, int listeningFD, const LineSocketServerOptions& options,
        Handler handler)
        : shared_(std::move(shared)), listeningFD_(listeningFD), options_(options),
          handler_(std::move(handler))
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

    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    void run()
    {
        epollFD_ = ::epoll_create1(EPOLL_CLOEXEC);
        if (epollFD_ < 0 || !watch(listeningFD_, EPOLLIN, listeningKey)
            || !watch(shared_->wakeFD, EPOLLIN, wakeKey)) {
            log::error(options_.category, "The {} socket could not be watched: {}", options_.name,
                std::strerror(errno));
            return;
        }
        std::array<epoll_event, 128> events {};
        while (!shared_->stopping) {
            int ready
                = ::epoll_wait(epollFD_, events.data(), static_cast<int>(events.size()), waitMilliseconds());
            if (ready < 0 && errno != EINTR) {
                log::error(options_.category, "The {} socket stopped serving: {}", options_.name,
                    std::strerror(errno));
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
        std::multimap<LoopClock::time_point, std::uint64_t>::iterator deadline;
        // Its place among its process's connections still reading, while it reads.
        std::list<std::uint64_t>::iterator readingSlot;
    };

    struct ProcessShare {
        std::size_t connections = 0;
        // Its connections still receiving their request, oldest first: the ones dropped to
        // make room.
        std::list<std::uint64_t> reading;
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
        auto wait
            = std::chrono::ceil<std::chrono::milliseconds>(deadlines_.begin()->first - LoopClock::now());
        return static_cast<int>(std::clamp<std::int64_t>(wait.count(), 0, 60'000));
    }

    void setDeadline(std::uint64_t number, Connection& connection, std::chrono::milliseconds after)
    {
        if (connection.deadline != deadlines_.end()) {
            deadlines_.erase(connection.deadline);
        }
        connection.deadline = deadlines_.emplace(LoopClock::now() + after, number);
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
        if (!makeRoom(peer.pid)) {
            ::close(fd);
            return;
        }
        std::uint64_t number = nextNumber_++;
        if (!watch(fd, EPOLLIN, number)) {
            ::close(fd);
            return;
        }
        ProcessShare& share = processes_[peer.pid];
        ++share.connections;
        Connection& connection = connections_[number];
        connection.fd = fd;
        connection.process = peer.pid;
        connection.deadline = deadlines_.end();
        connection.readingSlot = share.reading.insert(share.reading.end(), number);
        setDeadline(number, connection, options_.receiveTimeout);
        // A client usually sends its request right after connecting. Reading what is there
        // now serves it before anything else can make room at its expense; until its bytes
        // are read, a connection looks as if it sent nothing.
        read(number, connection);
    }

    // Frees a place for one more connection of the process: first within its own share,
    // then within the total. False when nothing can be dropped for it.
    bool makeRoom(pid_t process)
    {
        auto found = processes_.find(process);
        if (found != processes_.end() && found->second.connections >= options_.maximumConnectionsPerProcess) {
            ProcessShare& share = found->second;
            if (!share.reportedLimit) {
                share.reportedLimit = true;
                log::error(options_.category, "Process {} holds {} {} connections; closing its idle ones",
                    process, share.connections, options_.name);
            }
            if (!dropIdleConnection(share)) {
                return false;
            }
        }
        if (connections_.size() < options_.maximumConnections) {
            return true;
        }
        // The process holding the most gives way, and among equals the one waiting longest:
        // one process, or many together, cannot push out a client that holds few.
        ProcessShare* most = nullptr;
        for (auto& [id, share] : processes_) {
            if (!share.reading.empty()
                && (!most || share.connections > most->connections
                    || (share.connections == most->connections
                        && share.reading.front() < most->reading.front()))) {
                most = &share;
            }
        }
        if (!most || !dropIdleConnection(*most)) {
            log::error(options_.category, "Rejected {} connection: too many at once", options_.name);
            return false;
        }
        return true;
    }

    // Closes the process's oldest connection that is still waiting for its request,
    // preferring one that sent nothing yet. False when every one is being answered.
    bool dropIdleConnection(const ProcessShare& share)
    {
        for (bool sentNothing : { true, false }) {
            for (std::uint64_t number : share.reading) {
                if (!sentNothing || connections_.at(number).bytes.empty()) {
                    close(number);
                    return true;
                }
            }
        }
        return false;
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
        auto share = processes_.find(connection.process);
        if (share != processes_.end()) {
            if (connection.phase == Phase::reading) {
                share->second.reading.erase(connection.readingSlot);
            }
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
                = std::min(buffer.size(), options_.maximumLineBytes + 1 - connection.bytes.size());
            ssize_t count = ::recv(connection.fd, buffer.data(), wanted, 0);
            if (count > 0) {
                connection.bytes.append(buffer.data(), static_cast<std::size_t>(count));
                if (connection.bytes.size() > options_.maximumLineBytes) {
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
        auto now = LoopClock::now();
        if (now - rejectionSecond_ >= std::chrono::seconds(1)) {
            if (unloggedRejections_ > 0) {
                log::error(options_.category, "Rejected {} more malformed {} requests", unloggedRejections_,
                    options_.name);
            }
            rejectionSecond_ = now;
            loggedRejections_ = 0;
            unloggedRejections_ = 0;
        }
        if (loggedRejections_ < rejectionsLoggedPerSecond) {
            ++loggedRejections_;
            log::error(options_.category, "Rejected malformed {} request", options_.name);
        } else {
            ++unloggedRejections_;
        }
    }

    void finishReading(std::uint64_t number, Connection& connection)
    {
        auto share = processes_.find(connection.process);
        if (share != processes_.end()) {
            share->second.reading.erase(connection.readingSlot);
        }
        connection.phase = Phase::answering;
        Request request { std::exchange(connection.bytes, {}), connection.process };
        setDeadline(number, connection, options_.replyTimeout);
        rewatch(connection, 0, number);
        handler_(std::move(request), Reply(shared_, number));
    }

    void takeReplies()
    {
        std::vector<std::pair<std::uint64_t, std::function<std::string()>>> replies;
        {
            std::lock_guard lock(shared_->mutex);
            replies.swap(shared_->replies);
        }
        for (auto& [number, encode] : replies) {
            auto found = connections_.find(number);
            // A second reply to one request, or one to a connection that gave up, is dropped.
            if (found == connections_.end() || found->second.phase != Phase::answering) {
                continue;
            }
            if (!encode) {
                reject(number);
                continue;
            }
            Connection& connection = found->second;
            connection.bytes = encode();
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
        auto now = LoopClock::now();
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
    const LineSocketServerOptions options_;
    const Handler handler_;
    int epollFD_ = -1;
    // Connection numbers start above the listening and wake keys and grow with each one
    // accepted, so a smaller number is an older connection.
    std::uint64_t nextNumber_ = 2;
    std::unordered_map<std::uint64_t, Connection> connections_;
    std::unordered_map<pid_t, ProcessShare> processes_;
    std::multimap<LoopClock::time_point, std::uint64_t> deadlines_;
    LoopClock::time_point rejectionSecond_ {};
    int loggedRejections_ = 0;
    std::uint64_t unloggedRejections_ = 0;
};

LineSocketServer::LineSocketServer(LineSocketServerOptions options) : options_(std::move(options))
{ }

LineSocketServer::~LineSocketServer()
{
    stop();
}

Result<void> LineSocketServer::start(UnixSocket listening, Handler handler)
{
    if (listening_.isOpen()) {
        return {};
    }
    int wakeFD = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFD < 0) {
        return std::unexpected(systemError("Could not start serving the " + options_.name + " socket"));
    }
    listening_ = std::move(listening);
    shared_ = std::make_shared<Shared>(wakeFD);
    loopThread_ = std::thread(
        [shared = shared_, fd = listening_.fd(), options = options_, handler = std::move(handler)]() mutable {
            EventLoop loop(std::move(shared), fd, options, std::move(handler));
            loop.run();
        });
    return {};
}

void LineSocketServer::stop()
{
    if (shared_) {
        shared_->stopping = true;
        shared_->wake();
    }
    if (loopThread_.joinable()) {
        loopThread_.join();
    }
    listening_.close();
    shared_.reset();
}

} // namespace quillarbor::base
