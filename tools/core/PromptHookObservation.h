#pragma once

#include "tools/core/HelperFailure.h"

#include "base/JsonCoding.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quillarbor::tools {

struct HelperPaths;

// The trace of the prompt hook's most recent run for an agent, which quillarborctl doctor
// reports: Integrations/Agents/<agent>-hook-state.json, replaced at each observation.
struct PromptHookObservation {
    // The outcomes the hook records. Stored as text and read back as any text, so a doctor
    // reading a newer hook's outcome still shows it.
    struct Outcome {
        static constexpr std::string_view noImageIdentities = "no-image-identities";
        static constexpr std::string_view workspaceUnavailable = "workspace-unavailable";
        static constexpr std::string_view resolving = "resolving";
        static constexpr std::string_view matched = "matched";
        static constexpr std::string_view noExactMatch = "no-exact-match";
    };

    std::string clientID;
    base::Date observedAt;
    std::int64_t attachmentCount = 0;
    std::int64_t referenceCount = 0;
    std::string outcome;

    static std::filesystem::path url(const HelperPaths& paths, std::string_view agent);

    // Writes the observation, made now, to the agent's file; creates the agents folder when
    // missing. A failed write is ignored: the hook's own answer must not depend on it.
    static void record(const HelperPaths& paths, std::string_view clientID, std::string_view agent,
        std::int64_t attachmentCount, std::int64_t referenceCount, std::string_view outcome);
    // The same under the base folder of this process's environment.
    static void record(std::string_view clientID, std::string_view agent, std::int64_t attachmentCount,
        std::int64_t referenceCount, std::string_view outcome);

    base::Json toJson() const;
    static PromptHookObservation decode(const base::JsonReader& json);
    static HelperResult<PromptHookObservation> read(const std::filesystem::path& file);
    HelperResult<void> write(const std::filesystem::path& file) const;

    bool operator==(const PromptHookObservation&) const = default;
};

} // namespace quillarbor::tools
