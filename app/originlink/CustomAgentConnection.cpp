#include "app/originlink/CustomAgentConnection.h"

#include "app/entry/TextFolding.h"
#include "app/localization/Localization.h"
#include "base/Base64.h"
#include "base/Files.h"
#include "base/SecureRandom.h"
#include "base/Sha256.h"
#include "base/Text.h"
#include "base/Uuid.h"
#include "tools/core/HelperIO.h"

#include <unicode/utf8.h>

#include <unistd.h>

#include <chrono>
#include <system_error>

namespace quillarbor {

namespace fs = std::filesystem;

std::optional<std::string> systemRandomBytes(std::size_t count)
{
    try {
        return base::secureRandomBytes(count);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::string> CustomAgentConnection::validatedName(std::string_view typed)
{
    std::string_view trimmed = base::trimWhitespaceAndNewlines(typed);
    if (trimmed.empty() || !base::isValidUtf8(trimmed) || graphemeCount(trimmed) > maximumNameLength) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(trimmed.data());
    const auto length = static_cast<std::int32_t>(trimmed.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 scalar = 0;
        U8_NEXT(bytes, i, length, scalar);
        if (scalar < 0 || base::isControl(static_cast<char32_t>(scalar))) {
            return std::nullopt;
        }
    }
    return std::string(trimmed);
}

std::string CustomAgentConnection::nameErrorMessage()
{
    return localized("Enter a connection name of 1–80 characters.");
}

std::expected<std::string, std::string> CustomAgentConnection::create(std::string_view typedName,
    const fs::path& agentsDirectory, const fs::path& helpersDirectory, const RandomBytesSource& random,
    std::optional<std::string> agentIdentifier)
{
    std::optional<std::string> name = validatedName(typedName);
    if (!name) {
        return std::unexpected(nameErrorMessage());
    }
    const std::string agent = agentIdentifier.value_or("custom-" + base::Uuid::random().lowerString());
    const fs::path credentialFile = agentsDirectory / (agent + "-credential");
    const fs::path manifestFile = agentsDirectory / (agent + ".json");
    const fs::path configurationFile = agentsDirectory / (agent + "-mcp-config.json");

    std::optional<std::string> bytes = random(32);
    if (!bytes || bytes->size() != 32) {
        return std::unexpected(localized("The file couldn’t be saved."));
    }
    std::string token = base::base64Encode(*bytes);

    CustomAgentConnection connection;
    tools::AgentManifest& manifest = connection.manifest;
    manifest.agent = agent;
    manifest.installedAt = std::chrono::system_clock::now();
    manifest.clientID = base::Uuid::random().lowerString();
    manifest.credentialHash = base::sha256HexString(std::string_view(token));
    manifest.credentialPath = credentialFile.string();
    manifest.mcpServerName = "quillarbor";
    manifest.mcpExecutablePath = (helpersDirectory / "quillarbor-mcp").string();
    manifest.hookExecutablePath = (helpersDirectory / "quillarbor-hook").string();
    manifest.managedEntries = { std::string(managedEntry) };
    manifest.backupPaths = {};
    manifest.registrationID = base::Uuid::random().lowerString();
    connection.displayName = *name;

    if (auto created = base::createDirectories(agentsDirectory); !created) {
        return std::unexpected(created.error().message);
    }
    auto removeAll = [&] {
        // unlink, not remove: whatever else stands at one of the names is not ours to delete.
        for (const fs::path& file : { credentialFile, configurationFile, manifestFile }) {
            ::unlink(file.c_str());
        }
    };
    // Each file is created 0600, never widened afterwards; the token lives only in the first.
    if (auto written = base::atomicWrite(credentialFile, token, base::ownerOnlyFileMode); !written) {
        removeAll();
        return std::unexpected(written.error().message);
    }
    if (auto written
        = base::atomicWrite(configurationFile, connection.mcpConfiguration(), base::ownerOnlyFileMode);
        !written) {
        removeAll();
        return std::unexpected(written.error().message);
    }
    if (auto written = tools::HelperIO::writeJSON(connection.toJson(), manifestFile, 0600); !written) {
        removeAll();
        return std::unexpected(written.error().description());
    }
    return agent;
}

namespace {

// A JSON string as the exported configuration writes it: "/" escaped like the other
// programs' writers.
std::string quoted(const std::string& text)
{
    std::string dumped = base::Json(text).dump(-1, ' ', false, base::Json::error_handler_t::replace);
    std::string result;
    result.reserve(dumped.size());
    for (char c : dumped) {
        if (c == '/') {
            result += "\\/";
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

std::string CustomAgentConnection::mcpConfiguration() const
{
    const std::vector<std::string> arguments { "serve", "--agent", manifest.agent, "--client-id",
        manifest.clientID, "--credential-file", manifest.credentialPath };
    std::string text = "{\n  \"mcpServers\" : {\n    \"quillarbor\" : {\n      \"args\" : [\n";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        text += "        " + quoted(arguments[i]) + (i + 1 < arguments.size() ? ",\n" : "\n");
    }
    text += "      ],\n      \"command\" : " + quoted(manifest.mcpExecutablePath) + "\n    }\n  }\n}";
    return text;
}

base::Json CustomAgentConnection::toJson() const
{
    base::Json json = manifest.toJson();
    if (displayName) {
        json["displayName"] = *displayName;
    }
    return json;
}

std::optional<CustomAgentConnection> CustomAgentConnection::read(const fs::path& manifestFile)
{
    auto decoded = tools::HelperIO::readJSON(manifestFile, [](const base::JsonReader& json) {
        CustomAgentConnection connection;
        connection.manifest = tools::AgentManifest::decode(json);
        connection.displayName = json.optionalText("displayName");
        return connection;
    });
    if (!decoded || !decoded->manifest.registrationID) {
        return std::nullopt;
    }
    return std::move(*decoded);
}

} // namespace quillarbor
