#include "app/screenshot/previews/ScreenshotShelfController.h"

#include "app/screenshot/previews/ScreenshotShelfLayout.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ScreenshotShelfRetirement.h"
#include "app/screenshot/previews/ScreenshotShelfStack.h"
#include "app/screenshot/previews/ScreenshotShelfTicker.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"

namespace quillarbor {

void ScreenshotShelfController::cancelExpiry(bool restoring)
{
    ticker_->cancelExpiry(restoring);
}

bool ScreenshotShelfController::pointerOverShelf() const
{
    if (!panel_->isVisible() || retirement_->isRetired() || !pointerLocation) {
        return false;
    }
    const auto pointer = pointerLocation();
    return pointer && panel_->geometry().toRectF().contains(*pointer);
}

void ScreenshotShelfController::tick(bool suspended, const std::set<base::Uuid>& protectedIDs, double now)
{
    ticker_->tick(suspended, protectedIDs, now);
}

void ScreenshotShelfController::setEditing(bool editing, bool force)
{
    if (editing == folding_.editing() && !force) {
        return;
    }
    cancelExpiry(true);
    const bool before = foldedWanted();
    for (ScreenshotShelfTile* tile : stack_->tiles()) {
        tile->resetMotion();
    }
    folding_.setEditing(editing);
    updateBar();
    if (!panel_->isVisible()) {
        return;
    }
    if (foldedWanted() != before) {
        layout_->fold(foldedWanted(), true);
    }
}

void ScreenshotShelfController::toggleFold()
{
    setCollapsed(!foldedWanted());
}

void ScreenshotShelfController::closeAll()
{
    if (onCloseAll) {
        onCloseAll();
    }
}

void ScreenshotShelfController::retire()
{
    revealArrival(false);
    cancelExpiry(true);
    layout_->withdraw();
    syncDock();
}

} // namespace quillarbor
