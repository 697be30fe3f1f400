#include "app/ui/SettingsWindowPresentation.h"

#include "app/localization/Localization.h"
#include "app/ui/TaskbarPresence.h"
#include "app/ui/WindowPresentation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace quillarbor {

SettingsWindowPresentation& SettingsWindowPresentation::instance()
{
    static SettingsWindowPresentation* presentation = new SettingsWindowPresentation;
    return *presentation;
}

SettingsWindowPresentation::SettingsWindowPresentation()
{
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this,
            &SettingsWindowPresentation::applicationStateChanged);
    }
}

void SettingsWindowPresentation::present(Opener opener)
{
    const std::int64_t generation = ++generation_;
    pendingPresentation_ = false;
    QPointer<SettingsWindowPresentation> self(this);
    QTimer::singleShot(0, this, [self, generation, opener = std::move(opener)] {
        if (!self || self->generation_ != generation) {
            return;
        }
        self->pendingPresentation_ = true;
        const Opener& open = opener ? opener : self->defaultOpener_;
        if (open && open()) {
            self->raiseIfPending(false);
        } else {
            self->pendingPresentation_ = false;
        }
    });
}

void SettingsWindowPresentation::raiseIfPending(bool force)
{
    if (!pendingPresentation_ || !window_) {
        return;
    }
    if (!force && !window_->isVisible() && !window_->isMinimized()) {
        return;
    }
    pendingPresentation_ = false;
    WindowPresentation::instance().present(window_);
}

void SettingsWindowPresentation::registerWindow(QWidget* window)
{
    if (window_ != window) {
        if (window_) {
            window_->removeEventFilter(this);
        }
        window_ = window;
        if (window) {
            window->installEventFilter(this);
        }
    }
    if (!window || !pendingPresentation_) {
        return;
    }
    const std::int64_t generation = generation_;
    QPointer<SettingsWindowPresentation> self(this);
    QPointer<QWidget> registered(window);
    QTimer::singleShot(0, this, [self, registered, generation] {
        if (self && registered && self->window_ == registered && self->generation_ == generation) {
            self->raiseIfPending(true);
        }
    });
}

bool SettingsWindowPresentation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched == window_) {
        pendingPresentation_ = false;
    }
    return QObject::eventFilter(watched, event);
}

void SettingsWindowPresentation::applicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive) {
        raiseIfPending(false);
    } else if (state == Qt::ApplicationInactive) {
        pendingPresentation_ = false;
    }
}

SettingsWindow::SettingsWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QString::fromStdString(localized("Settings")));
    setObjectName(QStringLiteral("settingsWindow"));
    resize(defaultSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    TaskbarPresence::instance().registerWindow(this);
}

void SettingsWindow::setContent(QWidget* content)
{
    if (content_) {
        content_->deleteLater();
    }
    content_ = content;
    if (content) {
        layout()->addWidget(content);
        setMinimumSize(content->minimumSizeHint().expandedTo(QSize(0, 0)));
    }
}

void SettingsWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SettingsWindowPresentation::instance().registerWindow(this);
}

void SettingsWindow::keyPressEvent(QKeyEvent* event)
{
    if (closesWindow(*event)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SettingsWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(QString::fromStdString(localized("Settings")));
    }
    QWidget::changeEvent(event);
}

} // namespace quillarbor

#include "moc_SettingsWindowPresentation.cpp"
