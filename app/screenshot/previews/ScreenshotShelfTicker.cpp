#include "app/screenshot/previews/ScreenshotShelfTicker.h"

#include "app/screenshot/ScreenshotSettings.h"
#include "app/screenshot/previews/ScreenshotPreviewLifetime.h"
#include "app/screenshot/previews/ScreenshotShelfArrival.h"
#include "app/screenshot/previews/ScreenshotShelfController.h"
#include "app/screenshot/previews/ScreenshotShelfCountdowns.h"
#include "app/screenshot/previews/ScreenshotShelfExpiry.h"
#include "app/screenshot/previews/ScreenshotShelfFoldMotion.h"
#include "app/screenshot/previews/ScreenshotShelfInput.h"
#include "app/screenshot/previews/ScreenshotShelfLayout.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ScreenshotShelfRetirement.h"
#include "app/screenshot/previews/ScreenshotShelfStack.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"
#include "base/Settings.h"

#include <QApplication>

#include <algorithm>
#include <utility>

namespace quillarbor {

namespace {

constexpr double shelfExitDrift = 10.0;

} // namespace

ScreenshotShelfTicker::ScreenshotShelfTicker(ScreenshotShelfTickerEnvironment environment)
    : environment_(std::move(environment))
{
    ScreenshotShelfStack* stack = environment_.stack;
    expiry_ = std::make_unique<ScreenshotShelfExpiry>(ScreenshotShelfExpiryEnvironment {
        environment_.clock, environment_.reduceMotion, [stack](const base::Uuid& id) -> PreviewLayer* {
            const bool placed = std::ranges::any_of(
                stack->tiles(), [&id](ScreenshotShelfTile* tile) { return tile->shelfID() == id; });
            return placed ? &stack->layer(id) : nullptr;
        } });
}

ScreenshotShelfTicker::~ScreenshotShelfTicker() = default;

const std::set<base::Uuid>& ScreenshotShelfTicker::exitingIDs() const
{
    return expiry_->exitingIDs();
}

bool ScreenshotShelfTicker::reached() const
{
    return environment_.pointerOverShelf() || environment_.input->hoversTile()
        || environment_.input->tracksMenu();
}

void ScreenshotShelfTicker::cancelExpiry(bool restoring)
{
    if (!expiry_->running()) {
        return;
    }
    ScreenshotPreviewLifetime& lifetime = *environment_.lifetime;
    const ScreenshotShelfExpiry::Exit ended = expiry_->cancel(restoring);
    if (restoring && ended.browsing) {
        lifetime.browseAll();
    }
    if (restoring) {
        lifetime.bringBack(ended.ids);
    }
    environment_.layout->setAnimating(false);
    if (restoring && ended.folds) {
        environment_.fold(false);
    }
}

void ScreenshotShelfTicker::tick(bool suspended, const std::set<base::Uuid>& protectedIDs, double now)
{
    ScreenshotPreviewLifetime& lifetime = *environment_.lifetime;
    ScreenshotShelfStack& stack = *environment_.stack;
    ScreenshotShelfInput& input = *environment_.input;
    if (environment_.settings != nullptr) {
        lifetime.setDuration(screenshotPreviewAutoHideDuration(*environment_.settings));
    }
    std::set<base::Uuid> held;
    const double visibleHeight = stack.visibleHeight();
    for (std::size_t index = 0; index < stack.tiles().size(); ++index) {
        ScreenshotShelfTile* tile = stack.tiles()[index];
        const base::Uuid id = tile->shelfID();
        if (protectedIDs.contains(id) || !tile->hasImage()) {
            held.insert(id);
            continue;
        }
        const QRectF slot = stack.slotRect(index);
        const bool inSight
            = slot.bottom() > stack.scrollOffset() && slot.top() < stack.scrollOffset() + visibleHeight;
        if (!lifetime.browsing && !inSight) {
            held.insert(id);
        }
    }
    const bool overShelf = environment_.pointerOverShelf();
    if (!overShelf) {
        input.clearHovered();
    }
    const bool interacting = overShelf || input.hoversTile() || input.tracksMenu()
        || environment_.motion->tracksSwipe() || stack.holdsGesture();
    if (expiry_->running() && (overShelf || input.hoversTile() || input.tracksMenu())) {
        cancelExpiry(true);
    }
    environment_.countdowns->remember(lifetime);
    const bool wasBrowsing = lifetime.browsing;
    const bool paused = environment_.layout->isAnimating() || expiry_->running();
    const bool stopped = suspended || environment_.stopped();
    const auto expired = lifetime.advance(interacting, paused, stopped, held, now);
    if (!expired.empty()) {
        const bool allHidden = std::ranges::all_of(stack.tiles(),
            [&lifetime](ScreenshotShelfTile* tile) { return lifetime.hidden.contains(tile->shelfID()); });
        beginExpiry(expired, wasBrowsing || allHidden, wasBrowsing);
    }
    environment_.updateCountdowns();
    checkRetirement(now);
    input.settle();
    environment_.countdowns->announce(*environment_.pendingTiles, lifetime);
}

void ScreenshotShelfTicker::beginExpiry(const std::set<base::Uuid>& ids, bool folds, bool browsing)
{
    const double drift = environment_.atTop() ? -shelfExitDrift : shelfExitDrift;
    expiry_->start({ ids, folds, browsing }, drift);
    if (folds) {
        environment_.fold(true);
    } else {
        environment_.layout->setAnimating(true);
    }
    expiry_->awaitEnd([this] { finishExpiry(); });
}

void ScreenshotShelfTicker::finishExpiry()
{
    if (reached()) {
        cancelExpiry(true);
        return;
    }
    const ScreenshotShelfExpiry::Exit ended = expiry_->finish();
    if (!ended.folds) {
        QWidget* focused = QApplication::focusWidget();
        for (ScreenshotShelfTile* tile : environment_.stack->tiles()) {
            if (ended.ids.contains(tile->shelfID()) && focused != nullptr
                && tile->shelfContent().isAncestorOf(focused)) {
                environment_.giveUpKeyboard();
            }
        }
    }
    std::vector<ScreenshotShelfTile*> remaining;
    for (ScreenshotShelfTile* tile : *environment_.pendingTiles) {
        if (!environment_.lifetime->hidden.contains(tile->shelfID())) {
            remaining.push_back(tile);
        }
    }
    environment_.layout->setAnimating(false);
    environment_.restack(std::move(remaining));
}

void ScreenshotShelfTicker::checkRetirement(double now)
{
    const auto style = environment_.settings != nullptr
        ? screenshotCollapsedShelfStyle(*environment_.settings)
        : ScreenshotCollapsedShelfStyle::edge;
    if (!environment_.panel->isVisible()) {
        environment_.syncDock();
        return;
    }
    const bool unfolded = !environment_.collapsed() && !environment_.stack->tiles().empty();
    const bool retirable = !(unfolded || !environment_.layout->foldedOnScreen()
        || style == ScreenshotCollapsedShelfStyle::capsule || environment_.pendingTiles->empty());
    const bool held = environment_.pointerOverShelf() || environment_.input->tracksMenu()
        || environment_.layout->isAnimating() || environment_.arrival->id() || expiry_->running();
    environment_.retirement->check(retirable, held, now);
}

} // namespace quillarbor
