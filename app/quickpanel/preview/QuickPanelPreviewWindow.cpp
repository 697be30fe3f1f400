#include "app/quickpanel/preview/QuickPanelPreviewWindow.h"

#include "app/localization/LocalizedText.h"
#include "app/quickpanel/preview/QuickPanelPreviewGeometry.h"

#include <QKeyEvent>
#include <QRegion>

namespace quillarbor {

QuickPanelPreviewWindow::QuickPanelPreviewWindow(bool compositing, QWidget* parent)
    : QWidget(parent,
        Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint
            | Qt::NoDropShadowWindowHint),
      compositing_(compositing)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11NetWmWindowTypePopupMenu);
    if (compositing_) {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    setObjectName(QStringLiteral("QuickPanelPreviewWindow"));
    setWindowTitle(localizedText("Quick Panel Preview"));
    resize(640, 440);
}

void QuickPanelPreviewWindow::setPointerX(double pointerX)
{
    if (pointerX_ != pointerX) {
        pointerX_ = pointerX;
        updateMask();
    }
}

void QuickPanelPreviewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateMask();
}

void QuickPanelPreviewWindow::updateMask()
{
    if (compositing_) {
        return;
    }
    // Without a compositor there is no transparency: the window takes the bubble's shape.
    const QPainterPath path = quickPanelPreviewBubblePath(QRectF(rect()), pointerX_);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void QuickPanelPreviewWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (onClosePreview) {
            onClosePreview();
        }
        event->accept();
        return;
    }
    if (onPreviewKeyEvent && onPreviewKeyEvent(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool QuickPanelPreviewWindow::event(QEvent* event)
{
    // The bubble is made once; the language may have changed since.
    if (event->type() == QEvent::Show) {
        setWindowTitle(localizedText("Quick Panel Preview"));
    }
    // Shortcuts reach the key callback before any shortcut of the window's children.
    if (event->type() == QEvent::ShortcutOverride && onPreviewKeyEvent) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape && onPreviewKeyEvent(key)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace quillarbor

#include "moc_QuickPanelPreviewWindow.cpp"
