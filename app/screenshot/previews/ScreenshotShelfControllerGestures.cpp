#include "app/screenshot/previews/ScreenshotShelfController.h"

#include "app/screenshot/previews/ScreenshotShelfController_p.h"
#include "app/screenshot/previews/ScreenshotShelfFoldMotion.h"
#include "app/screenshot/previews/ScreenshotShelfInput.h"
#include "app/screenshot/previews/ScreenshotShelfLayout.h"
#include "app/screenshot/previews/ScreenshotShelfLentTiles.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "app/screenshot/previews/ScreenshotShelfStack.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"

namespace quillarbor {

using namespace shelf;

void ScreenshotShelfController::tileHoverChanged(const base::Uuid& id, bool hovering)
{
    if (lent_->find(id) == nullptr) {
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
    if (ScreenshotShelfTile* tile = lent_->find(id)) {
        root_->showEdgeShade(tile->shelfContent(), distance, duration);
    }
}

bool ScreenshotShelfController::canCollapse() const
{
    return !effectiveCollapse() && !stack_->tiles().empty() && stack_->scrolledToward(root_->isTop());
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
