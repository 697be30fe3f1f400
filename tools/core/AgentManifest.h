#pragma once

#include "tools/core/HelperFailure.h"

#include "base/JsonCoding.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::tools {

struct HelperPaths;

// The durable record of one connected agent client, Integrations/Agents/<agent>.json,
// shared by the three programs and the application. The application authenticates every
// Origin Link request against `agent`, `clientID` and `credentialHash`.
//
// Other keys may stand in the same file and are ignored on reading: "integrationVersion"
// and "mcpExecutableSHA256" (written by repair, which rewrites the file as plain JSON) and
// the application's "displayName" of a custom connection.
struct AgentManifest {
    std::string agent;
    base::Date installedAt;
    std::string clientID;
    // SHA-256 of the credential file's bytes, 64 lowercase hexadecimal digits.
    std::string credentialHash;
    std::string credentialPath;
    std::string mcpServerName;
    std::string mcpExecutablePath;
    std::string hookExecutablePath;
    std::vector<std::string> managedEntries;
    // The backups made before the client's files were edited, in order; may be empty.
    std::vector<std::string> backupPaths;
    // A new lowercase UUID text at each connect.
    std::optional<std::string> registrationID;

    static std::filesystem::path url(const HelperPaths& paths, std::string_view agent);

    // The configuration entries connect installs for an agent, in the order it records them.
    static std::vector<std::string> managedEntriesFor(std::string_view agent);

    base::Json toJson() const;
    // No key has a default: every key but registrationID must be present with its type.
    static AgentManifest decode(const base::JsonReader& json);
    static HelperResult<AgentManifest> read(const std::filesystem::path& file);
    HelperResult<void> write(const std::filesystem::path& file) const;

    bool operator==(const AgentManifest&) const = default;
};

} // namespace quillarbor::tools
