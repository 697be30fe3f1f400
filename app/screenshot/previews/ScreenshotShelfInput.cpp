#include "app/screenshot/previews/ScreenshotShelfInput.h"

#include "app/screenshot/previews/ScreenshotShelfTile.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace quillarbor {

namespace {

constexpr double shelfGestureGap = 0.3;

} // namespace

ScreenshotShelfInput::ScreenshotShelfInput(ScreenshotShelfInputEnvironment environment)
    : environment_(std::move(environment))
{
    // Our windows' input and menus pass through the application's filter: it sees only ours.
    qApp->installEventFilter(this);
}

ScreenshotShelfInput::~ScreenshotShelfInput()
{
    detach();
}

void ScreenshotShelfInput::detach()
{
    qApp->removeEventFilter(this);
    stopFollowingSwipe();
}

bool ScreenshotShelfInput::routeWheel(QWheelEvent& event)
{
    const double time = static_cast<double>(event.timestamp()) / 1000.0;
    const bool phaseless = event.phase() == Qt::NoScrollPhase;
    if (event.phase() == Qt::ScrollBegin || (phaseless && time - lastWheelTime_ > shelfGestureGap)) {
        wheelTarget_ = nullptr;
    }
    lastWheelTime_ = time;
    if (wheelTarget_ == nullptr) {
        wheelTarget_ = environment_.tileAt(environment_.panel->mapFromGlobal(event.globalPosition()));
    }
    const bool consumed = wheelTarget_ != nullptr && wheelTarget_->handleShelfScroll(event);
    if (consumed && wheelTarget_->isTracking()) {
        followSwipe();
    }
    return consumed;
}

void ScreenshotShelfInput::forgetTile(const ScreenshotShelfTile* tile)
{
    if (wheelTarget_ == tile) {
        wheelTarget_ = nullptr;
        stopFollowingSwipe();
    }
}

void ScreenshotShelfInput::settle()
{
    if (swipeObserver_ != 0 && (wheelTarget_ == nullptr || !wheelTarget_->isTracking())) {
        stopFollowingSwipe();
    }
}

void ScreenshotShelfInput::setHovered(const base::Uuid& id, bool hovering)
{
    if (hovering) {
        hoveredIDs_.insert(id);
    } else {
        hoveredIDs_.erase(id);
    }
}

void ScreenshotShelfInput::keepHovered(const std::set<base::Uuid>& ids)
{
    std::erase_if(hoveredIDs_, [&ids](const base::Uuid& id) { return !ids.contains(id); });
}

void ScreenshotShelfInput::followSwipe()
{
    if (swipeObserver_ != 0 || environment_.focus == nullptr) {
        return;
    }
    swipeObserver_ = environment_.focus->addScrollObserver(
        [this](const platform::PanelFocus::ScrollStep& step) { offPanelScroll(step); });
}

void ScreenshotShelfInput::stopFollowingSwipe()
{
    if (swipeObserver_ != 0 && environment_.focus != nullptr) {
        environment_.focus->removeObserver(std::exchange(swipeObserver_, 0));
    }
    swipeObserver_ = 0;
}

void ScreenshotShelfInput::offPanelScroll(const platform::PanelFocus::ScrollStep& step)
{
    if (wheelTarget_ == nullptr || !wheelTarget_->isTracking()) {
        stopFollowingSwipe();
        return;
    }
    QWidget& panel = *environment_.panel;
    const auto pointer = environment_.pointerLocation ? environment_.pointerLocation() : std::nullopt;
    if (!pointer || (panel.isVisible() && panel.geometry().toRectF().contains(*pointer))) {
        return; // over the panel the wheel reaches it as usual
    }
    const QPoint angle(
        static_cast<int>(std::lround(-step.dx * 120.0)), static_cast<int>(std::lround(-step.dy * 120.0)));
    QWheelEvent event(panel.mapFromGlobal(*pointer), *pointer, QPoint(), angle, Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    event.setTimestamp(step.time);
    lastWheelTime_ = static_cast<double>(step.time) / 1000.0;
    wheelTarget_->handleShelfScroll(event);
}

void ScreenshotShelfInput::noteInteraction(QWidget* target, QEvent* event)
{
    if (target == nullptr || target->window() != environment_.panel) {
        return;
    }
    for (ScreenshotShelfTile* tile : environment_.tiles()) {
        QWidget& content = tile->shelfContent();
        bool hit = false;
        if (event->type() == QEvent::KeyPress) {
            QWidget* focused = QApplication::focusWidget();
            hit = focused != nullptr && (focused == &content || content.isAncestorOf(focused));
        } else {
            hit = target == &content || content.isAncestorOf(target);
        }
        if (hit) {
            environment_.onTileTouched(*tile);
            break;
        }
    }
    environment_.onPanelTouched();
}

void ScreenshotShelfInput::menuTrackingChanged(QMenu* menu, bool began)
{
    if (began) {
        const bool ours = environment_.ownsPointer();
        const bool key = QApplication::focusWidget() != nullptr
            && QApplication::focusWidget()->window() == environment_.panel;
        if ((ours || key) && trackingMenus_.insert(menu).second) {
            environment_.onMenuBegan();
            // A menu deleted while it tracks ends its tracking too, so the countdowns resume.
            connect(menu, &QObject::destroyed, this, [this](QObject* gone) { trackingMenus_.erase(gone); });
        }
        return;
    }
    trackingMenus_.erase(menu);
}

bool ScreenshotShelfInput::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            noteInteraction(widget, event);
        }
        break;
    case QEvent::Wheel:
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            noteInteraction(widget, event);
            // A tile's own view would take the wheel before the panel sees it, and its swipe
            // would then stop where the pointer leaves the panel: every wheel over the shelf
            // goes the panel's way, once, at the first widget it reaches.
            if (widget->window() == environment_.panel) {
                auto& wheel = static_cast<QWheelEvent&>(*event);
                if (!routeWheel(wheel)) {
                    environment_.scrollStack(wheel);
                }
                wheel.accept();
                return true;
            }
        }
        break;
    case QEvent::Show:
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            menuTrackingChanged(menu, true);
        }
        break;
    case QEvent::Hide:
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            menuTrackingChanged(menu, false);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quillarbor

#include "moc_ScreenshotShelfInput.cpp"
