#pragma once

#include "base/Error.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace quillarbor::base {

// What a finished child process left behind.
struct ChildProcessOutcome {
    // Set when the program returned from main or called exit.
    std::optional<int> exitStatus;
    // Set when a signal ended the program (including the SIGTERM or SIGKILL of the time limit).
    std::optional<int> terminatingSignal;
    // The program itself was still running when the time limit passed, and was ended.
    bool timedOut = false;
    // The caller's stop token was triggered while the program ran, and its group was ended
    // the way the time limit ends it.
    bool cancelled = false;
    // The program exited in time, but something it started still held the output open when
    // the time limit passed; that process group was ended. The output may miss their last words.
    bool descendantsEnded = false;
    // Standard output and standard error, interleaved as the program wrote them; standard
    // output alone when standard error was discarded.
    std::string output;
    // More output came than the limit allowed; the rest was read and thrown away.
    bool outputTruncated = false;

    bool succeeded() const { return exitStatus == 0 && !timedOut && !cancelled; }
};

// A program to run with an argument vector: never through a shell, so arguments reach the
// program exactly as given. Standard input is /dev/null unless `input` is given; standard
// output and standard error share one pipe unless standard error is discarded. The child
// leads its own process group, so the time limit ends everything it started that stayed in
// the group; a program that finishes in time, and whose output reaches its end, leaves alone
// whatever it started in the background with the output closed. Only descriptors 0, 1 and 2
// reach the child.
struct ChildProcess {
    static constexpr std::chrono::milliseconds defaultTimeLimit { 30'000 };
    static constexpr std::chrono::milliseconds defaultTerminationGrace { 2'000 };
    static constexpr std::size_t defaultOutputLimit = 16 * 1024 * 1024;

    enum class StandardError {
        // Interleaved with standard output in the outcome's output.
        mergedIntoOutput,
        // Sent to /dev/null, so the output holds standard output alone.
        discarded,
    };

    // An absolute path. A bare name is looked up in PATH only when searchPath is set (in the
    // PATH of `environment` when it sets one); relative PATH entries are skipped.
    std::filesystem::path program;
    // argv[1] onwards; argv[0] is `program` as given.
    std::vector<std::string> arguments;
    bool searchPath = false;
    // The child's working folder; the caller's when empty.
    std::filesystem::path workingDirectory;
    // Variables added to or replacing those of the calling process.
    std::map<std::string, std::string> environment;
    // After this the process group gets SIGTERM, and SIGKILL once `terminationGrace` passes.
    std::chrono::milliseconds timeLimit = defaultTimeLimit;
    std::chrono::milliseconds terminationGrace = defaultTerminationGrace;
    std::size_t outputLimit = defaultOutputLimit;
    // Written to the child's standard input through a pipe while its output is read, then
    // the pipe is closed so the child sees the end of its input; empty gives an immediate
    // end. A child that ends or closes its input before reading it all has simply declined
    // the rest: that is neither a failure of run() nor a SIGPIPE in the caller. Without it,
    // standard input is /dev/null.
    std::optional<std::string> input;
    StandardError standardError = StandardError::mergedIntoOutput;
    // A stop request ends the process group as the time limit does (SIGTERM, then SIGKILL
    // after the grace), promptly, from whichever thread makes it. A token already stopped
    // starts nothing: the outcome says `cancelled` and holds no status.
    std::stop_token stopToken;

    // Runs the program to its end and waits at most about timeLimit + terminationGrace.
    // Fails (with a message naming the program) only when it could not be started; what
    // the program did is in the outcome.
    Result<ChildProcessOutcome> run() const;
};

// The folder holding the running executable, from /proc/self/exe, so helpers are found
// beside it rather than through PATH.
Result<std::filesystem::path> executableDirectory();

} // namespace quillarbor::base
