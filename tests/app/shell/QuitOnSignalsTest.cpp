#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quillarbor {
namespace {

struct ProbeOutcome {
    std::string output;
    std::optional<int> exitStatus;
    std::optional<int> terminatingSignal;
    // It said it was ready and got SIGTERM; otherwise it was killed at the deadline.
    bool signalled = false;
};

bool saidReady(const std::string& output)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line == "ready") {
            return true;
        }
    }
    return false;
}

// Runs the probe and sends it SIGTERM once it says its handling is set up, however long its
// start takes on a loaded machine; SIGKILL comes only if it outlives a generous deadline.
ProbeOutcome runProbe(const std::vector<std::string>& arguments)
{
    ProbeOutcome outcome;
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return outcome;
    }
    std::vector<std::string> words { QUILLARBOR_QUIT_PROBE_PATH };
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables { "QT_QPA_PLATFORM=offscreen" };
    for (char** entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0) {
            variables.emplace_back(*entry);
        }
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    ::posix_spawn_file_actions_adddup2(&actions, pipe[1], 2);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        ADD_FAILURE() << "posix_spawn: " << std::strerror(spawned);
        return outcome;
    }
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::seconds(60);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd readable { pipe[0], POLLIN, 0 };
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) == 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        char buffer[4096];
        const ssize_t count = ::read(pipe[0], buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        outcome.output.append(buffer, static_cast<std::size_t>(count));
        if (!outcome.signalled && saidReady(outcome.output)) {
            ::kill(pid, SIGTERM);
            outcome.signalled = true;
            deadline = Clock::now() + std::chrono::seconds(30);
        }
    }
    ::close(pipe[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    if (WIFEXITED(status)) {
        outcome.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.terminatingSignal = WTERMSIG(status);
    }
    return outcome;
}

// Ended by SIGTERM, the probe handled the signal itself: SIGKILL comes only at the deadline.
TEST(QuitOnSignalsTest, ATerminationSignalEndsTheProgramAlsoWhenItsEventLoopIsStuck)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::optional<int> exitStatus;
        std::optional<int> terminatingSignal;
        // The probe's own lines, in this order and no others of them (the log may come between).
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        { "the event loop takes the request and quits", {}, 0, std::nullopt, {} },
        { "a stuck main thread ends as the signal would", { "stuck" }, std::nullopt, SIGTERM, {} },
        { "the application quits once its editors are saved", { "editors" }, 0, std::nullopt,
            { "saving editors", "editors saved", "quit" } },
        { "saves that never end do not keep it running", { "editors-never" }, std::nullopt, SIGTERM,
            { "saving editors" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProbeOutcome outcome = runProbe(c.arguments);
        ASSERT_TRUE(outcome.signalled) << outcome.output;
        EXPECT_EQ(outcome.exitStatus, c.exitStatus) << outcome.output;
        EXPECT_EQ(outcome.terminatingSignal, c.terminatingSignal) << outcome.output;
        std::vector<std::string> lines;
        std::istringstream output(outcome.output);
        for (std::string line; std::getline(output, line);) {
            if (line == "saving editors" || line == "editors saved" || line == "quit") {
                lines.push_back(line);
            }
        }
        EXPECT_EQ(lines, c.lines) << outcome.output;
    }
}

} // namespace
} // namespace quillarbor
