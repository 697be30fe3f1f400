#include "base/JsonDepth.h"

#include <algorithm>

namespace quillarbor::base {

bool jsonNestsDeeperThan(std::string_view text, std::size_t limit)
{
    // Fewer opening brackets than the limit cannot nest past it, wherever they stand; that
    // plain count is far cheaper than following the strings, and settles almost every record.
    const auto opening = std::ranges::count_if(text, [](char c) { return c == '[' || c == '{'; });
    if (static_cast<std::size_t>(opening) <= limit) {
        return false;
    }
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return true;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

} // namespace quillarbor::base
