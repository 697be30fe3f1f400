#include "tools/core/AgentIdentifier.h"

#include <cctype>

namespace quillarbor::tools {

namespace {

// The canonical 8-4-4-4-12 form only: Uuid::parse may grow to accept braces or other
// spellings, which identifiers must not.
bool isUuidText(std::string_view text)
{
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (hyphenPlace ? c != '-' : std::isxdigit(c) == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

bool AgentIdentifier::isValid(std::string_view value)
{
    if (value == "codex" || value == "claude-code" || value == "cursor") {
        return true;
    }
    constexpr std::string_view customPrefix = "custom-";
    return value.starts_with(customPrefix) && isUuidText(value.substr(customPrefix.size()));
}

} // namespace quillarbor::tools
