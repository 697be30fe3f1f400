#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillarbor::base {

// Standard alphabet with padding, no line breaks.
std::string base64Encode(std::string_view bytes);
// Accepts only the standard alphabet with correct padding; anything else is no value.
std::optional<std::string> base64Decode(std::string_view text);

} // namespace quillarbor::base
