#pragma once

#include "tools/core/HelperFailure.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::tools {

// What Codex's config.toml says about one MCP server. quillarborctl never writes that file
// (the codex tool does); it reads it to refuse a foreign server of our name up front and to
// stop before handing a file Codex could not read back to Codex's own tool.
struct CodexServerEntry {
    std::optional<std::string> command;
    std::vector<std::string> args;

    bool operator==(const CodexServerEntry&) const = default;
};

struct CodexConfiguration {
    // The [mcp_servers.<name>] table; nothing when the file or the table is missing. A file
    // that is not valid TOML fails with the configuration case naming the line.
    static HelperResult<std::optional<CodexServerEntry>> server(
        const std::filesystem::path& file, std::string_view name);
};

} // namespace quillarbor::tools
