#include "base/TextPlaceholders.h"

#include <array>
#include <utility>

namespace quillarbor::base {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> englishSingulars { {
    { "%lld files", "%lld file" },
    { "%lld items", "%lld item" },
    { "%lld minutes", "%lld minute" },
    { "%lld seconds", "%lld second" },
    { "%lld times", "%lld time" },
    { "Copied %lld items", "Copied %lld item" },
    { "Copied %lld items as plain text", "Copied %lld item as plain text" },
} };

} // namespace

std::string withCounts(std::string_view format, std::initializer_list<std::int64_t> counts)
{
    std::string result;
    auto count = counts.begin();
    for (std::size_t i = 0; i < format.size();) {
        if (format.compare(i, 4, "%lld") == 0 && count != counts.end()) {
            result += std::to_string(*count++);
            i += 4;
        } else {
            result += format[i++];
        }
    }
    return result;
}

std::string withTexts(std::string_view format, std::initializer_list<std::string_view> texts)
{
    std::string result;
    auto text = texts.begin();
    for (std::size_t i = 0; i < format.size();) {
        if (format.compare(i, 2, "%@") == 0 && text != texts.end()) {
            result += *text++;
            i += 2;
        } else {
            result += format[i++];
        }
    }
    return result;
}

std::string englishCountedText(std::string_view key, std::int64_t count)
{
    if (count == 1 || count == -1) {
        for (const auto& [plural, singular] : englishSingulars) {
            if (plural == key) {
                return std::string(singular);
            }
        }
    }
    return std::string(key);
}

} // namespace quillarbor::base
