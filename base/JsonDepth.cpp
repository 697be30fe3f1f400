#include "base/JsonDepth.h"

#include <algorithm>
#include <cstring>

namespace quillarbor::base {

namespace {

// From just after a string's opening quote at `open`: just after its closing quote, or the
// text's end when it has none. A quote is the string's end when an even number of
// backslashes stands right before it, as each pair stands for one backslash. Stored records
// are mostly long strings (identifiers, digests, paths), which memchr passes over far faster
// than a byte at a time.
std::size_t afterString(std::string_view text, std::size_t open)
{
    std::size_t from = open + 1;
    while (from < text.size()) {
        const void* found = std::memchr(text.data() + from, '"', text.size() - from);
        if (found == nullptr) {
            break;
        }
        const auto quote = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        std::size_t backslashes = 0;
        while (quote - backslashes > open + 1 && text[quote - backslashes - 1] == '\\') {
            ++backslashes;
        }
        if (backslashes % 2 == 0) {
            return quote + 1;
        }
        from = quote + 1;
    }
    return text.size();
}

} // namespace

bool jsonNestsDeeperThan(std::string_view text, std::size_t limit)
{
    // Fewer opening brackets than the limit cannot nest past it, wherever they stand; that
    // plain count is far cheaper than following the strings, and settles almost every record.
    const auto opening = std::ranges::count_if(text, [](char c) { return c == '[' || c == '{'; });
    if (static_cast<std::size_t>(opening) <= limit) {
        return false;
    }
    // A list of many files opens brackets by the hundred thousand, side by side.
    std::size_t depth = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            at = afterString(text, at);
            continue;
        }
        if (c == '[' || c == '{') {
            if (++depth > limit) {
                return true;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
        ++at;
    }
    return false;
}

} // namespace quillarbor::base
