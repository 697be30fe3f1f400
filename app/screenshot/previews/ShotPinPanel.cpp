#include "app/screenshot/previews/ShotPinPanel.h"

#include "app/screenshot/previews/ShotPinSettings.h"
#include "platform/PanelFocus.h"
#include "platform/TaskbarHints.h"

#include <QKeyEvent>

namespace quillarbor {

ShotPinPanel::ShotPinPanel(ShotPinSettings& settings, const ShotPinEnvironment& environment)
    : QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
            | Qt::NoDropShadowWindowHint),
      settings_(&settings), environment_(environment)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
}

ShotPinPanel::~ShotPinPanel() = default;

void ShotPinPanel::setOnAllDesktops(bool all)
{
    if (environment_.hints != nullptr && testAttribute(Qt::WA_WState_Created)) {
        environment_.hints->setSticky(winId(), all, isVisible());
    }
}

void ShotPinPanel::orderFront()
{
    if (isVisible()) {
        raise();
        return;
    }
    if (platform::TaskbarHints* hints = environment_.hints) {
        // Set while unmapped, so the window manager places the pin with them from the start:
        // on the desktop the user is on, or on all of them.
        const std::uint64_t id = winId();
        hints->setSkipTaskbar(id, true, false);
        hints->setKeepAbove(id, true, false);
        hints->setSticky(id, settings_ && settings_->allSpaces(), false);
    }
    show();
}

void ShotPinPanel::orderOut()
{
    if (hasKeyboard_ && environment_.focus != nullptr) {
        environment_.focus->restoreFocus();
    }
    hasKeyboard_ = false;
    hide();
}

void ShotPinPanel::takeKeyboard(std::uint32_t eventTime)
{
    if (platform::PanelFocus* focus = environment_.focus) {
        const auto window = static_cast<platform::PanelFocus::Window>(winId());
        if (!hasKeyboard_) {
            focus->rememberFocus();
        }
        // The server's own time first; a server that refuses it gets the press's time.
        hasKeyboard_ = focus->takeFocus(window, 0) || focus->takeFocus(window, eventTime);
    } else {
        activateWindow();
    }
    setFocus(Qt::MouseFocusReason);
}

void ShotPinPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        orderOut();
        return;
    }
    if (settings_ && settings_->locked()) {
        return;
    }
    const int step = (event->modifiers() & Qt::ShiftModifier) != 0 ? shiftArrowStep : arrowStep;
    QPoint offset;
    switch (event->key()) {
    case Qt::Key_Left:
        offset = { -step, 0 };
        break;
    case Qt::Key_Right:
        offset = { step, 0 };
        break;
    case Qt::Key_Up:
        offset = { 0, -step };
        break;
    case Qt::Key_Down:
        offset = { 0, step };
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    move(pos() + offset);
}

bool ShotPinPanel::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        // The user clicked elsewhere: the keyboard is no longer ours to give back.
        hasKeyboard_ = false;
    }
    return QWidget::event(event);
}

void ShotPinPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setGeometry(rect());
    }
}

void ShotPinPanel::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (systemMoving_) {
        systemMoving_ = false;
        if (onUserMoved) {
            onUserMoved();
        }
    }
}

} // namespace quillarbor

#include "moc_ShotPinPanel.cpp"
