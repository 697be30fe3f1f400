#include "app/screenshot/previews/ScreenshotShelfController.h"

#include "app/screenshot/previews/ScreenshotShelfArrival.h"
#include "app/screenshot/previews/ScreenshotShelfController_p.h"
#include "app/screenshot/previews/ScreenshotShelfFoldMotion.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ScreenshotShelfRetirement.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "app/screenshot/previews/ScreenshotShelfStack.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"

#include <algorithm>
#include <cmath>

namespace quillarbor {

using namespace shelf;

namespace {

constexpr double shelfFoldDuration = 0.36;
constexpr double shelfLayoutDuration = 0.32;
constexpr double shelfRevealDuration = 0.16;

} // namespace

void ScreenshotShelfController::setTiles(
    std::vector<ScreenshotShelfTile*> tiles, bool animated, bool skipLayout)
{
    const ScreenshotShelfStack::Restack before = stack_->restack(std::move(tiles), corner_);
    ++layoutGeneration_;
    updateBar();
    if (stack_->tiles().empty()) {
        if (!skipLayout) {
            relayout(true);
        }
        return;
    }
    if (skipLayout) {
        stack_->place();
        return;
    }
    if (!panel_->isVisible()) {
        relayout(true);
        return;
    }
    if (effectiveCollapse() || foldedOnScreen_) {
        stack_->showResting(arrival_->id());
        animateFold(foldedWanted(), true);
        return;
    }
    // The layout animation: the panel takes its new frame, every tile glides from where it is
    // drawn to its slot, and new tiles slide in from the screen edge and fade in; a new tile
    // whose slot is still covered waits until the tile leaving it has mostly moved away.
    const QRectF target = panelFrame(false);
    const double duration = reduceMotion() ? 0.0 : shelfLayoutDuration;
    const double offset
        = stack_->glide(before, animated, target.height() - barStrip, duration, arrival_->id());
    motion_->release();
    placePanel(target);
    root_->holdsLayout = true;
    stack_->placeAt(offset);
    isLayoutAnimating_ = true;
    const std::uint64_t generation = layoutGeneration_;
    environment_.clock->cancel(layoutTask_);
    layoutTask_
        = environment_.clock->schedule(delay(duration), [this, generation] { finishLayout(generation); });
}

void ScreenshotShelfController::placePanel(const QRectF& frame)
{
    panel_->setGeometry(frame.toRect());
    root_->setGeometry(QRect(QPoint(), frame.size().toSize()));
    root_->layoutChildren();
}

void ScreenshotShelfController::finishLayout(std::uint64_t generation)
{
    layoutTask_ = 0;
    if (generation != layoutGeneration_) {
        return;
    }
    isLayoutAnimating_ = false;
    root_->holdsLayout = false;
    const QRectF target = panelFrame(false);
    placePanel(target);
    stack_->setScrollOffset(stack_->scrollOffset());
}

void ScreenshotShelfController::setCollapsed(bool collapsed)
{
    cancelExpiry(!collapsed);
    for (ScreenshotShelfTile* tile : stack_->tiles()) {
        tile->resetMotion();
    }
    if (!collapsed) {
        lifetime_.browseAll();
        setTiles(pendingTiles_, false, true);
        // Tiles that ran out left the stack unseen; brought back they are drawn again, or the
        // stack would unfold with nothing in it.
        stack_->showResting(arrival_->id());
    } else {
        lifetime_.foldAway();
    }
    isCollapsed_ = collapsed;
    updateCountdowns();
    if (isEditing_) {
        editingCollapseOverride_ = collapsed;
    }
    updateBar();
    animateFold(foldedWanted(), true);
}

void ScreenshotShelfController::animateFold(bool folded, bool animated)
{
    if (folded) {
        giveUpKeyboard();
    } else {
        retirement_->setRetired(false);
    }
    if (!panel_->isVisible() || stack_->tiles().empty()) {
        relayout(animated);
        return;
    }
    foldedOnScreen_ = folded;
    ++layoutGeneration_;
    const std::uint64_t generation = layoutGeneration_;
    environment_.clock->cancel(std::exchange(foldTask_, 0));
    environment_.clock->cancel(std::exchange(layoutTask_, 0));
    const double duration = animated && !reduceMotion() ? shelfFoldDuration : 0.0;
    isLayoutAnimating_ = duration > 0.0;
    motion_->fold(folded, panelFrame(foldedWanted()), panelFrame(false), duration);
    environment_.clock->cancel(foldTask_);
    foldTask_ = environment_.clock->schedule(
        delay(duration), [this, generation, folded] { finishFold(generation, folded); });
}

void ScreenshotShelfController::finishFold(std::uint64_t generation, bool folded)
{
    foldTask_ = 0;
    if (generation != layoutGeneration_) {
        return;
    }
    root_->scroll().setVisible(!folded);
    motion_->reset();
    root_->holdsLayout = false;
    motion_->release();
    const QRectF target = panelFrame(foldedWanted());
    placePanel(target);
    isLayoutAnimating_ = false;
    stack_->setScrollOffset(stack_->scrollOffset());
    syncDock();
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
    if (!panel_->isVisible()) {
        return std::nullopt;
    }
    const QRectF panelRect = panel_->geometry().toRectF();
    if (!effectiveCollapse() && !stack_->tiles().empty() && !foldedOnScreen_ && arrival_->id()) {
        for (std::size_t index = 0; index < stack_->tiles().size(); ++index) {
            if (stack_->tiles()[index]->shelfID() != *arrival_->id()) {
                continue;
            }
            const QRectF slot = stack_->slotRect(index);
            const double visibleHeight = std::max(0.0, panelRect.height() - barStrip);
            const QRectF clip(0, stack_->scrollOffset(), panelWidth, visibleHeight);
            const QRectF shown = slot.intersected(clip);
            if (!shown.isNull() && shown.height() >= slot.height() - 1.0) {
                const double stackTop = root_->isTop() ? barStrip : 0.0;
                return std::pair { slot.translated(
                                       panelRect.left(), panelRect.top() + stackTop - stack_->scrollOffset()),
                    true };
            }
        }
    }
    if (root_->bar) {
        return std::pair { QRectF(root_->bar->geometry()).translated(panelRect.topLeft()), false };
    }
    return std::nullopt;
}

} // namespace quillarbor
