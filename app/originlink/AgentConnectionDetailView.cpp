#include "app/originlink/AgentConnectionDetailView.h"

#include "app/localization/Localization.h"
#include "app/originlink/AgentPermissionEditor.h"
#include "app/originlink/AgentSettingsBlocks.h"
#include "app/originlink/PairingRequestStore.h"
#include "app/ui/SettingsComponents.h"
#include "app/ui/SheetPresentation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillarbor {

AgentConnectionDetailView::AgentConnectionDetailView(AgentKind agent, AgentPagesHost& model,
    PairingRequestStore& store, base::Settings& settings, QWidget* parent)
    : QDialog(parent), agent_(std::move(agent)), model_(model), store_(store)
{
    using namespace agentsui;
    const bool custom = agent_.isCustom();
    setWindowTitle(QString::fromStdString(agent_.displayName(settings)));
    setWindowModality(Qt::WindowModal);
    setFixedSize(640, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QWidget(this);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(24, 24, 24, 24);
    headerLayout->addWidget(new SettingsPageHeading(QString::fromStdString(agent_.displayName(settings)),
                                QString::fromStdString(agent_.integrationSummary()), header),
        1);
    auto* done = new QPushButton(localizedText("Done"), header);
    done->setAutoDefault(false);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    headerLayout->addWidget(done, 0, Qt::AlignTop);
    layout->addWidget(header);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(24, 0, 24, 24);
    formLayout->setSpacing(14);

    auto* connection = new SettingsSection(std::string(localizable("Connection")), std::nullopt, form);
    test_ = new QPushButton(localizedText("Test"));
    test_->setAutoDefault(false);
    connect(test_, &QPushButton::clicked, this, [this] { store_.runHelper("doctor", agent_); });
    connection->addRow(new SettingsRow(localizable("Local Configuration"),
        std::string(localizable("Check the app, MCP service, and the client's actual connection.")), test_));
    if (custom) {
        secondary_ = new QPushButton(localizedText("Copy Configuration"));
        connect(
            secondary_, &QPushButton::clicked, this, [this] { store_.copyConfiguration(agent_, model_); });
        connection->addRow(new SettingsRow(localizable("Universal MCP"),
            std::string(localizable("Add this configuration to your local MCP client.")), secondary_));
    } else {
        secondary_ = new QPushButton(localizedText("Repair"));
        connect(secondary_, &QPushButton::clicked, this, [this] { store_.runHelper("repair", agent_); });
        connection->addRow(new SettingsRow(localizable("Repair Connection"),
            std::string(
                localizable("Update this connection without pairing again or changing its permissions.")),
            secondary_));
    }
    secondary_->setAutoDefault(false);
    formLayout->addWidget(connection);

    message_ = secondaryText(QString(), TextSize::callout, form);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    formLayout->addWidget(message_);
    error_ = errorText(form);
    formLayout->addWidget(error_);

    formLayout->addWidget(
        new SettingsNotice("photo.badge.checkmark", localizable("Send Full-Quality Originals"),
            localizable(
                "In the Quick Panel, right-click an image and choose Copy Original Image Reference. Paste it "
                "into this "
                "agent to read the original without enabling full history."),
            nullptr, form));

    auto* permissions = new SettingsSection(std::string(localizable("Permissions")),
        std::string(localizable("Permissions are stored independently for each connected agent.")), form);
    editor_ = new AgentPermissionEditor(settings, agent_, permissions);
    permissions->addRow(editor_);
    formLayout->addWidget(permissions);

    if (custom) {
        formLayout->addWidget(secondaryText(
            localizedText("Original references work through standard MCP. If the tool list is "
                          "missing, reload the Quillarbor server in this client's MCP settings."),
            TextSize::caption, form));
    }

    auto* disconnectRow = new QHBoxLayout;
    disconnect_ = new QPushButton(localizedText("Disconnect"), form);
    disconnect_->setAutoDefault(false);
    // Destructive: the button's text in the error colour.
    QPalette destructive = disconnect_->palette();
    destructive.setColor(QPalette::ButtonText, QColor(0xc0, 0x1c, 0x28));
    disconnect_->setPalette(destructive);
    connect(disconnect_, &QPushButton::clicked, this, &AgentConnectionDetailView::confirmDisconnect);
    disconnectRow->addWidget(disconnect_);
    disconnectRow->addStretch(1);
    formLayout->addLayout(disconnectRow);
    formLayout->addStretch(1);

    scroll->setWidget(form);
    layout->addWidget(scroll, 1);

    connect(&store_, &PairingRequestStore::stateChanged, this, &AgentConnectionDetailView::update);
    update();
}

void AgentConnectionDetailView::update()
{
    const bool busy = store_.isBusy(agent_);
    const bool manifest = store_.hasManifest(agent_);
    test_->setEnabled(!busy && manifest);
    secondary_->setEnabled(!busy);
    disconnect_->setEnabled(!busy && manifest);
    auto message = store_.operationMessages().find(agent_);
    agentsui::setOptionalText(message_,
        message == store_.operationMessages().end() ? QString() : QString::fromStdString(message->second));
    const auto& error = store_.connectionError();
    agentsui::setOptionalText(error_, error ? QString::fromStdString(*error) : QString());
}

void AgentConnectionDetailView::confirmDisconnect()
{
    if (confirmation_ != nullptr) {
        return;
    }
    const char* message = agent_.isCustom()
        ? localizable("This revokes the local credential. Remove the copied "
                      "Quillarbor configuration from your client separately. "
                      "Other connections are unaffected.")
        : localizable("Quillarbor will remove only its managed MCP entry, prompt "
                      "hook, and local credential for this agent.");
    confirmation_ = new QMessageBox(QMessageBox::Warning, localizedText("Disconnect this agent?"),
        localizedText("Disconnect this agent?"), QMessageBox::NoButton, this);
    confirmation_->setInformativeText(localizedText(message));
    QPushButton* disconnect
        = confirmation_->addButton(localizedText("Disconnect"), QMessageBox::DestructiveRole);
    QPushButton* cancel = confirmation_->addButton(localizedText("Cancel"), QMessageBox::RejectRole);
    confirmation_->setDefaultButton(cancel);
    confirmation_->setEscapeButton(cancel);
    presentAlertAsSheet(*confirmation_);
    connect(confirmation_, &QMessageBox::finished, this, [this, disconnect] {
        const bool confirmed = confirmation_->clickedButton() == disconnect;
        confirmation_->deleteLater();
        confirmation_ = nullptr;
        if (confirmed) {
            disconnectConfirmed();
        }
    });
    confirmation_->open();
}

void AgentConnectionDetailView::disconnectConfirmed()
{
    store_.setPendingDisconnect(agent_);
    if (auto pending = store_.pendingDisconnect()) {
        const AgentKind target = *pending;
        store_.setPendingDisconnect(std::nullopt);
        store_.runHelper("disconnect", target);
    }
}

} // namespace quillarbor

#include "moc_AgentConnectionDetailView.cpp"
