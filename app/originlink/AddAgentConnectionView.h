#pragma once

#include <QDialog>

#ifndef Q_MOC_RUN
#include "app/originlink/AgentKind.h"

#include <optional>
#endif

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace quillarbor {

class AgentPagesHost;
class PairingRequestStore;

// The sheet that adds a connection: a preset client through its setup prompt ("Quick Setup"),
// or a "Universal MCP" connection created at once with its configuration copied. Starts
// afresh each time it is built; the store decides everything.
class AddAgentConnectionView final : public QDialog {
    Q_OBJECT
public:
    AddAgentConnectionView(AgentPagesHost& model, PairingRequestStore& store, base::Settings& settings,
        QWidget* parent = nullptr);

    bool isCustom() const { return custom_; }
    void setCustom(bool custom);
    // The primary button's rule: in Universal MCP a name of 1 to 80 characters, counted
    // untrimmed against 80 and trimmed against emptiness.
    bool canSubmit() const;
    // The primary button or Return in the name field: creates the connection or copies the
    // prompt, and closes the sheet unless the creation failed.
    void submit();
    // The agent a successful creation made.
    const std::optional<AgentKind>& createdAgent() const { return created_; }

    QLineEdit* nameField() const { return name_; }
    QComboBox* presetPicker() const { return preset_; }
    QPushButton* primaryButton() const { return primary_; }
    QLabel* errorLabel() const { return error_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();

    AgentPagesHost& model_;
    PairingRequestStore& store_;
    bool custom_ = true;
    std::optional<AgentKind> created_;
    QPushButton* universalSegment_ = nullptr;
    QPushButton* quickSegment_ = nullptr;
    QStackedWidget* methods_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* preset_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* primary_ = nullptr;
};

} // namespace quillarbor
