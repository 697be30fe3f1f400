#include "base/Text.h"

#include <cstdint>
#include <cstring>

#include <optional>

namespace quillarbor::base {

namespace {

struct Decoded {
    char32_t character;
    std::size_t length;
};

// Invalid bytes decode as U+FFFD one byte at a time, so scanning always moves on.
Decoded decodeAt(std::string_view text, std::size_t i)
{
    auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = byte < 0x80 ? 1
        : (byte >> 5) == 0x6         ? 2
        : (byte >> 4) == 0xe         ? 3
        : (byte >> 3) == 0x1e        ? 4
                                     : 0;
    if (length == 0 || i + length > text.size()) {
        return { U'\uFFFD', 1 };
    }
    char32_t value = length == 1 ? byte
        : length == 2            ? (byte & 0x1f)
        : length == 3            ? (byte & 0x0f)
                                 : (byte & 0x07);
    for (std::size_t j = 1; j < length; ++j) {
        auto next = static_cast<unsigned char>(text[i + j]);
        if ((next >> 6) != 0x2) {
            return { U'\uFFFD', 1 };
        }
        value = (value << 6) | (next & 0x3f);
    }
    return { value, length };
}

// Start of the last encoded character that ends at `end`.
std::size_t previousStart(std::string_view text, std::size_t end)
{
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) >> 6) == 0x2) {
        --start;
    }
    return start;
}

} // namespace

bool isWhitespaceOrNewline(char32_t c)
{
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f
        || c == 0x3000;
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0xad || (c >= 0x600 && c <= 0x605) || c == 0x61c
        || c == 0x6dd || c == 0x70f || c == 0x180e || (c >= 0x200b && c <= 0x200f)
        || (c >= 0x202a && c <= 0x202e) || (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x206f)
        || c == 0xfeff || (c >= 0xfff9 && c <= 0xfffb) || (c >= 0xe0001 && c <= 0xe007f);
}

bool isValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Runs of ASCII, most of nearly every text, eight bytes at a time: a copy of hundreds of
        // megabytes is checked on its way into the history.
        for (std::uint64_t word = 0; i + sizeof word <= bytes.size(); i += sizeof word) {
            std::memcpy(&word, bytes.data() + i, sizeof word);
            if ((word & 0x8080808080808080ULL) != 0) {
                break;
            }
        }
        if (i == bytes.size()) {
            break;
        }
        auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            value = (value << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not UTF-8.
        constexpr char32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string_view trimWhitespaceAndNewlines(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        Decoded decoded = decodeAt(text, begin);
        if (!isWhitespaceOrNewline(decoded.character)) {
            break;
        }
        begin += decoded.length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t start = previousStart(text, end);
        Decoded decoded = decodeAt(text, start);
        if (start + decoded.length != end || !isWhitespaceOrNewline(decoded.character)) {
            break;
        }
        end = start;
    }
    return text.substr(begin, end - begin);
}

bool containsWhitespaceOrControl(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        Decoded decoded = decodeAt(text, i);
        if (isWhitespaceOrNewline(decoded.character) || isControl(decoded.character)) {
            return true;
        }
        i += decoded.length;
    }
    return false;
}

std::string asciiUppercase(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

std::string asciiLowercase(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return result;
}

void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::size_t jsonEscapedLength(unsigned char byte)
{
    if (byte == '"' || byte == '\\' || byte == '\b' || byte == '\f' || byte == '\n' || byte == '\r'
        || byte == '\t') {
        return 2;
    }
    return byte < 0x20 ? 6 : 1;
}

std::size_t jsonEscapedSize(std::string_view text)
{
    std::size_t size = 0;
    for (const char c : text) {
        size += jsonEscapedLength(static_cast<unsigned char>(c));
    }
    return size;
}

} // namespace quillarbor::base
