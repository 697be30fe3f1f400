#include "tools/core/ArgumentReader.h"

#include <algorithm>

namespace quillarbor::tools {

ArgumentReader ArgumentReader::fromMain(int argc, const char* const* argv)
{
    std::vector<std::string> values;
    for (int i = 1; i < argc; ++i) {
        values.emplace_back(argv[i]);
    }
    return ArgumentReader(std::move(values));
}

std::optional<std::string> ArgumentReader::value(std::string_view option) const
{
    auto found = std::find(values.begin(), values.end(), option);
    if (found == values.end() || std::next(found) == values.end()) {
        return std::nullopt;
    }
    return *std::next(found);
}

} // namespace quillarbor::tools
