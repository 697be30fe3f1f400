#include "tests/support/ProcessMemory.h"

#include <fstream>
#include <string>

namespace quillarbor::testing {

namespace {

std::int64_t statusBytes(const std::string& file, std::string_view field)
{
    std::ifstream status(file);
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            return std::stoll(line.substr(field.size() + 1)) * 1024;
        }
    }
    return 0;
}

} // namespace

std::int64_t processStatusBytes(std::string_view field)
{
    return statusBytes("/proc/self/status", field);
}

std::int64_t processStatusBytes(std::int64_t pid, std::string_view field)
{
    return statusBytes("/proc/" + std::to_string(pid) + "/status", field);
}

void resetPeakResidentSet()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace quillarbor::testing
