#include "app/screenshot/previews/ScreenshotShelfDockController.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/previews/ScreenshotShelfDockPanel.h"
#include "app/screenshot/previews/ScreenshotShelfDockState.h"
#include "app/screenshot/previews/ScreenshotShelfDockView.h"

#include <QMenu>
#include <QPainterPath>
#include <QRegion>

#include <chrono>
#include <cmath>

namespace quillarbor {

namespace {

constexpr CubicBezierTiming dockSlideCurve { 0.32, 0.0, 0.18, 1.0 };
const char* const dockSlideKey = "dock.slide";
const char* const dockFadeKey = "dock.opacity";

base::Scheduler::Duration dockDelay(double seconds)
{
    return std::chrono::round<base::Scheduler::Duration>(std::chrono::duration<double>(seconds));
}

} // namespace

ScreenshotShelfDockController::ScreenshotShelfDockController(ScreenshotShelfDockEnvironment environment)
    : environment_(std::move(environment)), slideLayer_(*environment_.clock), fadeLayer_(*environment_.clock)
{
    state_ = std::make_unique<ScreenshotShelfDockState>();
    panel_ = std::make_unique<ScreenshotShelfDockPanel>(environment_.translucent);
    root_ = new ScreenshotShelfDockRoot(panel_.get());
    view_ = new ScreenshotShelfDockView(*state_, root_);
    QPointer<ScreenshotShelfDockController> dock(this);
    view_->expand = [dock] {
        if (dock) {
            dock->expandShelf();
        }
    };
    root_->onHover = [dock](bool inside) {
        if (dock) {
            dock->hover(inside);
        }
    };
    root_->onMouseDown = [dock](QPointF global) {
        if (dock) {
            dock->mouseDown(global);
        }
    };
    root_->onMouseDragged = [dock](QPointF global) {
        if (dock) {
            dock->mouseDragged(global);
        }
    };
    root_->onMouseUp = [dock] {
        if (dock) {
            dock->mouseUp();
        }
    };
    root_->onMenu = [dock](QPoint global) {
        if (dock) {
            dock->showMenu(global);
        }
    };
    auto refreshTexts = [this] {
        root_->setToolTip(state_->expanded() ? localizedText("Expand Recent Screenshots")
                                             : localizedText("Recent Screenshots"));
        panel_->setAccessibleName(localizedText("Recent Screenshots"));
    };
    connect(state_.get(), &ScreenshotShelfDockState::changed, this, [this, refreshTexts] {
        refreshTexts();
        updateShape();
    });
    root_->onLanguageChange = refreshTexts;
    refreshTexts();
    slideLayer_.setOnFrame([this] { state_->setOffset(slideLayer_.presented(LayerProperty::translationX)); });
    fadeLayer_.setOnFrame([this] { applyAlpha(); });
}

ScreenshotShelfDockController::~ScreenshotShelfDockController()
{
    environment_.clock->cancel(hoverTask_);
    environment_.clock->cancel(slideTask_);
    if (menu_) {
        delete menu_.data();
    }
}

bool ScreenshotShelfDockController::reduceMotion() const
{
    return environment_.reduceMotion && environment_.reduceMotion();
}

platform::ScreenGeometry ScreenshotShelfDockController::geometry() const
{
    if (environment_.screens != nullptr) {
        return environment_.screens->geometry();
    }
    // Alone, the dock's display is the primary one.
    return platform::ScreenGeometry(screen_ ? QRectF(QPointF(), screen_->frame.size()) : QRectF());
}

double ScreenshotShelfDockController::presentedAlpha() const
{
    return fadeLayer_.presented(LayerProperty::opacity);
}

QMenu* ScreenshotShelfDockController::menu() const
{
    return menu_.data();
}

void ScreenshotShelfDockController::applyAlpha()
{
    const double alpha = fadeLayer_.presented(LayerProperty::opacity);
    if (alpha != appliedAlpha_) {
        appliedAlpha_ = alpha;
        panel_->setWindowOpacity(alpha);
    }
}

QRectF ScreenshotShelfDockController::frameFor(double width) const
{
    const QRectF bottomUp = placement_.dockFrame(screen_->frame, screen_->visibleFrame, width);
    return geometry().toTopLeft(bottomUp);
}

void ScreenshotShelfDockController::setPanelFrame(const QRectF& frame)
{
    panel_->setGeometry(frame.toRect());
    root_->setGeometry(QRect(QPoint(), frame.size().toSize()));
    updateShape();
}

void ScreenshotShelfDockController::updateShape()
{
    // Without a compositor nothing blends the window: it takes the shape of the handle or tab.
    if (environment_.translucent) {
        return;
    }
    view_->setGeometry(root_->rect());
    QRegion region(view_->outline().toFillPolygon().toPolygon());
    if (region.isEmpty()) {
        region = QRegion(0, 0, 1, 1);
    }
    // The shelf shows the dock again at every tick: an unchanged shape asks nothing of the server.
    if (region != panel_->mask()) {
        panel_->setMask(region);
    }
}

void ScreenshotShelfDockController::show(
    int count, const platform::DisplayInfo& screen, const QRectF& anchor, bool isTop)
{
    state_->setCount(count);
    state_->setTop(isTop);
    const bool visible = panel_->isVisible();
    const bool keep = screen_ && screen_->displayID == screen.displayID && anchor == anchor_ && visible;
    screen_ = screen;
    if (!keep) {
        anchor_ = anchor;
        std::optional<ScreenshotShelfDockPlacement> stored;
        if (environment_.settings != nullptr) {
            stored = storedDockPlacement(*environment_.settings, screen.displayID);
        }
        placement_ = stored.value_or(ScreenshotShelfDockPlacement::beside(
            geometry().toBottomUp(anchor), screen.frame, screen.visibleFrame));
    }
    state_->setLeft(placement_.isLeft);
    if (visible) {
        if (!isDragging_ && !state_->sliding()) {
            applyFrame();
        }
        return;
    }
    isOpen_ = false;
    const QRectF openFrame = frameFor(ScreenshotShelfDockPlacement::openWidth);
    const bool fromBar = std::abs(openFrame.left() - anchor.left()) <= 1.0
        && std::abs(openFrame.top() - anchor.top()) <= 1.0
        && std::abs(openFrame.width() - anchor.width()) <= 1.0;
    fadeLayer_.removeAnimation(dockFadeKey);
    if (!reduceMotion() && fromBar) {
        // The folded bar turns into the tab where it stood and slides into the edge.
        state_->setExpanded(true);
        setPanelFrame(openFrame);
        fadeLayer_.setValue(LayerProperty::opacity, 1.0);
        applyAlpha();
        panel_->show();
        setOpen(false);
        return;
    }
    state_->setExpanded(false);
    applyFrame();
    fadeLayer_.setValue(LayerProperty::opacity, 1.0);
    const double duration = reduceMotion() ? 0.0 : fadeDuration;
    if (duration > 0.0) {
        LayerAnimation fade;
        fade.property = LayerProperty::opacity;
        fade.from = 0.0;
        fade.to = 1.0;
        fade.duration = duration;
        fadeLayer_.addAnimation(dockFadeKey, fade);
    }
    applyAlpha();
    panel_->show();
}

void ScreenshotShelfDockController::showCount(
    int count, const platform::DisplayInfo& screen, const QRectF& anchor, bool isTop)
{
    if (count > 0) {
        show(count, screen, anchor, isTop);
    } else {
        hide();
    }
    if (toldCount_ != count) {
        toldCount_ = count;
        if (onCountChanged) {
            onCountChanged(count);
        }
    }
}

void ScreenshotShelfDockController::hide()
{
    settleSlide();
    environment_.clock->cancel(std::exchange(hoverTask_, 0));
    drag_.reset();
    isDragging_ = false;
    isOpen_ = false;
    fadeLayer_.removeAnimation(dockFadeKey);
    if (panel_->isVisible()) {
        panel_->hide();
    }
    state_->setExpanded(false);
}

void ScreenshotShelfDockController::applyFrame()
{
    if (!screen_) {
        return;
    }
    const double width = state_->expanded() ? ScreenshotShelfDockPlacement::openWidth
                                            : ScreenshotShelfDockPlacement::closedWidth;
    setPanelFrame(frameFor(width));
}

void ScreenshotShelfDockController::setOpen(bool open)
{
    if (!screen_) {
        return;
    }
    isOpen_ = open;
    const std::uint64_t generation = ++slideGeneration_;
    environment_.clock->cancel(std::exchange(slideTask_, 0));
    if (reduceMotion()) {
        slideLayer_.removeAnimation(dockSlideKey);
        slideLayer_.setValue(LayerProperty::translationX, 0.0);
        state_->setSliding(false);
        state_->setOffset(0.0);
        state_->setExpanded(open);
        applyFrame();
        return;
    }
    if (!state_->sliding()) {
        // A closed handle starts as the tab pushed all but its last points beyond the edge.
        const double start = state_->expanded() ? 0.0 : slideDistance;
        slideLayer_.removeAnimation(dockSlideKey);
        slideLayer_.setValue(LayerProperty::translationX, start);
        state_->setOffset(start);
        state_->setExpanded(true);
        state_->setSliding(true);
        setPanelFrame(frameFor(ScreenshotShelfDockPlacement::openWidth));
    }
    // A slide already running is taken over from where the tab is drawn.
    const double from = slideLayer_.presented(LayerProperty::translationX);
    const double to = open ? 0.0 : slideDistance;
    slideLayer_.setValue(LayerProperty::translationX, to);
    LayerAnimation slide;
    slide.property = LayerProperty::translationX;
    slide.from = from;
    slide.to = to;
    slide.duration = slideDuration;
    slide.timing = dockSlideCurve;
    slideLayer_.addAnimation(dockSlideKey, slide);
    state_->setOffset(from);
    slideTask_ = environment_.clock->schedule(dockDelay(slideDuration), [this, generation, open] {
        slideTask_ = 0;
        if (generation != slideGeneration_) {
            return;
        }
        slideLayer_.removeAnimation(dockSlideKey);
        slideLayer_.setValue(LayerProperty::translationX, 0.0);
        state_->setSliding(false);
        state_->setOffset(0.0);
        state_->setExpanded(open);
        applyFrame();
    });
}

void ScreenshotShelfDockController::settleSlide()
{
    if (!state_->sliding()) {
        return;
    }
    ++slideGeneration_;
    environment_.clock->cancel(std::exchange(slideTask_, 0));
    slideLayer_.removeAnimation(dockSlideKey);
    slideLayer_.setValue(LayerProperty::translationX, 0.0);
    state_->setSliding(false);
    state_->setOffset(0.0);
    state_->setExpanded(isOpen_);
    applyFrame();
}

void ScreenshotShelfDockController::hover(bool inside)
{
    environment_.clock->cancel(std::exchange(hoverTask_, 0));
    if (drag_) {
        return;
    }
    hoverTask_ = environment_.clock->schedule(dockDelay(inside ? openDelay : closeDelay), [this, inside] {
        hoverTask_ = 0;
        if (inside != isOpen_ && !isDragging_) {
            setOpen(inside);
        }
    });
}

void ScreenshotShelfDockController::mouseDown(QPointF global)
{
    environment_.clock->cancel(std::exchange(hoverTask_, 0));
    settleSlide();
    if (!screen_) {
        return;
    }
    drag_ = Drag { geometry().toBottomUp(global),
        placement_.dockCenter(screen_->frame, screen_->visibleFrame) };
}

void ScreenshotShelfDockController::mouseDragged(QPointF global)
{
    if (!drag_ || !screen_) {
        return;
    }
    const QPointF m = geometry().toBottomUp(global);
    if (!isDragging_) {
        const QPointF moved = m - drag_->pointer;
        if (std::hypot(moved.x(), moved.y()) <= dragThreshold) {
            return;
        }
        isDragging_ = true;
        isOpen_ = false;
        state_->setExpanded(false);
    }
    // The handle follows the pointer up and down and jumps to the other edge across the middle.
    const QPointF asked(m.x(), drag_->center.y() + m.y() - drag_->pointer.y());
    placement_ = ScreenshotShelfDockPlacement::at(asked, screen_->frame, screen_->visibleFrame);
    state_->setLeft(placement_.isLeft);
    applyFrame();
}

void ScreenshotShelfDockController::mouseUp()
{
    if (drag_) {
        if (isDragging_) {
            if (screen_ && environment_.settings != nullptr) {
                saveDockPlacement(placement_, screen_->displayID, *environment_.settings);
            }
        } else if (isOpen_) {
            expandShelf();
        } else {
            setOpen(true);
        }
        drag_.reset();
    }
    isDragging_ = false;
}

void ScreenshotShelfDockController::showMenu(QPoint global)
{
    if (menu_) {
        menu_->close();
    }
    auto* menu = new QMenu;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<ScreenshotShelfDockController> dock(this);
    // The menu owns its target, so the items act for as long as the menu shows.
    auto* target = new ScreenshotShelfDockMenuTarget(
        [dock] {
            if (dock) {
                dock->expandShelf();
            }
        },
        [dock] {
            if (dock) {
                dock->closeAll();
            }
        },
        menu);
    menu->addAction(localizedText("Expand Recent Screenshots"), target, &ScreenshotShelfDockMenuTarget::open);
    menu->addAction(localizedText("Close All Previews"), target, &ScreenshotShelfDockMenuTarget::close);
    menu_ = menu;
    menu->popup(global);
}

void ScreenshotShelfDockController::expandShelf()
{
    hide();
    if (onExpand) {
        onExpand();
    }
}

void ScreenshotShelfDockController::closeAll()
{
    hide();
    if (onCloseAll) {
        onCloseAll();
    }
}

} // namespace quillarbor

#include "moc_ScreenshotShelfDockController.cpp"
