#include "app/quickpanel/QuickPanelWindow.h"

#include "app/localization/LocalizedText.h"
#include "platform/PanelFocus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace quillarbor {

QuickPanelWindow::QuickPanelWindow(platform::PanelFocus* focus) : QWidget(nullptr), focus_(focus)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint
        | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("QuickPanelWindow"));
    setWindowTitle(localizedText("Quick Panel"));
    setMinimumSize(480, 240);
    setMaximumHeight(360);
    resize(760, 320);
}

void QuickPanelWindow::setAllowsKeyboardFocus(bool allows)
{
    if (allows == allowsKeyboardFocus_) {
        return;
    }
    allowsKeyboardFocus_ = allows;
    ++keyboardFocusGeneration_;
    // A hidden window takes no input whatever it says; it is told when it is shown.
    if (isVisible()) {
        applyInputAcceptance(allows);
    }
    setAttribute(Qt::WA_TransparentForMouseEvents, !allows);
}

void QuickPanelWindow::applyInputAcceptance(bool accepts)
{
    QWindow* window = windowHandle();
    if (!window) {
        return;
    }
    Qt::WindowFlags flags = window->flags();
    flags.setFlag(Qt::WindowTransparentForInput, !accepts);
    flags.setFlag(Qt::WindowDoesNotAcceptFocus, !accepts);
    // Every change of flags waits on the X server for a reply, which is felt when the server
    // is busy; so it is one change, made only when something differs. QWindow's flags change
    // without hiding the window, unlike QWidget::setWindowFlags, so the closing animation
    // stays on screen.
    if (flags != window->flags()) {
        window->setFlags(flags);
    }
}

void QuickPanelWindow::showEvent(QShowEvent* event)
{
    // The window lives as long as the application; the language may have changed since.
    setWindowTitle(localizedText("Quick Panel"));
    applyInputAcceptance(allowsKeyboardFocus_);
    QWidget::showEvent(event);
}

void QuickPanelWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The next opening wants the window accepting; telling the server now, while nothing is
    // on screen, takes that wait out of the opening.
    applyInputAcceptance(true);
}

void QuickPanelWindow::takeKeyboardFocus(std::uint32_t eventTime)
{
    if (!allowsKeyboardFocus_) {
        return;
    }
    if (focus_ && windowHandle()) {
        focus_->takeFocus(std::uint32_t(winId()), eventTime);
    }
    activateWindow();
    // Qt lets a window's loss of the keyboard settle for a moment before it believes it. When
    // the panel closed at once (no closing motion) and opens again within that moment, Qt still
    // counts it as the focused window, sees no change when it gets the keyboard back, and never
    // makes it the active window again, which it stopped being when it was hidden: no widget of
    // the panel would have the focus. Said here, the focus the content asks for lands.
    if (QGuiApplication::focusWindow() != nullptr && QGuiApplication::focusWindow() == windowHandle()
        && QApplication::activeWindow() != this) {
        QApplication::setActiveWindow(this);
    }
}

void QuickPanelWindow::relinquishKeyboardFocus()
{
    if (QWidget* focused = QApplication::focusWidget(); focused && focused->window() == this) {
        focused->clearFocus();
    }
    const bool hadKeyboard = hasKeyboard();
    setAllowsKeyboardFocus(false);
    if (hadKeyboard && focus_) {
        focus_->restoreFocus();
    }
}

bool QuickPanelWindow::hasKeyboard() const
{
    return isVisible() && allowsKeyboardFocus_ && QGuiApplication::focusWindow() != nullptr
        && QGuiApplication::focusWindow() == windowHandle();
}

void QuickPanelWindow::applyFrame(const QRect& frame)
{
    setGeometry(frame);
}

bool QuickPanelWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate && onKeyboardFocusLost) {
        onKeyboardFocusLost();
    }
    return QWidget::event(event);
}

void QuickPanelWindow::keyPressEvent(QKeyEvent* event)
{
    if (onPanelKeyEvent && onPanelKeyEvent(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillarbor

#include "moc_QuickPanelWindow.cpp"
