#include "app/update/UpdateWindow.h"

#include "app/localization/Localization.h"
#include "app/localization/LocalizedText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace quillarbor::update {

namespace {

constexpr int windowWidth = 560;
constexpr int notesHeight = 400;

QString filled(std::string_view key, std::initializer_list<QString> values)
{
    QString result = localizedText(key);
    for (const QString& value : values) {
        result = result.arg(value);
    }
    return result;
}

QString byteText(std::uint64_t bytes)
{
    return QString::fromStdString(formattedByteCount(static_cast<std::int64_t>(bytes)));
}

QIcon updateIcon()
{
    QIcon icon = QIcon::fromTheme(QStringLiteral("system-software-update"));
    if (icon.isNull()) {
        icon = QApplication::style()->standardIcon(QStyle::SP_BrowserReload);
    }
    return icon;
}

} // namespace

UpdateWindow::UpdateWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), icon_(new QLabel(this)), title_(new QLabel(this)),
      subtitle_(new QLabel(this)), notesLabel_(new QLabel(localizedText("Release Notes:"), this)),
      notes_(new QPlainTextEdit(this)), progress_(new QProgressBar(this)), progressText_(new QLabel(this)),
      message_(new QLabel(this)), skip_(new QPushButton(localizedText("Skip This Version"), this)),
      later_(new QPushButton(localizedText("Remind Me Later"), this)),
      install_(new QPushButton(localizedText("Install Update"), this)),
      cancel_(new QPushButton(localizedText("Cancel"), this)),
      installOnQuit_(new QPushButton(localizedText("Install on Quit"), this)),
      relaunch_(new QPushButton(localizedText("Install and Relaunch"), this)),
      done_(new QPushButton(localizedText("OK"), this))
{
    setObjectName(QStringLiteral("UpdateWindow"));
    setWindowTitle(localizedText("Software Update"));
    setWindowIcon(updateIcon());
    setAttribute(Qt::WA_DeleteOnClose, false);

    icon_->setPixmap(updateIcon().pixmap(64, 64));
    icon_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    icon_->setFixedWidth(72);
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    title_->setFont(titleFont);
    title_->setWordWrap(true);
    subtitle_->setWordWrap(true);
    subtitle_->setTextFormat(Qt::PlainText);
    QFont notesFont = notesLabel_->font();
    notesFont.setBold(true);
    notesLabel_->setFont(notesFont);
    // Notes come from the feed: shown as plain text, never as rich text or links.
    notes_->setReadOnly(true);
    notes_->setMinimumHeight(180);
    notes_->setTabChangesFocus(true);
    message_->setWordWrap(true);
    message_->setTextFormat(Qt::PlainText);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    progressText_->setTextFormat(Qt::PlainText);

    auto* text = new QVBoxLayout;
    text->setSpacing(8);
    text->addWidget(title_);
    text->addWidget(subtitle_);
    text->addSpacing(4);
    text->addWidget(notesLabel_);
    text->addWidget(notes_, 1);
    text->addWidget(progress_);
    text->addWidget(progressText_);
    text->addWidget(message_);
    text->addStretch(0);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(icon_);
    top->addLayout(text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(skip_);
    buttons->addStretch(1);
    for (QPushButton* button : { cancel_, later_, installOnQuit_, done_, install_, relaunch_ }) {
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(16);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(skip_, &QPushButton::clicked, this, [this] { trigger(UpdateWindowAction::skip); });
    connect(later_, &QPushButton::clicked, this, [this] { trigger(UpdateWindowAction::remindLater); });
    connect(install_, &QPushButton::clicked, this, [this] { trigger(UpdateWindowAction::install); });
    connect(cancel_, &QPushButton::clicked, this, [this] { trigger(UpdateWindowAction::cancel); });
    connect(
        installOnQuit_, &QPushButton::clicked, this, [this] { trigger(UpdateWindowAction::installOnQuit); });
    connect(
        relaunch_, &QPushButton::clicked, this, [this] { trigger(UpdateWindowAction::installAndRelaunch); });
    connect(done_, &QPushButton::clicked, this, [this] { trigger(UpdateWindowAction::close); });

    resize(windowWidth, notesHeight);
}

UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::show(const UpdateWindowState& state)
{
    apply(state);
    if (!isVisible()) {
        QWidget::show();
    }
    raise();
    activateWindow();
}

void UpdateWindow::close()
{
    closingFromUpdater_ = true;
    QWidget::close();
    closingFromUpdater_ = false;
}

void UpdateWindow::apply(const UpdateWindowState& state)
{
    using Phase = UpdateWindowState::Phase;
    phase_ = state.phase;
    const QString installed = QString::fromStdString(state.installedVersion);
    const QString offered = state.item ? QString::fromStdString(state.item->displayVersion) : QString();
    const bool hasNotes = state.item && !state.item->notes.empty()
        && (state.phase == Phase::available || state.phase == Phase::packageManaged
            || state.phase == Phase::readyToInstall);

    QString title;
    QString subtitle;
    switch (state.phase) {
    case Phase::checking:
        title = localizedText("Checking for updates\u2026");
        break;
    case Phase::upToDate:
        title = localizedText("You\u2019re up to date!");
        subtitle = filled(localizable("Quillarbor %1 is the newest version available."), { installed });
        break;
    case Phase::available:
        title = localizedText("A new version of Quillarbor is available!");
        subtitle = filled(
            localizable("Quillarbor %1 is now available\u2014you have %2. Would you like to install it now?"),
            { offered, installed });
        break;
    case Phase::packageManaged:
        title = localizedText("A new version of Quillarbor is available!");
        subtitle
            = filled(localizable("Quillarbor %1 is now available\u2014you have %2."), { offered, installed });
        break;
    case Phase::downloading:
        title = filled(localizable("Downloading Quillarbor %1\u2026"), { offered });
        break;
    case Phase::unpacking:
        title = filled(localizable("Preparing Quillarbor %1\u2026"), { offered });
        break;
    case Phase::readyToInstall:
        title = filled(localizable("Quillarbor %1 is ready to install"), { offered });
        subtitle
            = localizedText("The update is installed when Quillarbor quits. Relaunch now to start using it.");
        break;
    case Phase::failed:
        title = localizedText("The update failed");
        break;
    }
    title_->setText(title);
    subtitle_->setText(subtitle);
    subtitle_->setVisible(!subtitle.isEmpty());

    notesLabel_->setVisible(hasNotes);
    notes_->setVisible(hasNotes);
    if (hasNotes) {
        const QString notes = QString::fromStdString(state.item->notes);
        if (notes_->toPlainText() != notes) {
            notes_->setPlainText(notes);
        }
    }

    const bool busy = state.phase == Phase::checking || state.phase == Phase::downloading
        || state.phase == Phase::unpacking;
    progress_->setVisible(busy);
    progressText_->setVisible(state.phase == Phase::downloading);
    if (state.phase == Phase::downloading && state.total > 0) {
        progress_->setRange(0, 1000);
        progress_->setValue(
            static_cast<int>(std::min<std::uint64_t>(1000, state.received * 1000 / state.total)));
        progressText_->setText(
            filled(localizable("%1 of %2"), { byteText(state.received), byteText(state.total) }));
    } else {
        progress_->setRange(0, 0);
    }

    QString message;
    if (state.phase == Phase::packageManaged) {
        message = localizedText(
            "This copy of Quillarbor is managed by your system. Update it through your package manager.");
    } else if (state.phase == Phase::failed) {
        message = QString::fromStdString(state.message);
    }
    message_->setText(message);
    message_->setVisible(!message.isEmpty());
    if (state.phase == Phase::packageManaged && !state.message.empty()) {
        message_->setToolTip(QString::fromStdString(state.message));
    }

    skip_->setVisible(state.phase == Phase::available || state.phase == Phase::packageManaged);
    later_->setVisible(state.phase == Phase::available);
    install_->setVisible(state.phase == Phase::available);
    cancel_->setVisible(busy);
    installOnQuit_->setVisible(state.phase == Phase::readyToInstall);
    relaunch_->setVisible(state.phase == Phase::readyToInstall);
    done_->setVisible(state.phase == Phase::upToDate || state.phase == Phase::failed
        || state.phase == Phase::packageManaged);
    cancel_->setEnabled(state.phase != Phase::unpacking);

    // Visibility of the window itself does not count: this runs before the first show.
    QPushButton* preferred = !install_->isHidden() ? install_
        : !relaunch_->isHidden()                   ? relaunch_
        : !done_->isHidden()                       ? done_
                                                   : cancel_;
    for (QPushButton* button : { skip_, later_, install_, cancel_, installOnQuit_, relaunch_, done_ }) {
        button->setDefault(button == preferred);
        button->setAutoDefault(button == preferred);
    }
    preferred->setFocus();

    // Room for the notes when there are any; otherwise as tall as the texts need.
    layout()->activate();
    const int height = hasNotes ? std::max(this->height(), notesHeight) : layout()->sizeHint().height();
    resize(std::max(width(), windowWidth), height);
}

void UpdateWindow::trigger(UpdateWindowAction action)
{
    if (onAction) {
        onAction(action);
    }
}

void UpdateWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (closingFromUpdater_) {
        return;
    }
    // Closing the window stops a download or dismisses the offer.
    using Phase = UpdateWindowState::Phase;
    trigger(phase_ == Phase::downloading || phase_ == Phase::checking ? UpdateWindowAction::cancel
            : phase_ == Phase::readyToInstall                         ? UpdateWindowAction::installOnQuit
                                                                      : UpdateWindowAction::close);
}

void UpdateWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        QWidget::close();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        for (QPushButton* button : { install_, relaunch_, done_ }) {
            if (!button->isHidden() && button->isDefault()) {
                button->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

QString UpdateWindow::title() const
{
    return title_->text();
}
QString UpdateWindow::notes() const
{
    return notes_->isVisible() ? notes_->toPlainText() : QString();
}
QString UpdateWindow::message() const
{
    return message_->isVisible() ? message_->text() : QString();
}

QStringList UpdateWindow::buttonTexts() const
{
    QStringList texts;
    for (QPushButton* button : { skip_, cancel_, later_, installOnQuit_, done_, install_, relaunch_ }) {
        if (!button->isHidden()) {
            texts << button->text();
        }
    }
    return texts;
}

QPushButton* UpdateWindow::button(UpdateWindowAction action) const
{
    switch (action) {
    case UpdateWindowAction::install:
        return install_;
    case UpdateWindowAction::skip:
        return skip_;
    case UpdateWindowAction::remindLater:
        return later_;
    case UpdateWindowAction::cancel:
        return cancel_;
    case UpdateWindowAction::installAndRelaunch:
        return relaunch_;
    case UpdateWindowAction::installOnQuit:
        return installOnQuit_;
    case UpdateWindowAction::close:
        return done_;
    }
    return nullptr;
}

} // namespace quillarbor::update

#include "moc_UpdateWindow.cpp"
