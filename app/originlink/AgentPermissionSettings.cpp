#include "app/originlink/AgentPermissionSettings.h"

#include "app/localization/Localization.h"
#include "base/Settings.h"

#include <utility>

namespace quillarbor {

namespace {

using Switch = AgentPermissionSwitch;

constexpr std::array<AgentPermissionRow, 5> rowTable { {
    { Switch::currentPrompt, localizable("Read images matched to the current prompt"),
        localizable("Allow access only to exact images shared by an attachment or original reference."),
        localizable("Allow access only to exact images shared by an attachment or original reference."),
        true },
    { Switch::workspace, localizable("Copy matched images into the current workspace"),
        localizable("Place matched source files in the workspace used by this agent."),
        localizable("Place matched source files in the workspace used by this agent."), true },
    { Switch::fullHistory, localizable("Search complete clipboard history"),
        localizable("Allow the agent to search clipboard text, metadata, and file paths."),
        localizable(
            "History tools can read saved clipboard text and file paths. You can turn this access off at any "
            "time."),
        false },
    { Switch::originalReferences, localizable("Paste original image references"),
        localizable(
            "Pasting images from the Quick Panel into this app shares exact originals through a reference. "
            "Normal "
            "image copying remains available."),
        localizable(
            "Pasting images from the Quick Panel into this app shares exact originals through a reference. "
            "Normal "
            "image copying remains available."),
        true },
    { Switch::originTagging, localizable("Add source metadata to image attachments"),
        localizable("Some clients preserve this marker; original references work even when they do not."),
        localizable("Some clients preserve this marker; original references work even when they do not."),
        true },
} };

} // namespace

std::string AgentPermissionSettings::key(Switch which, const AgentKind& agent)
{
    const std::string& id = agent.rawValue();
    switch (which) {
    case Switch::currentPrompt:
        return "agentPermission." + id + ".currentPrompt";
    case Switch::workspace:
        return "agentPermission." + id + ".workspace";
    case Switch::fullHistory:
        return "agentPermission." + id + ".fullHistory";
    case Switch::originalReferences:
        return "agentOriginalReferences." + id;
    case Switch::originTagging:
        return "agentOriginTagging." + id;
    }
    return {};
}

const AgentPermissionRow& AgentPermissionSettings::row(Switch which)
{
    return rowTable[static_cast<std::size_t>(which)];
}

std::vector<Switch> AgentPermissionSettings::rows(const AgentKind& agent)
{
    std::vector<Switch> result { Switch::currentPrompt, Switch::workspace, Switch::fullHistory };
    if (!agent.nativeBundleIdentifiers().empty()) {
        result.push_back(Switch::originalReferences);
        result.push_back(Switch::originTagging);
    }
    return result;
}

bool AgentPermissionSettings::value(const base::Settings& settings, Switch which, const AgentKind& agent)
{
    return settings.boolean(key(which, agent), row(which).defaultValue);
}

bool AgentPermissionSettings::isEnabled(const base::Settings& settings, Switch which, const AgentKind& agent)
{
    switch (which) {
    case Switch::currentPrompt:
    case Switch::fullHistory:
        return true;
    case Switch::workspace:
    case Switch::originalReferences:
    case Switch::originTagging:
        return value(settings, Switch::currentPrompt, agent);
    }
    return true;
}

std::string_view AgentPermissionSettings::detail(
    const base::Settings& settings, Switch which, const AgentKind& agent)
{
    const AgentPermissionRow& entry = row(which);
    return value(settings, which, agent) ? entry.detailOn : entry.detailOff;
}

bool AgentPermissionSettings::resetToDefaults(base::Settings& settings, const AgentKind& agent)
{
    bool written = true;
    for (Switch which : { Switch::currentPrompt, Switch::workspace, Switch::fullHistory }) {
        written = settings.setBoolean(key(which, agent), row(which).defaultValue).has_value() && written;
    }
    return written;
}

AgentPermissionEditorModel::AgentPermissionEditorModel(base::Settings& settings, AgentKind agent)
    : settings_(settings), agent_(std::move(agent))
{ }

bool AgentPermissionEditorModel::value(Switch which) const
{
    return AgentPermissionSettings::value(settings_, which, agent_);
}

bool AgentPermissionEditorModel::isEnabled(Switch which) const
{
    return AgentPermissionSettings::isEnabled(settings_, which, agent_);
}

std::string_view AgentPermissionEditorModel::detail(Switch which) const
{
    return AgentPermissionSettings::detail(settings_, which, agent_);
}

bool AgentPermissionEditorModel::set(Switch which, bool on)
{
    if (!isEnabled(which)) {
        return false;
    }
    if (which == Switch::fullHistory && on) {
        confirmingHistoryAccess_ = true;
        return false;
    }
    return settings_.setBoolean(AgentPermissionSettings::key(which, agent_), on).has_value();
}

void AgentPermissionEditorModel::answerHistoryConfirmation(bool allow)
{
    if (allow && confirmingHistoryAccess_) {
        (void)settings_.setBoolean(AgentPermissionSettings::key(Switch::fullHistory, agent_), true);
    }
    confirmingHistoryAccess_ = false;
}

} // namespace quillarbor
