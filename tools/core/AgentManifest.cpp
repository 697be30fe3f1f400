#include "tools/core/AgentManifest.h"

#include "tools/core/HelperIO.h"
#include "tools/core/HelperPaths.h"

namespace quillarbor::tools {

std::filesystem::path AgentManifest::url(const HelperPaths& paths, std::string_view agent)
{
    return paths.agents / (std::string(agent) + ".json");
}

std::vector<std::string> AgentManifest::managedEntriesFor(std::string_view agent)
{
    if (agent == "codex") {
        return { "mcp_servers.quillarbor", "hooks.UserPromptSubmit.quillarbor" };
    }
    if (agent == "claude-code") {
        return { "mcpServers.quillarbor", "hooks.UserPromptSubmit.quillarbor" };
    }
    if (agent == "cursor") {
        return { "mcpServers.quillarbor", "hooks.beforeSubmitPrompt.quillarbor",
            "rules.quillarbor-origin-link" };
    }
    return { "exported-mcp-configuration" };
}

base::Json AgentManifest::toJson() const
{
    return base::JsonWriter(base::JsonCoding::helperRecords())
        .text("agent", agent)
        .date("installedAt", installedAt)
        .text("clientID", clientID)
        .text("credentialHash", credentialHash)
        .text("credentialPath", credentialPath)
        .text("mcpServerName", mcpServerName)
        .text("mcpExecutablePath", mcpExecutablePath)
        .text("hookExecutablePath", hookExecutablePath)
        .texts("managedEntries", managedEntries)
        .texts("backupPaths", backupPaths)
        .optionalText("registrationID", registrationID)
        .take();
}

AgentManifest AgentManifest::decode(const base::JsonReader& json)
{
    AgentManifest manifest;
    manifest.agent = json.text("agent");
    manifest.installedAt = json.date("installedAt");
    manifest.clientID = json.text("clientID");
    manifest.credentialHash = json.text("credentialHash");
    manifest.credentialPath = json.text("credentialPath");
    manifest.mcpServerName = json.text("mcpServerName");
    manifest.mcpExecutablePath = json.text("mcpExecutablePath");
    manifest.hookExecutablePath = json.text("hookExecutablePath");
    manifest.managedEntries = json.texts("managedEntries");
    manifest.backupPaths = json.texts("backupPaths");
    manifest.registrationID = json.optionalText("registrationID");
    return manifest;
}

HelperResult<AgentManifest> AgentManifest::read(const std::filesystem::path& file)
{
    return HelperIO::readJSON(file, decode);
}

HelperResult<void> AgentManifest::write(const std::filesystem::path& file) const
{
    return HelperIO::writeJSON(toJson(), file);
}

} // namespace quillarbor::tools
