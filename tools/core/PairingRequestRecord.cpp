#include "tools/core/PairingRequestRecord.h"

#include "base/RawValues.h"

#include "tools/core/HelperIO.h"
#include "tools/core/HelperPaths.h"

#include <array>
#include <utility>

namespace quillarbor::tools {

namespace {

using State = PairingRequestRecord::State;

constexpr base::RawValueTable<State, 5> stateTexts { {
    { State::pending, "pending" },
    { State::awaitingApproval, "awaitingApproval" },
    { State::approved, "approved" },
    { State::denied, "denied" },
    { State::consumed, "consumed" },
} };

} // namespace

std::string_view rawValue(State state)
{
    return base::rawValueIn(stateTexts, state);
}

std::optional<State> pairingStateFromRaw(std::string_view raw)
{
    return base::valueForRaw(stateTexts, raw);
}

std::filesystem::path PairingRequestRecord::url(const HelperPaths& paths, std::string_view requestID)
{
    return paths.requests / (std::string(requestID) + ".json");
}

base::Json PairingRequestRecord::toJson() const
{
    return base::JsonWriter(base::JsonCoding::helperRecords())
        .text("id", id)
        .text("agent", agent)
        .date("createdAt", createdAt)
        .date("expiresAt", expiresAt)
        .text("state", rawValue(state))
        .optionalText("clientID", clientID)
        .optionalText("credential", credential)
        .take();
}

PairingRequestRecord PairingRequestRecord::decode(const base::JsonReader& json)
{
    PairingRequestRecord record;
    record.id = json.text("id");
    record.agent = json.text("agent");
    record.createdAt = json.date("createdAt");
    record.expiresAt = json.date("expiresAt");
    record.state = json.enumeration<State>("state", pairingStateFromRaw);
    record.clientID = json.optionalText("clientID");
    record.credential = json.optionalText("credential");
    return record;
}

HelperResult<PairingRequestRecord> PairingRequestRecord::read(const std::filesystem::path& file)
{
    return HelperIO::readJSON(file, decode);
}

HelperResult<void> PairingRequestRecord::write(const std::filesystem::path& file) const
{
    return HelperIO::writeJSON(toJson(), file);
}

} // namespace quillarbor::tools
