#pragma once

#include <QWidget>

#ifndef Q_MOC_RUN
#include "app/originlink/AgentPermissionSettings.h"

#include <map>
#endif

class QCheckBox;
class QLabel;
class QMessageBox;

namespace quillarbor {

class SettingsRow;

// The permission switches of one agent, shown inside its detail sheet. Every switch writes
// its key at once, except turning full history on, which first asks.
class AgentPermissionEditor final : public QWidget {
    Q_OBJECT
public:
    AgentPermissionEditor(base::Settings& settings, AgentKind agent, QWidget* parent = nullptr);

    const AgentPermissionEditorModel& model() const { return model_; }
    QCheckBox* switchFor(AgentPermissionSwitch which) const;
    // The history confirmation while it is shown.
    QMessageBox* historyConfirmation() const { return confirmation_; }
    // Shows the stored values again.
    void refresh();

private:
    void toggled(AgentPermissionSwitch which, bool on);

    AgentPermissionEditorModel model_;
    std::map<AgentPermissionSwitch, QCheckBox*> switches_;
    std::map<AgentPermissionSwitch, SettingsRow*> details_;
    QMessageBox* confirmation_ = nullptr;
};

} // namespace quillarbor
