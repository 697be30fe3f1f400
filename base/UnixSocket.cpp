#include "base/UnixSocket.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <string>
#include <utility>

namespace quillarbor::base {

static_assert(UnixSocket::maximumPathLength + 1 == sizeof(sockaddr_un::sun_path));

namespace {

using Clock = std::chrono::steady_clock;

std::string describe(std::chrono::milliseconds timeout)
{
    return std::to_string(timeout.count()) + " ms";
}

Result<sockaddr_un> socketAddress(const std::filesystem::path& path)
{
    const std::string& text = path.native();
    if (text.empty()) {
        return failure(Error::Code::invalidData, "A socket path is empty");
    }
    if (text.find('\0') != std::string::npos) {
        return failure(Error::Code::invalidData, "A socket path holds a NUL byte");
    }
    if (text.size() > UnixSocket::maximumPathLength) {
        return std::unexpected(Error { Error::Code::invalidData,
            "The socket path is too long (" + std::to_string(text.size()) + " bytes, at most "
                + std::to_string(UnixSocket::maximumPathLength) + " fit): " + text,
            ENAMETOOLONG });
    }
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, text.data(), text.size());
    return address;
}

int connectTo(int fd, const sockaddr_un& address)
{
    return ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
}

// Waits until the descriptor is ready for `events`; false when the deadline passed first.
// Hang-ups and errors count as ready: the next call on the socket reports them.
bool waitUntilReady(int fd, short events, Clock::time_point deadline)
{
    while (true) {
        auto now = Clock::now();
        if (now >= deadline) {
            return false;
        }
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        pollfd entry { fd, events, 0 };
        int timeout = static_cast<int>(std::min<std::chrono::milliseconds::rep>(wait.count(), 60'000));
        int ready = ::poll(&entry, 1, timeout);
        if (ready > 0) {
            return true;
        }
        // Zero (the wait ran out) and EINTR both loop back to the deadline check.
    }
}

std::unexpected<Error> notOpen()
{
    return failure(Error::Code::closed, "The socket is not open");
}

// Tells a socket file left behind by an ended server from one a server still listens on.
Result<bool> isStale(const sockaddr_un& address, const std::filesystem::path& path)
{
    int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0) {
        return std::unexpected(systemError("Could not check the socket " + path.string()));
    }
    int result = connectTo(probe, address);
    int error = errno;
    ::close(probe);
    if (result == 0 || error == EAGAIN) {
        return false;
    }
    if (error == ECONNREFUSED || error == ENOENT) {
        return true;
    }
    return std::unexpected(systemError("Could not check the socket " + path.string(), error));
}

Result<void> removeStaleSocket(const sockaddr_un& address, const std::filesystem::path& path)
{
    struct stat info { };
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return {};
        }
        return std::unexpected(systemError("Could not inspect " + path.string()));
    }
    if (!S_ISSOCK(info.st_mode)) {
        return std::unexpected(Error { Error::Code::io,
            "Refusing to listen on " + path.string() + ": something that is not a socket is in the way",
            EEXIST });
    }
    if (info.st_uid != ::geteuid()) {
        return failure(Error::Code::denied,
            "Refusing to replace the socket " + path.string() + ": it belongs to another user");
    }
    auto stale = isStale(address, path);
    if (!stale) {
        return std::unexpected(stale.error());
    }
    if (!*stale) {
        return std::unexpected(Error {
            Error::Code::io, "Another process is already listening on " + path.string(), EADDRINUSE });
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return std::unexpected(systemError("Could not remove the stale socket " + path.string()));
    }
    return {};
}

} // namespace

UnixSocket::UnixSocket(int fd) : fd_(fd)
{ }

UnixSocket::UnixSocket(UnixSocket&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), received_(std::move(other.received_))
{
    other.received_.clear();
}

UnixSocket& UnixSocket::operator=(UnixSocket&& other) noexcept
{
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        received_ = std::move(other.received_);
        other.received_.clear();
    }
    return *this;
}

UnixSocket::~UnixSocket()
{
    close();
}

void UnixSocket::close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    received_.clear();
}

Result<UnixSocket> UnixSocket::connect(const std::filesystem::path& path, std::chrono::milliseconds timeout)
{
    auto address = socketAddress(path);
    if (!address) {
        return std::unexpected(address.error());
    }
    UnixSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.isOpen()) {
        return std::unexpected(systemError("Could not create a socket to connect to " + path.string()));
    }
    // A Unix-socket connect only waits when the listener's backlog is full, and then for
    // at most the send time-out; without one it would wait indefinitely.
    auto deadline = Clock::now() + timeout;
    while (true) {
        auto remaining = std::chrono::ceil<std::chrono::microseconds>(deadline - Clock::now());
        if (remaining.count() <= 0) {
            return failure(Error::Code::timedOut,
                "Could not connect to " + path.string() + " within " + describe(timeout));
        }
        timeval limit { static_cast<time_t>(remaining.count() / 1'000'000),
            static_cast<suseconds_t>(remaining.count() % 1'000'000) };
        if (::setsockopt(socket.fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit)) != 0) {
            return std::unexpected(systemError("Could not connect to " + path.string()));
        }
        if (connectTo(socket.fd_, *address) == 0) {
            break;
        }
        int error = errno;
        if (error == EINTR) {
            continue;
        }
        if (error == EAGAIN || error == EINPROGRESS) {
            return failure(Error::Code::timedOut,
                "Could not connect to " + path.string() + " within " + describe(timeout));
        }
        Error failed = systemError("Could not connect to " + path.string(), error);
        if (error == ECONNREFUSED) {
            failed.code = Error::Code::notFound;
        }
        return std::unexpected(failed);
    }
    timeval none {};
    ::setsockopt(socket.fd_, SOL_SOCKET, SO_SNDTIMEO, &none, sizeof(none));
    return socket;
}

Result<UnixSocket> UnixSocket::listen(const std::filesystem::path& path, int backlog)
{
    auto address = socketAddress(path);
    if (!address) {
        return std::unexpected(address.error());
    }
    if (auto removed = removeStaleSocket(*address, path); !removed) {
        return std::unexpected(removed.error());
    }
    // The socket is bound and listening under a private name beside the final one, then
    // linked into place. Bound at its final name, the file would show before listen() and a
    // client connecting in that moment would be refused: an agent would report the
    // application as not running, and a second launch would take the first one's socket for
    // a stale one and replace it. link(), unlike rename(), never replaces a socket another
    // process put there meanwhile. A private name too long for a socket address falls back to
    // binding the final name.
    static std::atomic<unsigned> privateNames { 0 };
    std::filesystem::path bound = path;
    bound += "." + std::to_string(::getpid()) + "." + std::to_string(privateNames.fetch_add(1)) + ".new";
    auto boundAddress = socketAddress(bound);
    if (!boundAddress) {
        bound = path;
        boundAddress = address;
    } else {
        ::unlink(bound.c_str());
    }
    UnixSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.isOpen()) {
        return std::unexpected(systemError("Could not create a socket to listen on " + path.string()));
    }
    // Linux creates the socket file with the socket's own mode, less the umask. Narrowing
    // that mode first means the file is never wider than 0600, with no process-wide umask
    // change that would race with other threads creating files.
    if (::fchmod(socket.fd_, 0600) != 0) {
        return std::unexpected(systemError("Could not listen on " + path.string()));
    }
    if (::bind(socket.fd_, reinterpret_cast<const sockaddr*>(&*boundAddress), sizeof(*boundAddress)) != 0) {
        return std::unexpected(systemError("Could not listen on " + path.string()));
    }
    struct stat created { };
    if (::lstat(bound.c_str(), &created) != 0) {
        Error failed = systemError("Could not listen on " + path.string());
        ::unlink(bound.c_str());
        return std::unexpected(failed);
    }
    if ((created.st_mode & 0077) != 0) {
        // Only a kernel that ignores the socket's own mode gets here; do not serve from a
        // file others could have connected to.
        ::unlink(bound.c_str());
        return failure(Error::Code::denied,
            "Could not listen on " + path.string() + ": the socket file was created wider than owner-only");
    }
    // A strict umask may have taken the owner's write bit, without which clients cannot
    // connect; narrower than 0600 to exactly 0600 widens nothing for others.
    if (((created.st_mode & 07777) != 0600 && ::chmod(bound.c_str(), 0600) != 0)
        || ::listen(socket.fd_, backlog) != 0) {
        Error failed = systemError("Could not listen on " + path.string());
        ::unlink(bound.c_str());
        return std::unexpected(failed);
    }
    if (bound != path) {
        const int linked = ::link(bound.c_str(), path.c_str());
        const int linkError = errno;
        ::unlink(bound.c_str());
        if (linked != 0) {
            if (linkError == EEXIST) {
                return std::unexpected(Error { Error::Code::io,
                    "Another process is already listening on " + path.string(), EADDRINUSE });
            }
            return std::unexpected(systemError("Could not listen on " + path.string(), linkError));
        }
    }
    return socket;
}

Result<UnixSocket> UnixSocket::accept(std::chrono::milliseconds timeout) const
{
    if (!isOpen()) {
        return notOpen();
    }
    auto deadline = Clock::now() + timeout;
    while (true) {
        // The listening socket does not block, so a connection that vanished between poll
        // and accept sends us back to waiting instead of blocking past the deadline.
        int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
            return UnixSocket(fd);
        }
        int error = errno;
        if (error != EAGAIN && error != EWOULDBLOCK && error != EINTR && error != ECONNABORTED) {
            return std::unexpected(systemError("Could not accept a connection", error));
        }
        if (!waitUntilReady(fd_, POLLIN, deadline)) {
            return failure(Error::Code::timedOut, "No connection arrived within " + describe(timeout));
        }
    }
}

Result<std::string> UnixSocket::readLine(std::size_t maximumBytes, std::chrono::milliseconds timeout)
{
    if (!isOpen()) {
        return notOpen();
    }
    auto deadline = Clock::now() + timeout;
    std::size_t searched = 0;
    std::array<char, 64 * 1024> buffer;
    while (true) {
        std::size_t newline = received_.find('\n', searched);
        if (newline != std::string::npos) {
            if (newline > maximumBytes) {
                break;
            }
            std::string line = received_.substr(0, newline);
            received_.erase(0, newline + 1);
            return line;
        }
        if (received_.size() > maximumBytes) {
            break;
        }
        searched = received_.size();

        // Never take in more than one byte past the limit, so a flood costs no memory.
        std::size_t room = maximumBytes - received_.size();
        std::size_t wanted = room < buffer.size() ? room + 1 : buffer.size();
        ssize_t count = ::recv(fd_, buffer.data(), wanted, MSG_DONTWAIT);
        if (count > 0) {
            received_.append(buffer.data(), static_cast<std::size_t>(count));
            continue;
        }
        if (count == 0) {
            return failure(Error::Code::closed,
                received_.empty() ? "The connection closed before a line arrived"
                                  : "The connection closed in the middle of a line");
        }
        int error = errno;
        if (error == EINTR) {
            continue;
        }
        if (error != EAGAIN && error != EWOULDBLOCK) {
            return std::unexpected(systemError("Could not receive a line", error));
        }
        if (!waitUntilReady(fd_, POLLIN, deadline)) {
            return failure(Error::Code::timedOut, "No complete line arrived within " + describe(timeout));
        }
    }
    return failure(Error::Code::tooLarge,
        "A received line is longer than the limit of " + std::to_string(maximumBytes) + " bytes");
}

Result<void> UnixSocket::writeLine(std::string_view line, std::chrono::milliseconds timeout)
{
    if (!isOpen()) {
        return notOpen();
    }
    if (line.find('\n') != std::string_view::npos) {
        return failure(Error::Code::invalidData, "A line to send holds a line break");
    }
    std::string framed;
    framed.reserve(line.size() + 1);
    framed.append(line);
    framed.push_back('\n');
    std::string_view remaining = framed;
    auto deadline = Clock::now() + timeout;
    while (!remaining.empty()) {
        ssize_t count = ::send(fd_, remaining.data(), remaining.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count >= 0) {
            remaining.remove_prefix(static_cast<std::size_t>(count));
            continue;
        }
        int error = errno;
        if (error == EINTR) {
            continue;
        }
        if (error != EAGAIN && error != EWOULDBLOCK) {
            return std::unexpected(systemError("Could not send a line", error));
        }
        if (!waitUntilReady(fd_, POLLOUT, deadline)) {
            return failure(Error::Code::timedOut, "The peer took no line within " + describe(timeout));
        }
    }
    return {};
}

Result<PeerCredentials> UnixSocket::peerCredentials() const
{
    if (!isOpen()) {
        return notOpen();
    }
    ucred credentials {};
    socklen_t size = sizeof(credentials);
    if (::getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
        return std::unexpected(systemError("Could not learn who is connected"));
    }
    return PeerCredentials { credentials.uid, credentials.gid, credentials.pid };
}

Result<uid_t> UnixSocket::peerUserID() const
{
    auto peer = peerCredentials();
    if (!peer) {
        return std::unexpected(peer.error());
    }
    return peer->userID;
}

Result<std::string> UnixSocket::exchangeLine(
    const std::filesystem::path& path, std::string_view request, const LineExchangeLimits& limits)
{
    auto inContext = [&path](Error error) {
        error.message = "Exchange with " + path.string() + " failed: " + error.message;
        return std::unexpected(std::move(error));
    };
    auto socket = connect(path, limits.connectTimeout);
    if (!socket) {
        return std::unexpected(socket.error());
    }
    if (auto sent = socket->writeLine(request, limits.sendTimeout); !sent) {
        return inContext(sent.error());
    }
    auto reply = socket->readLine(limits.maximumReplyBytes, limits.receiveTimeout);
    if (!reply) {
        return inContext(reply.error());
    }
    return reply;
}

} // namespace quillarbor::base
