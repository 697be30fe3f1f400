#include "app/screenshot/previews/ScreenshotShelfPanel.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace quillarbor {

ScreenshotShelfPanel::ScreenshotShelfPanel(bool translucent)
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
    setObjectName(QStringLiteral("screenshotShelf"));
}

void ScreenshotShelfPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && onCollapse) {
        onCollapse();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ScreenshotShelfPanel::wheelEvent(QWheelEvent* event)
{
    if (onScroll && onScroll(*event)) {
        event->accept();
        return;
    }
    if (scrollStack) {
        scrollStack(*event);
    }
    event->accept();
}

} // namespace quillarbor

#include "moc_ScreenshotShelfPanel.cpp"
