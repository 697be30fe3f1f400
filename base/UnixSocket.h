#pragma once

#include "base/Error.h"

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace quillarbor::base {

// Who is at the other end of a connected socket, as the kernel recorded it at connect time.
struct PeerCredentials {
    uid_t userID = 0;
    gid_t groupID = 0;
    pid_t processID = 0;
};

// Limits of one request/reply exchange made by UnixSocket::exchangeLine.
struct LineExchangeLimits {
    std::chrono::milliseconds connectTimeout { 2'000 };
    std::chrono::milliseconds sendTimeout { 2'000 };
    std::chrono::milliseconds receiveTimeout { 10'000 };
    std::size_t maximumReplyBytes = 1024 * 1024;
};

// An owned Unix-domain stream socket (close-on-exec) speaking in lines ended by "\n".
// Every wait is bounded by a caller's time limit, and sending never raises SIGPIPE: a peer
// that went away comes back as Error::Code::closed.
class UnixSocket {
public:
    // sun_path holds the path and its terminating NUL.
    static constexpr std::size_t maximumPathLength = 107;

    UnixSocket() = default;
    // Takes ownership of a connected or listening socket descriptor.
    explicit UnixSocket(int fd);
    UnixSocket(UnixSocket&& other) noexcept;
    UnixSocket& operator=(UnixSocket&& other) noexcept;
    UnixSocket(const UnixSocket&) = delete;
    UnixSocket& operator=(const UnixSocket&) = delete;
    ~UnixSocket();

    // Fails with notFound when nothing listens at the path (no file, or a stale one), and
    // with timedOut when the listener's backlog stays full past the limit.
    static Result<UnixSocket> connect(const std::filesystem::path& path, std::chrono::milliseconds timeout);

    // Creates the socket file owner-only (0600) without ever being wider, whatever the umask.
    // An existing socket file is replaced when nobody listens on it any more; a live one, a
    // socket of another user, or anything that is not a socket is left alone and the call
    // fails (telling live from stale takes a connection attempt, which that live server sees
    // as a client closing without a request). The file stays after the socket closes; the
    // caller removes it. Keep the path in an owner-only folder: the check of an existing
    // file and its removal are not atomic.
    static Result<UnixSocket> listen(const std::filesystem::path& path, int backlog = 16);

    // Waits for the next connection on a listening socket.
    Result<UnixSocket> accept(std::chrono::milliseconds timeout) const;

    // Returns the next line without its "\n". A line longer than maximumBytes fails with
    // tooLarge as soon as that many bytes arrived without a newline; the stream is then out
    // of step and should be closed. The peer closing first gives closed.
    Result<std::string> readLine(std::size_t maximumBytes, std::chrono::milliseconds timeout);

    // Sends the line followed by "\n". A line holding "\n" is refused (invalidData).
    Result<void> writeLine(std::string_view line, std::chrono::milliseconds timeout);

    Result<PeerCredentials> peerCredentials() const;
    Result<uid_t> peerUserID() const;

    // Connects, sends one request line and reads one reply line.
    static Result<std::string> exchangeLine(
        const std::filesystem::path& path, std::string_view request, const LineExchangeLimits& limits = {});

    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    void close();

private:
    int fd_ = -1;
    // Bytes received after the last line handed out.
    std::string received_;
};

} // namespace quillarbor::base
