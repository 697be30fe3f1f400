#pragma once

#include "tools/core/HelperEnvironment.h"
#include "tools/core/HelperFailure.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::tools {

// A configuration file that belongs to an agent client. Its keys keep the order the client
// (or the user) gave them, so an edit changes only what it is about.
using ConfigJson = nlohmann::ordered_json;

// Where the agent clients keep the configuration quillarborctl edits, and which of those
// files belong to which agent.
struct ClientLocations {
    // The home folder the clients themselves use: $HOME when it names an absolute folder, as
    // the clients read it, else the account's home from the user database; in test mode
    // QUILLARBOR_CONFIG_HOME when set.
    std::filesystem::path home;
    // Codex's own folder: $CODEX_HOME when set, else ~/.codex.
    std::filesystem::path codexHome;
    // Claude Code's own folder: $CLAUDE_CONFIG_DIR when set, else ~/.claude. Its main file
    // then moves into that folder too.
    std::filesystem::path claudeConfigDir;
    bool claudeConfigDirIsSet = false;
    // Integrations/Agents under the base folder, where a custom agent's exported
    // configuration lies beside its manifest.
    std::filesystem::path agentsFolder;

    static ClientLocations from(const HelperEnvironment& environment);

    std::filesystem::path codexConfigURL() const { return codexHome / "config.toml"; }
    std::filesystem::path codexHooksURL() const { return codexHome / "hooks.json"; }
    std::filesystem::path claudeConfigURL() const
    {
        return (claudeConfigDirIsSet ? claudeConfigDir : home) / ".claude.json";
    }
    std::filesystem::path claudeSettingsURL() const { return claudeConfigDir / "settings.json"; }
    std::filesystem::path cursorMCPURL() const { return home / ".cursor" / "mcp.json"; }
    std::filesystem::path cursorHooksURL() const { return home / ".cursor" / "hooks.json"; }
    std::filesystem::path cursorRuleURL() const
    {
        return home / ".cursor" / "rules" / "quillarbor-origin-link.mdc";
    }

    // The files an integration of the agent edits, in the order they are snapshotted.
    std::vector<std::filesystem::path> configurationURLs(std::string_view agent) const;
    // <agent>-mcp-config.json in the agents folder.
    std::filesystem::path genericConfigurationURL(std::string_view agent) const;

    // What the clients' own tools are started with so that they edit the same files as we
    // do: HOME set to the home above, and the client folders when they were given.
    std::map<std::string, std::string> clientToolEnvironment() const;
};

// "codex", "claude-code" and "cursor": the clients with an integration of their own.
bool isPresetAgent(std::string_view agent);

// Whole-file reading and writing of the clients' JSON configuration.
struct JsonConfigurationFile {
    // A missing file is an empty object. An empty file, malformed JSON or a bare value is a
    // parse failure naming the file; an array is "<name> is not a JSON object.".
    static HelperResult<ConfigJson> load(const std::filesystem::path& file);
    // Pretty-printed, by atomic replacement, creating missing folders, then mode 0600.
    static HelperResult<void> write(const ConfigJson& object, const std::filesystem::path& file);

    // Whether mcpServers.quillarbor.command is exactly the executable path. Never fails.
    static bool mcpIsInstalled(const std::filesystem::path& file, std::string_view executablePath);
    // Removes mcpServers.quillarbor when it runs the executable, and mcpServers when that
    // leaves it empty; another program's entry of that name, or none, leaves the file
    // untouched.
    static HelperResult<void> removeMCP(const std::filesystem::path& file, std::string_view executablePath);
};

} // namespace quillarbor::tools
