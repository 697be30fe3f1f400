#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

namespace quillarbor::testing {

// Another process of the same user opens many idle connections: it sends nothing on them, or
// only the start of a request, never its line feed. It is a forked child, since servers
// tell processes apart by the peer's process id.
class HostileProcess {
public:
    enum class Mode {
        // Keeps them, never noticing the server closing one.
        hold,
        // Keeps them open: whenever the server closes one, it opens a new one at once.
        replace,
        // Drops and reopens them, one after another, as fast as it can.
        reopen,
    };

    // `begun`: what it sends on each connection right after opening it.
    HostileProcess(
        const std::filesystem::path& socketPath, Mode mode, int connections, std::string_view begun = {})
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
        int ready[2];
        if (::pipe(ready) != 0) {
            failed_ = "pipe failed";
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            // Only system calls from here on: the parent's threads did not come along.
            ::close(ready[0]);
            rlimit files {};
            ::getrlimit(RLIMIT_NOFILE, &files);
            files.rlim_cur = files.rlim_max;
            ::setrlimit(RLIMIT_NOFILE, &files);
            static int held[4096];
            int count = std::min(connections, 4096);
            auto open = [&address, begun] {
                int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                if (fd >= 0
                    && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
                    ::close(fd);
                    return -1;
                }
                if (fd >= 0 && !begun.empty()) {
                    (void)::send(fd, begun.data(), begun.size(), MSG_NOSIGNAL);
                }
                return fd;
            };
            int opened = 0;
            for (int i = 0; i < count; ++i) {
                held[i] = open();
                opened += held[i] >= 0;
            }
            (void)!::write(ready[1], &opened, sizeof(opened));
            static pollfd polled[4096];
            while (mode == Mode::replace) {
                bool missing = false;
                for (int i = 0; i < count; ++i) {
                    polled[i] = { held[i], POLLIN, 0 };
                    missing = missing || held[i] < 0;
                }
                // A connection the server closed reads as its end; one that could not be
                // opened (a negative descriptor, which poll skips) is tried again shortly.
                ::poll(polled, static_cast<nfds_t>(count), missing ? 10 : -1);
                for (int i = 0; i < count; ++i) {
                    if (held[i] < 0 || polled[i].revents != 0) {
                        if (held[i] >= 0) {
                            ::close(held[i]);
                        }
                        held[i] = open();
                    }
                }
            }
            for (std::uint64_t turn = 0; mode == Mode::reopen; ++turn) {
                int& slot = held[turn % static_cast<std::uint64_t>(count)];
                if (slot >= 0) {
                    ::close(slot);
                }
                slot = open();
            }
            while (true) {
                ::pause();
            }
        }
        ::close(ready[1]);
        if (::read(ready[0], &opened_, sizeof(opened_)) != sizeof(opened_)) {
            failed_ = "the hostile process did not start";
        }
        ::close(ready[0]);
    }

    ~HostileProcess()
    {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
    }

    // How many of its connections got through connect; 0 when it could not start.
    int opened() const { return opened_; }
    const std::string& failure() const { return failed_; }

private:
    pid_t child_ = -1;
    int opened_ = 0;
    std::string failed_;
};

} // namespace quillarbor::testing
