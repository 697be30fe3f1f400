#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::tools {

// Original image references, "quillarbor://image/" followed by the 64 hexadecimal digits of
// a stored original's SHA-256, as the application copies them and users paste them into
// prompts.
struct ImageReferences {
    static constexpr std::string_view prefix = "quillarbor://image/";

    // The lowercase asset hash when the string is exactly one reference (prefix in lower
    // case, digits in either case, nothing around it); nothing otherwise.
    static std::optional<std::string> assetHash(std::string_view reference);

    // Every reference in the text, left to right, as written there (digits in their own
    // case), duplicates kept. A reference needs no separator before it, but its 64 digits
    // must not run on into another ASCII letter or digit; punctuation or white space may
    // follow.
    static std::vector<std::string> inPrompt(std::string_view text);
};

} // namespace quillarbor::tools
