#pragma once

#include "base/JsonCoding.h"
#include "base/Uuid.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillarbor {

using base::Date;
using base::Uuid;

// The Origin Link broker's records as far as the history database reads them. The broker
// owns these records and will complete them with its own fields; until then every other
// key of a stored payload is carried along untouched in `otherFields`, so writing back a
// record that was read loses nothing the broker put there.

// Stored raw values: append new cases at the end, never rename or reorder them.
enum class HandoffState { candidate, confirmed, materialized, consumed, expired, rejected };

std::string_view rawValue(HandoffState state);
std::optional<HandoffState> handoffStateFromRaw(std::string_view raw);

// Assets handed to one target agent, authorized until `expiresAt`.
struct HandoffTicket {
    Uuid id;
    Uuid targetAgentID;
    Date expiresAt;
    HandoffState state = HandoffState::candidate;
    // The rest of the payload (a JSON object); the named fields above win over equal keys.
    base::Json otherFields = base::Json::object();

    bool operator==(const HandoffTicket&) const = default;
};

// One agent connection the broker has seen; `clientID` is unique per connection.
struct AgentRegistration {
    Uuid id;
    std::string clientID;
    base::Json otherFields = base::Json::object();

    bool operator==(const AgentRegistration&) const = default;
};

base::Json toJson(const HandoffTicket& ticket, base::JsonCoding coding = base::JsonCoding::history());
HandoffTicket decodeHandoffTicket(const base::JsonReader& json);
base::JsonResult<HandoffTicket> handoffTicketFromJson(
    std::string_view text, base::JsonCoding coding = base::JsonCoding::history());

base::Json toJson(
    const AgentRegistration& registration, base::JsonCoding coding = base::JsonCoding::history());
AgentRegistration decodeAgentRegistration(const base::JsonReader& json);
base::JsonResult<AgentRegistration> agentRegistrationFromJson(
    std::string_view text, base::JsonCoding coding = base::JsonCoding::history());

} // namespace quillarbor
