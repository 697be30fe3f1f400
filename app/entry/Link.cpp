#include "app/entry/Link.h"

#include "base/Text.h"
#include "base/Url.h"

#include <array>

namespace quillarbor {

namespace {

constexpr std::array<std::string_view, 6> linkSchemes = { "http", "https", "ssh", "git", "ftp", "ftps" };

bool isWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isHostCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// "user@host.domain:path", matched by hand: the user part ends at the first "@" and the host
// at the first ":" after it, because neither may contain those characters. A hand matcher
// also keeps long texts without spaces from exhausting a backtracking engine's stack.
bool isShortSecureShellForm(std::string_view text)
{
    std::size_t at = text.find('@');
    if (at == std::string_view::npos || at == 0 || !isWordCharacter(text[0])) {
        return false;
    }
    for (char c : text.substr(1, at - 1)) {
        if (!isWordCharacter(c) && c != '.' && c != '-') {
            return false;
        }
    }
    std::size_t colon = text.find(':', at + 1);
    if (colon == std::string_view::npos || colon + 1 >= text.size()) {
        return false;
    }
    std::string_view host = text.substr(at + 1, colon - at - 1);
    int labels = 0;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = host.find('.', start);
        std::string_view label
            = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (label.empty()) {
            return false;
        }
        for (char c : label) {
            if (!isHostCharacter(c)) {
                return false;
            }
        }
        ++labels;
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    return labels >= 2;
}

} // namespace

std::optional<std::string> parseLink(std::string_view text)
{
    if (text.empty() || base::containsWhitespaceOrControl(text)) {
        return std::nullopt;
    }
    if (auto url = base::UrlComponents::parse(text); url && url->scheme && url->host && !url->host->empty()) {
        std::string scheme = base::asciiLowercase(*url->scheme);
        for (std::string_view accepted : linkSchemes) {
            if (scheme == accepted) {
                return *url->host;
            }
        }
    }
    if (!isShortSecureShellForm(text)) {
        return std::nullopt;
    }
    std::size_t colon = text.find(':');
    std::string rewritten
        = "ssh://" + std::string(text.substr(0, colon)) + "/" + std::string(text.substr(colon + 1));
    auto url = base::UrlComponents::parse(rewritten);
    if (!url || !url->host) {
        return std::nullopt;
    }
    return *url->host;
}

} // namespace quillarbor
