#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::tools {

// Picks option values out of a command line (the arguments after the program's path).
struct ArgumentReader {
    std::vector<std::string> values;

    ArgumentReader() = default;
    explicit ArgumentReader(std::vector<std::string> values) : values(std::move(values)) { }
    // argv[1] onwards.
    static ArgumentReader fromMain(int argc, const char* const* argv);

    // The argument right after the option's first occurrence (compared exactly), whatever it
    // is, even another option; nothing when the option is absent or last. Later occurrences
    // are ignored.
    std::optional<std::string> value(std::string_view option) const;
};

} // namespace quillarbor::tools
