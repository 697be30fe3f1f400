#include "app/history/OriginLinkRecords.h"

#include "app/localization/Localization.h"
#include "base/RawValues.h"
#include "base/Settings.h"

#include <array>
#include <utility>

namespace quillarbor {

using base::Json;
using base::JsonCoding;
using base::JsonReader;
using base::JsonWriter;

namespace {

constexpr base::RawValueTable<IntegrationMode, 3> integrationModeTexts { {
    { IntegrationMode::promptHookAndMCP, "prompt-hook-and-mcp" },
    { IntegrationMode::enhancedCompatibility, "enhanced-compatibility" },
    { IntegrationMode::mcpOnly, "mcp-only" },
} };

constexpr base::RawValueTable<PermissionScope, 3> permissionScopeTexts { {
    { PermissionScope::currentPromptOnly, "current-prompt-only" },
    { PermissionScope::currentPromptAndWorkspace, "current-prompt-and-workspace" },
    { PermissionScope::fullHistory, "full-history" },
} };

constexpr std::string_view customDisplayNamePrefix = "agentDisplayName.";

} // namespace

std::string_view rawValue(IntegrationMode mode)
{
    return base::rawValueIn(integrationModeTexts, mode);
}

std::string_view rawValue(PermissionScope scope)
{
    return base::rawValueIn(permissionScopeTexts, scope);
}

std::optional<IntegrationMode> integrationModeFromRaw(std::string_view raw)
{
    return base::valueForRaw(integrationModeTexts, raw);
}

std::optional<PermissionScope> permissionScopeFromRaw(std::string_view raw)
{
    return base::valueForRaw(permissionScopeTexts, raw);
}

const AgentKind& AgentKind::codex()
{
    return allCases()[0];
}

const AgentKind& AgentKind::claudeCode()
{
    return allCases()[1];
}

const AgentKind& AgentKind::cursor()
{
    return allCases()[2];
}

std::optional<AgentKind> AgentKind::fromRawValue(std::string_view raw)
{
    bool valid = raw == "codex" || raw == "claude-code" || raw == "cursor";
    constexpr std::string_view customPrefix = "custom-";
    if (!valid && raw.starts_with(customPrefix)) {
        // Only the canonical 36-character form: an identifier is compared as text, so a
        // braced or otherwise respelled UUID would name a different agent.
        std::string_view uuidText = raw.substr(customPrefix.size());
        valid = uuidText.size() == 36 && base::Uuid::parse(uuidText).has_value();
    }
    if (!valid) {
        return std::nullopt;
    }
    return AgentKind(std::string(raw));
}

const std::array<AgentKind, 3>& AgentKind::allCases()
{
    static const std::array<AgentKind, 3> cases { AgentKind("codex"), AgentKind("claude-code"),
        AgentKind("cursor") };
    return cases;
}

bool AgentKind::isCustom() const
{
    return *this != codex() && *this != claudeCode() && *this != cursor();
}

std::string AgentKind::displayName(const base::Settings& settings) const
{
    if (*this == codex()) {
        return "Codex";
    }
    if (*this == claudeCode()) {
        return "Claude Code";
    }
    if (*this == cursor()) {
        return "Cursor";
    }
    std::string key = std::string(customDisplayNamePrefix) + rawValue_;
    if (std::optional<std::string> stored = settings.optionalText(key)) {
        return *stored;
    }
    return localized("Custom Agent");
}

std::string AgentKind::integrationSummary() const
{
    if (*this == codex() || *this == claudeCode()) {
        return localized("Prompt Hook + MCP");
    }
    if (*this == cursor()) {
        return localized("Original image references + MCP");
    }
    return localized("Universal MCP \u00B7 manual invocation");
}

std::set<std::string> AgentKind::nativeBundleIdentifiers() const
{
    if (*this == codex()) {
        return { "com.openai.codex" };
    }
    if (*this == cursor()) {
        // Its macOS bundle, then how the desktop names it on Linux: the desktop-file id of its
        // packages, else its WM_CLASS. Codex has no Linux desktop application.
        return { "com.todesktop.230313mzl4w4u92", "cursor", "Cursor" };
    }
    return {};
}

IntegrationMode AgentKind::defaultIntegrationMode() const
{
    if (*this == codex() || *this == claudeCode()) {
        return IntegrationMode::promptHookAndMCP;
    }
    if (*this == cursor()) {
        return IntegrationMode::enhancedCompatibility;
    }
    return IntegrationMode::mcpOnly;
}

AgentKind AgentKind::read(const base::JsonReader& reader, std::string_view key)
{
    std::string raw = reader.text(key);
    std::optional<AgentKind> kind = fromRawValue(raw);
    if (!kind) {
        std::string field = reader.path();
        if (!field.empty()) {
            field += '.';
        }
        field += key;
        throw base::JsonDecodingError(base::JsonError { field, "Invalid agent identifier" });
    }
    return *kind;
}

IntegrationMode readIntegrationMode(const base::JsonReader& reader, std::string_view key)
{
    return reader.enumeration<IntegrationMode>(key, integrationModeFromRaw);
}

PermissionScope readPermissionScope(const base::JsonReader& reader, std::string_view key)
{
    return reader.enumeration<PermissionScope>(key, permissionScopeFromRaw);
}

namespace {

constexpr base::RawValueTable<HandoffState, 6> stateNames { {
    { HandoffState::candidate, "candidate" },
    { HandoffState::confirmed, "confirmed" },
    { HandoffState::materialized, "materialized" },
    { HandoffState::consumed, "consumed" },
    { HandoffState::expired, "expired" },
    { HandoffState::rejected, "rejected" },
} };

constexpr base::RawValueTable<HandoffEvidence, 6> evidenceNames { {
    { HandoffEvidence::attachmentSHA256, "attachmentSHA256" },
    { HandoffEvidence::privateAssetID, "privateAssetID" },
    { HandoffEvidence::pixelHashAndDimensions, "pixelHashAndDimensions" },
    { HandoffEvidence::dataProviderRequest, "dataProviderRequest" },
    { HandoffEvidence::sessionAndTurn, "sessionAndTurn" },
    { HandoffEvidence::targetProcessAndOrder, "targetProcessAndOrder" },
} };

} // namespace

std::string_view rawValue(HandoffState state)
{
    return base::rawValueIn(stateNames, state);
}

std::optional<HandoffState> handoffStateFromRaw(std::string_view raw)
{
    return base::valueForRaw(stateNames, raw);
}

std::string_view rawValue(HandoffEvidence evidence)
{
    return base::rawValueIn(evidenceNames, evidence);
}

std::optional<HandoffEvidence> handoffEvidenceFromRaw(std::string_view raw)
{
    return base::valueForRaw(evidenceNames, raw);
}

Json toJson(const HandoffTicket& ticket, JsonCoding coding)
{
    std::vector<std::string> evidence;
    for (HandoffEvidence value : ticket.evidence) {
        evidence.emplace_back(rawValue(value));
    }
    JsonWriter json(coding);
    json.uuid("id", ticket.id)
        .texts("assetHashes", ticket.assetHashes)
        .uuid("targetAgentID", ticket.targetAgentID)
        .optionalText("targetBundleID", ticket.targetBundleID)
        .optionalInteger("targetProcessID",
            ticket.targetProcessID ? std::optional<std::int64_t>(*ticket.targetProcessID) : std::nullopt)
        .optionalText("sessionID", ticket.sessionID)
        .optionalText("turnID", ticket.turnID)
        .optionalText("workspaceRoot", ticket.workspaceRoot)
        .date("createdAt", ticket.createdAt)
        .date("expiresAt", ticket.expiresAt)
        .texts("evidence", evidence)
        .real("confidence", ticket.confidence)
        .text("state", rawValue(ticket.state));
    return json.take();
}

HandoffTicket decodeHandoffTicket(const JsonReader& json)
{
    HandoffTicket ticket;
    ticket.id = json.uuid("id");
    ticket.assetHashes = json.texts("assetHashes");
    ticket.targetAgentID = json.uuid("targetAgentID");
    ticket.targetBundleID = json.optionalText("targetBundleID");
    ticket.targetProcessID = json.optionalInteger32("targetProcessID");
    ticket.sessionID = json.optionalText("sessionID");
    ticket.turnID = json.optionalText("turnID");
    ticket.workspaceRoot = json.optionalText("workspaceRoot");
    ticket.createdAt = json.date("createdAt");
    ticket.expiresAt = json.date("expiresAt");
    for (const std::string& raw : json.texts("evidence")) {
        std::optional<HandoffEvidence> evidence = handoffEvidenceFromRaw(raw);
        if (!evidence) {
            json.fail("evidence", "holds the unknown value \"" + raw + "\"");
        }
        ticket.evidence.insert(*evidence);
    }
    ticket.confidence = json.real("confidence");
    ticket.state = json.enumeration<HandoffState>("state", handoffStateFromRaw);
    return ticket;
}

base::JsonResult<HandoffTicket> handoffTicketFromJson(std::string_view text, JsonCoding coding)
{
    return base::decodeJson(text, coding, decodeHandoffTicket);
}

Json toJson(const AgentRegistration& registration, JsonCoding coding)
{
    JsonWriter json(coding);
    json.uuid("id", registration.id)
        .value("agentKind", registration.agentKind.toJson())
        .text("displayName", registration.displayName)
        .text("clientID", registration.clientID)
        .texts("nativeBundleIdentifiers",
            std::vector<std::string>(
                registration.nativeBundleIdentifiers.begin(), registration.nativeBundleIdentifiers.end()))
        .text("integrationMode", rawValue(registration.integrationMode))
        .text("permissionScope", rawValue(registration.permissionScope))
        .boolean("isEnabled", registration.isEnabled);
    return json.take();
}

AgentRegistration decodeAgentRegistration(const JsonReader& json)
{
    AgentKind kind = AgentKind::read(json, "agentKind");
    std::set<std::string> bundleIdentifiers;
    if (json.has("nativeBundleIdentifiers")) {
        for (std::string& identifier : json.texts("nativeBundleIdentifiers")) {
            bundleIdentifiers.insert(std::move(identifier));
        }
    }
    IntegrationMode mode
        = json.optionalEnumeration<IntegrationMode>("integrationMode", integrationModeFromRaw)
              .value_or(kind.defaultIntegrationMode());
    return AgentRegistration {
        json.uuid("id"),
        kind,
        json.text("displayName"),
        json.text("clientID"),
        std::move(bundleIdentifiers),
        mode,
        readPermissionScope(json, "permissionScope"),
        json.boolean("isEnabled"),
    };
}

base::JsonResult<AgentRegistration> agentRegistrationFromJson(std::string_view text, JsonCoding coding)
{
    return base::decodeJson(text, coding, decodeAgentRegistration);
}

} // namespace quillarbor
