#pragma once

#include "app/localization/Localization.h"
#include "app/originlink/AgentKind.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

// One switch of an agent's Origin Link permissions. The keys and defaults are the ones the
// request dispatcher and the pasteboard tagger read, so the editor and the readers agree.
enum class AgentPermissionSwitch { currentPrompt, workspace, fullHistory, originalReferences, originTagging };

struct AgentPermissionRow {
    AgentPermissionSwitch which;
    // English texts, the lookup keys of the localized table.
    std::string_view title;
    std::string_view detailOff;
    std::string_view detailOn;
    bool defaultValue;
};

// The key and default of each switch, and what the editor shows.
struct AgentPermissionSettings {
    // "agentPermission.<id>.currentPrompt", ".workspace", ".fullHistory",
    // "agentOriginalReferences.<id>" and "agentOriginTagging.<id>".
    static std::string key(AgentPermissionSwitch which, const AgentKind& agent);
    static const AgentPermissionRow& row(AgentPermissionSwitch which);
    // The rows the editor shows for the agent, in order: three, and the two paste rows for
    // agents with an application of their own.
    static std::vector<AgentPermissionSwitch> rows(const AgentKind& agent);

    static bool value(const base::Settings& settings, AgentPermissionSwitch which, const AgentKind& agent);
    // Whether the switch can be changed now: the workspace and paste rows depend on the
    // current-prompt permission, but keep their stored values while greyed out.
    static bool isEnabled(
        const base::Settings& settings, AgentPermissionSwitch which, const AgentKind& agent);
    // The detail line: full history's follows its stored value.
    static std::string_view detail(
        const base::Settings& settings, AgentPermissionSwitch which, const AgentKind& agent);

    // Writes the three "agentPermission." keys with their defaults (full history off): what a
    // new pairing promises, whatever an earlier connection of the same agent allowed.
    static bool resetToDefaults(base::Settings& settings, const AgentKind& agent);

    static constexpr std::string_view originTaggingEnabledKey = "originTaggingEnabled";
};

// The editor's decisions for one agent, without a display: every switch writes its key at
// once, except turning full history on, which waits for the confirmation.
class AgentPermissionEditorModel {
public:
    AgentPermissionEditorModel(base::Settings& settings, AgentKind agent);

    const AgentKind& agent() const { return agent_; }
    bool value(AgentPermissionSwitch which) const;
    bool isEnabled(AgentPermissionSwitch which) const;
    std::string_view detail(AgentPermissionSwitch which) const;

    // A switch turned by the user. Returns false when nothing was written because the
    // change waits for the history confirmation (or the row is disabled).
    bool set(AgentPermissionSwitch which, bool on);
    bool isConfirmingHistoryAccess() const { return confirmingHistoryAccess_; }
    // The confirmation's answer: true for "Allow History Access"; false for "Cancel" or a
    // dismissal, which writes nothing.
    void answerHistoryConfirmation(bool allow);

    static constexpr std::string_view confirmationTitle
        = localizable("Allow access to complete clipboard history?");
    static constexpr std::string_view confirmationMessage = localizable(
        "This connection will be able to search saved clipboard text and file paths. Other connections "
        "keep their own permissions.");

private:
    base::Settings& settings_;
    AgentKind agent_;
    bool confirmingHistoryAccess_ = false;
};

} // namespace quillarbor
