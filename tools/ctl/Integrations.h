#pragma once

#include "tools/core/AgentManifest.h"
#include "tools/core/HelperFailure.h"
#include "tools/core/HelperPaths.h"
#include "tools/ctl/ClientConfiguration.h"
#include "tools/ctl/ClientTools.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::tools {

// What an installation points the client at.
struct IntegrationTarget {
    std::string mcpPath;
    std::string hookPath;
    std::string clientID;
    std::filesystem::path credentialURL;
    // The agent's stored manifest from an earlier connection: what tells our own entries
    // from another program's.
    std::optional<AgentManifest> existingManifest;
};

// Writes each client's MCP server entry, prompt hook and (for Cursor) rule, after backing up
// the files it changes. An install leaves what it changed in place when it fails; the
// command that runs it restores its snapshots.
struct Integrations {
    ClientLocations locations;
    HelperPaths paths;
    ClientTools tools;

    static constexpr std::string_view serverName = "quillarbor";
    static constexpr std::string_view cursorRuleMarker = "<!-- Managed by Quillarbor: origin-link-v1 -->";

    // Each returns the backups it made, in order.
    HelperResult<std::vector<std::filesystem::path>> installCodex(const IntegrationTarget& target) const;
    HelperResult<std::vector<std::filesystem::path>> installClaude(const IntegrationTarget& target) const;
    HelperResult<std::vector<std::filesystem::path>> installCursor(const IntegrationTarget& target) const;
    // The exported configuration of a custom agent, replaced whole.
    HelperResult<void> writeExportedConfiguration(
        std::string_view agent, const IntegrationTarget& target) const;
    // By agent: the three clients, or the exported configuration for any other.
    HelperResult<std::vector<std::filesystem::path>> install(
        std::string_view agent, const IntegrationTarget& target) const;

    // The server's command line the client stores.
    static std::vector<std::string> serverArguments(std::string_view agent, const IntegrationTarget& target);

    static std::string cursorRuleText();
    HelperResult<void> installCursorRule() const;
    // A file at the rule path that carries the marker and names get_current_prompt_assets.
    bool cursorRuleIsInstalled() const;
    // Leaves a rule of that name that is not ours.
    HelperResult<void> removeManagedCursorRule() const;

private:
    HelperResult<void> backUp(const std::filesystem::path& file, std::string_view agent,
        std::vector<std::filesystem::path>& made) const;
};

} // namespace quillarbor::tools
