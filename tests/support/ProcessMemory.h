#pragma once

#include <cstdint>
#include <string_view>

namespace quillarbor::testing {

// A memory figure of this process from /proc/self/status, in bytes: "VmRSS" for the resident
// set now, "VmHWM" for its peak since the last resetPeakResidentSet(). 0 when it is missing.
std::int64_t processStatusBytes(std::string_view field);
// The same figure of another process, read from outside through /proc/<pid>/status; 0 when
// the process is gone.
std::int64_t processStatusBytes(std::int64_t pid, std::string_view field);

// Starts a new peak: the kernel sets VmHWM back to the resident set as it stands.
void resetPeakResidentSet();

} // namespace quillarbor::testing
