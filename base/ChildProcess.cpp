#include "base/ChildProcess.h"

#include "base/FileDescriptor.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

extern char** environ;

namespace quillarbor::base {

namespace {

using Clock = std::chrono::steady_clock;

// posix_spawn's attribute and file-action objects, released however the start goes.
struct SpawnSetup {
    posix_spawn_file_actions_t actions {};
    posix_spawnattr_t attributes {};
    int status = 0;

    SpawnSetup()
    {
        status = ::posix_spawn_file_actions_init(&actions);
        if (status == 0) {
            status = ::posix_spawnattr_init(&attributes);
            if (status != 0) {
                ::posix_spawn_file_actions_destroy(&actions);
            }
        }
    }
    ~SpawnSetup()
    {
        if (status == 0) {
            ::posix_spawnattr_destroy(&attributes);
            ::posix_spawn_file_actions_destroy(&actions);
        }
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

bool containsNul(std::string_view text)
{
    return text.find('\0') != std::string_view::npos;
}

std::string startFailure(const std::filesystem::path& program)
{
    return "Could not start " + program.string();
}

// The descriptors 0 to 2 become the child's standard streams, so a pipe end that landed
// there (because the caller closed its own) would be overwritten in the child.
Result<FileDescriptor> aboveStandardStreams(FileDescriptor fd)
{
    if (fd.get() > STDERR_FILENO) {
        return fd;
    }
    int moved = ::fcntl(fd.get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (moved < 0) {
        return std::unexpected(systemError("Could not create the output pipe"));
    }
    return FileDescriptor(moved);
}

Result<void> checkExecutable(const std::filesystem::path& program, const std::filesystem::path& shownName)
{
    struct stat info { };
    if (::stat(program.c_str(), &info) != 0) {
        return std::unexpected(systemError(startFailure(shownName)));
    }
    if (!S_ISREG(info.st_mode)) {
        return failure(Error::Code::notRegularFile, startFailure(shownName) + ": not a regular file");
    }
    if (::access(program.c_str(), X_OK) != 0) {
        return std::unexpected(systemError(startFailure(shownName)));
    }
    return {};
}

Result<std::filesystem::path> resolveProgram(const ChildProcess& request)
{
    const std::string& name = request.program.native();
    if (name.empty()) {
        return failure(Error::Code::invalidData, "Could not start a program: no program was given");
    }
    if (containsNul(name)) {
        return failure(
            Error::Code::invalidData, startFailure(request.program) + ": the name holds a NUL byte");
    }
    if (request.program.is_absolute()) {
        if (auto checked = checkExecutable(request.program, request.program); !checked) {
            return std::unexpected(checked.error());
        }
        return request.program;
    }
    if (!request.searchPath || name.find('/') != std::string::npos) {
        return failure(Error::Code::invalidData,
            startFailure(request.program) + ": the program must be given by its absolute path");
    }

    std::string searchList;
    if (auto set = request.environment.find("PATH"); set != request.environment.end()) {
        searchList = set->second;
    } else if (const char* inherited = ::getenv("PATH")) {
        searchList = inherited;
    } else {
        searchList = "/usr/local/bin:/usr/bin:/bin";
    }
    std::string_view remaining = searchList;
    while (true) {
        std::size_t colon = remaining.find(':');
        std::filesystem::path folder(remaining.substr(0, colon));
        // A relative entry would make the program depend on the working folder.
        if (folder.is_absolute()) {
            std::filesystem::path candidate = folder / request.program;
            if (checkExecutable(candidate, request.program)) {
                return candidate;
            }
        }
        if (colon == std::string_view::npos) {
            break;
        }
        remaining.remove_prefix(colon + 1);
    }
    return failure(Error::Code::notFound, startFailure(request.program) + ": not found in PATH");
}

Result<std::vector<std::string>> buildEnvironment(const ChildProcess& request)
{
    for (const auto& [name, value] : request.environment) {
        if (name.empty() || name.find('=') != std::string::npos || containsNul(name) || containsNul(value)) {
            return failure(Error::Code::invalidData,
                startFailure(request.program) + ": invalid environment variable name or value \"" + name
                    + "\"");
        }
    }
    std::vector<std::string> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        std::string_view text(*entry);
        std::string name(text.substr(0, text.find('=')));
        if (!request.environment.contains(name)) {
            entries.emplace_back(text);
        }
    }
    for (const auto& [name, value] : request.environment) {
        entries.push_back(name + "=" + value);
    }
    return entries;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

struct Pipe {
    FileDescriptor readEnd;
    FileDescriptor writeEnd;
};

Result<Pipe> makePipe(const std::filesystem::path& program, std::string_view purpose)
{
    std::array<int, 2> ends {};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        return std::unexpected(
            systemError(startFailure(program) + ": could not create the " + std::string(purpose) + " pipe"));
    }
    auto readEnd = aboveStandardStreams(FileDescriptor(ends[0]));
    auto writeEnd = aboveStandardStreams(FileDescriptor(ends[1]));
    if (!readEnd || !writeEnd) {
        return std::unexpected(!readEnd ? readEnd.error() : writeEnd.error());
    }
    return Pipe { std::move(*readEnd), std::move(*writeEnd) };
}

// Writing into a pipe whose reader is gone raises SIGPIPE, which ends the caller unless it
// ignores the signal. Blocked in this thread, the signal turns into EPIPE from write; one
// raised that way is taken back before the caller's mask returns, while one that was
// already pending is left for the caller. The mask is per thread, so other threads are
// untouched.
class BrokenPipeSignalHeld {
public:
    BrokenPipeSignalHeld()
    {
        sigemptyset(&brokenPipe_);
        sigaddset(&brokenPipe_, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &brokenPipe_, &callerMask_);
        alreadyPending_ = isPending();
    }
    ~BrokenPipeSignalHeld()
    {
        if (!alreadyPending_ && isPending()) {
            timespec noWait {};
            while (::sigtimedwait(&brokenPipe_, nullptr, &noWait) < 0 && errno == EINTR) { }
        }
        ::pthread_sigmask(SIG_SETMASK, &callerMask_, nullptr);
    }
    BrokenPipeSignalHeld(const BrokenPipeSignalHeld&) = delete;
    BrokenPipeSignalHeld& operator=(const BrokenPipeSignalHeld&) = delete;

private:
    static bool isPending()
    {
        sigset_t pending;
        sigemptyset(&pending);
        return ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    }

    sigset_t brokenPipe_ {};
    sigset_t callerMask_ {};
    bool alreadyPending_ = false;
};

// Turns a stop request, made on any thread, into a readable descriptor the supervisor's poll
// wakes on, so a cancelled child is ended at once rather than at the next timeout. Stays
// readable once triggered.
class StopWake {
public:
    static Result<std::unique_ptr<StopWake>> watch(
        const std::stop_token& token, const std::filesystem::path& program)
    {
        int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (fd < 0) {
            return std::unexpected(systemError(startFailure(program) + ": could not watch for cancellation"));
        }
        auto wake = std::unique_ptr<StopWake>(new StopWake(FileDescriptor(fd)));
        wake->callback_.emplace(token, [raw = wake.get()] { raw->trigger(); });
        return wake;
    }
    StopWake(const StopWake&) = delete;
    StopWake& operator=(const StopWake&) = delete;

    int descriptor() const { return fd_.get(); }
    bool requested() const { return requested_.load(); }

private:
    explicit StopWake(FileDescriptor fd) : fd_(std::move(fd)) { }

    void trigger()
    {
        requested_.store(true);
        ::eventfd_write(fd_.get(), 1);
    }

    FileDescriptor fd_;
    std::atomic<bool> requested_ { false };
    // Last, so it is unregistered (waiting for a running callback) before the descriptor closes.
    std::optional<std::stop_callback<std::function<void()>>> callback_;
};

// Follows a started child: keeps its output pipe drained (a child blocked on a full pipe
// would never finish), feeds its input as the pipe takes it (writing it all first would
// block on a child that only reads once it has written), and notices its exit without
// reaping it. While the child is an unreaped zombie its process id cannot be reused, so
// signalling its group stays safe.
class Supervisor {
public:
    Supervisor(pid_t pid, FileDescriptor output, FileDescriptor input, std::string_view pendingInput,
        std::size_t outputLimit, ChildProcessOutcome& outcome, const StopWake* stop)
        : pid_(pid), output_(std::move(output)), input_(std::move(input)), pendingInput_(pendingInput),
          outputLimit_(outputLimit), outcome_(outcome), stop_(stop)
    { }

    bool childExited() const { return childExited_; }

    enum class Watch { deadlineAndStop, deadlineOnly };

    // Returns true once the child has exited and the pipe reached its end, false when
    // the deadline came first or (watching it) the caller asked to stop.
    bool waitUntil(Clock::time_point deadline, Watch watch = Watch::deadlineAndStop)
    {
        auto tick = std::chrono::milliseconds(1);
        const bool watchStop = stop_ != nullptr && watch == Watch::deadlineAndStop;
        while (true) {
            drain();
            feed();
            if (!childExited_) {
                childExited_ = hasExited();
            }
            if (!output_.isOpen() && childExited_) {
                // Whatever input is left, nothing is going to read it.
                closeInput();
                return true;
            }
            if (watchStop && stop_->requested()) {
                return false;
            }
            auto now = Clock::now();
            if (now >= deadline) {
                return false;
            }
            auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
            if (!output_.isOpen()) {
                // Only the exit is left to wait for, and it wakes no descriptor: look again
                // soon, then less often for a child that lingers after closing its output.
                wait = std::min(wait, tick);
                tick = std::min(tick * 2, std::chrono::milliseconds(50));
            }
            std::array<pollfd, 3> entries {};
            nfds_t count = 0;
            if (output_.isOpen()) {
                entries[count++] = { output_.get(), POLLIN, 0 };
            }
            if (input_.isOpen()) {
                entries[count++] = { input_.get(), POLLOUT, 0 };
            }
            if (watchStop) {
                entries[count++] = { stop_->descriptor(), POLLIN, 0 };
            }
            int timeout = static_cast<int>(std::min<std::chrono::milliseconds::rep>(wait.count(), 60'000));
            // An interrupted or failed poll only shortens this wait; the loop looks again.
            ::poll(count > 0 ? entries.data() : nullptr, count, timeout);
        }
    }

    // The child sees the end of its input.
    void closeInput() { input_.close(); }

    void signalGroup(int signal) const { ::kill(-pid_, signal); }

    // Reads whatever the pipe holds right now.
    void drain()
    {
        std::array<char, 64 * 1024> buffer;
        while (output_.isOpen()) {
            ssize_t count = ::read(output_.get(), buffer.data(), buffer.size());
            if (count > 0) {
                keep(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
            } else if (count < 0 && errno == EINTR) {
                continue;
            } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            } else {
                output_.close();
            }
        }
    }

    Result<int> reap(const std::filesystem::path& program) const
    {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0) {
            if (errno != EINTR) {
                return std::unexpected(systemError("Could not learn how " + program.string() + " ended"));
            }
        }
        return status;
    }

private:
    // Writes as much of the input as the pipe takes right now, and closes the pipe once it
    // is all written.
    void feed()
    {
        while (input_.isOpen()) {
            if (pendingInput_.empty()) {
                input_.close();
                return;
            }
            ssize_t count = ::write(input_.get(), pendingInput_.data(), pendingInput_.size());
            if (count > 0) {
                pendingInput_.remove_prefix(static_cast<std::size_t>(count));
            } else if (count < 0 && errno == EINTR) {
                continue;
            } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            } else {
                // EPIPE: the program closed its input or ended without reading the rest.
                // That is its choice; what it did with the part it read is in the outcome.
                input_.close();
            }
        }
    }

    bool hasExited() const
    {
        siginfo_t info {};
        while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) < 0) {
            if (errno != EINTR) {
                // Someone else reaped the child (SIGCHLD ignored): there is nothing left to wait for.
                return true;
            }
        }
        return info.si_pid != 0;
    }

    void keep(std::string_view bytes)
    {
        std::size_t room = outputLimit_ - std::min(outputLimit_, outcome_.output.size());
        if (bytes.size() > room) {
            outcome_.outputTruncated = true;
            bytes = bytes.substr(0, room);
        }
        outcome_.output.append(bytes);
    }

    pid_t pid_;
    FileDescriptor output_;
    FileDescriptor input_;
    std::string_view pendingInput_;
    std::size_t outputLimit_;
    ChildProcessOutcome& outcome_;
    const StopWake* stop_;
    bool childExited_ = false;
};

} // namespace

Result<ChildProcessOutcome> ChildProcess::run() const
{
    auto resolved = resolveProgram(*this);
    if (!resolved) {
        return std::unexpected(resolved.error());
    }
    if (stopToken.stop_requested()) {
        ChildProcessOutcome untouched;
        untouched.cancelled = true;
        return untouched;
    }
    std::unique_ptr<StopWake> stop;
    if (stopToken.stop_possible()) {
        auto watched = StopWake::watch(stopToken, program);
        if (!watched) {
            return std::unexpected(watched.error());
        }
        stop = std::move(*watched);
    }
    if (!workingDirectory.empty()) {
        struct stat info { };
        if (::stat(workingDirectory.c_str(), &info) != 0) {
            return std::unexpected(systemError(startFailure(program) + " in " + workingDirectory.string()));
        }
        if (!S_ISDIR(info.st_mode)) {
            return failure(Error::Code::notRegularFile,
                startFailure(program) + ": " + workingDirectory.string() + " is not a folder");
        }
    }
    auto environmentEntries = buildEnvironment(*this);
    if (!environmentEntries) {
        return std::unexpected(environmentEntries.error());
    }
    std::vector<std::string> argumentStrings;
    argumentStrings.reserve(arguments.size() + 1);
    argumentStrings.push_back(program.native());
    for (const std::string& argument : arguments) {
        if (containsNul(argument)) {
            return failure(
                Error::Code::invalidData, startFailure(program) + ": an argument holds a NUL byte");
        }
        argumentStrings.push_back(argument);
    }
    std::vector<char*> argv = pointersTo(argumentStrings);
    std::vector<char*> envp = pointersTo(*environmentEntries);

    auto outputPipe = makePipe(program, "output");
    if (!outputPipe) {
        return std::unexpected(outputPipe.error());
    }
    if (::fcntl(outputPipe->readEnd.get(), F_SETFL, O_NONBLOCK) != 0) {
        return std::unexpected(systemError(startFailure(program) + ": could not set up the output pipe"));
    }
    Pipe inputPipe;
    if (input) {
        auto created = makePipe(program, "input");
        if (!created) {
            return std::unexpected(created.error());
        }
        inputPipe = std::move(*created);
        if (::fcntl(inputPipe.writeEnd.get(), F_SETFL, O_NONBLOCK) != 0) {
            return std::unexpected(systemError(startFailure(program) + ": could not set up the input pipe"));
        }
    }

    SpawnSetup setup;
    if (setup.status != 0) {
        return std::unexpected(systemError(startFailure(program), setup.status));
    }
    sigset_t emptySet;
    sigset_t allSignals;
    sigemptyset(&emptySet);
    sigfillset(&allSignals);
    // The caller may block or ignore signals (SIGPIPE is commonly ignored); the child starts
    // with defaults so the time limit's SIGTERM and a closed pipe behave as usual.
    int status = ::posix_spawnattr_setflags(
        &setup.attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (status == 0) {
        status = ::posix_spawnattr_setpgroup(&setup.attributes, 0);
    }
    if (status == 0) {
        status = ::posix_spawnattr_setsigmask(&setup.attributes, &emptySet);
    }
    if (status == 0) {
        status = ::posix_spawnattr_setsigdefault(&setup.attributes, &allSignals);
    }
    if (status == 0) {
        status = input
            ? ::posix_spawn_file_actions_adddup2(&setup.actions, inputPipe.readEnd.get(), STDIN_FILENO)
            : ::posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    if (status == 0) {
        status
            = ::posix_spawn_file_actions_adddup2(&setup.actions, outputPipe->writeEnd.get(), STDOUT_FILENO);
    }
    if (status == 0) {
        status = standardError == StandardError::discarded
            ? ::posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0)
            : ::posix_spawn_file_actions_adddup2(&setup.actions, outputPipe->writeEnd.get(), STDERR_FILENO);
    }
    if (status == 0 && !workingDirectory.empty()) {
        status = ::posix_spawn_file_actions_addchdir_np(&setup.actions, workingDirectory.c_str());
    }
    // Close-on-exec covers our own descriptors; this also covers those another thread or
    // library opened without it.
    if (status == 0) {
        status = ::posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);
    }
    if (status != 0) {
        return std::unexpected(systemError(startFailure(program), status));
    }

    pid_t pid = 0;
    status
        = ::posix_spawn(&pid, resolved->c_str(), &setup.actions, &setup.attributes, argv.data(), envp.data());
    if (status != 0) {
        return std::unexpected(systemError(startFailure(program), status));
    }
    // From here on only the child and what it starts hold these ends: once they are gone the
    // output reaches its end and writing the input fails instead of blocking.
    outputPipe->writeEnd.close();
    inputPipe.readEnd.close();

    std::optional<BrokenPipeSignalHeld> brokenPipeHeld;
    if (input) {
        brokenPipeHeld.emplace();
    }
    ChildProcessOutcome outcome;
    Supervisor supervisor(pid, std::move(outputPipe->readEnd), std::move(inputPipe.writeEnd),
        input ? std::string_view(*input) : std::string_view(), outputLimit, outcome, stop.get());
    if (!supervisor.waitUntil(Clock::now() + timeLimit)) {
        if (stop && stop->requested()) {
            outcome.cancelled = true;
        } else if (supervisor.childExited()) {
            outcome.descendantsEnded = true;
        } else {
            outcome.timedOut = true;
        }
        supervisor.closeInput();
        supervisor.signalGroup(SIGTERM);
        // The grace is kept even when cancelled: a stop request must not skip the chance to
        // exit cleanly, nor leave the child unreaped.
        supervisor.waitUntil(Clock::now() + terminationGrace, Supervisor::Watch::deadlineOnly);
        // Also reaches members that closed their output and ignored SIGTERM. The child is
        // not reaped yet, so the group id still belongs to it.
        supervisor.signalGroup(SIGKILL);
        supervisor.drain();
    }
    auto waitStatus = supervisor.reap(program);
    if (!waitStatus) {
        return std::unexpected(waitStatus.error());
    }
    if (WIFEXITED(*waitStatus)) {
        outcome.exitStatus = WEXITSTATUS(*waitStatus);
    } else if (WIFSIGNALED(*waitStatus)) {
        outcome.terminatingSignal = WTERMSIG(*waitStatus);
    }
    return outcome;
}

Result<std::filesystem::path> executableDirectory()
{
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::unexpected(systemError("Could not find the running executable", error.value()));
    }
    return executable.parent_path();
}

} // namespace quillarbor::base
