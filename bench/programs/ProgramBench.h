#pragma once

// What the benches of the whole application share: the command line that names the programs
// to compare, a folder of its own for each, and one instance of a program started as a user
// starts it, with its own support folder, until the bench has its figures.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillarbor::bench {

// Checks `condition` every `interval` until it holds (true) or `limit` has passed (false).
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit,
    std::chrono::milliseconds interval);

// The programs named on the command line, made absolute, or the quillarbor beside this build
// when none is named; each option in `options` takes the whole number after it. Empty, with
// the reason on standard error, when the build's own cannot be found, a program is missing, an
// option is unknown or its number is not a whole number. Help is asked for before: see
// answersHelp in BenchArguments.h.
std::vector<std::filesystem::path> programsToCompare(
    int argc, char** argv, const std::map<std::string_view, std::function<void(int)>>& options);

// Runs this program again under dbus-run-session, so that a tray panel's watcher and the
// application meet on a session bus of the run's own. Returns once it runs there (`marker`, an
// environment variable, says so); prints the reason and returns false when it cannot.
bool onPrivateSessionBus(const char* marker, int argc, char** argv);

// The folder of the program at `index` among those taking turns, "program-<index>" under
// `folder`, created.
std::filesystem::path programFolder(const std::filesystem::path& folder, std::size_t index);

// One instance of a program as a user starts it, with support and configuration folders of its
// own under `folder` (the support folder emptied first) and its output in "program.log" there.
// Ended by `end`, or when it goes away.
class ProgramInstance {
public:
    using Variables = std::vector<std::pair<std::string, std::string>>;

    ProgramInstance(const std::filesystem::path& program, const std::filesystem::path& folder);
    ~ProgramInstance();
    ProgramInstance(const ProgramInstance&) = delete;
    ProgramInstance& operator=(const ProgramInstance&) = delete;

    pid_t pid() const { return pid_; }
    const std::filesystem::path& support() const { return support_; }
    // The environment it was started with, for commands that are to reach this instance.
    const Variables& variables() const { return variables_; }
    std::chrono::steady_clock::time_point launched() const { return launched_; }
    // Where it takes agents' requests once its launch is done.
    std::filesystem::path socket() const;

    // Whether its socket is there within 30 seconds.
    bool waitUntilListening() const;

    // Ends it; without `measured`, says on standard error that it gave no figures, with the end
    // of its log.
    void end(bool measured);

private:
    std::filesystem::path program_;
    std::filesystem::path support_;
    std::filesystem::path log_;
    Variables variables_;
    std::chrono::steady_clock::time_point launched_;
    pid_t pid_ = -1;
};

} // namespace quillarbor::bench
