#include "app/screenshot/previews/ScreenshotShelfController.h"

#include "app/screenshot/previews/ScreenshotShelfArrival.h"
#include "app/screenshot/previews/ScreenshotShelfController_p.h"
#include "app/screenshot/previews/ScreenshotShelfLayout.h"
#include "app/screenshot/previews/ScreenshotShelfLentTiles.h"
#include "app/screenshot/previews/ScreenshotShelfStack.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"

namespace quillarbor {

using namespace shelf;

namespace {

constexpr double shelfRevealDuration = 0.16;

} // namespace

void ScreenshotShelfController::setTiles(
    std::vector<ScreenshotShelfTile*> tiles, bool animated, bool skipLayout)
{
    const ScreenshotShelfStack::Restack before = stack_->restack(std::move(tiles), placement_.corner());
    updateBar();
    layout_->restacked(before, animated, skipLayout, effectiveCollapse());
}

void ScreenshotShelfController::setCollapsed(bool collapsed)
{
    cancelExpiry(!collapsed);
    for (ScreenshotShelfTile* tile : stack_->tiles()) {
        tile->resetMotion();
    }
    if (!collapsed) {
        lifetime_.browseAll();
        setTiles(lent_->tiles(), false, true);
        // Tiles that ran out left the stack unseen; brought back they are drawn again, or the
        // stack would unfold with nothing in it.
        stack_->showResting(arrival_->id());
    } else {
        lifetime_.foldAway();
    }
    folding_.setCollapsed(collapsed);
    updateCountdowns();
    updateBar();
    layout_->fold(foldedWanted(), true);
}

void ScreenshotShelfController::beginArrival(const base::Uuid& id)
{
    revealArrival(false);
    arrival_->begin(id, arrivalTimeout, [this] { revealArrival(true); });
}

void ScreenshotShelfController::revealArrival(bool animated)
{
    if (const auto id = arrival_->end()) {
        stack_->reveal(*id, animated && !reduceMotion() ? shelfRevealDuration : 0.0);
    }
}

std::optional<std::pair<QRectF, bool>> ScreenshotShelfController::landingFrame()
{
    return layout_->landingFrame(effectiveCollapse());
}

} // namespace quillarbor
