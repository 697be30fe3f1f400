#include "app/history/PayloadMember.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace quillarbor {

namespace {

// The end of the string whose opening quote is at `at`, just past its closing quote; empty
// when it does not end. `escaped` tells whether it holds an escape.
std::optional<std::size_t> stringEnd(std::string_view text, std::size_t at, bool* escaped = nullptr)
{
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            if (escaped != nullptr) {
                *escaped = true;
            }
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return std::nullopt;
}

bool isScalarCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '+'
        || c == '.';
}

// The end of the value starting at `at`: a string, a number or literal, or an array or
// object with everything nested in it. Empty for anything a compact document would not
// hold there, white space included.
std::optional<std::size_t> valueEnd(std::string_view text, std::size_t at)
{
    if (at >= text.size()) {
        return std::nullopt;
    }
    const char first = text[at];
    if (first == '"') {
        return stringEnd(text, at);
    }
    if (first != '{' && first != '[') {
        std::size_t end = at;
        while (end < text.size() && isScalarCharacter(text[end])) {
            ++end;
        }
        return end > at ? std::optional(end) : std::nullopt;
    }
    // Only brackets and strings matter inside: what they enclose is passed over whole. Each
    // bit of `arrays` tells whether the bracket open at that depth is an array's.
    constexpr std::size_t deepest = 64;
    std::uint64_t arrays = 0;
    std::size_t depth = 0;
    for (std::size_t i = at; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            std::optional<std::size_t> end = stringEnd(text, i);
            if (!end) {
                return std::nullopt;
            }
            i = *end;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            return std::nullopt;
        }
        if (c == '{' || c == '[') {
            if (depth == deepest) {
                return std::nullopt;
            }
            const std::uint64_t bit = std::uint64_t { 1 } << depth;
            arrays = c == '[' ? arrays | bit : arrays & ~bit;
            ++depth;
        } else if (c == '}' || c == ']') {
            const bool array = (arrays >> (depth - 1) & 1) != 0;
            if (array != (c == ']')) {
                return std::nullopt;
            }
            if (--depth == 0) {
                return i + 1;
            }
        }
        ++i;
    }
    return std::nullopt;
}

} // namespace

bool writeWithTopLevelMember(
    std::string& out, std::string_view object, std::string_view key, std::string_view value)
{
    if (object.size() < 2 || object.front() != '{' || object.back() != '}') {
        return false;
    }
    // The span of the member's present value, if it has one.
    std::optional<std::pair<std::size_t, std::size_t>> present;
    std::size_t at = 1;
    const std::size_t last = object.size() - 1;
    if (at < last) {
        while (true) {
            if (object[at] != '"') {
                return false;
            }
            bool escaped = false;
            std::optional<std::size_t> keyEnd = stringEnd(object, at, &escaped);
            if (!keyEnd || escaped || *keyEnd >= last || object[*keyEnd] != ':') {
                return false;
            }
            const std::size_t valueStart = *keyEnd + 1;
            std::optional<std::size_t> end = valueEnd(object, valueStart);
            if (!end || *end > last) {
                return false;
            }
            if (object.substr(at + 1, *keyEnd - at - 2) == key) {
                if (present) {
                    return false;
                }
                present.emplace(valueStart, *end);
            }
            if (*end == last) {
                break;
            }
            if (object[*end] != ',') {
                return false;
            }
            at = *end + 1;
        }
    }
    out.clear();
    if (present) {
        out.reserve(object.size() - (present->second - present->first) + value.size());
        out.append(object.substr(0, present->first));
        out.append(value);
        out.append(object.substr(present->second));
        return true;
    }
    out.reserve(object.size() + key.size() + value.size() + 4);
    out.append(object.substr(0, last));
    if (last > 1) {
        out.push_back(',');
    }
    out.push_back('"');
    out.append(key);
    out.append("\":");
    out.append(value);
    out.push_back('}');
    return true;
}

} // namespace quillarbor
