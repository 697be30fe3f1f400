#include "app/screenshot/previews/ScreenshotShelfController.h"

#include "app/screenshot/previews/ScreenshotShelfController_p.h"
#include "app/screenshot/previews/ScreenshotShelfFoldMotion.h"
#include "app/screenshot/previews/ScreenshotShelfInput.h"
#include "app/screenshot/previews/ScreenshotShelfLayout.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "app/screenshot/previews/ScreenshotShelfStack.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"

#include <algorithm>

namespace quillarbor {

using namespace shelf;

void ScreenshotShelfController::tileHoverChanged(const base::Uuid& id, bool hovering)
{
    if (findTile(id) == nullptr) {
        return;
    }
    input_->setHovered(id, hovering);
    touchTile(id);
}

void ScreenshotShelfController::touchTile(const base::Uuid& id)
{
    if (exitingIDs().contains(id)) {
        cancelExpiry(true);
    }
    lifetime_.restart(id);
    updateCountdowns();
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
    if (effectiveCollapse() || stack_->tiles().empty()) {
        return false;
    }
    // Toward the bar the stack first scrolls to its end; only there does a swipe fold it.
    if (!root_->isTop()) {
        return stack_->scrollOffset() <= 0.5;
    }
    const double visibleHeight = stack_->visibleHeight();
    const double documentHeight = static_cast<double>(stack_->tiles().size()) * slotHeight;
    return stack_->scrollOffset() + visibleHeight >= documentHeight - 0.5;
}

double ScreenshotShelfController::collapseResistance(double offset)
{
    return ScreenshotShelfFoldMotion::resistance(offset);
}

void ScreenshotShelfController::handleCollapseFeedback(const ShotPreviewSwipeSession::Feedback& feedback)
{
    using Kind = ShotPreviewSwipeSession::Feedback::Kind;
    switch (feedback.kind) {
    case Kind::collapseBegan:
        layout_->interrupt();
        motion_->beginSwipe(panelFrame(false));
        break;
    case Kind::collapseChanged:
        if (!motion_->tracksSwipe()) {
            return;
        }
        motion_->followSwipe(feedback.distance);
        break;
    case Kind::collapseEnded:
        if (!motion_->tracksSwipe()) {
            return;
        }
        if (feedback.commit) {
            setCollapsed(true);
        } else {
            layout_->fold(false, true);
        }
        break;
    default:
        break;
    }
}

} // namespace quillarbor
