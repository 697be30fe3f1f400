#include "app/originlink/AgentsSettingsView.h"

#include "app/localization/Localization.h"
#include "app/originlink/AddAgentConnectionView.h"
#include "app/originlink/AgentConnectionDetailView.h"
#include "app/originlink/AgentPermissionSettings.h"
#include "app/originlink/AgentSettingsBlocks.h"
#include "app/originlink/PairingRequestStore.h"
#include "app/ui/SettingsComponents.h"
#include "app/ui/SheetPresentation.h"
#include "app/ui/SymbolIcons.h"
#include "base/Settings.h"

#include <QCheckBox>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillarbor {

namespace {

std::string_view symbolOf(const AgentKind& agent)
{
    const std::string& id = agent.rawValue();
    if (id == "codex") {
        return "terminal";
    }
    if (id == "claude-code") {
        return "chevron.left.forwardslash.chevron.right";
    }
    if (id == "cursor") {
        return "cursorarrow.rays";
    }
    return "point.3.connected.trianglepath.dotted";
}

// A flat button whose whole rectangle is the row: the symbol in its tile, the two lines, the
// trailing status and chevron. Its labels let clicks through.
class RowButton final : public QPushButton {
public:
    explicit RowButton(QWidget* parent) : QPushButton(parent)
    {
        setFlat(true);
        setAutoDefault(false);
        setCursor(Qt::PointingHandCursor);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(6, 6, 6, 6);
        layout->setSpacing(16);
        tile_ = new QLabel(this);
        tile_->setFixedSize(28, 28);
        tile_->setAlignment(Qt::AlignCenter);
        tile_->setAutoFillBackground(true);
        tile_->setBackgroundRole(QPalette::AlternateBase);
        layout->addWidget(tile_);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(5);
        title_ = new QLabel(this);
        lines->addWidget(title_);
        detail_ = agentsui::secondaryText(QString(), agentsui::TextSize::caption, this);
        detail_->setWordWrap(false);
        lines->addWidget(detail_);
        layout->addLayout(lines, 1);
        layout->addSpacing(12);
        status_ = agentsui::secondaryText(QString(), agentsui::TextSize::caption, this);
        status_->setWordWrap(false);
        layout->addWidget(status_);
        chevron_ = new QLabel(this);
        layout->addWidget(chevron_);
        for (QLabel* label : findChildren<QLabel*>()) {
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }

    void setContent(std::string_view symbol, const QString& title, const QString& detail,
        const QString& status, bool accent = false)
    {
        const QPalette& colours = palette();
        const qreal ratio = devicePixelRatioF();
        tile_->setPixmap(quillarbor::symbolPixmap(
            symbol, 18, colours.color(accent ? QPalette::Highlight : QPalette::WindowText), ratio));
        QColor tertiary = colours.color(QPalette::WindowText);
        tertiary.setAlphaF(0.45);
        chevron_->setPixmap(quillarbor::symbolPixmap("chevron.right", 12, tertiary, ratio));
        title_->setText(title);
        agentsui::setOptionalText(detail_, detail);
        agentsui::setOptionalText(status_, status);
        setAccessibleName(status.isEmpty() ? title : title + QStringLiteral(", ") + status);
        updateGeometry();
    }

    // The totals count the margins a settings section gives its rows, so both lines fit.
    QSize sizeHint() const override { return layout()->totalSizeHint(); }
    QSize minimumSizeHint() const override { return layout()->totalMinimumSize(); }

private:
    QLabel* tile_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* detail_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* chevron_ = nullptr;
};

} // namespace

class AgentsSettingsView::PageHost final : public AgentPagesHost {
public:
    PageHost(AgentPagesHost& model, AgentsSettingsView& page) : model_(model), page_(page) { }
    bool copyText(std::string_view text) override { return model_.copyText(text); }
    void setTransientMessage(std::string message) override { page_.showMessage(message); }

private:
    AgentPagesHost& model_;
    AgentsSettingsView& page_;
};

AgentsSettingsView::AgentsSettingsView(
    AgentPagesHost& model, PairingRequestStore& store, base::Settings& settings, QWidget* parent)
    : QWidget(parent), model_(model), pageHost_(std::make_unique<PageHost>(model, *this)), store_(store),
      settings_(settings)
{
    using namespace agentsui;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* page = new QWidget(scroll);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(16);

    auto* agents = new SettingsSection(std::nullopt, std::nullopt, page);
    rowsHost_ = new QWidget(agents);
    rowsLayout_ = new QVBoxLayout(rowsHost_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(4);
    agents->addRow(rowsHost_);
    auto* addRow = new RowButton(agents);
    addRow->setContent("plus", localizedText("Add Another Agent"), QString(), QString());
    addRow_ = addRow;
    addHint_ = addRow->findChildren<QLabel*>().at(2);
    connect(addRow_, &QPushButton::clicked, this, &AgentsSettingsView::openAddConnection);
    agents->addRow(addRow_);
    layout->addWidget(agents);

    layout->addWidget(new SettingsNotice("shield.lefthalf.filled",
        localizable("Share Originals, Keep History Private"),
        localizable(
            "Use Copy Original Image Reference on an image, then paste into your agent. It reads only those "
            "exact "
            "originals. Full clipboard history is a separate permission."),
        nullptr, page));

    copied_ = new QWidget(page);
    auto* copiedLayout = new QHBoxLayout(copied_);
    copiedLayout->setContentsMargins(0, 0, 0, 0);
    auto* copiedIcon = new QLabel(copied_);
    copiedIcon->setPixmap(quillarbor::symbolPixmap(
        "checkmark.circle", 16, palette().color(QPalette::WindowText), devicePixelRatioF()));
    copiedLayout->addWidget(copiedIcon);
    copiedText_ = secondaryText(QString(), TextSize::callout, copied_);
    copiedLayout->addWidget(copiedText_, 1);
    layout->addWidget(copied_);

    auto* advanced = new SettingsSection(std::nullopt, std::nullopt, page);
    // The disclosure and its guide are one row, so no separator stands under a closed guide.
    auto* advancedRow = new QWidget(advanced);
    auto* advancedLayout = new QVBoxLayout(advancedRow);
    advancedLayout->setContentsMargins(0, 0, 0, 0);
    advancedLayout->setSpacing(0);
    disclosure_ = new QToolButton(advancedRow);
    disclosure_->setText(localizedText("Advanced Connection Guide"));
    disclosure_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    disclosure_->setArrowType(Qt::RightArrow);
    disclosure_->setAutoRaise(true);
    disclosure_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    advancedLayout->addWidget(disclosure_);
    auto* guide = new QWidget(advancedRow);
    auto* guideLayout = new QVBoxLayout(guide);
    guideLayout->setContentsMargins(0, 12, 0, 0);
    guideLayout->setSpacing(12);
    guideLayout->addWidget(
        secondaryText(localizedText("Any local MCP client can use a custom connection. Exported settings do "
                                    "not prove that a client is connected."),
            TextSize::callout, guide));
    guideLayout->addWidget(secondaryText(
        localizedText(
            "Original image references work with local MCP clients without a submission hook. Ordinary image "
            "attachments require the client to preserve an exact identity; compressed previews may not "
            "match. "
            "Websites and remote agents need a separate local-file transport."),
        TextSize::callout, guide));
    originTagging_ = new QCheckBox;
    originTagging_->setAccessibleName(localizedText("Improve image matching in compatible Agent apps"));
    guideLayout->addWidget(new SettingsRow(localizable("Improve image matching in compatible Agent apps"),
        std::string(localizable("Attach a private source marker when supported by the destination app.")),
        originTagging_, guide));
    guide->hide();
    advancedLayout->addWidget(guide);
    advanced->addRow(advancedRow);
    // Not a checkable button: a disclosure shows its state by the arrow, not a pressed look.
    connect(disclosure_, &QToolButton::clicked, this, [this, guide] {
        const bool open = !guide->isVisible();
        disclosure_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        guide->setVisible(open);
    });
    originTagging_->setChecked(settings_.boolean(AgentPermissionSettings::originTaggingEnabledKey, true));
    connect(originTagging_, &QCheckBox::toggled, this, [this](bool on) {
        (void)settings_.setBoolean(AgentPermissionSettings::originTaggingEnabledKey, on);
    });
    layout->addWidget(advanced);
    layout->addStretch(1);
    scroll->setWidget(page);

    connect(&store_, &PairingRequestStore::stateChanged, this, &AgentsSettingsView::refresh);
    connect(&store_, &PairingRequestStore::pendingApprovalChanged, this,
        &AgentsSettingsView::presentApprovalIfNeeded);
    refresh();
}

AgentsSettingsView::~AgentsSettingsView() = default;

std::vector<AgentsSettingsView::RowContent> AgentsSettingsView::rowContents() const
{
    std::vector<RowContent> contents;
    for (const AgentKind& agent : store_.agents()) {
        contents.push_back({ agent, QString::fromStdString(agent.displayName(settings_)),
            QString::fromStdString(agent.integrationSummary()),
            QString::fromStdString(store_.statusLabel(agent)) });
    }
    return contents;
}

void AgentsSettingsView::refresh()
{
    std::vector<RowContent> contents = rowContents();
    if (contents != shown_) {
        shown_ = std::move(contents);
        rebuildRows();
    }
    // Without connections the add row stands alone, not under an empty one.
    rowsHost_->setVisible(!shown_.empty());
    agentsui::setOptionalText(addHint_,
        shown_.empty() ? localizedText("Connect your first local agent with a preset or standard MCP.")
                       : QString());
    const auto& copied = store_.copiedAgent();
    copied_->setVisible(copied.has_value());
    if (copied) {
        copiedText_->setText(copied->isCustom()
                ? localizedText("Configuration copied. Add it to your MCP client to complete setup.")
                : localizedText("Setup prompt copied. Paste it into your agent to continue."));
    }
}

void AgentsSettingsView::rebuildRows()
{
    // Reuse the row buttons there are; the list is short (a row per connection).
    while (rows_.size() > shown_.size()) {
        delete rows_.back();
        rows_.pop_back();
    }
    while (rows_.size() < shown_.size()) {
        auto* button = new RowButton(this);
        const std::size_t index = rows_.size();
        connect(button, &QPushButton::clicked, this, [this, index] {
            if (index < shown_.size()) {
                openDetail(shown_[index].agent);
            }
        });
        rowsLayout_->addWidget(button);
        rows_.push_back(button);
    }
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const RowContent& content = shown_[i];
        auto* button = static_cast<RowButton*>(rows_[i]);
        // Custom connections' symbols take the accent colour.
        button->setContent(
            symbolOf(content.agent), content.name, content.summary, content.status, content.agent.isCustom());
        button->setObjectName(QString::fromStdString("agentRow-" + content.agent.rawValue()));
    }
}

QPushButton* AgentsSettingsView::rowButton(const AgentKind& agent) const
{
    for (std::size_t i = 0; i < shown_.size() && i < rows_.size(); ++i) {
        if (shown_[i].agent == agent) {
            return rows_[i];
        }
    }
    return nullptr;
}

void AgentsSettingsView::openAddConnection()
{
    if (addSheet_ != nullptr) {
        return;
    }
    addSheet_ = new AddAgentConnectionView(*pageHost_, store_, settings_, this);
    addSheet_->setAttribute(Qt::WA_DeleteOnClose);
    connect(addSheet_, &QDialog::finished, this, [this] { addSheet_ = nullptr; });
    presentAsSheet(*addSheet_);
    addSheet_->open();
}

void AgentsSettingsView::openDetail(const AgentKind& agent)
{
    if (detailSheet_ != nullptr) {
        return;
    }
    detailSheet_ = new AgentConnectionDetailView(agent, *pageHost_, store_, settings_, this);
    detailSheet_->setAttribute(Qt::WA_DeleteOnClose);
    connect(detailSheet_, &QDialog::finished, this, [this] { detailSheet_ = nullptr; });
    presentAsSheet(*detailSheet_);
    detailSheet_->open();
}

void AgentsSettingsView::showMessage(const std::string& message)
{
    if (message_ == nullptr) {
        message_ = new QLabel(this);
        message_->setObjectName(QStringLiteral("AgentsMessage"));
        message_->setAlignment(Qt::AlignCenter);
        QFont font = message_->font();
        font.setWeight(QFont::Medium);
        message_->setFont(font);
        message_->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* shadow = new QGraphicsDropShadowEffect(message_);
        shadow->setBlurRadius(18);
        shadow->setOffset(0, 3);
        shadow->setColor(QColor(0, 0, 0, 60));
        message_->setGraphicsEffect(shadow);
        messageTimer_ = new QTimer(this);
        messageTimer_->setSingleShot(true);
        connect(messageTimer_, &QTimer::timeout, message_, &QLabel::hide);
    }
    message_->setText(QString::fromStdString(message));
    placeMessage();
    message_->show();
    message_->raise();
    messageTimer_->start(messageMilliseconds);
}

void AgentsSettingsView::placeMessage()
{
    if (message_ == nullptr) {
        return;
    }
    // Drawn in the colours of the moment: the appearance may have changed since.
    const QPalette& colors = palette();
    const QColor window = colors.color(QPalette::Window);
    const QColor fill = window.lighter(window.lightness() > 128 ? 104 : 135);
    message_->setStyleSheet(
        QStringLiteral("QLabel#AgentsMessage { background: %1; color: %2; border: 1px solid %3;"
                       " border-radius: %4px; padding: 8px 14px; }")
            .arg(fill.name(), colors.color(QPalette::WindowText).name(), colors.color(QPalette::Mid).name())
            .arg(message_->sizeHint().height() / 2));
    message_->adjustSize();
    const QSize size = message_->sizeHint().boundedTo(QSize(width() - 28, height()));
    message_->setGeometry(
        (width() - size.width()) / 2, height() - size.height() - 14, size.width(), size.height());
}

QString AgentsSettingsView::messageText() const
{
    return message_ != nullptr && message_->isVisible() ? message_->text() : QString();
}

void AgentsSettingsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeMessage();
}

void AgentsSettingsView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A message showing through a change of appearance takes the new colours.
    if (event->type() == QEvent::PaletteChange && message_ != nullptr && message_->isVisible()) {
        placeMessage();
    }
}

void AgentsSettingsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
    presentApprovalIfNeeded();
}

void AgentsSettingsView::presentApprovalIfNeeded()
{
    const auto& pending = store_.pendingApproval();
    if (!pending) {
        // Expired or answered elsewhere: the question goes without a further answer.
        if (question_ != nullptr) {
            question_->done(QMessageBox::Cancel);
        }
        return;
    }
    if (question_ != nullptr || !isVisible()) {
        return;
    }
    question_ = new QMessageBox(QMessageBox::Question, QString::fromStdString(store_.approvalQuestion()),
        QString::fromStdString(store_.approvalQuestion()), QMessageBox::NoButton, this);
    QString message = localizedText(PairingRequestStore::approvalMessage);
    if (const auto& error = store_.connectionError()) {
        message += QStringLiteral("\n\n") + QString::fromStdString(*error);
    }
    question_->setInformativeText(message);
    QPushButton* deny = question_->addButton(localizedText("Deny"), QMessageBox::RejectRole);
    QPushButton* allow = question_->addButton(localizedText("Allow Connection"), QMessageBox::AcceptRole);
    // Return denies: a stray key must never let an agent in.
    question_->setEscapeButton(deny);
    question_->setDefaultButton(deny);
    presentAlertAsSheet(*question_);
    connect(question_, &QMessageBox::finished, this, [this, allow] {
        QMessageBox* question = question_;
        question_ = nullptr;
        question->deleteLater();
        using Outcome = PairingRequestStore::AnswerOutcome;
        Outcome outcome
            = question->clickedButton() == allow ? store_.approvePendingRequest() : Outcome::notAnswerable;
        // Closing the question in any other way denies, as does an approval the request can no
        // longer take. An answer that could not be saved asks again, with the reason.
        if (outcome == Outcome::notAnswerable) {
            outcome = store_.denyPendingRequest();
        }
        if (outcome == Outcome::failed) {
            presentApprovalIfNeeded();
        }
    });
    question_->open();
}

} // namespace quillarbor

#include "moc_AgentsSettingsView.cpp"
