#include "app/screenshot/previews/ScreenshotShelfLayout.h"

#include "app/screenshot/previews/ScreenshotShelfArrival.h"
#include "app/screenshot/previews/ScreenshotShelfController.h"
#include "app/screenshot/previews/ScreenshotShelfController_p.h"
#include "app/screenshot/previews/ScreenshotShelfFoldMotion.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ScreenshotShelfRetirement.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace quillarbor {

using namespace shelf;
using Shelf = ScreenshotShelfController;

namespace {

constexpr double shelfFoldDuration = 0.36;
constexpr double shelfLayoutDuration = 0.32;
constexpr double shelfPanelMotion = 0.22;

} // namespace

ScreenshotShelfLayout::ScreenshotShelfLayout(ScreenshotShelfLayoutEnvironment environment)
    : environment_(std::move(environment))
{ }

ScreenshotShelfLayout::~ScreenshotShelfLayout()
{
    for (auto token : { foldTask_, layoutTask_ }) {
        environment_.clock->cancel(token);
    }
}

bool ScreenshotShelfLayout::reduceMotion() const
{
    return environment_.reduceMotion && environment_.reduceMotion();
}

base::Scheduler::Duration ScreenshotShelfLayout::delay(double seconds) const
{
    return std::chrono::round<base::Scheduler::Duration>(std::chrono::duration<double>(seconds));
}

void ScreenshotShelfLayout::place(const QRectF& frame)
{
    environment_.panel->setGeometry(frame.toRect());
    environment_.root->setGeometry(QRect(QPoint(), frame.size().toSize()));
    environment_.root->layoutChildren();
}

void ScreenshotShelfLayout::relayout(bool animated)
{
    ScreenshotShelfStack& stack = *environment_.stack;
    ScreenshotShelfFoldMotion& motion = *environment_.motion;
    ScreenshotShelfRetirement& retirement = *environment_.retirement;
    ScreenshotShelfPanel& panel = *environment_.panel;
    ++generation_;
    motion.release();
    isAnimating_ = false;
    environment_.root->holdsLayout = false;
    motion.endPictures();
    environment_.clock->cancel(std::exchange(layoutTask_, 0));
    const auto& arriving = environment_.arrival->id();
    for (ScreenshotShelfTile* tile : stack.tiles()) {
        PreviewLayer& layer = stack.layer(tile->shelfID());
        layer.removeAnimation(shelfPositionKey);
        layer.removeAnimation(shelfEnterKey);
        layer.setValue(LayerProperty::translationX, 0.0);
        layer.setValue(LayerProperty::opacity, arriving == tile->shelfID() ? 0.0 : 1.0);
    }
    stack.place();
    if (!environment_.hasTiles()) {
        if (panel.isVisible()) {
            panel.hide();
        }
        retirement.setRetired(false);
        return;
    }
    const bool folded = environment_.foldedWanted();
    if (!folded) {
        retirement.setRetired(false);
    }
    const QRectF frame = environment_.panelFrame(folded);
    environment_.root->scroll().setVisible(!folded);
    foldedOnScreen_ = folded;
    if (!folded) {
        motion.reset();
    }
    const double target = retirement.isRetired() ? 0.0 : 1.0;
    if (!panel.isVisible()) {
        panel.setGeometry(frame.toRect());
        retirement.hide();
        panel.show();
    }
    place(frame);
    stack.setScrollOffset(stack.scrollOffset());
    retirement.fade(target, animated && !reduceMotion() ? shelfPanelMotion : 0.0);
    environment_.placed();
}

void ScreenshotShelfLayout::restacked(
    const ScreenshotShelfStack::Restack& before, bool animated, bool skipLayout, bool collapsed)
{
    ScreenshotShelfStack& stack = *environment_.stack;
    ++generation_;
    if (stack.tiles().empty()) {
        if (!skipLayout) {
            relayout(true);
        }
        return;
    }
    if (skipLayout) {
        stack.place();
        return;
    }
    if (!environment_.panel->isVisible()) {
        relayout(true);
        return;
    }
    if (collapsed || foldedOnScreen_) {
        stack.showResting(environment_.arrival->id());
        fold(environment_.foldedWanted(), true);
        return;
    }
    // The layout animation: the panel takes its new frame, every tile glides from where it is
    // drawn to its slot, and new tiles slide in from the screen edge and fade in; a new tile
    // whose slot is still covered waits until the tile leaving it has mostly moved away.
    const QRectF target = environment_.panelFrame(false);
    const double duration = reduceMotion() ? 0.0 : shelfLayoutDuration;
    const double offset = stack.glide(
        before, animated, target.height() - Shelf::barStrip, duration, environment_.arrival->id());
    environment_.motion->release();
    place(target);
    environment_.root->holdsLayout = true;
    stack.placeAt(offset);
    isAnimating_ = true;
    const std::uint64_t generation = generation_;
    environment_.clock->cancel(layoutTask_);
    layoutTask_
        = environment_.clock->schedule(delay(duration), [this, generation] { finishLayout(generation); });
}

void ScreenshotShelfLayout::finishLayout(std::uint64_t generation)
{
    layoutTask_ = 0;
    if (generation != generation_) {
        return;
    }
    isAnimating_ = false;
    environment_.root->holdsLayout = false;
    place(environment_.panelFrame(false));
    environment_.stack->setScrollOffset(environment_.stack->scrollOffset());
}

void ScreenshotShelfLayout::fold(bool folded, bool animated)
{
    if (folded) {
        environment_.giveUpKeyboard();
    } else {
        environment_.retirement->setRetired(false);
    }
    if (!environment_.panel->isVisible() || environment_.stack->tiles().empty()) {
        relayout(animated);
        return;
    }
    foldedOnScreen_ = folded;
    ++generation_;
    const std::uint64_t generation = generation_;
    environment_.clock->cancel(std::exchange(foldTask_, 0));
    environment_.clock->cancel(std::exchange(layoutTask_, 0));
    const double duration = animated && !reduceMotion() ? shelfFoldDuration : 0.0;
    isAnimating_ = duration > 0.0;
    environment_.motion->fold(folded, environment_.panelFrame(environment_.foldedWanted()),
        environment_.panelFrame(false), duration);
    foldTask_ = environment_.clock->schedule(
        delay(duration), [this, generation, folded] { finishFold(generation, folded); });
}

void ScreenshotShelfLayout::finishFold(std::uint64_t generation, bool folded)
{
    foldTask_ = 0;
    if (generation != generation_) {
        return;
    }
    environment_.root->scroll().setVisible(!folded);
    environment_.motion->reset();
    environment_.root->holdsLayout = false;
    environment_.motion->release();
    place(environment_.panelFrame(environment_.foldedWanted()));
    isAnimating_ = false;
    environment_.stack->setScrollOffset(environment_.stack->scrollOffset());
    environment_.placed();
}

void ScreenshotShelfLayout::interrupt()
{
    ++generation_;
    environment_.clock->cancel(std::exchange(foldTask_, 0));
    environment_.clock->cancel(std::exchange(layoutTask_, 0));
    isAnimating_ = false;
}

void ScreenshotShelfLayout::withdraw()
{
    interrupt();
    environment_.motion->reset();
    for (ScreenshotShelfTile* tile : environment_.stack->tiles()) {
        tile->resetMotion();
    }
    environment_.root->holdsLayout = false;
    environment_.motion->release();
    if (environment_.panel->isVisible()) {
        environment_.panel->hide();
    }
}

std::optional<std::pair<QRectF, bool>> ScreenshotShelfLayout::landingFrame(bool collapsed) const
{
    const ScreenshotShelfStack& stack = *environment_.stack;
    const ScreenshotShelfRoot& root = *environment_.root;
    const auto& arriving = environment_.arrival->id();
    if (!environment_.panel->isVisible()) {
        return std::nullopt;
    }
    const QRectF panelRect = environment_.panel->geometry().toRectF();
    if (!collapsed && !stack.tiles().empty() && !foldedOnScreen_ && arriving) {
        for (std::size_t index = 0; index < stack.tiles().size(); ++index) {
            if (stack.tiles()[index]->shelfID() != *arriving) {
                continue;
            }
            const QRectF slot = stack.slotRect(index);
            const double visibleHeight = std::max(0.0, panelRect.height() - Shelf::barStrip);
            const QRectF clip(0, stack.scrollOffset(), Shelf::panelWidth, visibleHeight);
            const QRectF shown = slot.intersected(clip);
            if (!shown.isNull() && shown.height() >= slot.height() - 1.0) {
                const double stackTop = root.isTop() ? Shelf::barStrip : 0.0;
                return std::pair {
                    slot.translated(panelRect.left(), panelRect.top() + stackTop - stack.scrollOffset()), true
                };
            }
        }
    }
    if (root.bar) {
        return std::pair { QRectF(root.bar->geometry()).translated(panelRect.topLeft()), false };
    }
    return std::nullopt;
}

} // namespace quillarbor
