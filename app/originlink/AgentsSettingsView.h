#pragma once

#include <QWidget>

#ifndef Q_MOC_RUN
#include "app/originlink/AgentKind.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>
#endif

class QCheckBox;
class QLabel;
class QMessageBox;
class QPushButton;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace quillarbor {

class AddAgentConnectionView;
class AgentConnectionDetailView;
class AgentPagesHost;
class PairingRequestStore;

// The Agents page of the settings window: the connections with their status, the add row,
// how originals are shared, the global source-marker switch, and the "Allow … to connect?"
// question while a request waits. Everything it shows comes from the store and one setting.
class AgentsSettingsView final : public QWidget {
    Q_OBJECT
public:
    AgentsSettingsView(AgentPagesHost& model, PairingRequestStore& store, base::Settings& settings,
        QWidget* parent = nullptr);
    ~AgentsSettingsView() override;

    // What a row shows; recomputed from the store on every change.
    struct RowContent {
        AgentKind agent;
        QString name;
        QString summary;
        QString status;
        bool operator==(const RowContent&) const = default;
    };
    std::vector<RowContent> rowContents() const;
    // Brings the rows in line with the store; rebuilds widgets only when the list changed.
    void refresh();

    void openAddConnection();
    void openDetail(const AgentKind& agent);
    AddAgentConnectionView* addSheet() const { return addSheet_; }
    AgentConnectionDetailView* detailSheet() const { return detailSheet_; }
    QMessageBox* approvalQuestion() const { return question_; }
    QPushButton* rowButton(const AgentKind& agent) const;
    QPushButton* addRowButton() const { return addRow_; }
    QLabel* addHint() const { return addHint_; }
    QLabel* copiedLabel() const { return copiedText_; }
    QCheckBox* originTaggingSwitch() const { return originTagging_; }
    // The short message of a copy made from this page's sheets ("Setup prompt copied"), shown
    // for a moment over the bottom of the page: in the window whose button made the copy, not
    // in whichever other window shows the application's messages. Empty while none shows.
    QString messageText() const;
    static constexpr int messageMilliseconds = 2000;
    QToolButton* advancedDisclosure() const { return disclosure_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class PageHost;
    void showMessage(const std::string& message);
    void placeMessage();

    void presentApprovalIfNeeded();
    void rebuildRows();

    AgentPagesHost& model_;
    // The host the sheets copy through: the model's copy, this page's message.
    std::unique_ptr<AgentPagesHost> pageHost_;
    QLabel* message_ = nullptr;
    QTimer* messageTimer_ = nullptr;
    PairingRequestStore& store_;
    base::Settings& settings_;
    std::vector<RowContent> shown_;
    std::vector<QPushButton*> rows_;
    QWidget* rowsHost_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    QPushButton* addRow_ = nullptr;
    QLabel* addHint_ = nullptr;
    QWidget* copied_ = nullptr;
    QLabel* copiedText_ = nullptr;
    QToolButton* disclosure_ = nullptr;
    QCheckBox* originTagging_ = nullptr;
    AddAgentConnectionView* addSheet_ = nullptr;
    AgentConnectionDetailView* detailSheet_ = nullptr;
    QMessageBox* question_ = nullptr;
};

} // namespace quillarbor
