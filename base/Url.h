#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillarbor::base {

// The components of a URL or relative reference, split as RFC 3986 describes and kept
// percent-encoded. Parsing is strict: a character the RFC does not allow in its component
// (a space, a quote, a non-ASCII byte, a stray "%") makes the whole text unparsable.
struct UrlComponents {
    std::optional<std::string> scheme;
    std::optional<std::string> user;
    std::optional<std::string> host; // present (maybe empty) exactly when there is an authority
    std::optional<std::string> port;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;

    static std::optional<UrlComponents> parse(std::string_view text);

    // The path with percent-escapes decoded; no value when an escape decodes to invalid
    // UTF-8 or to a zero byte.
    std::optional<std::string> decodedPath() const;
};

std::optional<std::string> percentDecode(std::string_view text);

// Percent-encodes everything but unreserved characters and "/", for building file URLs.
std::string percentEncodePath(std::string_view path);
std::string fileUrlFromPath(std::string_view absolutePath);

} // namespace quillarbor::base
