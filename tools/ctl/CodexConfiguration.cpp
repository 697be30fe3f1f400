#include "tools/ctl/CodexConfiguration.h"

#include "base/Files.h"
#include "tools/core/DocumentReader.h"
#include "tools/core/HelperTexts.h"

#include <fmt/format.h>
#include <toml++/toml.h>

namespace quillarbor::tools {

namespace fs = std::filesystem;

HelperResult<std::optional<CodexServerEntry>> CodexConfiguration::server(
    const fs::path& file, std::string_view name)
{
    auto text
        = DocumentReader::read(file, DocumentReader::Format::toml, DocumentReader::maximumConfigurationBytes);
    if (!text) {
        if (const auto* error = std::get_if<base::Error>(&text.error().cause);
            error != nullptr && error->code == base::Error::Code::notFound) {
            return std::optional<CodexServerEntry>();
        }
        return std::unexpected(text.error());
    }
    toml::table table;
    try {
        table = toml::parse(*text, file.string());
    } catch (const toml::parse_error& error) {
        return fail(
            HelperFailure::configuration(localizedFormat("%@ is not valid TOML: %@ (line %@, column %@).",
                { file.filename().string(), error.description(), std::to_string(error.source().begin.line),
                    std::to_string(error.source().begin.column) })));
    }
    const toml::table* servers = table["mcp_servers"].as_table();
    const toml::table* server = servers == nullptr ? nullptr : (*servers)[name].as_table();
    if (server == nullptr) {
        return std::optional<CodexServerEntry>();
    }
    CodexServerEntry entry;
    if (auto command = (*server)["command"].value<std::string>()) {
        entry.command = *command;
    }
    if (const toml::array* args = (*server)["args"].as_array()) {
        for (const toml::node& argument : *args) {
            if (auto value = argument.value<std::string>()) {
                entry.args.push_back(*value);
            }
        }
    }
    return std::optional<CodexServerEntry>(std::move(entry));
}

} // namespace quillarbor::tools
