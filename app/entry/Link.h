#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillarbor {

// The host of a link, or nothing when the text is not one: a web, ssh, git or ftp address
// with a host, or the short secure-shell form "user@host.domain:path". The text is taken as
// it is; callers trim it first.
std::optional<std::string> parseLink(std::string_view text);

} // namespace quillarbor
