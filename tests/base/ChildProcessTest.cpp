#include "base/ChildProcess.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor::base {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

ChildProcess shell(std::string script)
{
    ChildProcess child;
    child.program = "/bin/sh";
    child.arguments = { "-c", std::move(script) };
    return child;
}

// Every byte value in an order that a lost, repeated or reordered chunk would change.
std::string patternedBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t index = 0; index < size; ++index) {
        bytes[index] = static_cast<char>((index * 7 + index / 4096) % 256);
    }
    return bytes;
}

bool sigpipeIsPending()
{
    sigset_t pending;
    sigemptyset(&pending);
    return ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

// Holds SIGPIPE at its default action, which ends the test program, so a broken input pipe
// that reached this process as a signal cannot go unnoticed.
class DefaultSigpipe {
public:
    DefaultSigpipe()
    {
        struct sigaction defaultAction { };
        defaultAction.sa_handler = SIG_DFL;
        sigemptyset(&defaultAction.sa_mask);
        ::sigaction(SIGPIPE, &defaultAction, &saved_);
    }
    ~DefaultSigpipe() { ::sigaction(SIGPIPE, &saved_, nullptr); }
    DefaultSigpipe(const DefaultSigpipe&) = delete;
    DefaultSigpipe& operator=(const DefaultSigpipe&) = delete;

private:
    struct sigaction saved_ { };
};

// A process that has ended but was not yet reaped by whoever inherited it counts as gone.
bool processIsGone(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return true;
    }
    std::size_t afterName = line.rfind(')');
    return afterName != std::string::npos && afterName + 2 < line.size()
        && (line[afterName + 2] == 'Z' || line[afterName + 2] == 'X');
}

TEST(ChildProcess, ReportsHowTheProgramEndedAndItsMergedOutput)
{
    struct Case {
        const char* name;
        std::string script;
        std::optional<int> exitStatus;
        std::optional<int> signal;
        std::string output;
    };
    const std::vector<Case> cases {
        { "success, both streams in order", "echo out; echo err >&2; echo again", 0, std::nullopt,
            "out\nerr\nagain\n" },
        { "nonzero exit", "echo failing >&2; exit 3", 3, std::nullopt, "failing\n" },
        { "killed by a signal", "echo before; kill -KILL $$", std::nullopt, SIGKILL, "before\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildProcess child = shell(c.script);
        child.timeLimit = 20s;
        auto outcome = child.run();
        ASSERT_TRUE(outcome.has_value()) << outcome.error().message;
        EXPECT_EQ(outcome->exitStatus, c.exitStatus);
        EXPECT_EQ(outcome->terminatingSignal, c.signal);
        EXPECT_EQ(outcome->output, c.output);
        EXPECT_FALSE(outcome->timedOut);
        EXPECT_FALSE(outcome->descendantsEnded);
        EXPECT_FALSE(outcome->outputTruncated);
        EXPECT_EQ(outcome->succeeded(), c.exitStatus == 0);
    }
}

TEST(ChildProcess, StandardInputIsDevNull)
{
    // Our own standard input becomes a pipe that never ends, so a child inheriting it
    // would block in read until the time limit.
    std::array<int, 2> ends {};
    ASSERT_EQ(::pipe(ends.data()), 0);
    int savedInput = ::dup(STDIN_FILENO);
    ASSERT_GE(savedInput, 0);
    ASSERT_EQ(::dup2(ends[0], STDIN_FILENO), STDIN_FILENO);
    ChildProcess child = shell("if read line; then echo got; else echo eof; fi; readlink /proc/$$/fd/0");
    child.timeLimit = 5s;
    auto outcome = child.run();
    ::dup2(savedInput, STDIN_FILENO);
    ::close(savedInput);
    ::close(ends[0]);
    ::close(ends[1]);
    ASSERT_TRUE(outcome.has_value()) << outcome.error().message;
    EXPECT_FALSE(outcome->timedOut);
    EXPECT_EQ(outcome->output, "eof\n/dev/null\n");
}

TEST(ChildProcess, FeedsTheInputWhileReadingTheOutput)
{
    DefaultSigpipe sigpipe;
    // Far beyond a pipe's capacity in both directions: writing it all before reading, or
    // blocking on either pipe, would stall until the time limit.
    const std::string large = patternedBytes(8 * 1024 * 1024);
    struct Case {
        const char* name;
        std::string script;
        std::string input;
        std::string output;
    };
    const std::vector<Case> cases {
        { "echoed back by cat", "cat", std::string("line one\nline two\0after a NUL\n", 30),
            std::string("line one\nline two\0after a NUL\n", 30) },
        { "several megabytes through cat", "cat", large, large },
        { "empty input ends at once", "cat; readlink /proc/$$/fd/0 | cut -d: -f1", "", "pipe\n" },
        { "ignored by a program that exits", "exit 0", large, "" },
        { "partly read, the rest declined", "head -c 5", large, large.substr(0, 5) },
        { "input closed by a program that goes on", "exec 0<&-; sleep 0.2; echo done", large, "done\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildProcess child = shell(c.script);
        child.input = c.input;
        child.timeLimit = 20s;
        auto outcome = child.run();
        ASSERT_TRUE(outcome.has_value()) << outcome.error().message;
        EXPECT_EQ(outcome->exitStatus, 0);
        EXPECT_FALSE(outcome->timedOut);
        EXPECT_FALSE(outcome->descendantsEnded);
        // Compared without EXPECT_EQ so a mismatch does not print megabytes.
        EXPECT_EQ(outcome->output.size(), c.output.size());
        EXPECT_TRUE(outcome->output == c.output);
        EXPECT_FALSE(sigpipeIsPending());
    }
}

TEST(ChildProcess, DeclinedInputLeavesTheCallersSignalStateAsItWas)
{
    DefaultSigpipe sigpipe;
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    auto blocked = [] {
        sigset_t mask;
        sigemptyset(&mask);
        ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
        return sigismember(&mask, SIGPIPE) == 1;
    };
    ChildProcess child = shell("exit 0");
    child.input = std::string(4 * 1024 * 1024, 'x');
    child.timeLimit = 20s;

    ASSERT_FALSE(blocked());
    ASSERT_TRUE(child.run().has_value());
    EXPECT_FALSE(blocked());
    EXPECT_FALSE(sigpipeIsPending());

    // A SIGPIPE the caller holds back for itself is still there afterwards.
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr), 0);
    ASSERT_EQ(::raise(SIGPIPE), 0);
    ASSERT_TRUE(child.run().has_value());
    EXPECT_TRUE(blocked());
    EXPECT_TRUE(sigpipeIsPending());
    timespec noWait {};
    ::sigtimedwait(&brokenPipe, nullptr, &noWait);
    ::pthread_sigmask(SIG_UNBLOCK, &brokenPipe, nullptr);
}

TEST(ChildProcess, StandardErrorIsMergedOrDiscarded)
{
    struct Case {
        const char* name;
        ChildProcess::StandardError standardError;
        std::optional<std::string> input;
        std::string output;
    };
    const std::vector<Case> cases {
        { "merged by default", ChildProcess {}.standardError, std::nullopt, "err\n" },
        { "merged, after the input", ChildProcess::StandardError::mergedIntoOutput, "in\n", "in\nerr\n" },
        { "discarded", ChildProcess::StandardError::discarded, std::nullopt, "stderr is /dev/null\n" },
        { "discarded, with input", ChildProcess::StandardError::discarded, "in\n",
            "in\nstderr is /dev/null\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildProcess child = shell("cat; echo err >&2; if [ \"$(readlink /proc/$$/fd/2)\" = /dev/null ]; "
                                   "then echo stderr is /dev/null; fi");
        child.standardError = c.standardError;
        child.input = c.input;
        child.timeLimit = 20s;
        auto outcome = child.run();
        ASSERT_TRUE(outcome.has_value()) << outcome.error().message;
        EXPECT_EQ(outcome->exitStatus, 0);
        EXPECT_EQ(outcome->output, c.output);
    }
}

TEST(ChildProcess, PassesArgumentsLiterallyWithoutAShell)
{
    const std::vector<std::string> arguments { "two words", "'single'", "\"double\"", "x; echo injected",
        "$HOME", "*", "`id`", "a\\b", "" };
    ChildProcess child;
    child.program = "/usr/bin/printf";
    child.arguments = { "[%s]\\n" };
    child.arguments.insert(child.arguments.end(), arguments.begin(), arguments.end());
    auto outcome = child.run();
    ASSERT_TRUE(outcome.has_value()) << outcome.error().message;
    std::string expected;
    for (const std::string& argument : arguments) {
        expected += "[" + argument + "]\n";
    }
    EXPECT_EQ(outcome->output, expected);
    EXPECT_EQ(outcome->exitStatus, 0);
}

TEST(ChildProcess, RunsInTheWorkingFolderWithTheEnvironmentOverride)
{
    testing::TemporaryDirectory folder;
    ChildProcess child
        = shell("pwd -P; echo \"$QUILLARBOR_PROBE\"; echo \"$HOME\"; [ -n \"$PATH\" ] && echo kept");
    child.workingDirectory = folder.path();
    child.environment = { { "QUILLARBOR_PROBE", "a b=c" }, { "HOME", "/replaced" } };
    auto outcome = child.run();
    ASSERT_TRUE(outcome.has_value()) << outcome.error().message;
    EXPECT_EQ(outcome->output, fs::canonical(folder.path()).string() + "\na b=c\n/replaced\nkept\n");
}

TEST(ChildProcess, LooksUpBareNamesInPathOnlyWhenAsked)
{
    testing::TemporaryDirectory folder;
    testing::writeFile(folder / "quillarbor-probe", "#!/bin/sh\necho probe ran\n");
    ASSERT_EQ(::chmod((folder / "quillarbor-probe").c_str(), 0700), 0);

    ChildProcess child;
    child.program = "quillarbor-probe";
    child.environment = { { "PATH", "relative/bin:" + folder.path().string() } };
    auto refused = child.run();
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().code, Error::Code::invalidData);
    EXPECT_NE(refused.error().message.find("quillarbor-probe"), std::string::npos) << refused.error().message;

    child.searchPath = true;
    auto found = child.run();
    ASSERT_TRUE(found.has_value()) << found.error().message;
    EXPECT_EQ(found->output, "probe ran\n");
}

TEST(ChildProcess, StartFailuresNameTheProgram)
{
    testing::TemporaryDirectory folder;
    testing::writeFile(folder / "not-executable", "#!/bin/sh\necho ran\n");
    ASSERT_EQ(::chmod((folder / "not-executable").c_str(), 0600), 0);
    fs::create_directory(folder / "a-folder");

    struct Case {
        const char* name;
        ChildProcess child;
        Error::Code code;
        std::string named;
    };
    auto make = [](fs::path program, bool searchPath = false, fs::path workingDirectory = {}) {
        ChildProcess child;
        child.program = std::move(program);
        child.searchPath = searchPath;
        child.workingDirectory = std::move(workingDirectory);
        return child;
    };
    const std::vector<Case> cases {
        { "missing program", make(folder / "no-such-program"), Error::Code::notFound, "no-such-program" },
        { "not executable", make(folder / "not-executable"), Error::Code::denied, "not-executable" },
        { "a folder", make(folder / "a-folder"), Error::Code::notRegularFile, "a-folder" },
        { "relative path", make("bin/tool"), Error::Code::invalidData, "bin/tool" },
        { "bare name absent from PATH", make("quillarbor-no-such-program", true), Error::Code::notFound,
            "quillarbor-no-such-program" },
        { "missing working folder", make("/bin/sh", false, folder / "gone"), Error::Code::notFound,
            "/bin/sh" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto outcome = c.child.run();
        ASSERT_FALSE(outcome.has_value());
        EXPECT_EQ(outcome.error().code, c.code) << outcome.error().message;
        EXPECT_NE(outcome.error().message.find(c.named), std::string::npos) << outcome.error().message;
    }
}

TEST(ChildProcess, OnlyStandardStreamsReachTheChild)
{
    // Opened without close-on-exec, as a careless library might.
    int leaky = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(leaky, 3);
    std::string fd = std::to_string(leaky);
    auto outcome = shell("[ -e /proc/$$/fd/" + fd + " ] && echo leaked || echo closed").run();
    ::close(leaky);
    ASSERT_TRUE(outcome.has_value()) << outcome.error().message;
    EXPECT_EQ(outcome->output, "closed\n");
}

TEST(ChildProcess, LeavesNoDescriptorOpenInTheCaller)
{
    auto openDescriptors = [] {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) {
            ++count;
        }
        return count;
    };
    std::size_t before = openDescriptors();
    ChildProcess missing;
    missing.program = "/nonexistent/program";
    EXPECT_FALSE(missing.run().has_value());
    EXPECT_TRUE(shell("echo done").run().has_value());
    ChildProcess limited = shell("sleep 30 & echo started");
    limited.timeLimit = 100ms;
    limited.terminationGrace = 100ms;
    EXPECT_TRUE(limited.run().has_value());
    ChildProcess fed = shell("exit 0");
    fed.input = std::string(1024 * 1024, 'x');
    fed.standardError = ChildProcess::StandardError::discarded;
    EXPECT_TRUE(fed.run().has_value());
    EXPECT_EQ(openDescriptors(), before);
}

TEST(ChildProcess, TimeLimitEndsTheProcessGroup)
{
    struct Case {
        const char* name;
        std::string script;
        std::chrono::milliseconds timeLimit;
        int signal;
        std::optional<std::string> input;
    };
    const std::vector<Case> cases {
        { "sleeping child gets SIGTERM", "sleep 30", 300ms, SIGTERM, std::nullopt },
        // The longer limit lets the shell install its trap before the limit passes.
        { "child ignoring SIGTERM gets SIGKILL", "trap '' TERM; sleep 30", 2000ms, SIGKILL, std::nullopt },
        // The input fills the pipe and is never read: writing it must not outlast the limit.
        { "child neither reading its input nor exiting", "exec sleep 30", 300ms, SIGTERM,
            std::string(4 * 1024 * 1024, 'x') },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildProcess child = shell(c.script);
        child.input = c.input;
        child.timeLimit = c.timeLimit;
        child.terminationGrace = 300ms;
        auto started = Clock::now();
        auto outcome = child.run();
        auto elapsed = Clock::now() - started;
        ASSERT_TRUE(outcome.has_value()) << outcome.error().message;
        EXPECT_TRUE(outcome->timedOut);
        EXPECT_FALSE(outcome->succeeded());
        EXPECT_EQ(outcome->terminatingSignal, c.signal);
        EXPECT_GE(elapsed, c.timeLimit);
        EXPECT_LT(elapsed, 15s);
    }
}

TEST(ChildProcess, StopRequestEndsTheProcessGroupAsTheTimeLimitDoes)
{
    struct Case {
        const char* name;
        std::string script;
        int signal;
    };
    // Each script writes its own id, then the id of a member it started in its group; both
    // must be gone (and the child reaped) when run() returns.
    // Each script makes the file "ready" once its member runs and its trap is set.
    const std::vector<Case> cases {
        { "child ending on SIGTERM", "sleep 30 & echo $!; : > ready; wait", SIGTERM },
        { "child ignoring SIGTERM gets SIGKILL", "trap '' TERM; sleep 30 & echo $!; : > ready; wait",
            SIGKILL },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TemporaryDirectory folder;
        std::stop_source source;
        ChildProcess child = shell(c.script);
        child.workingDirectory = folder.path();
        child.timeLimit = 60s;
        child.terminationGrace = 500ms;
        child.stopToken = source.get_token();
        // Stops once the script is ready, however long a loaded machine takes to get there.
        std::jthread canceller([&source, ready = folder / "ready"] {
            const auto giveUp = Clock::now() + 30s;
            while (!std::filesystem::exists(ready) && Clock::now() < giveUp) {
                std::this_thread::sleep_for(5ms);
            }
            source.request_stop();
        });
        auto started = Clock::now();
        auto outcome = child.run();
        auto elapsed = Clock::now() - started;
        ASSERT_TRUE(outcome.has_value()) << outcome.error().message;
        EXPECT_TRUE(outcome->cancelled);
        EXPECT_FALSE(outcome->timedOut);
        EXPECT_FALSE(outcome->succeeded());
        EXPECT_EQ(outcome->terminatingSignal, c.signal);
        EXPECT_LT(elapsed, 10s);
        ASSERT_FALSE(outcome->output.empty());
        pid_t member = std::stoi(outcome->output);
        auto giveUp = Clock::now() + 10s;
        while (!processIsGone(member) && Clock::now() < giveUp) {
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_TRUE(processIsGone(member)) << "the group member " << member << " survived";
    }
}

TEST(ChildProcess, StoppedTokenStartsNothing)
{
    std::stop_source source;
    source.request_stop();
    testing::TemporaryDirectory folder;
    fs::path marker = folder.path() / "ran";
    ChildProcess child = shell("touch '" + marker.string() + "'");
    child.stopToken = source.get_token();
    auto outcome = child.run();
    ASSERT_TRUE(outcome.has_value()) << outcome.error().message;
    EXPECT_TRUE(outcome->cancelled);
    EXPECT_FALSE(outcome->exitStatus.has_value());
    EXPECT_FALSE(fs::exists(marker));
}

TEST(ChildProcess, UntriggeredStopTokenChangesNothing)
{
    std::stop_source source;
    ChildProcess child = shell("echo done");
    child.stopToken = source.get_token();
    auto outcome = child.run();
    ASSERT_TRUE(outcome.has_value()) << outcome.error().message;
    EXPECT_TRUE(outcome->succeeded());
    EXPECT_FALSE(outcome->cancelled);
    EXPECT_EQ(outcome->output, "done\n");
}

TEST(ChildProcess, GrandchildHoldingTheOutputDoesNotHangTheCaller)
{
    ChildProcess child = shell("sleep 30 & echo $!");
    child.timeLimit = 300ms;
    child.terminationGrace = 300ms;
    auto started = Clock::now();
    auto outcome = child.run();
    auto elapsed = Clock::now() - started;
    ASSERT_TRUE(outcome.has_value()) << outcome.error().message;
    EXPECT_LT(elapsed, 10s);
    EXPECT_EQ(outcome->exitStatus, 0);
    EXPECT_FALSE(outcome->timedOut);
    EXPECT_TRUE(outcome->descendantsEnded);

    ASSERT_FALSE(outcome->output.empty());
    pid_t grandchild = std::stoi(outcome->output);
    // The signal is sent before run() returns; the exit itself may still be under way.
    auto giveUp = Clock::now() + 10s;
    while (!processIsGone(grandchild) && Clock::now() < giveUp) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(processIsGone(grandchild)) << "the background sleep " << grandchild << " survived";
}

TEST(ChildProcess, BoundsTheOutputWhileReadingToTheEnd)
{
    struct Case {
        const char* name;
        std::size_t bytesWritten;
        std::size_t limit;
        bool truncated;
    };
    const std::vector<Case> cases {
        { "exactly the limit", 1000, 1000, false },
        { "one byte over", 1001, 1000, true },
        { "far beyond the pipe's capacity, under the limit", 4 * 1024 * 1024,
            ChildProcess::defaultOutputLimit, false },
        { "far beyond the limit", 4 * 1024 * 1024, 10, true },
        { "nothing allowed", 5, 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildProcess child = shell("head -c " + std::to_string(c.bytesWritten) + " /dev/zero");
        child.outputLimit = c.limit;
        child.timeLimit = 20s;
        auto outcome = child.run();
        ASSERT_TRUE(outcome.has_value()) << outcome.error().message;
        // A zero exit shows the writer was neither blocked nor cut off by a closed pipe.
        EXPECT_EQ(outcome->exitStatus, 0);
        EXPECT_FALSE(outcome->timedOut);
        EXPECT_EQ(outcome->output.size(), std::min(c.bytesWritten, c.limit));
        EXPECT_EQ(outcome->outputTruncated, c.truncated);
    }
}

TEST(ExecutableDirectory, IsTheFolderOfTheRunningTestProgram)
{
    auto folder = executableDirectory();
    ASSERT_TRUE(folder.has_value()) << folder.error().message;
    std::string invokedAs = program_invocation_name;
    if (invokedAs.find('/') == std::string::npos) {
        GTEST_SKIP() << "started through PATH; the invoked path does not say where the program is";
    }
    EXPECT_TRUE(folder->is_absolute());
    EXPECT_EQ(*folder, fs::canonical(invokedAs).parent_path());
}

} // namespace
} // namespace quillarbor::base
