#include "app/screenshot/previews/ScreenshotShelfController.h"

#include "app/screenshot/ScreenshotSettings.h"
#include "app/screenshot/previews/ScreenshotShelfArrival.h"
#include "app/screenshot/previews/ScreenshotShelfController_p.h"
#include "app/screenshot/previews/ScreenshotShelfCountdowns.h"
#include "app/screenshot/previews/ScreenshotShelfExpiry.h"
#include "app/screenshot/previews/ScreenshotShelfFoldMotion.h"
#include "app/screenshot/previews/ScreenshotShelfInput.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ScreenshotShelfRetirement.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "app/screenshot/previews/ScreenshotShelfStack.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"
#include "base/Settings.h"

#include <QApplication>

#include <algorithm>

namespace quillarbor {

using namespace shelf;

namespace {

constexpr double shelfExitDrift = 10.0;

} // namespace

void ScreenshotShelfController::cancelExpiry(bool restoring)
{
    if (!expiry_->running()) {
        return;
    }
    const ScreenshotShelfExpiry::Exit ended = expiry_->cancel(restoring);
    if (restoring && ended.browsing) {
        lifetime_.browseAll();
    }
    if (restoring) {
        lifetime_.bringBack(ended.ids);
    }
    layout_->setAnimating(false);
    if (restoring && ended.folds) {
        isCollapsed_ = false;
        updateBar();
        layout_->fold(false, true);
    }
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
    if (environment_.settings != nullptr) {
        lifetime_.setDuration(screenshotPreviewAutoHideDuration(*environment_.settings));
    }
    std::set<base::Uuid> held;
    const double visibleHeight = stack_->visibleHeight();
    for (std::size_t index = 0; index < stack_->tiles().size(); ++index) {
        ScreenshotShelfTile* tile = stack_->tiles()[index];
        const base::Uuid id = tile->shelfID();
        if (protectedIDs.contains(id) || !tile->hasImage()) {
            held.insert(id);
            continue;
        }
        const QRectF slot = stack_->slotRect(index);
        const bool inSight
            = slot.bottom() > stack_->scrollOffset() && slot.top() < stack_->scrollOffset() + visibleHeight;
        if (!lifetime_.browsing && !inSight) {
            held.insert(id);
        }
    }
    const bool overShelf = pointerOverShelf();
    if (!overShelf) {
        input_->clearHovered();
    }
    const bool gesture = std::ranges::any_of(stack_->tiles(), [](ScreenshotShelfTile* tile) {
        return tile->isTracking() || tile->exitPending() || tile->isDraggingImage();
    });
    const bool interacting
        = overShelf || input_->hoversTile() || input_->tracksMenu() || motion_->tracksSwipe() || gesture;
    if (expiry_->running() && (overShelf || input_->hoversTile() || input_->tracksMenu())) {
        cancelExpiry(true);
    }
    countdowns_->remember(lifetime_);
    const bool wasBrowsing = lifetime_.browsing;
    const bool paused = layout_->isAnimating() || expiry_->running();
    const bool stopped = suspended || !panel_->isVisible() || isCollapsed_ || isEditing_;
    const auto expired = lifetime_.advance(interacting, paused, stopped, held, now);
    if (!expired.empty()) {
        const bool allHidden = std::ranges::all_of(stack_->tiles(),
            [this](ScreenshotShelfTile* tile) { return lifetime_.hidden.contains(tile->shelfID()); });
        beginExpiry(expired, wasBrowsing || allHidden, wasBrowsing);
    }
    updateCountdowns();
    checkRetirement(now);
    input_->settle();
    countdowns_->announce(pendingTiles_, lifetime_);
}

void ScreenshotShelfController::beginExpiry(const std::set<base::Uuid>& ids, bool folds, bool browsing)
{
    const double drift = shelfCornerIsTop(corner_) ? -shelfExitDrift : shelfExitDrift;
    expiry_->start({ ids, folds, browsing }, drift);
    if (folds) {
        isCollapsed_ = true;
        updateBar();
        layout_->fold(true, true);
    } else {
        layout_->setAnimating(true);
    }
    expiry_->awaitEnd([this] { finishExpiry(); });
}

void ScreenshotShelfController::finishExpiry()
{
    if (pointerOverShelf() || input_->hoversTile() || input_->tracksMenu()) {
        cancelExpiry(true);
        return;
    }
    const ScreenshotShelfExpiry::Exit ended = expiry_->finish();
    if (!ended.folds) {
        QWidget* focused = QApplication::focusWidget();
        for (ScreenshotShelfTile* tile : stack_->tiles()) {
            if (ended.ids.contains(tile->shelfID()) && focused != nullptr
                && tile->shelfContent().isAncestorOf(focused)) {
                giveUpKeyboard();
            }
        }
    }
    std::vector<ScreenshotShelfTile*> remaining;
    for (ScreenshotShelfTile* tile : pendingTiles_) {
        if (!lifetime_.hidden.contains(tile->shelfID())) {
            remaining.push_back(tile);
        }
    }
    layout_->setAnimating(false);
    setTiles(std::move(remaining), false, false);
}

void ScreenshotShelfController::checkRetirement(double now)
{
    const auto style = environment_.settings != nullptr
        ? screenshotCollapsedShelfStyle(*environment_.settings)
        : ScreenshotCollapsedShelfStyle::edge;
    if (!panel_->isVisible()) {
        syncDock();
        return;
    }
    const bool retirable = !((!effectiveCollapse() && !stack_->tiles().empty()) || !layout_->foldedOnScreen()
        || style == ScreenshotCollapsedShelfStyle::capsule || pendingTiles_.empty());
    const bool held = pointerOverShelf() || input_->tracksMenu() || layout_->isAnimating() || arrival_->id()
        || expiry_->running();
    retirement_->check(retirable, held, now);
}

void ScreenshotShelfController::setEditing(bool editing, bool force)
{
    if (editing == isEditing_ && !force) {
        return;
    }
    cancelExpiry(true);
    const bool before = foldedWanted();
    for (ScreenshotShelfTile* tile : stack_->tiles()) {
        tile->resetMotion();
    }
    isEditing_ = editing;
    editingCollapseOverride_.reset();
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
