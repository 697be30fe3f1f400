#include "app/screenshot/previews/ScreenshotShelfController.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/ScreenshotSettings.h"
#include "app/screenshot/previews/ScreenshotShelfBar.h"
#include "app/screenshot/previews/ScreenshotShelfController_p.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"
#include "base/Settings.h"

#include <QApplication>

#include <algorithm>

namespace quillarbor {

using namespace shelf;

namespace {

constexpr CubicBezierTiming expiryCurve { 0.4, 0.0, 0.2, 1.0 };
constexpr double shelfExitDuration = 0.26;
constexpr double shelfFoldingExitWait = 0.36;
constexpr double shelfRestoreDuration = 0.18;
constexpr double shelfRetireFade = 0.2;
constexpr double shelfReturnFade = 0.12;
constexpr double shelfExitScale = 0.9;
constexpr double shelfExitDrift = 10.0;

} // namespace

void ScreenshotShelfController::cancelExpiry(bool restoring)
{
    if (exitingIDs_.empty()) {
        return;
    }
    environment_.clock->cancel(std::exchange(expiryTask_, 0));
    if (restoring && expiryBrowsing_) {
        lifetime_.hidden.clear();
        lifetime_.browsing = true;
        lifetime_.restartAll();
        lifetime_.lastTime.reset();
    }
    for (ScreenshotShelfTile* tile : tiles_) {
        const base::Uuid id = tile->shelfID();
        if (!exitingIDs_.contains(id)) {
            continue;
        }
        PreviewLayer& layer = tileLayer(id);
        if (restoring) {
            lifetime_.hidden.erase(id);
            lifetime_.restart(id);
        }
        const double opacity = layer.presented(LayerProperty::opacity);
        const double drift = layer.presented(LayerProperty::translationY);
        const double scale = layer.presented(LayerProperty::scale);
        layer.removeAnimation(shelfExpiryKey);
        layer.setValue(LayerProperty::opacity, 1.0);
        layer.setValue(LayerProperty::translationY, 0.0);
        layer.setValue(LayerProperty::scale, 1.0);
        if (restoring && !expiryFolds_) {
            const double duration = reduceMotion() ? 0.0 : shelfRestoreDuration;
            if (duration > 0.0) {
                layer.addAnimation(std::string(shelfRestoreKey) + ".opacity",
                    shelfAnimation(LayerProperty::opacity, opacity, 1.0, duration));
                layer.addAnimation(std::string(shelfRestoreKey) + ".drift",
                    shelfAnimation(LayerProperty::translationY, drift, 0.0, duration));
                layer.addAnimation(std::string(shelfRestoreKey) + ".scale",
                    shelfAnimation(LayerProperty::scale, scale, 1.0, duration));
            }
        }
    }
    const bool folding = expiryFolds_;
    exitingIDs_.clear();
    expiryFolds_ = false;
    expiryBrowsing_ = false;
    isLayoutAnimating_ = false;
    if (restoring && folding) {
        isCollapsed_ = false;
        updateBar();
        animateFold(false, true);
    }
}

bool ScreenshotShelfController::pointerOverShelf() const
{
    if (!panel_->isVisible() || isRetired_ || !pointerLocation) {
        return false;
    }
    const auto pointer = pointerLocation();
    return pointer && panel_->geometry().toRectF().contains(*pointer);
}

void ScreenshotShelfController::tick(bool suspended, const std::set<base::Uuid>& protectedIDs, double now)
{
    if (environment_.settings != nullptr) {
        const double duration = screenshotPreviewAutoHideDuration(*environment_.settings);
        if (duration != lifetime_.duration) {
            lifetime_.duration = duration;
            lifetime_.restartAll();
            lifetime_.lastTime.reset();
        }
    }
    std::set<base::Uuid> held;
    const double visibleHeight = std::max(0.0, static_cast<double>(panel_->height()) - barStrip);
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        ScreenshotShelfTile* tile = tiles_[index];
        const base::Uuid id = tile->shelfID();
        if (protectedIDs.contains(id) || !tile->hasImage()) {
            held.insert(id);
            continue;
        }
        const QRectF slot = slotRect(index);
        const bool inSight = slot.bottom() > scrollOffset_ && slot.top() < scrollOffset_ + visibleHeight;
        if (!lifetime_.browsing && !inSight) {
            held.insert(id);
        }
    }
    const bool overShelf = pointerOverShelf();
    if (!overShelf) {
        hoveredIDs_.clear();
    }
    const bool gesture = std::ranges::any_of(tiles_, [](ScreenshotShelfTile* tile) {
        return tile->isTracking() || tile->exitPending() || tile->isDraggingImage();
    });
    const bool interacting
        = overShelf || !hoveredIDs_.empty() || !trackingMenus_.empty() || collapseTracking_ || gesture;
    if (!exitingIDs_.empty() && (overShelf || !hoveredIDs_.empty() || !trackingMenus_.empty())) {
        cancelExpiry(true);
    }
    const auto previousCountdowns = lifetime_.countdowns;
    const bool groupWasAbsent = !lifetime_.groupCountdown.has_value();
    const bool wasBrowsing = lifetime_.browsing;
    const bool paused = isLayoutAnimating_ || !exitingIDs_.empty();
    const bool stopped = suspended || !panel_->isVisible() || isCollapsed_ || isEditing_;
    const auto expired = lifetime_.advance(interacting, paused, stopped, held, now);
    if (!expired.empty()) {
        const bool allHidden = std::ranges::all_of(
            tiles_, [this](ScreenshotShelfTile* tile) { return lifetime_.hidden.contains(tile->shelfID()); });
        beginExpiry(expired, wasBrowsing || allHidden, wasBrowsing);
    }
    updateCountdowns();
    checkRetirement(now);
    if (swipeObserver_ != 0 && (wheelTarget_ == nullptr || !wheelTarget_->isTracking())) {
        stopFollowingSwipe();
    }
    // Qt cannot ask a screen reader to announce a text: the countdown's name carries it, and
    // naming it sends the one name change a reader speaks.
    const QString announcement = localizedText("Preview will hide in 10 seconds");
    bool appeared = groupWasAbsent && lifetime_.groupCountdown.has_value();
    if (appeared && bar_ != nullptr) {
        bar_->setAccessibleName(bar_->accessibleName() + QStringLiteral(", ") + announcement);
    }
    for (const auto& [id, seconds] : lifetime_.countdowns) {
        if (!previousCountdowns.contains(id)) {
            appeared = true;
            if (ScreenshotShelfTile* tile = findTile(id)) {
                tile->shelfContent().setAccessibleName(announcement);
            }
        }
    }
    if (appeared) {
        Q_EMIT countdownAnnounced(announcement);
    }
}

void ScreenshotShelfController::beginExpiry(const std::set<base::Uuid>& ids, bool folds, bool browsing)
{
    exitingIDs_ = ids;
    expiryFolds_ = folds;
    expiryBrowsing_ = browsing;
    if (folds) {
        isCollapsed_ = true;
        updateBar();
        animateFold(true, true);
    } else {
        isLayoutAnimating_ = true;
        const double drift = shelfCornerIsTop(corner_) ? -shelfExitDrift : shelfExitDrift;
        const double duration = reduceMotion() ? 0.0 : shelfExitDuration;
        for (ScreenshotShelfTile* tile : tiles_) {
            if (!ids.contains(tile->shelfID())) {
                continue;
            }
            PreviewLayer& layer = tileLayer(tile->shelfID());
            // Stays invisible once the exit is over, until a relayout or a restore.
            layer.setValue(LayerProperty::opacity, 0.0);
            layer.setValue(LayerProperty::scale, shelfExitScale);
            layer.setValue(LayerProperty::translationY, drift);
            if (duration > 0.0) {
                LayerAnimation fade = shelfAnimation(LayerProperty::opacity, 1.0, 0.0, duration, expiryCurve);
                fade.keyFrames = { { 0.0, 1.0 }, { 0.3, 0.85 }, { 1.0, 0.0 } };
                layer.addAnimation(shelfExpiryKey, fade);
                layer.addAnimation(std::string(shelfExpiryKey) + ".scale",
                    shelfAnimation(LayerProperty::scale, 1.0, shelfExitScale, duration, expiryCurve));
                layer.addAnimation(std::string(shelfExpiryKey) + ".drift",
                    shelfAnimation(LayerProperty::translationY, 0.0, drift, duration, expiryCurve));
            }
        }
    }
    environment_.clock->cancel(expiryTask_);
    const double wait = reduceMotion() ? 0.0 : (folds ? shelfFoldingExitWait : shelfExitDuration);
    expiryTask_ = environment_.clock->schedule(delay(wait), [this] { finishExpiry(); });
}

void ScreenshotShelfController::finishExpiry()
{
    expiryTask_ = 0;
    if (pointerOverShelf() || !hoveredIDs_.empty() || !trackingMenus_.empty()) {
        cancelExpiry(true);
        return;
    }
    const bool folds = expiryFolds_;
    const std::set<base::Uuid> expired = std::exchange(exitingIDs_, {});
    expiryFolds_ = false;
    expiryBrowsing_ = false;
    if (!folds) {
        QWidget* focused = QApplication::focusWidget();
        for (ScreenshotShelfTile* tile : tiles_) {
            if (expired.contains(tile->shelfID()) && focused != nullptr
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
    isLayoutAnimating_ = false;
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
    if ((!effectiveCollapse() && !tiles_.empty()) || !foldedOnScreen_
        || style == ScreenshotCollapsedShelfStyle::capsule || pendingTiles_.empty()) {
        collapsedSince_.reset();
        setRetired(false);
        return;
    }
    if (isRetired_) {
        syncDock();
        return;
    }
    if (pointerOverShelf() || !trackingMenus_.empty() || isLayoutAnimating_ || arrivalID_
        || !exitingIDs_.empty()) {
        collapsedSince_ = now;
        return;
    }
    if (!collapsedSince_) {
        collapsedSince_ = now;
    }
    if (now - *collapsedSince_ >= retireDelay) {
        setRetired(true);
    }
}

void ScreenshotShelfController::setRetired(bool retired)
{
    if (isRetired_ == retired) {
        return;
    }
    isRetired_ = retired;
    collapsedSince_.reset();
    panel_->setAttribute(Qt::WA_TransparentForMouseEvents, retired);
    if (retired) {
        giveUpKeyboard();
    }
    const double alpha = retired ? 0.0 : 1.0;
    if (panel_->isVisible()) {
        const double duration = reduceMotion() ? 0.0 : (retired ? shelfRetireFade : shelfReturnFade);
        setPanelAlpha(alpha, duration);
    } else {
        setPanelAlpha(alpha, 0.0);
    }
    syncDock();
}

void ScreenshotShelfController::setEditing(bool editing, bool force)
{
    if (editing == isEditing_ && !force) {
        return;
    }
    cancelExpiry(true);
    const bool before = foldedWanted();
    for (ScreenshotShelfTile* tile : tiles_) {
        tile->resetMotion();
    }
    isEditing_ = editing;
    editingCollapseOverride_.reset();
    updateBar();
    if (!panel_->isVisible()) {
        return;
    }
    if (foldedWanted() != before) {
        animateFold(foldedWanted(), true);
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
    environment_.clock->cancel(std::exchange(foldTask_, 0));
    environment_.clock->cancel(std::exchange(layoutTask_, 0));
    resetCollapseProgress();
    for (ScreenshotShelfTile* tile : tiles_) {
        tile->resetMotion();
    }
    ++layoutGeneration_;
    isLayoutAnimating_ = false;
    root_->holdsLayout = false;
    foldUnion_ = QRectF();
    orderOut();
    syncDock();
}

} // namespace quillarbor
