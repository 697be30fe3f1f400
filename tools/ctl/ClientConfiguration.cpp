#include "tools/ctl/ClientConfiguration.h"

#include "tools/core/DocumentReader.h"
#include "tools/core/HelperPaths.h"
#include "tools/core/HelperTexts.h"
#include "tools/ctl/FileSnapshot.h"

#include "base/Files.h"

#include <sys/stat.h>

namespace quillarbor::tools {

namespace fs = std::filesystem;

namespace {

bool isOwnEntry(const ConfigJson& object, std::string_view executablePath)
{
    auto servers = object.find("mcpServers");
    if (servers == object.end() || !servers->is_object()) {
        return false;
    }
    auto entry = servers->find("quillarbor");
    if (entry == servers->end() || !entry->is_object()) {
        return false;
    }
    auto command = entry->find("command");
    return command != entry->end() && command->is_string() && command->get<std::string>() == executablePath;
}

} // namespace

ClientLocations ClientLocations::from(const HelperEnvironment& environment)
{
    // A relative value is taken against the working folder, as the clients take it.
    auto folderOf = [&](const char* name) -> std::optional<fs::path> {
        std::optional<std::string> value = environment.value(name);
        if (!value || value->empty()) {
            return std::nullopt;
        }
        std::error_code error;
        fs::path folder = fs::absolute(*value, error);
        return error ? fs::path(*value) : folder;
    };
    ClientLocations locations;
    locations.agentsFolder = HelperPaths(environment).agents;
    std::optional<std::string> home = environment.value("HOME");
    locations.home = home && fs::path(*home).is_absolute() ? fs::path(*home) : HelperPaths::accountHome();
    if (environment.isTestMode()) {
        if (auto override = folderOf("QUILLARBOR_CONFIG_HOME")) {
            locations.home = *override;
        }
    }
    locations.codexHome = folderOf("CODEX_HOME").value_or(locations.home / ".codex");
    auto claudeFolder = folderOf("CLAUDE_CONFIG_DIR");
    locations.claudeConfigDirIsSet = claudeFolder.has_value();
    locations.claudeConfigDir = claudeFolder.value_or(locations.home / ".claude");
    return locations;
}

std::map<std::string, std::string> ClientLocations::clientToolEnvironment() const
{
    std::map<std::string, std::string> variables { { "HOME", home.string() } };
    if (codexHome != home / ".codex") {
        variables["CODEX_HOME"] = codexHome.string();
    }
    if (claudeConfigDirIsSet) {
        variables["CLAUDE_CONFIG_DIR"] = claudeConfigDir.string();
    }
    return variables;
}

std::vector<fs::path> ClientLocations::configurationURLs(std::string_view agent) const
{
    if (agent == "codex") {
        return { codexConfigURL(), codexHooksURL() };
    }
    if (agent == "claude-code") {
        return { claudeConfigURL(), claudeSettingsURL() };
    }
    if (agent == "cursor") {
        return { cursorMCPURL(), cursorHooksURL(), cursorRuleURL() };
    }
    return { genericConfigurationURL(agent) };
}

fs::path ClientLocations::genericConfigurationURL(std::string_view agent) const
{
    return agentsFolder / (std::string(agent) + "-mcp-config.json");
}

bool isPresetAgent(std::string_view agent)
{
    return agent == "codex" || agent == "claude-code" || agent == "cursor";
}

HelperResult<ConfigJson> JsonConfigurationFile::load(const fs::path& file)
{
    std::error_code error;
    if (!fs::exists(fs::symlink_status(file, error)) && !fs::exists(file, error)) {
        return ConfigJson::object();
    }
    auto text
        = DocumentReader::read(file, DocumentReader::Format::json, DocumentReader::maximumConfigurationBytes);
    if (!text) {
        if (const auto* error = std::get_if<base::Error>(&text.error().cause);
            error != nullptr && error->code == base::Error::Code::notFound) {
            return ConfigJson::object();
        }
        return std::unexpected(text.error());
    }
    const std::string name = file.filename().string();
    ConfigJson parsed;
    try {
        parsed = ConfigJson::parse(*text);
    } catch (const ConfigJson::exception& exception) {
        return std::unexpected(HelperError(base::JsonError {
            name, localizedFormat("%@ is not valid JSON: %@", { name, exception.what() }) }));
    }
    if (parsed.is_array()) {
        return fail(HelperFailure::configuration(localizedFormat("%@ is not a JSON object.", { name })));
    }
    if (!parsed.is_object()) {
        return std::unexpected(HelperError(base::JsonError { name,
            localizedFormat(
                "%@ is not valid JSON: the top level is neither an object nor an array.", { name }) }));
    }
    return parsed;
}

HelperResult<void> JsonConfigurationFile::write(const ConfigJson& object, const fs::path& requested)
{
    const fs::path file = linkTarget(requested);
    std::string text;
    try {
        text = object.dump(2) + "\n";
    } catch (const ConfigJson::exception& exception) {
        return std::unexpected(HelperError(base::JsonError { file.filename().string(), exception.what() }));
    }
    if (auto written = base::atomicWrite(file, text, base::ownerOnlyFileMode); !written) {
        return std::unexpected(HelperError(written.error()));
    }
    if (::chmod(file.c_str(), base::ownerOnlyFileMode) != 0) {
        return fail(HelperFailure::configuration(
            localizedFormat("Could not secure %@.", { file.filename().string() })));
    }
    return {};
}

bool JsonConfigurationFile::mcpIsInstalled(const fs::path& file, std::string_view executablePath)
{
    auto object = load(file);
    return object && isOwnEntry(*object, executablePath);
}

HelperResult<void> JsonConfigurationFile::removeMCP(const fs::path& file, std::string_view executablePath)
{
    auto object = load(file);
    if (!object) {
        return std::unexpected(object.error());
    }
    if (!isOwnEntry(*object, executablePath)) {
        return {};
    }
    ConfigJson& servers = (*object)["mcpServers"];
    servers.erase("quillarbor");
    // A servers object that only held ours goes with it, as the install added it.
    if (servers.empty()) {
        object->erase("mcpServers");
    }
    return write(*object, file);
}

} // namespace quillarbor::tools
