#include "app/screenshot/previews/ScreenshotShelfDockPanel.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QMouseEvent>

namespace quillarbor {

ScreenshotShelfDockPanel::ScreenshotShelfDockPanel(bool translucent)
    : QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint
            | Qt::NoDropShadowWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
    if (translucent) {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    setObjectName(QStringLiteral("screenshotShelfDock"));
}

ScreenshotShelfDockRoot::ScreenshotShelfDockRoot(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shelfDockRoot"));
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void ScreenshotShelfDockRoot::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (onHover) {
        onHover(true);
    }
}

void ScreenshotShelfDockRoot::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (onHover) {
        onHover(false);
    }
}

void ScreenshotShelfDockRoot::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && onMouseDown) {
        onMouseDown(event->globalPosition());
    }
}

void ScreenshotShelfDockRoot::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if ((event->buttons() & Qt::LeftButton) != 0 && onMouseDragged) {
        onMouseDragged(event->globalPosition());
    }
}

void ScreenshotShelfDockRoot::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The window may have moved or shrunk under a pointer that stayed put: a release outside
    // it is a leave the server will not report while the button held the pointer.
    const QPointF global = event->globalPosition();
    if (onMouseUp) {
        onMouseUp();
    }
    if (window() != nullptr && !window()->frameGeometry().contains(global.toPoint()) && onHover) {
        onHover(false);
    }
}

void ScreenshotShelfDockRoot::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (onMenu) {
        onMenu(event->globalPos());
    }
}

void ScreenshotShelfDockRoot::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && onLanguageChange) {
        onLanguageChange();
    }
}

void ScreenshotShelfDockRoot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setGeometry(rect());
    }
}

ScreenshotShelfDockMenuTarget::ScreenshotShelfDockMenuTarget(
    std::function<void()> openAction, std::function<void()> closeAction, QObject* parent)
    : QObject(parent), openAction_(std::move(openAction)), closeAction_(std::move(closeAction))
{ }

void ScreenshotShelfDockMenuTarget::open()
{
    openAction_();
}

void ScreenshotShelfDockMenuTarget::close()
{
    closeAction_();
}

} // namespace quillarbor

#include "moc_ScreenshotShelfDockPanel.cpp"
