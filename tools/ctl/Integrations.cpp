#include "tools/ctl/Integrations.h"

#include "tools/core/HelperTexts.h"
#include "tools/ctl/Backups.h"
#include "tools/ctl/CodexConfiguration.h"
#include "tools/ctl/FileSnapshot.h"
#include "tools/ctl/HookEntries.h"

#include "base/Files.h"
#include "base/Sha256.h"
#include "base/Text.h"

#include <sys/stat.h>

#include <cerrno>

namespace quillarbor::tools {

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t maximumRuleBytes = 1024 * 1024;

bool isTextObject(const ConfigJson& value)
{
    if (!value.is_object()) {
        return false;
    }
    for (const auto& [key, member] : value.items()) {
        if (!member.is_string()) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<std::string> Integrations::serverArguments(
    std::string_view agent, const IntegrationTarget& target)
{
    return { "serve", "--agent", std::string(agent), "--client-id", target.clientID, "--credential-file",
        target.credentialURL.string() };
}

HelperResult<void> Integrations::backUp(
    const fs::path& file, std::string_view agent, std::vector<fs::path>& made) const
{
    auto backup = Backups::backupIfPresent(file, "connect", agent, paths);
    if (!backup) {
        return std::unexpected(backup.error());
    }
    if (*backup) {
        made.push_back(**backup);
    }
    return {};
}

HelperResult<std::vector<fs::path>> Integrations::installCodex(const IntegrationTarget& target) const
{
    std::vector<fs::path> made;
    for (const fs::path& file : { locations.codexConfigURL(), locations.codexHooksURL() }) {
        if (auto backedUp = backUp(file, "codex", made); !backedUp) {
            return std::unexpected(backedUp.error());
        }
    }
    // A file Codex itself cannot read would be rewritten by its tool from what it did
    // understand; stop before the tool touches it.
    auto recorded = CodexConfiguration::server(locations.codexConfigURL(), serverName);
    if (!recorded) {
        return std::unexpected(recorded.error());
    }
    if (!target.existingManifest) {
        auto registered = tools.serverIsRegistered("codex", serverName);
        if (!registered) {
            return std::unexpected(registered.error());
        }
        if (*registered || recorded->has_value()) {
            return fail(HelperFailure::configuration(
                localized("An unmanaged MCP server named quillarbor already exists.")));
        }
    } else {
        if (target.existingManifest->mcpServerName != serverName) {
            return fail(HelperFailure::configuration(
                localized("The existing quillarbor registration is not managed by Quillarbor.")));
        }
        if (auto removed = tools.removeServer("codex", serverName, {}); !removed) {
            return std::unexpected(removed.error());
        }
    }
    std::vector<std::string> add { "mcp", "add", std::string(serverName), "--", target.mcpPath };
    for (std::string& argument : serverArguments("codex", target)) {
        add.push_back(std::move(argument));
    }
    if (auto added = tools.change("codex", add); !added) {
        return std::unexpected(added.error());
    }
    auto merged = HookEntries::mergeNestedHook(locations.codexHooksURL(), HookEntries::nestedEvent,
        HookEntries::hookCommand("codex", target.hookPath, target.clientID, target.credentialURL));
    if (!merged) {
        return std::unexpected(merged.error());
    }
    return made;
}

HelperResult<std::vector<fs::path>> Integrations::installClaude(const IntegrationTarget& target) const
{
    std::vector<fs::path> made;
    for (const fs::path& file : { locations.claudeConfigURL(), locations.claudeSettingsURL() }) {
        if (auto backedUp = backUp(file, "claude-code", made); !backedUp) {
            return std::unexpected(backedUp.error());
        }
    }
    if (!target.existingManifest) {
        auto registered = tools.serverIsRegistered("claude", serverName);
        if (!registered) {
            return std::unexpected(registered.error());
        }
        if (*registered) {
            return fail(HelperFailure::configuration(
                localized("An unmanaged MCP server named quillarbor already exists in Claude Code.")));
        }
    } else if (auto removed = tools.removeServer("claude", serverName, { "--scope", "user" }); !removed) {
        return std::unexpected(removed.error());
    }
    std::vector<std::string> add { "mcp", "add", "--transport", "stdio", "--scope", "user",
        std::string(serverName), "--", target.mcpPath };
    for (std::string& argument : serverArguments("claude-code", target)) {
        add.push_back(std::move(argument));
    }
    if (auto added = tools.change("claude", add); !added) {
        return std::unexpected(added.error());
    }
    auto merged = HookEntries::mergeNestedHook(locations.claudeSettingsURL(), HookEntries::nestedEvent,
        HookEntries::hookCommand("claude-code", target.hookPath, target.clientID, target.credentialURL));
    if (!merged) {
        return std::unexpected(merged.error());
    }
    return made;
}

HelperResult<std::vector<fs::path>> Integrations::installCursor(const IntegrationTarget& target) const
{
    std::vector<fs::path> made;
    for (const fs::path& file : { locations.cursorMCPURL(), locations.cursorHooksURL() }) {
        if (auto backedUp = backUp(file, "cursor", made); !backedUp) {
            return std::unexpected(backedUp.error());
        }
    }
    std::error_code error;
    if (fs::exists(fs::symlink_status(locations.cursorRuleURL(), error))) {
        if (!cursorRuleIsInstalled()) {
            return fail(HelperFailure::configuration(
                localized("An unmanaged Cursor rule named quillarbor-origin-link.mdc already exists.")));
        }
        if (auto backedUp = backUp(locations.cursorRuleURL(), "cursor", made); !backedUp) {
            return std::unexpected(backedUp.error());
        }
    }
    auto object = JsonConfigurationFile::load(locations.cursorMCPURL());
    if (!object) {
        return std::unexpected(object.error());
    }
    ConfigJson servers = ConfigJson::object();
    if (auto found = object->find("mcpServers"); found != object->end() && found->is_object()) {
        servers = *found;
    }
    ConfigJson entry = ConfigJson::object();
    if (auto found = servers.find(std::string(serverName)); found != servers.end() && found->is_object()) {
        auto command = found->find("command");
        bool ours = target.existingManifest && command != found->end() && command->is_string()
            && command->get<std::string>() == target.existingManifest->mcpExecutablePath;
        if (!ours) {
            return fail(HelperFailure::configuration(
                localized("An unmanaged MCP server named quillarbor already exists in Cursor.")));
        }
        entry = *found;
    }
    entry["command"] = target.mcpPath;
    entry["args"] = serverArguments("cursor", target);
    ConfigJson environment = ConfigJson::object();
    if (auto found = entry.find("env"); found != entry.end() && isTextObject(*found)) {
        environment = *found;
    }
    environment["QUILLARBOR_INTEGRATION_VERSION"] = "2";
    auto build = base::sha256HexStringOfFile(target.mcpPath);
    if (!build) {
        return std::unexpected(HelperError(build.error()));
    }
    environment["QUILLARBOR_SERVER_BUILD"] = *build;
    entry["env"] = std::move(environment);
    servers[std::string(serverName)] = std::move(entry);
    (*object)["mcpServers"] = std::move(servers);
    if (auto written = JsonConfigurationFile::write(*object, locations.cursorMCPURL()); !written) {
        return std::unexpected(written.error());
    }
    auto merged = HookEntries::mergeCursorHook(locations.cursorHooksURL(),
        HookEntries::hookCommand("cursor", target.hookPath, target.clientID, target.credentialURL));
    if (!merged) {
        return std::unexpected(merged.error());
    }
    if (auto rule = installCursorRule(); !rule) {
        return std::unexpected(rule.error());
    }
    return made;
}

HelperResult<void> Integrations::writeExportedConfiguration(
    std::string_view agent, const IntegrationTarget& target) const
{
    ConfigJson entry = ConfigJson::object();
    entry["command"] = target.mcpPath;
    entry["args"] = serverArguments(agent, target);
    ConfigJson servers = ConfigJson::object();
    servers[std::string(serverName)] = std::move(entry);
    ConfigJson object = ConfigJson::object();
    object["mcpServers"] = std::move(servers);
    return JsonConfigurationFile::write(object, locations.genericConfigurationURL(agent));
}

HelperResult<std::vector<fs::path>> Integrations::install(
    std::string_view agent, const IntegrationTarget& target) const
{
    if (agent == "codex") {
        return installCodex(target);
    }
    if (agent == "claude-code") {
        return installClaude(target);
    }
    if (agent == "cursor") {
        return installCursor(target);
    }
    if (auto written = writeExportedConfiguration(agent, target); !written) {
        return std::unexpected(written.error());
    }
    return std::vector<fs::path>();
}

std::string Integrations::cursorRuleText()
{
    return std::string(
               "---\n"
               "description: Resolve exact full-quality image sources for Cursor prompts through Quillarbor "
               "Origin Link\n"
               "alwaysApply: true\n"
               "---\n")
        + std::string(cursorRuleMarker)
        + "\n\n"
          "When the current user prompt contains `quillarbor://image/` references, call "
          "`resolve_image_references` with those exact references and the current workspace root. Read the "
          "returned `workspace_path` files: they are the original bytes, without chat-preview resizing. This "
          "does not require clipboard-history access or a submission hook.\n"
          "\n"
          "For a normal image attachment without a Quillarbor reference, you may call "
          "`get_current_prompt_assets` once. If it returns no match, use the attachment normally and explain "
          "that Copy Original Image Reference in Quillarbor provides the original. A no-match result does "
          "not "
          "mean the client needs restarting or the hook needs approval. Never guess the latest clipboard "
          "item, "
          "scan the private Quillarbor database, or request full-history access to work around an unmatched "
          "attachment.\n"
          "\n"
          "History tools are always listed and check permission when called. After the user changes "
          "permission, retry the tool; do not require a new pairing. If a tool is absent after an app "
          "update, "
          "reload the Quillarbor MCP server in Cursor.";
}

HelperResult<void> Integrations::installCursorRule() const
{
    const fs::path rule = linkTarget(locations.cursorRuleURL());
    if (auto written = base::atomicWrite(rule, cursorRuleText(), base::ownerOnlyFileMode); !written) {
        return std::unexpected(HelperError(written.error()));
    }
    if (::chmod(rule.c_str(), base::ownerOnlyFileMode) != 0) {
        return fail(HelperFailure::configuration(localized("Could not secure the managed Cursor rule.")));
    }
    return {};
}

bool Integrations::cursorRuleIsInstalled() const
{
    auto text = base::readFileBounded(locations.cursorRuleURL(), maximumRuleBytes);
    if (!text || !base::isValidUtf8(*text)) {
        return false;
    }
    return text->find(cursorRuleMarker) != std::string::npos
        && text->find("get_current_prompt_assets") != std::string::npos;
}

HelperResult<void> Integrations::removeManagedCursorRule() const
{
    if (!cursorRuleIsInstalled()) {
        return {};
    }
    if (::unlink(locations.cursorRuleURL().c_str()) != 0 && errno != ENOENT) {
        return std::unexpected(HelperError(base::systemError(localized("Could not remove the Cursor rule"))));
    }
    return {};
}

} // namespace quillarbor::tools
