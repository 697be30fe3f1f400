#pragma once

#include "tools/core/HelperEnvironment.h"
#include "tools/core/HelperFailure.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quillarbor::tools {

// What a finished child left: its exit status (the signal number when a signal ended it)
// and its standard output and standard error interleaved as it wrote them.
struct ProcessResult {
    std::int32_t status = 0;
    // Decoded as UTF-8; empty when the bytes are not valid UTF-8. Not trimmed.
    std::string output;
    // The time limit passed and the child's whole process group was ended.
    bool timedOut = false;

    bool operator==(const ProcessResult&) const = default;
};

// Runs the agent clients' own command-line tools ("/usr/bin/env codex …"): never through a
// shell, standard input from /dev/null, the environment of this process with the folders
// those tools are commonly installed in added to PATH.
struct ProcessRunner {
    static constexpr std::chrono::milliseconds defaultTimeLimit { 30'000 };

    // The child's PATH: this process's PATH ("/usr/bin:/bin" when unset), then the
    // system-wide and Homebrew-on-Linux folders, then the account's ~/.local/bin (the real
    // home folder, not a configuration override).
    static std::string childSearchPath(const HelperEnvironment& environment);

    // Fails only when the program cannot be started (the start error passed on); a non-zero
    // status is a result. A child that outlives the time limit, or leaves something behind
    // that holds its output open, has its process group ended, so the caller never hangs.
    // `variables` are set in the child's environment over this process's own.
    static HelperResult<ProcessResult> run(const std::filesystem::path& executable,
        const std::vector<std::string>& arguments, std::chrono::milliseconds timeLimit = defaultTimeLimit,
        const HelperEnvironment& environment = HelperEnvironment::process(),
        const std::map<std::string, std::string>& variables = {});
};

} // namespace quillarbor::tools
