#include "base/DocumentReader.h"

#include "base/Files.h"
#include "base/JsonDepth.h"

#include <fmt/format.h>

#include <vector>

namespace quillarbor::base {

namespace {

// The index of the last character of the string that opens at `start` (basic or literal,
// single- or multi-line), or the text's size when it never closes.
std::size_t endOfTomlString(std::string_view text, std::size_t start)
{
    const char quote = text[start];
    const bool multiLine = text.substr(start, 3) == std::string_view(quote == '"' ? "\"\"\"" : "'''");
    std::size_t i = start + (multiLine ? 3 : 1);
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && quote == '"') {
            ++i;
        } else if (c == '\n' && !multiLine) {
            return i - 1;
        } else if (c == quote && (!multiLine || text.substr(i, 3) == text.substr(start, 3))) {
            // Up to two more quotes may belong to the string's content at its end.
            if (multiLine) {
                i += 2;
                while (i + 1 < text.size() && text[i + 1] == quote) {
                    ++i;
                }
            }
            return i;
        }
    }
    return text.size();
}

// Tables a line opens: its [header] with each dotted part, the dotted parts of each key
// on the way to a value, and every array and inline table the value opens.
bool tomlNestsTooDeep(std::string_view text, std::size_t limit)
{
    std::vector<std::size_t> keyDepthAtOpen; // one per open array or inline table
    std::vector<char> open;
    std::size_t headerDepth = 0;
    std::size_t keyDepth = 0;
    bool inKey = true;
    bool inHeader = false;
    bool lineBegins = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') {
            if (open.empty()) {
                inKey = true;
                inHeader = false;
                keyDepth = 0;
                lineBegins = true;
            }
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            continue;
        }
        if (c == '#') {
            std::size_t end = text.find('\n', i);
            if (end == std::string_view::npos) {
                break;
            }
            i = end - 1;
            continue;
        }
        const bool begins = lineBegins;
        lineBegins = false;
        if (c == '"' || c == '\'') {
            i = endOfTomlString(text, i);
            continue;
        }
        if (inKey && inHeader) {
            if (c == '.') {
                ++keyDepth;
            } else if (c == ']') {
                headerDepth = keyDepth + 1;
                keyDepth = 0;
                inHeader = false;
                inKey = false;
            }
        } else if (inKey && begins && open.empty() && c == '[') {
            inHeader = true;
            keyDepth = 0;
            if (i + 1 < text.size() && text[i + 1] == '[') {
                ++i;
            }
        } else if (inKey && c == '.') {
            ++keyDepth;
        } else if (inKey && c == '=') {
            inKey = false;
            ++keyDepth;
        } else if (c == '[' || c == '{') {
            open.push_back(c);
            keyDepthAtOpen.push_back(keyDepth);
            inKey = c == '{';
        } else if ((c == ']' || c == '}') && !open.empty()) {
            keyDepth = keyDepthAtOpen.back();
            open.pop_back();
            keyDepthAtOpen.pop_back();
            inKey = false;
        } else if (c == ',' && !open.empty() && open.back() == '{') {
            inKey = true;
            keyDepth = keyDepthAtOpen.back();
        }
        if (headerDepth + keyDepth + open.size() > limit) {
            return true;
        }
    }
    return false;
}

} // namespace

bool DocumentReader::nestsTooDeep(std::string_view text, Format format, std::size_t limit)
{
    return format == Format::json ? jsonNestsDeeperThan(text, limit) : tomlNestsTooDeep(text, limit);
}

Result<std::string> DocumentReader::read(
    const std::filesystem::path& file, Format format, std::uint64_t maximumBytes, struct stat* info)
{
    auto text = readFileBounded(file, maximumBytes, info);
    if (!text) {
        if (text.error().code == Error::Code::tooLarge) {
            return std::unexpected(Error { Error::Code::tooLarge,
                fmt::format("{} is larger than {} MiB, more than Quillarbor reads", file.string(),
                    maximumBytes / (1024 * 1024)) });
        }
        return std::unexpected(text.error());
    }
    if (nestsTooDeep(*text, format)) {
        return std::unexpected(Error { Error::Code::invalidData,
            fmt::format("{} nests more than {} levels deep, more than Quillarbor reads", file.string(),
                maximumDepth) });
    }
    return std::move(*text);
}

} // namespace quillarbor::base
