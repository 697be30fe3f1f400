#pragma once

#include <QDialog>

#ifndef Q_MOC_RUN
#include "app/originlink/AgentKind.h"
#endif

class QLabel;
class QMessageBox;
class QPushButton;

namespace quillarbor {

class AgentPagesHost;
class AgentPermissionEditor;
class PairingRequestStore;

// One connection in detail: Test, Repair (presets) or Copy Configuration (custom connections),
// the last operation's message, the agent's permissions, and Disconnect after a confirmation.
// Runs never block it: the store marks the agent busy, which disables the buttons.
class AgentConnectionDetailView final : public QDialog {
    Q_OBJECT
public:
    AgentConnectionDetailView(AgentKind agent, AgentPagesHost& model, PairingRequestStore& store,
        base::Settings& settings, QWidget* parent = nullptr);

    const AgentKind& agent() const { return agent_; }
    QPushButton* testButton() const { return test_; }
    // "Repair" for a preset, "Copy Configuration" for a custom connection.
    QPushButton* secondaryButton() const { return secondary_; }
    QPushButton* disconnectButton() const { return disconnect_; }
    QLabel* messageLabel() const { return message_; }
    QLabel* errorLabel() const { return error_; }
    AgentPermissionEditor* permissionEditor() const { return editor_; }
    // The disconnect confirmation while it is shown.
    QMessageBox* disconnectConfirmation() const { return confirmation_; }

    void confirmDisconnect();
    // The confirmation's destructive action.
    void disconnectConfirmed();

private:
    void update();

    AgentKind agent_;
    AgentPagesHost& model_;
    PairingRequestStore& store_;
    QPushButton* test_ = nullptr;
    QPushButton* secondary_ = nullptr;
    QPushButton* disconnect_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* error_ = nullptr;
    AgentPermissionEditor* editor_ = nullptr;
    QMessageBox* confirmation_ = nullptr;
};

} // namespace quillarbor
