#include "tools/core/ImageReferences.h"

#include "base/Text.h"

namespace quillarbor::tools {

namespace {

constexpr std::size_t digitCount = 64;

bool isAsciiHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isAsciiAlphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool startsWithDigits(std::string_view text)
{
    if (text.size() < digitCount) {
        return false;
    }
    for (std::size_t i = 0; i < digitCount; ++i) {
        if (!isAsciiHexDigit(text[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::string> ImageReferences::assetHash(std::string_view reference)
{
    if (!reference.starts_with(prefix)) {
        return std::nullopt;
    }
    std::string_view digits = reference.substr(prefix.size());
    if (digits.size() != digitCount || !startsWithDigits(digits)) {
        return std::nullopt;
    }
    return base::asciiLowercase(digits);
}

std::vector<std::string> ImageReferences::inPrompt(std::string_view text)
{
    std::vector<std::string> references;
    std::size_t from = 0;
    while (true) {
        std::size_t start = text.find(prefix, from);
        if (start == std::string_view::npos) {
            break;
        }
        std::string_view rest = text.substr(start + prefix.size());
        bool runsOn = rest.size() > digitCount && isAsciiAlphanumeric(rest[digitCount]);
        if (startsWithDigits(rest) && !runsOn) {
            references.emplace_back(text.substr(start, prefix.size() + digitCount));
            from = start + prefix.size() + digitCount;
        } else {
            from = start + 1;
        }
    }
    return references;
}

} // namespace quillarbor::tools
