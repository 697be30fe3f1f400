#pragma once

#include "tests/support/TemporaryDirectory.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::testing {

// A program run the way an agent client runs it: standard input and standard output are
// pipes the test writes and reads as it goes, so it can wait for each answer before the
// next request; standard error goes to its own file, so the two streams are judged apart.
// The child is killed and reaped when the session goes away.
class ChildSession {
public:
    struct Ended {
        // Set when the program exited; nothing when a signal or the time limit ended it.
        std::optional<int> exitStatus;
        std::string output;
        std::string errors;
    };

    // The environment of the test process with `environment` set over it.
    ChildSession(const std::filesystem::path& program, const std::vector<std::string>& arguments,
        const std::map<std::string, std::string>& environment);
    ~ChildSession();
    ChildSession(const ChildSession&) = delete;
    ChildSession& operator=(const ChildSession&) = delete;

    void write(std::string_view bytes);
    void closeInput();
    // The next line of standard output without its line feed; nothing when the output
    // ends or the time passes first.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);
    // Closes standard input, reads standard output to its end and waits for the exit, all
    // within the time limit; a child still running then is killed.
    Ended finish(std::chrono::milliseconds timeout = std::chrono::seconds(20));

    // The whole exchange at once: the input written and closed, everything read back.
    static Ended run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
        const std::map<std::string, std::string>& environment, std::string_view input);

private:
    TemporaryDirectory folder_;
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffered_;
    bool outputEnded_ = false;
};

} // namespace quillarbor::testing
