#include "app/settings/HotKeyRecorderView.h"

#include "app/localization/Localization.h"
#include "app/localization/LocalizedText.h"
#include "app/model/ShellNotifications.h"
#include "app/settings/ShortcutKeycapsView.h"
#include "app/ui/SettingsComponents.h"
#include "app/ui/SymbolIcons.h"
#include "base/Settings.h"
#include "platform/HotKeys.h"
#include "platform/KeyCodeTable.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace quillarbor {

namespace {

// The shortcut button: key caps, or "Type shortcut" with an accent outline while recording.
class ShortcutButton final : public QAbstractButton {
public:
    ShortcutButton(const bool* recording, QWidget* parent) : QAbstractButton(parent), recording_(recording)
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(7, 5, 7, 5);
    }
    QSize sizeHint() const override { return layout()->sizeHint().expandedTo(QSize(92 + 14, 32)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::WindowText);
        fill.setAlphaF(isDown() ? 0.12f : 0.05f);
        const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 6, 6);
        if (*recording_ || hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box, 6, 6);
        }
    }

private:
    const bool* recording_;
};

KeyModifierFlags flagsOf(Qt::KeyboardModifiers modifiers)
{
    // Ctrl is stored as Command, Alt as Option, Super as Control.
    return { .command = modifiers.testFlag(Qt::ControlModifier),
        .shift = modifiers.testFlag(Qt::ShiftModifier),
        .option = modifiers.testFlag(Qt::AltModifier),
        .control = modifiers.testFlag(Qt::MetaModifier) };
}

} // namespace

std::string_view actionDescriptionKey(ShortcutAction action)
{
    switch (action) {
    case ShortcutAction::openQuickPanel:
        return localizable("Show Quick Panel from any application.");
    case ShortcutAction::recognizeScreenText:
        return localizable("Select a screen region to extract text without saving a screenshot.");
    case ShortcutAction::translateScreenText:
        return localizable(
            "Select a screen region to recognize its text and translate it with the service chosen in "
            "Settings.");
    case ShortcutAction::paste:
        return localizable("Paste selected items into the previous application.");
    case ShortcutAction::copyOnly:
        return localizable("Copy selected items without pasting them.");
    case ShortcutAction::pastePlainText:
        return localizable("Paste text without its original formatting.");
    case ShortcutAction::preview:
        return localizable("Preview the primary selected item.");
    case ShortcutAction::togglePin:
        return localizable("Add or remove selected items from Favorites.");
    case ShortcutAction::deleteSelection:
        return localizable("Move selected items to Recently Deleted.");
    case ShortcutAction::revealInFinder:
        return localizable("Show the selected file in the file manager.");
    case ShortcutAction::moreActions:
        return localizable("Open the menu for additional item actions.");
    default:
        return localizable("Capture and edit images from any application.");
    }
}

HotKeyRecorderView::HotKeyRecorderView(
    ShortcutAction action, HotKeyRecorderServices services, QWidget* parent)
    : QWidget(parent), action_(action), services_(std::move(services)),
      configuration_(HotKeyConfiguration::load(services_.settings, action))
{
    setFocusPolicy(Qt::NoFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    auto* labels = new QVBoxLayout;
    labels->setSpacing(3);
    title_ = new QLabel;
    detail_ = new QLabel;
    detail_->setWordWrap(true);
    makeSecondaryLabel(detail_, 0.88);
    labels->addWidget(title_);
    labels->addWidget(detail_);
    row->addLayout(labels, 1);
    row->addSpacing(20);
    auto* button = new ShortcutButton(&recording_, this);
    button_ = button;
    keycaps_ = new ShortcutKeycapsView(configuration_, false);
    prompt_ = new QLabel;
    setSecondaryTextColor(prompt_);
    prompt_->setMinimumWidth(92);
    prompt_->setAlignment(Qt::AlignCenter);
    button->layout()->addWidget(keycaps_);
    button->layout()->addWidget(prompt_);
    row->addWidget(button_, 0, Qt::AlignVCenter);
    column->addLayout(row);
    messageLabel_ = new QLabel;
    messageLabel_->setFont(detail_->font());
    messageLabel_->setStyleSheet(QStringLiteral("color: #d97706;"));
    messageLabel_->setWordWrap(true);
    column->addWidget(messageLabel_);
    connect(button_, &QAbstractButton::clicked, this, &HotKeyRecorderView::beginRecording);
    // Idle recorders show a shortcut saved elsewhere ("Restore All Defaults", another window).
    connect(&ShellNotifications::instance(), &ShellNotifications::shortcutConfigurationChanged, this,
        [this](const QString& changed) {
            if (!recording_
                && changed == QString::fromUtf8(rawValue(action_).data(), rawValue(action_).size())) {
                configuration_ = HotKeyConfiguration::load(services_.settings, action_);
                updateView();
            }
        });
    updateView();
}

QString HotKeyRecorderView::detailText() const
{
    return detail_->text();
}

HotKeyRecorderView::~HotKeyRecorderView()
{
    endRecording();
}

void HotKeyRecorderView::updateView()
{
    title_->setText(QString::fromStdString(title(action_)));
    const bool available = !services_.isAvailable || services_.isAvailable(action_);
    detail_->setText(available ? localizedText(actionDescriptionKey(action_))
                               : localizedText("Not available in this version."));
    button_->setEnabled(available);
    title_->setEnabled(available);
    keycaps_->setConfiguration(configuration_);
    keycaps_->setVisible(!recording_);
    prompt_->setText(localizedText("Type shortcut"));
    prompt_->setVisible(recording_);
    messageLabel_->setVisible(message_.has_value());
    if (message_) {
        messageLabel_->setText(QStringLiteral("⚠ ") + QString::fromStdString(*message_));
    }
    button_->setAccessibleName(QString::fromStdString(title(action_) + ": " + configuration_.displayText()));
    button_->setToolTip(QString::fromStdString(configuration_.displayText()));
    button_->update();
}

void HotKeyRecorderView::beginRecording()
{
    message_.reset();
    if (!recording_) {
        recording_ = true;
        if (services_.suspendGlobalHotKeys) {
            services_.suspendGlobalHotKeys(true);
        }
        setFocusPolicy(Qt::StrongFocus);
        setFocus(Qt::OtherFocusReason);
        grabKeyboard();
    }
    updateView();
}

void HotKeyRecorderView::endRecording()
{
    if (!recording_) {
        return;
    }
    recording_ = false;
    releaseKeyboard();
    setFocusPolicy(Qt::NoFocus);
    if (services_.suspendGlobalHotKeys) {
        services_.suspendGlobalHotKeys(false);
    }
    updateView();
}

std::optional<std::string> HotKeyRecorderView::refusal(
    const HotKeyConfiguration& candidate, bool checkAvailability) const
{
    // The key and its modifiers make a combination; the shown name does not.
    for (ShortcutAction other : allShortcutActions()) {
        if (other == action_) {
            continue;
        }
        const HotKeyConfiguration held = HotKeyConfiguration::load(services_.settings, other);
        if (held.keyCode == candidate.keyCode && held.carbonModifiers == candidate.carbonModifiers) {
            return localized("That shortcut is assigned to another Quillarbor action.");
        }
    }
    if (checkAvailability && isGlobal(action_) && services_.hotKeys
        && !(candidate.keyCode == configuration_.keyCode
            && candidate.carbonModifiers == configuration_.carbonModifiers)) {
        const std::optional<platform::HotKeyFailure> failure = services_.hotKeys->registerHotKey(
            testHotKeyIdentifier, candidate.keyCode, candidate.carbonModifiers, [] {});
        services_.hotKeys->unregisterHotKey(testHotKeyIdentifier);
        if (failure) {
            return localized("That shortcut is already in use.");
        }
    }
    return std::nullopt;
}

void HotKeyRecorderView::handleKeyPress(const RecordedKeyPress& press)
{
    if (press.keyCode == platform::storedKeyCodes::escape) {
        endRecording();
        return;
    }
    const std::optional<HotKeyConfiguration> candidate
        = HotKeyConfiguration::record(press, requiresModifier(action_));
    if (!candidate) {
        message_ = requiresModifier(action_)
            ? localized("Combine Ctrl, Alt, or Super with another key, or use a function key such as F3.")
            : localized("Printable keys need a modifier so search remains usable.");
        updateView();
        return;
    }
    if ((message_ = refusal(*candidate, true))) {
        updateView();
        return;
    }
    save(*candidate);
}

void HotKeyRecorderView::save(const HotKeyConfiguration& configuration)
{
    // Released first, so the application's grabs come back with the new combination.
    message_.reset();
    configuration_ = configuration;
    endRecording();
    (void)HotKeyConfiguration::save(services_.settings, configuration, action_);
    updateView();
}

void HotKeyRecorderView::restoreDefault()
{
    const HotKeyConfiguration fallback = defaultConfiguration(action_);
    if (std::optional<std::string> refused = refusal(fallback, false)) {
        message_ = std::move(refused);
        updateView();
        return;
    }
    save(fallback);
}

bool HotKeyRecorderView::event(QEvent* event)
{
    // While recording, every combination is the recorder's, also one the application's menus or
    // windows use (Ctrl+Q, Ctrl+F).
    if (recording_ && event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void HotKeyRecorderView::keyPressEvent(QKeyEvent* event)
{
    if (!recording_) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    const Qt::Key key = static_cast<Qt::Key>(event->key());
    if (key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_Super_L || key == Qt::Key_Super_R || key == Qt::Key_AltGr
        || key == Qt::Key_CapsLock) {
        return;
    }
    std::optional<std::uint32_t> symbol;
    if (services_.unshiftedKeySymbol && event->nativeScanCode() != 0) {
        symbol = services_.unshiftedKeySymbol(event->nativeScanCode());
    }
    if (!symbol) {
        std::uint32_t carried = event->nativeVirtualKey();
        if (carried >= 'A' && carried <= 'Z') {
            carried += 'a' - 'A';
        }
        symbol = carried;
    }
    RecordedKeyPress press;
    // A key without a stored code gives no candidate.
    press.keyCode = platform::storedKeyCode(*symbol).value_or(0xFFFF);
    press.modifiers = flagsOf(event->modifiers());
    if (*symbol > 0x20 && *symbol < 0x7f) {
        press.charactersIgnoringModifiers = std::string(1, static_cast<char>(*symbol));
    }
    if (press.keyCode == 0xFFFF) {
        message_ = requiresModifier(action_)
            ? localized("Combine Ctrl, Alt, or Super with another key, or use a function key such as F3.")
            : localized("Printable keys need a modifier so search remains usable.");
        updateView();
        return;
    }
    handleKeyPress(press);
}

void HotKeyRecorderView::hideEvent(QHideEvent* event)
{
    endRecording();
    QWidget::hideEvent(event);
}

void HotKeyRecorderView::focusOutEvent(QFocusEvent* event)
{
    // A popup (the context menu) takes the focus for a moment; anything else ends recording.
    if (event->reason() != Qt::PopupFocusReason) {
        endRecording();
    }
    QWidget::focusOutEvent(event);
}

void HotKeyRecorderView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(symbolIcon("arrow.counterclockwise"), localizedText("Restore Default"), this,
        &HotKeyRecorderView::restoreDefault);
    menu.exec(event->globalPos());
}

void HotKeyRecorderView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        updateView();
    }
    QWidget::changeEvent(event);
}

} // namespace quillarbor

#include "moc_HotKeyRecorderView.cpp"
