#include "app/originlink/AddAgentConnectionView.h"

#include "app/entry/TextFolding.h"
#include "app/localization/Localization.h"
#include "app/originlink/AgentSettingsBlocks.h"
#include "app/originlink/PairingRequestStore.h"
#include "app/ui/SettingsComponents.h"
#include "base/Text.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quillarbor {

AddAgentConnectionView::AddAgentConnectionView(
    AgentPagesHost& model, PairingRequestStore& store, base::Settings& settings, QWidget* parent)
    : QDialog(parent), model_(model), store_(store)
{
    using namespace agentsui;
    setWindowTitle(localizedText("Add Connection"));
    setWindowModality(Qt::WindowModal);
    setFixedWidth(520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 28, 28, 28);
    layout->setSpacing(22);
    layout->addWidget(new SettingsPageHeading(
        localizedText("Add Connection"), localizedText("Choose your client, not your model."), this));

    // A segmented control: two exclusive buttons side by side.
    auto* method = new QWidget(this);
    auto* methodLayout = new QHBoxLayout(method);
    methodLayout->setContentsMargins(0, 0, 0, 0);
    methodLayout->setSpacing(12);
    auto* methodLabel = new QLabel(localizedText("Connection Method"), method);
    methodLayout->addWidget(methodLabel);
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    universalSegment_ = new QPushButton(localizedText("Universal MCP"), method);
    quickSegment_ = new QPushButton(localizedText("Quick Setup"), method);
    auto* group = new QButtonGroup(method);
    for (QPushButton* segment : { universalSegment_, quickSegment_ }) {
        segment->setCheckable(true);
        segment->setAutoDefault(false);
        group->addButton(segment);
        segments->addWidget(segment);
    }
    universalSegment_->setChecked(true);
    methodLabel->setBuddy(universalSegment_);
    methodLayout->addLayout(segments, 1);
    layout->addWidget(method);
    connect(universalSegment_, &QPushButton::clicked, this, [this] { setCustom(true); });
    connect(quickSegment_, &QPushButton::clicked, this, [this] { setCustom(false); });

    methods_ = new QStackedWidget(this);
    // Universal MCP.
    auto* universal = new QWidget(methods_);
    auto* universalLayout = new QVBoxLayout(universal);
    universalLayout->setContentsMargins(0, 0, 0, 0);
    universalLayout->setSpacing(8);
    auto* nameForm = new QFormLayout;
    name_ = new QLineEdit(universal);
    name_->setPlaceholderText(localizedText("For example, My Research Agent"));
    name_->setClearButtonEnabled(true);
    nameForm->addRow(localizedText("Connection name"), name_);
    universalLayout->addLayout(nameForm);
    universalLayout->addWidget(
        secondaryText(localizedText("Creates a private local connection and copies a standard MCP "
                                    "configuration. Add it to any compatible local client. This does "
                                    "not modify the client's files."),
            TextSize::callout, universal));
    methods_->addWidget(universal);
    // Quick Setup.
    auto* quick = new QWidget(methods_);
    auto* quickLayout = new QVBoxLayout(quick);
    quickLayout->setContentsMargins(0, 0, 0, 0);
    quickLayout->setSpacing(8);
    auto* presetForm = new QFormLayout;
    preset_ = new QComboBox(quick);
    for (const AgentKind& agent : AgentKind::allCases()) {
        preset_->addItem(
            QString::fromStdString(agent.displayName(settings)), QString::fromStdString(agent.rawValue()));
    }
    presetForm->addRow(localizedText("Client"), preset_);
    quickLayout->addLayout(presetForm);
    quickLayout->addWidget(
        secondaryText(localizedText("Copy a setup prompt for a supported installer. Existing "
                                    "configuration is preserved and Quillarbor asks for local approval "
                                    "before connecting."),
            TextSize::callout, quick));
    methods_->addWidget(quick);
    layout->addWidget(methods_);

    layout->addWidget(new SettingsNotice("lock.shield", localizable("Limited Access"),
        localizable(
            "Only images matched to the current submission and copies into its workspace are allowed. Full "
            "clipboard history is not shared."),
        nullptr, this));
    error_ = errorText(this);
    layout->addWidget(error_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(localizedText("Cancel"), this);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    primary_ = new QPushButton(this);
    primary_->setDefault(true);
    connect(primary_, &QPushButton::clicked, this, &AddAgentConnectionView::submit);
    buttons->addWidget(primary_);
    layout->addLayout(buttons);

    connect(name_, &QLineEdit::textChanged, this, &AddAgentConnectionView::update);
    // Return in the name field creates even while the button is off (the creation explains a
    // bad name); the field keeps the key so the default button does not run a second time.
    name_->installEventFilter(this);
    connect(&store_, &PairingRequestStore::connectionErrorChanged, this, &AddAgentConnectionView::update);
    // A new sheet shows no failure of an earlier one.
    store_.setConnectionError(std::nullopt);
    update();
    name_->setFocus();
}

bool AddAgentConnectionView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == name_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            submit();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AddAgentConnectionView::setCustom(bool custom)
{
    custom_ = custom;
    universalSegment_->setChecked(custom);
    quickSegment_->setChecked(!custom);
    update();
    (custom ? static_cast<QWidget*>(name_) : static_cast<QWidget*>(preset_))->setFocus();
}

bool AddAgentConnectionView::canSubmit() const
{
    if (!custom_) {
        return true;
    }
    const std::string typed = name_->text().toStdString();
    return !base::trimWhitespaceAndNewlines(typed).empty()
        && graphemeCount(typed) <= CustomAgentConnection::maximumNameLength;
}

void AddAgentConnectionView::submit()
{
    if (!custom_) {
        auto agent = AgentKind::fromRawValue(preset_->currentData().toString().toStdString());
        if (agent) {
            store_.copySetupPrompt(*agent, model_);
        }
        accept();
        return;
    }
    created_ = store_.addCustomConnection(name_->text().toStdString(), model_);
    if (created_) {
        accept();
    }
}

void AddAgentConnectionView::update()
{
    methods_->setCurrentIndex(custom_ ? 0 : 1);
    primary_->setText(custom_ ? agentsui::buttonText(localizable("Create & Copy Configuration"))
                              : agentsui::buttonText(localizable("Copy Setup Prompt")));
    primary_->setEnabled(canSubmit());
    const auto& error = store_.connectionError();
    agentsui::setOptionalText(error_, error ? QString::fromStdString(*error) : QString());
    adjustSize();
}

} // namespace quillarbor

#include "moc_AddAgentConnectionView.cpp"
