#pragma once

#include "tools/core/HelperFailure.h"

#include "base/JsonCoding.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor::tools {

struct HelperPaths;

// The one channel of a pairing between the application, which asks the user, and
// quillarborctl connect: one JSON file per request in Integrations/PairingRequests, read
// whole, changed and written whole by each side. The application keeps its own copy of this
// record with the same keys, values and date form; both must read what the other writes.
struct PairingRequestRecord {
    // Stored by their raw texts; new cases go at the end, none is renamed.
    enum class State { pending, awaitingApproval, approved, denied, consumed };

    std::string id;
    std::string agent;
    base::Date createdAt;
    base::Date expiresAt;
    State state = State::pending;
    // Set by the application on approval.
    std::optional<std::string> clientID;
    // Set by the application on approval; removed by connect once used or given up.
    std::optional<std::string> credential;

    // Integrations/PairingRequests/<id>.json.
    static std::filesystem::path url(const HelperPaths& paths, std::string_view requestID);

    base::Json toJson() const;
    // Strict: a missing or mistyped required key, or a state outside the five texts, fails;
    // null optional keys read as absent; unknown keys are ignored.
    static PairingRequestRecord decode(const base::JsonReader& json);
    static HelperResult<PairingRequestRecord> read(const std::filesystem::path& file);
    HelperResult<void> write(const std::filesystem::path& file) const;

    bool operator==(const PairingRequestRecord&) const = default;
};

std::string_view rawValue(PairingRequestRecord::State state);
std::optional<PairingRequestRecord::State> pairingStateFromRaw(std::string_view raw);

} // namespace quillarbor::tools
