#pragma once

#include <string_view>

namespace quillarbor::tools {

// The one check of an agent identifier, accepting exactly what the application's agent kind
// accepts: "codex", "claude-code", "cursor", or "custom-" followed by the 36-character text
// of a UUID (hexadecimal digits in either case). Case-sensitive; nothing is trimmed.
struct AgentIdentifier {
    static bool isValid(std::string_view value);
};

} // namespace quillarbor::tools
