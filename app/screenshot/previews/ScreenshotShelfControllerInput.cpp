#include "app/screenshot/previews/ScreenshotShelfController.h"

#include "app/screenshot/previews/ScreenshotShelfController_p.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "app/screenshot/previews/ScreenshotShelfShadowView.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace quillarbor {

using namespace shelf;

namespace {

constexpr double shelfGestureGap = 0.3;

} // namespace

void ScreenshotShelfController::scrollStack(QWheelEvent& event)
{
    const QPoint pixels = event.pixelDelta();
    const double step = !pixels.isNull() ? pixels.y() : event.angleDelta().y() / 120.0 * 48.0;
    setScrollOffset(scrollOffset_ - step);
}

ScreenshotShelfTile* ScreenshotShelfController::tileAt(QPointF documentPoint) const
{
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        if (slotRect(index).contains(documentPoint)) {
            return tiles_[index];
        }
    }
    return nullptr;
}

bool ScreenshotShelfController::handlePanelScroll(QWheelEvent& event)
{
    const double time = static_cast<double>(event.timestamp()) / 1000.0;
    const bool phaseless = event.phase() == Qt::NoScrollPhase;
    if (event.phase() == Qt::ScrollBegin || (phaseless && time - lastWheelTime_ > shelfGestureGap)) {
        wheelTarget_ = nullptr;
    }
    lastWheelTime_ = time;
    if (wheelTarget_ == nullptr) {
        const QPointF inPanel = panel_->mapFromGlobal(event.globalPosition());
        const QPointF inDocument = root_->document().mapFrom(panel_.get(), inPanel);
        wheelTarget_ = tileAt(inDocument);
    }
    const bool consumed = wheelTarget_ != nullptr && wheelTarget_->handleShelfScroll(event);
    if (consumed && wheelTarget_->isTracking()) {
        followSwipe();
    }
    return consumed;
}

void ScreenshotShelfController::followSwipe()
{
    if (swipeObserver_ != 0 || environment_.focus == nullptr) {
        return;
    }
    swipeObserver_ = environment_.focus->addScrollObserver(
        [this](const platform::PanelFocus::ScrollStep& step) { offPanelScroll(step); });
}

void ScreenshotShelfController::stopFollowingSwipe()
{
    if (swipeObserver_ != 0 && environment_.focus != nullptr) {
        environment_.focus->removeObserver(std::exchange(swipeObserver_, 0));
    }
    swipeObserver_ = 0;
}

void ScreenshotShelfController::offPanelScroll(const platform::PanelFocus::ScrollStep& step)
{
    if (wheelTarget_ == nullptr || !wheelTarget_->isTracking()) {
        stopFollowingSwipe();
        return;
    }
    const auto pointer = pointerLocation ? pointerLocation() : std::nullopt;
    if (!pointer || (panel_->isVisible() && panel_->geometry().toRectF().contains(*pointer))) {
        return; // over the panel the wheel reaches it as usual
    }
    const QPoint angle(
        static_cast<int>(std::lround(-step.dx * 120.0)), static_cast<int>(std::lround(-step.dy * 120.0)));
    QWheelEvent event(panel_->mapFromGlobal(*pointer), *pointer, QPoint(), angle, Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    event.setTimestamp(step.time);
    lastWheelTime_ = static_cast<double>(step.time) / 1000.0;
    wheelTarget_->handleShelfScroll(event);
}

void ScreenshotShelfController::noteInteraction(QWidget* target, QEvent* event)
{
    if (target == nullptr || target->window() != panel_.get()) {
        return;
    }
    for (ScreenshotShelfTile* tile : tiles_) {
        QWidget& content = tile->shelfContent();
        bool hit = false;
        if (event->type() == QEvent::KeyPress) {
            QWidget* focused = QApplication::focusWidget();
            hit = focused != nullptr && (focused == &content || content.isAncestorOf(focused));
        } else {
            hit = target == &content || content.isAncestorOf(target);
        }
        if (hit) {
            if (exitingIDs_.contains(tile->shelfID())) {
                cancelExpiry(true);
            }
            lifetime_.restart(tile->shelfID());
            updateCountdowns();
            break;
        }
    }
    if (lifetime_.browsing) {
        lifetime_.restartAll();
        updateCountdowns();
    }
}

void ScreenshotShelfController::menuTrackingChanged(QMenu* menu, bool began)
{
    if (began) {
        const bool ours = panel_->isVisible() && !isRetired_ && pointerOverShelf();
        const bool key
            = QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == panel_.get();
        if ((ours || key) && trackingMenus_.insert(menu).second) {
            lifetime_.restartAll();
            updateCountdowns();
            // A menu deleted while it tracks ends its tracking too, so the countdowns resume.
            connect(menu, &QObject::destroyed, this, [this](QObject* gone) { trackingMenus_.erase(gone); });
        }
        return;
    }
    trackingMenus_.erase(menu);
}

void ScreenshotShelfController::tileHoverChanged(const base::Uuid& id, bool hovering)
{
    if (findTile(id) == nullptr) {
        return;
    }
    if (hovering) {
        hoveredIDs_.insert(id);
    } else {
        hoveredIDs_.erase(id);
    }
    if (exitingIDs_.contains(id)) {
        cancelExpiry(true);
    }
    lifetime_.restart(id);
    updateCountdowns();
}

bool ScreenshotShelfController::eventFilter(QObject* watched, QEvent* event)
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
            if (widget->window() == panel_.get()) {
                auto& wheel = static_cast<QWheelEvent&>(*event);
                if (!handlePanelScroll(wheel)) {
                    scrollStack(wheel);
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

void ScreenshotShelfController::showEdgeShade(const base::Uuid& id, double distance, double duration)
{
    ScreenshotShelfTile* tile = findTile(id);
    if (tile == nullptr) {
        return;
    }
    QWidget& content = tile->shelfContent();
    if (!root_->isAncestorOf(&content)) {
        root_->showEdgeShade(QRectF(), 0.0, duration);
        return;
    }
    // Only the part of the tile inside the stack's viewport has a shade beside it.
    QWidget& scroll = root_->scroll();
    const QRectF viewport(scroll.mapTo(root_, QPoint()), scroll.size());
    const QRectF rect = QRectF(content.mapTo(root_, QPoint()), content.size()).intersected(viewport);
    root_->showEdgeShade(rect, distance, duration);
}

bool ScreenshotShelfController::canCollapse() const
{
    if (effectiveCollapse() || tiles_.empty()) {
        return false;
    }
    // Toward the bar the stack first scrolls to its end; only there does a swipe fold it.
    if (!root_->isTop()) {
        return scrollOffset_ <= 0.5;
    }
    const double visibleHeight = std::max(0.0, static_cast<double>(panel_->height()) - barStrip);
    const double documentHeight = static_cast<double>(tiles_.size()) * slotHeight;
    return scrollOffset_ + visibleHeight >= documentHeight - 0.5;
}

double ScreenshotShelfController::collapseResistance(double offset)
{
    if (offset >= 0.0) {
        return offset;
    }
    return -std::min(2.0 * std::sqrt(-offset), collapseOvershoot);
}

void ScreenshotShelfController::handleCollapseFeedback(const ShotPreviewSwipeSession::Feedback& feedback)
{
    using Kind = ShotPreviewSwipeSession::Feedback::Kind;
    // Offsets toward the bar: down for a bottom corner, up for a top one.
    const double toward = root_->isTop() ? -1.0 : 1.0;
    switch (feedback.kind) {
    case Kind::collapseBegan: {
        // The stack stays where it is drawn, a fold in progress too, and follows the finger.
        const double drawn = stackLayer_.presented(LayerProperty::translationY);
        collapseBase_ = toward * drawn;
        ++layoutGeneration_;
        environment_.clock->cancel(std::exchange(foldTask_, 0));
        environment_.clock->cancel(std::exchange(layoutTask_, 0));
        isLayoutAnimating_ = false;
        collapseTracking_ = true;
        const double boundary = root_->holdsLayout && !foldUnion_.isEmpty()
            ? stackLayer_.presented(LayerProperty::boundary)
            : (root_->bar ? root_->bar->geometry().toRectF().center().y()
                          : (root_->isTop() ? ScreenshotShelfRoot::barHeight / 2.0
                                            : panel_->height() - ScreenshotShelfRoot::barHeight / 2.0));
        stackLayer_.removeAnimation(shelfCollapseKey);
        stackLayer_.removeAnimation(shelfFoldClipKey);
        stackLayer_.setValue(LayerProperty::translationY, drawn);
        stackLayer_.setValue(LayerProperty::boundary, boundary);
        if (!root_->holdsLayout || foldUnion_.isEmpty()) {
            foldUnion_ = panel_->geometry().toRectF();
            foldUnfolded_ = panelFrame(false);
            root_->holdsLayout = true;
        }
        beginStackPicture();
        layoutMotion();
        break;
    }
    case Kind::collapseChanged:
        if (!collapseTracking_) {
            return;
        }
        stackLayer_.setValue(
            LayerProperty::translationY, toward * (collapseBase_ + collapseResistance(feedback.distance)));
        layoutMotion();
        break;
    case Kind::collapseEnded:
        if (!collapseTracking_) {
            return;
        }
        if (feedback.commit) {
            setCollapsed(true);
        } else {
            animateFold(false, true);
        }
        break;
    default:
        break;
    }
}

void ScreenshotShelfController::resetCollapseProgress()
{
    collapseTracking_ = false;
    collapseBase_ = 0.0;
    endStackPicture();
    root_->foldShade().fadeShadow(0.0, 0.0);
    stackLayer_.removeAnimation(shelfCollapseKey);
    stackLayer_.setValue(LayerProperty::translationY, 0.0);
}

} // namespace quillarbor
