#pragma once

#include "tools/core/AgentManifest.h"

#include "base/JsonCoding.h"

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor {

// Secure random bytes, or nothing when the system's source fails.
using RandomBytesSource = std::function<std::optional<std::string>(std::size_t count)>;
std::optional<std::string> systemRandomBytes(std::size_t count);

// A "Universal MCP" connection that the application creates itself for any local MCP client:
// the agent manifest the command-line programs and the broker read (the helper core's record,
// shared rather than copied) plus the name the user typed. The client's own files are never
// touched; the user pastes the exported configuration into the client.
struct CustomAgentConnection {
    tools::AgentManifest manifest;
    std::optional<std::string> displayName;

    static constexpr std::string_view managedEntry = "exported-mcp-configuration";
    static constexpr std::size_t maximumNameLength = 80;

    // The name with white space and line breaks removed from both ends, when it is 1 to 80
    // user-perceived characters and holds no control or format character; nothing otherwise.
    static std::optional<std::string> validatedName(std::string_view typed);
    // The localized "Enter a connection name of 1–80 characters.".
    static std::string nameErrorMessage();

    // Writes the credential, the exported configuration and the manifest (last, so a manifest
    // on disk always has the other two beside it), each owner-only from creation and replaced
    // atomically. The identifier is "custom-" and a new UUID unless one is given. Returns the new agent
    // identifier, or the message a user reads; on failure none of the three files remains. The token stays in
    // the credential file alone.
    static std::expected<std::string, std::string> create(std::string_view displayName,
        const std::filesystem::path& agentsDirectory, const std::filesystem::path& helpersDirectory,
        const RandomBytesSource& random = systemRandomBytes, std::optional<std::string> agentIdentifier = {});

    // The exported MCP configuration: {"mcpServers": {"quillarbor": {"args": [...], "command":
    // ...}}}, pretty-printed with sorted keys, " : " after keys and "/" escaped, as quillarborctl
    // writes the same file. It names the credential file, never the token.
    std::string mcpConfiguration() const;

    base::Json toJson() const;
    // The eleven manifest keys are required; "displayName" may be missing; unknown keys are
    // ignored. Reads only a regular file of bounded size.
    static std::optional<CustomAgentConnection> read(const std::filesystem::path& manifestFile);
};

} // namespace quillarbor
