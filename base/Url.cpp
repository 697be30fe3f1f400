#include "base/Url.h"

#include "base/Text.h"

#include <cctype>

namespace quillarbor::base {

namespace {

bool isAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHex(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isUnreserved(char c)
{
    return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool isSubDelimiter(char c)
{
    switch (c) {
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
        return true;
    default:
        return false;
    }
}

// Every character is allowed by `allowed` or is part of a well-formed percent-escape.
template<typename Allowed> bool isValid(std::string_view text, Allowed allowed)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) {
                return false;
            }
            i += 2;
            continue;
        }
        if (!allowed(c)) {
            return false;
        }
    }
    return true;
}

bool isPathCharacter(char c)
{
    return isUnreserved(c) || isSubDelimiter(c) || c == ':' || c == '@' || c == '/';
}

bool isQueryCharacter(char c)
{
    return isPathCharacter(c) || c == '?';
}

bool isValidScheme(std::string_view scheme)
{
    if (scheme.empty() || !isAlpha(scheme.front())) {
        return false;
    }
    for (char c : scheme) {
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

bool isValidHost(std::string_view host)
{
    if (!host.empty() && host.front() == '[') {
        if (host.back() != ']' || host.size() < 3) {
            return false;
        }
        return isValid(host.substr(1, host.size() - 2),
            [](char c) { return isHex(c) || c == ':' || c == '.' || isUnreserved(c) || isSubDelimiter(c); });
    }
    return isValid(host, [](char c) { return isUnreserved(c) || isSubDelimiter(c); });
}

int hexDigitValue(char c)
{
    if (isDigit(c)) {
        return c - '0';
    }
    return (std::tolower(static_cast<unsigned char>(c)) - 'a') + 10;
}

} // namespace

std::optional<UrlComponents> UrlComponents::parse(std::string_view text)
{
    UrlComponents url;
    std::string_view rest = text;

    if (auto hash = rest.find('#'); hash != std::string_view::npos) {
        std::string_view fragment = rest.substr(hash + 1);
        if (!isValid(fragment, isQueryCharacter)) {
            return std::nullopt;
        }
        url.fragment = std::string(fragment);
        rest = rest.substr(0, hash);
    }
    if (auto question = rest.find('?'); question != std::string_view::npos) {
        std::string_view query = rest.substr(question + 1);
        if (!isValid(query, isQueryCharacter)) {
            return std::nullopt;
        }
        url.query = std::string(query);
        rest = rest.substr(0, question);
    }
    // A scheme ends at the first ":" that comes before any "/".
    if (auto colon = rest.find(':'); colon != std::string_view::npos && colon < rest.find('/')) {
        std::string_view scheme = rest.substr(0, colon);
        if (!isValidScheme(scheme)) {
            return std::nullopt;
        }
        url.scheme = std::string(scheme);
        rest = rest.substr(colon + 1);
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        std::size_t end = rest.find('/');
        std::string_view authority = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);

        if (auto at = authority.rfind('@'); at != std::string_view::npos) {
            std::string_view user = authority.substr(0, at);
            if (!isValid(user, [](char c) { return isUnreserved(c) || isSubDelimiter(c) || c == ':'; })) {
                return std::nullopt;
            }
            url.user = std::string(user);
            authority = authority.substr(at + 1);
        }
        std::size_t portColon = authority.rfind(':');
        if (portColon != std::string_view::npos && authority.find(']', portColon) == std::string_view::npos) {
            std::string_view port = authority.substr(portColon + 1);
            for (char c : port) {
                if (!isDigit(c)) {
                    return std::nullopt;
                }
            }
            url.port = std::string(port);
            authority = authority.substr(0, portColon);
        }
        if (!isValidHost(authority)) {
            return std::nullopt;
        }
        url.host = std::string(authority);
    } else if (!url.scheme && !rest.empty()) {
        // A relative reference may not have a ":" in its first segment.
        std::string_view first = rest.substr(0, rest.find('/'));
        if (first.find(':') != std::string_view::npos) {
            return std::nullopt;
        }
    }
    if (!isValid(rest, isPathCharacter)) {
        return std::nullopt;
    }
    url.path = std::string(rest);
    return url;
}

std::optional<std::string> UrlComponents::decodedPath() const
{
    return percentDecode(path);
}

std::optional<std::string> percentDecode(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) {
                return std::nullopt;
            }
            char c = static_cast<char>(hexDigitValue(text[i + 1]) * 16 + hexDigitValue(text[i + 2]));
            if (c == '\0') {
                return std::nullopt;
            }
            decoded += c;
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    if (!isValidUtf8(decoded)) {
        return std::nullopt;
    }
    return decoded;
}

std::string percentEncodePath(std::string_view path)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (char c : path) {
        if (isUnreserved(c) || c == '/') {
            encoded += c;
        } else {
            auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += digits[byte >> 4];
            encoded += digits[byte & 0xf];
        }
    }
    return encoded;
}

std::string fileUrlFromPath(std::string_view absolutePath)
{
    return "file://" + percentEncodePath(absolutePath);
}

} // namespace quillarbor::base
