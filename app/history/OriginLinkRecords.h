#pragma once

#include "base/JsonCoding.h"
#include "base/Uuid.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

using base::Date;
using base::Uuid;

// The Origin Link records the history database stores: agent identities, the handoff tickets
// that let an agent reach history originals for a short while, and the registrations of the
// agent connections seen. They live beside the database because it reads and writes them;
// the broker in app/originlink decides what they mean.

// How an agent is wired to the application. Stored by raw value: append new cases, never
// rename or reorder the texts.
enum class IntegrationMode { promptHookAndMCP, enhancedCompatibility, mcpOnly };

// What an agent may reach. Stored and spoken on the wire by raw value: append new cases,
// never rename the texts.
enum class PermissionScope { currentPromptOnly, currentPromptAndWorkspace, fullHistory };

std::string_view rawValue(IntegrationMode mode);
std::string_view rawValue(PermissionScope scope);
// Exact, case-sensitive; any other text is no value.
std::optional<IntegrationMode> integrationModeFromRaw(std::string_view raw);
std::optional<PermissionScope> permissionScopeFromRaw(std::string_view raw);

// The identity of one agent connection: "codex", "claude-code", "cursor", or "custom-"
// followed by a UUID in its 36-character text form. A value exists only for a valid text,
// kept exactly as given: a custom identifier with a lower-case UUID and the same UUID in
// capitals are two different agents. Compared and hashed by that text alone.
class AgentKind {
public:
    // Functions rather than constants so that other files' static initializers may use them.
    static const AgentKind& codex();
    static const AgentKind& claudeCode();
    static const AgentKind& cursor();

    // No value when the text is not a valid identifier (nothing is trimmed or folded).
    static std::optional<AgentKind> fromRawValue(std::string_view raw);
    // The presets, in the order the settings pages list them; custom agents are not among them.
    static const std::array<AgentKind, 3>& allCases();

    const std::string& rawValue() const { return rawValue_; }
    bool isCustom() const;

    // A preset's fixed name; for a custom agent the text stored under
    // "agentDisplayName.<identifier>" (even an empty one), else the localized "Custom Agent".
    // Read anew on every call.
    std::string displayName(const base::Settings& settings) const;
    // Localized one-line label of how the agent is connected.
    std::string integrationSummary() const;
    // Identifiers of the agent's own desktop application as the workspace reports them (a
    // macOS bundle identifier, a Linux desktop-file id or WM_CLASS); empty for agents without one.
    std::set<std::string> nativeBundleIdentifiers() const;
    IntegrationMode defaultIntegrationMode() const;

    // JSON form: the identifier text alone. Reading fails the whole record with
    // "Invalid agent identifier" when the text is not valid.
    base::Json toJson() const { return rawValue_; }
    static AgentKind read(const base::JsonReader& reader, std::string_view key);

    bool operator==(const AgentKind&) const = default;
    auto operator<=>(const AgentKind&) const = default;

private:
    explicit AgentKind(std::string rawValue) : rawValue_(std::move(rawValue)) { }

    std::string rawValue_;
};

// JSON readers for the two enumerations: an unknown text fails the whole record.
IntegrationMode readIntegrationMode(const base::JsonReader& reader, std::string_view key);
PermissionScope readPermissionScope(const base::JsonReader& reader, std::string_view key);

// Stored raw values: append new cases at the end, never rename or reorder them.
enum class HandoffState { candidate, confirmed, materialized, consumed, expired, rejected };

std::string_view rawValue(HandoffState state);
std::optional<HandoffState> handoffStateFromRaw(std::string_view raw);

// Why the application believes the agent holds the handed images. Stored raw values: append
// only.
enum class HandoffEvidence {
    attachmentSHA256,
    privateAssetID,
    pixelHashAndDimensions,
    dataProviderRequest,
    sessionAndTurn,
    targetProcessAndOrder,
};

std::string_view rawValue(HandoffEvidence evidence);
std::optional<HandoffEvidence> handoffEvidenceFromRaw(std::string_view raw);

// Originals handed to one agent (its registration `id`), authorized until `expiresAt`.
struct HandoffTicket {
    Uuid id;
    // Lowercase SHA-256 of each handed original, in the order of the handed images; the same
    // original handed twice appears twice.
    std::vector<std::string> assetHashes;
    Uuid targetAgentID;
    std::optional<std::string> targetBundleID;
    std::optional<std::int32_t> targetProcessID;
    std::optional<std::string> sessionID;
    std::optional<std::string> turnID;
    // The lexically standardized path of the agent's workspace.
    std::optional<std::string> workspaceRoot;
    Date createdAt;
    Date expiresAt;
    std::set<HandoffEvidence> evidence;
    double confidence = 0;
    HandoffState state = HandoffState::candidate;

    bool operator==(const HandoffTicket&) const = default;
};

// One agent connection the broker has seen; `clientID` is unique per connection.
struct AgentRegistration {
    Uuid id;
    // Default-constructed records start as a preset, since an identifier is never empty.
    AgentKind agentKind = AgentKind::codex();
    std::string displayName;
    std::string clientID;
    std::set<std::string> nativeBundleIdentifiers;
    IntegrationMode integrationMode = IntegrationMode::promptHookAndMCP;
    PermissionScope permissionScope = PermissionScope::currentPromptOnly;
    bool isEnabled = true;

    bool operator==(const AgentRegistration&) const = default;
};

// JSON payloads as the history database stores them (dates in milliseconds since 1970).
// Reading is strict: a missing required key or an unknown enumeration text fails the record.
base::Json toJson(const HandoffTicket& ticket, base::JsonCoding coding = base::JsonCoding::history());
HandoffTicket decodeHandoffTicket(const base::JsonReader& json);
base::JsonResult<HandoffTicket> handoffTicketFromJson(
    std::string_view text, base::JsonCoding coding = base::JsonCoding::history());

base::Json toJson(
    const AgentRegistration& registration, base::JsonCoding coding = base::JsonCoding::history());
// A missing `integrationMode` is the agent's default, missing bundle identifiers none.
AgentRegistration decodeAgentRegistration(const base::JsonReader& json);
base::JsonResult<AgentRegistration> agentRegistrationFromJson(
    std::string_view text, base::JsonCoding coding = base::JsonCoding::history());

} // namespace quillarbor

template<> struct std::hash<quillarbor::AgentKind> {
    std::size_t operator()(const quillarbor::AgentKind& kind) const noexcept
    {
        return std::hash<std::string>()(kind.rawValue());
    }
};
