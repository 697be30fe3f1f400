#include "app/originlink/AgentPermissionEditor.h"

#include "app/originlink/AgentSettingsBlocks.h"
#include "app/ui/SettingsComponents.h"
#include "app/ui/SheetPresentation.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quillarbor {

AgentPermissionEditor::AgentPermissionEditor(base::Settings& settings, AgentKind agent, QWidget* parent)
    : QWidget(parent), model_(settings, std::move(agent))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (AgentPermissionSwitch which : AgentPermissionSettings::rows(model_.agent())) {
        const AgentPermissionRow& entry = AgentPermissionSettings::row(which);
        auto* box = new QCheckBox(this);
        box->setAccessibleName(localizedText(entry.title));
        auto* line = new SettingsRow(std::string(entry.title), std::string(entry.detailOff), box, this);
        details_[which] = line;
        switches_[which] = box;
        if (layout->count() > 0) {
            auto* separator = new QFrame(this);
            separator->setFrameShape(QFrame::HLine);
            separator->setFrameShadow(QFrame::Sunken);
            layout->addWidget(separator);
        }
        layout->addWidget(line);
        connect(box, &QCheckBox::toggled, this, [this, which](bool on) { toggled(which, on); });
    }
    refresh();
}

QCheckBox* AgentPermissionEditor::switchFor(AgentPermissionSwitch which) const
{
    auto found = switches_.find(which);
    return found == switches_.end() ? nullptr : found->second;
}

void AgentPermissionEditor::refresh()
{
    for (const auto& [which, box] : switches_) {
        const QSignalBlocker blocker(box);
        box->setChecked(model_.value(which));
        box->setEnabled(model_.isEnabled(which));
        if (SettingsRow* row = details_[which]) {
            row->setDetailKey(std::string(model_.detail(which)));
        }
    }
}

void AgentPermissionEditor::toggled(AgentPermissionSwitch which, bool on)
{
    model_.set(which, on);
    if (model_.isConfirmingHistoryAccess() && confirmation_ == nullptr) {
        confirmation_ = new QMessageBox(QMessageBox::Warning,
            localizedText(AgentPermissionEditorModel::confirmationTitle),
            localizedText(AgentPermissionEditorModel::confirmationTitle), QMessageBox::NoButton, this);
        confirmation_->setInformativeText(localizedText(AgentPermissionEditorModel::confirmationMessage));
        QPushButton* allow
            = confirmation_->addButton(localizedText("Allow History Access"), QMessageBox::AcceptRole);
        QPushButton* cancel = confirmation_->addButton(localizedText("Cancel"), QMessageBox::RejectRole);
        confirmation_->setDefaultButton(cancel);
        confirmation_->setEscapeButton(cancel);
        presentAlertAsSheet(*confirmation_);
        connect(confirmation_, &QMessageBox::finished, this, [this, allow] {
            model_.answerHistoryConfirmation(confirmation_->clickedButton() == allow);
            confirmation_->deleteLater();
            confirmation_ = nullptr;
            refresh();
        });
        confirmation_->open();
    }
    refresh();
}

} // namespace quillarbor

#include "moc_AgentPermissionEditor.cpp"
