#pragma once

#include "app/originlink/AgentKind.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace quillarbor {

// The folder of agent manifests ("Integrations/Agents"), one "<agent>.json" per connected
// agent, which quillarborctl writes and the application reads as files of this user only.
class AgentManifestFolder {
public:
    explicit AgentManifestFolder(std::filesystem::path folder) : folder_(std::move(folder)) { }

    const std::filesystem::path& path() const { return folder_; }
    // The agents with a manifest, in no particular order.
    std::vector<AgentKind> agents() const;
    bool hasManifest(const AgentKind& agent) const;
    // Whether the agent has a manifest from another installation of the MCP server than
    // `mcpServer` at `integrationVersion` with the digest `mcpServerDigest`: one a repair
    // brings up to date.
    bool isOutdated(const AgentKind& agent, const std::filesystem::path& mcpServer,
        std::int64_t integrationVersion, std::string_view mcpServerDigest) const;

private:
    std::filesystem::path folder_;
};

} // namespace quillarbor
