#include "app/screenshot/previews/ShotPinMoveView.h"

#include "app/screenshot/previews/ShotPinPanel.h"
#include "app/screenshot/previews/ShotPinSettings.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

namespace quillarbor {

namespace {

Qt::CursorShape edgeCursor(unsigned edges)
{
    const bool horizontal = (edges & (shotPinLeft | shotPinRight)) != 0;
    const bool vertical = (edges & (shotPinTop | shotPinBottom)) != 0;
    if (horizontal && vertical) {
        const bool falling = edges == (shotPinLeft | shotPinTop) || edges == (shotPinRight | shotPinBottom);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (horizontal) {
        return Qt::SizeHorCursor;
    }
    return vertical ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

} // namespace

ShotPinMoveView::ShotPinMoveView(ShotPinSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(&settings)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

ShotPinPanel* ShotPinMoveView::panel() const
{
    return qobject_cast<ShotPinPanel*>(window());
}

void ShotPinMoveView::mousePressEvent(QMouseEvent* event)
{
    ShotPinPanel* pin = panel();
    if (event->button() != Qt::LeftButton || pin == nullptr) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    pin->takeKeyboard(static_cast<std::uint32_t>(event->timestamp()));
    if (!settings_ || settings_->locked() || !pin->isMovable()) {
        return;
    }
    startFrame_ = QRectF(pin->geometry());
    startPointer_ = event->globalPosition();
    systemMove_ = false;
    moving_ = false;
    resizing_ = pin->isResizable() ? shotPinEdgesAt(QSizeF(size()), event->position()) : shotPinNoEdge;
    // The window manager's move starts once the pointer leaves the press: a plain click only
    // hands the pin the keyboard.
    pressed_ = resizing_ == shotPinNoEdge;
}

void ShotPinMoveView::mouseMoveEvent(QMouseEvent* event)
{
    ShotPinPanel* pin = panel();
    if (pin == nullptr) {
        return;
    }
    const QPointF delta = event->globalPosition() - startPointer_;
    if (resizing_ != shotPinNoEdge) {
        if (!settings_ || settings_->locked()) {
            resizing_ = shotPinNoEdge;
            return;
        }
        pin->setGeometry(shotPinPixelFrame(
            shotPinResizedFrame(startFrame_, resizing_, delta, pin->contentAspect, pin->minimumContentSize)));
        return;
    }
    if (moving_) {
        pin->move(shotPinPixelFrame(startFrame_.translated(delta)).topLeft());
        return;
    }
    if (pressed_ && (event->buttons() & Qt::LeftButton) != 0
        && delta.manhattanLength() >= QApplication::startDragDistance()) {
        pressed_ = false;
        if (!settings_ || settings_->locked()) {
            return;
        }
        pin->systemMoving_ = true;
        // Caught up with the pointer first: the window manager moves the pin from here on.
        pin->move(shotPinPixelFrame(startFrame_.translated(delta)).topLeft());
        QWindow* handle = pin->windowHandle();
        // Without a window manager that moves windows, the pin follows the pointer itself; so
        // it does when the pointer's moves still reach it (the window manager did not take
        // over, as some do when the move starts after the press).
        moving_ = handle == nullptr || !handle->startSystemMove();
        startFrame_ = QRectF(pin->geometry());
        startPointer_ = event->globalPosition();
        systemMove_ = !moving_;
        return;
    }
    if (systemMove_ && (event->buttons() & Qt::LeftButton) != 0) {
        systemMove_ = false;
        moving_ = true;
        pin->move(shotPinPixelFrame(startFrame_.translated(delta)).topLeft());
        return;
    }
    const bool resizable = settings_ && !settings_->locked() && pin->isResizable();
    setCursor(resizable ? edgeCursor(shotPinEdgesAt(QSizeF(size()), event->position())) : Qt::ArrowCursor);
}

void ShotPinMoveView::mouseReleaseEvent(QMouseEvent* event)
{
    resizing_ = shotPinNoEdge;
    moving_ = false;
    pressed_ = false;
    systemMove_ = false;
    QWidget::mouseReleaseEvent(event);
}

} // namespace quillarbor

#include "moc_ShotPinMoveView.cpp"
