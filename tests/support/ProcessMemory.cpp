#include "tests/support/ProcessMemory.h"

#include <fstream>
#include <string>

namespace quillarbor::testing {

std::int64_t processStatusBytes(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            return std::stoll(line.substr(field.size() + 1)) * 1024;
        }
    }
    return 0;
}

void resetPeakResidentSet()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace quillarbor::testing
