#include "app/quickpanel/QuickPanelStripPointer.h"

#include "app/quickpanel/QuickPanelCardDrag.h"
#include "app/quickpanel/QuickPanelView.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>

namespace quillarbor {

QuickPanelStripPointer::QuickPanelStripPointer(
    QWidget& strip, QuickPanelView& view, QuickPanelCardDrag& drag, Strip actions)
    : strip_(strip), view_(view), drag_(drag), actions_(std::move(actions))
{
    strip_.installEventFilter(this);
}

void QuickPanelStripPointer::refreshHover()
{
    std::optional<Uuid> hovered;
    if (position_) {
        if (const ClipboardEntry* entry = actions_.liveEntry(actions_.cardIndexAt(*position_))) {
            hovered = entry->id;
        }
    }
    actions_.hover(hovered);
}

bool QuickPanelStripPointer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &strip_) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Enter:
        // A pointer that jumps onto a card, or a panel that opens under it, brings no move.
        position_ = static_cast<QEnterEvent*>(event)->position().toPoint();
        refreshHover();
        return false;
    case QEvent::Leave:
        position_.reset();
        refreshHover();
        return false;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        press(mouse->position().toPoint(), mouse->button(), mouse->modifiers());
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        position_ = mouse->position().toPoint();
        const bool leftHeld = mouse->buttons() & Qt::LeftButton;
        if (!leftHeld) {
            refreshHover();
        }
        if (const std::optional<int> index = drag_.takeStart(*position_, leftHeld)) {
            actions_.startDrag(*index);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        // The release goes on to the strip's own handling.
        drag_.release();
        return false;
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && actions_.cardIndexAt(mouse->position().toPoint()) >= 0) {
            view_.chooseSelection(false, true);
        }
        return true;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->angleDelta();
        const double step
            = (std::abs(delta.x()) > std::abs(delta.y()) ? -delta.x() : -delta.y()) / 120.0 * 80.0;
        position_ = wheel->position().toPoint();
        actions_.scroll(step);
        actions_.commandHeld(wheel->modifiers().testFlag(Qt::ControlModifier));
        wheel->accept();
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

void QuickPanelStripPointer::press(QPoint position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    strip_.setFocus(Qt::MouseFocusReason);
    drag_.release();
    const int index = actions_.cardIndexAt(position);
    if (index < 0) {
        return;
    }
    if (button == Qt::LeftButton) {
        drag_.press(index, position);
    }
    const ClipboardEntry* entry = actions_.liveEntry(index);
    if (!entry) {
        drag_.release();
        return;
    }
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool command = modifiers & Qt::ControlModifier;
    if (button == Qt::RightButton) {
        if (!view_.selection().contains(entry->id)) {
            view_.pointerSelect(index, false);
        }
        return;
    }
    if (shift) {
        view_.select(index, true, command);
    } else {
        view_.pointerSelect(index, command);
    }
}

} // namespace quillarbor
