#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillarbor::testing {

// A program the benchmarks leave running beside them (the application, a window manager, a
// clipboard owner), started as a user's session would: found on PATH, with `variables` set on
// top of this process's environment, its standard error appended to `log` and its standard
// output too unless `outputToLog` is off (it then goes to /dev/null). The caller ends it.
pid_t startBackgroundProgram(const std::vector<std::string>& command, const std::filesystem::path& log,
    const std::vector<std::pair<std::string, std::string>>& variables = {}, bool outputToLog = true);

// SIGTERM, then SIGKILL if it has not ended within `grace`; reaped either way. Nothing for a
// pid of 0 or less.
void endBackgroundProgram(pid_t pid, std::chrono::milliseconds grace = std::chrono::seconds(10));

// The last `count` lines of a program's log, each after `prefix`, for the report of a run that
// failed.
void printLogEnd(const std::filesystem::path& log, std::ostream& out, std::string_view prefix = "",
    std::size_t count = 20);

// A memory figure of another process from /proc/<pid>/status ("VmRSS", "VmHWM"), in
// kibibytes; 0 when it is missing.
std::int64_t processStatusKibibytes(pid_t pid, std::string_view field);

} // namespace quillarbor::testing
