#include "app/core/OriginLinkRecords.h"

#include "base/RawValues.h"

#include <array>
#include <utility>

namespace quillarbor {

using base::Json;
using base::JsonCoding;
using base::JsonReader;
using base::JsonWriter;

namespace {

constexpr base::RawValueTable<HandoffState, 6> stateNames { {
    { HandoffState::candidate, "candidate" },
    { HandoffState::confirmed, "confirmed" },
    { HandoffState::materialized, "materialized" },
    { HandoffState::consumed, "consumed" },
    { HandoffState::expired, "expired" },
    { HandoffState::rejected, "rejected" },
} };

// The named fields written over whatever else the stored payload held.
Json merged(const Json& otherFields, JsonWriter&& named)
{
    Json json = otherFields.is_object() ? otherFields : Json::object();
    json.update(named.take());
    return json;
}

Json othersThan(const Json& json, std::initializer_list<std::string_view> names)
{
    Json others = json;
    for (std::string_view name : names) {
        others.erase(std::string(name));
    }
    return others;
}

} // namespace

std::string_view rawValue(HandoffState state)
{
    return base::rawValueIn(stateNames, state);
}

std::optional<HandoffState> handoffStateFromRaw(std::string_view raw)
{
    return base::valueForRaw(stateNames, raw);
}

Json toJson(const HandoffTicket& ticket, JsonCoding coding)
{
    JsonWriter named(coding);
    named.uuid("id", ticket.id)
        .uuid("targetAgentID", ticket.targetAgentID)
        .date("expiresAt", ticket.expiresAt)
        .text("state", rawValue(ticket.state));
    return merged(ticket.otherFields, std::move(named));
}

HandoffTicket decodeHandoffTicket(const JsonReader& json)
{
    return HandoffTicket {
        json.uuid("id"),
        json.uuid("targetAgentID"),
        json.date("expiresAt"),
        json.enumeration<HandoffState>("state", handoffStateFromRaw),
        othersThan(json.json(), { "id", "targetAgentID", "expiresAt", "state" }),
    };
}

base::JsonResult<HandoffTicket> handoffTicketFromJson(std::string_view text, JsonCoding coding)
{
    return base::decodeJson(text, coding, decodeHandoffTicket);
}

Json toJson(const AgentRegistration& registration, JsonCoding coding)
{
    JsonWriter named(coding);
    named.uuid("id", registration.id).text("clientID", registration.clientID);
    return merged(registration.otherFields, std::move(named));
}

AgentRegistration decodeAgentRegistration(const JsonReader& json)
{
    return AgentRegistration {
        json.uuid("id"),
        json.text("clientID"),
        othersThan(json.json(), { "id", "clientID" }),
    };
}

base::JsonResult<AgentRegistration> agentRegistrationFromJson(std::string_view text, JsonCoding coding)
{
    return base::decodeJson(text, coding, decodeAgentRegistration);
}

} // namespace quillarbor
