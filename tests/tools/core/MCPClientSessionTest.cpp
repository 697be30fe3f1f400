#include "tools/core/MCPClientSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace quillarbor::tools {
namespace {

namespace fs = std::filesystem;

// A real process to look at, ended and reaped when the object goes away.
class Sleeper {
public:
    Sleeper()
    {
        const char* argv[] = { "/bin/sleep", "30", nullptr };
        EXPECT_EQ(::posix_spawn(&pid_, "/bin/sleep", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    }
    ~Sleeper()
    {
        if (pid_ > 0) {
            end();
        }
    }
    pid_t pid() const { return pid_; }
    // Leaves the process a zombie: gone, but its id not yet free.
    void exitWithoutReaping()
    {
        ::kill(pid_, SIGKILL);
        siginfo_t info {};
        ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT);
    }
    void end()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = 0;
};

MCPClientSession recordOf(std::int64_t pid, std::string executable)
{
    return MCPClientSession { "client-1", static_cast<std::int32_t>(pid), std::move(executable), "Codex",
        {} };
}

TEST(MCPClientSession, IsRunningComparesTheLiveProcessExecutable)
{
    const std::string self = fs::canonical("/proc/self/exe").string();
    const std::string sleep = fs::canonical("/bin/sleep").string();
    struct Case {
        const char* name;
        // Makes the record to judge, given a live sleeper it may use or end.
        std::function<MCPClientSession(Sleeper&)> record;
        bool running;
    };
    const std::vector<Case> cases {
        { "this process", [&](Sleeper&) { return recordOf(::getpid(), self); }, true },
        { "a live process with its executable", [&](Sleeper& s) { return recordOf(s.pid(), sleep); }, true },
        { "a live process whose executable differs", [&](Sleeper& s) { return recordOf(s.pid(), self); },
            false },
        { "the executable path through a symbolic link",
            [&](Sleeper&) { return recordOf(::getpid(), "/proc/self/exe"); }, false },
        { "a process that exited and was reaped",
            [&](Sleeper& s) {
                s.end();
                return recordOf(s.pid(), sleep);
            },
            false },
        { "a process that exited and awaits reaping",
            [&](Sleeper& s) {
                s.exitWithoutReaping();
                return recordOf(s.pid(), sleep);
            },
            false },
        { "process id 0", [&](Sleeper&) { return recordOf(0, self); }, false },
        { "negative process id", [&](Sleeper&) { return recordOf(-1, self); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sleeper sleeper;
        EXPECT_EQ(c.record(sleeper).isRunning(), c.running);
    }
}

} // namespace
} // namespace quillarbor::tools
