#include "app/screenshot/previews/ScreenshotShelfController.h"

#include "app/screenshot/previews/ScreenshotShelfController_p.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillarbor {

using namespace shelf;

namespace {

constexpr double shelfFoldDuration = 0.36;
constexpr double shelfLayoutDuration = 0.32;
constexpr double shelfRevealDuration = 0.16;
constexpr double shelfEntranceOffset = 20.0;

const char* const shelfRevealKey = "preview.reveal";

} // namespace

void ScreenshotShelfController::setTiles(
    std::vector<ScreenshotShelfTile*> tiles, bool animated, bool skipLayout)
{
    QWidget& document = root_->document();
    // What is drawn now: the placed tiles' slots (shifted by their motion) and the scroll top.
    std::unordered_map<base::Uuid, QRectF> drawn;
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        ScreenshotShelfTile* tile = tiles_[index];
        if (tile->shelfContent().parentWidget() == &document) {
            const PreviewLayer* layer = findTileLayer(tile->shelfID());
            const QRectF slot = slotRect(index);
            drawn.emplace(tile->shelfID(),
                layer ? slot.translated(layer->presented(LayerProperty::translationX),
                    layer->presented(LayerProperty::translationY))
                      : slot);
        }
    }
    const double scrollTop = scrollOffset_;
    std::optional<std::pair<base::Uuid, double>> anchor;
    for (std::size_t index = 0; index < tiles_.size() && !anchor; ++index) {
        const base::Uuid id = tiles_[index]->shelfID();
        const bool kept
            = std::ranges::any_of(tiles, [&id](ScreenshotShelfTile* tile) { return tile->shelfID() == id; });
        const QRectF slot = slotRect(index);
        if (kept && slot.bottom() > scrollTop) {
            anchor = std::pair { id, scrollTop - slot.top() };
        }
    }
    tiles_ = std::move(tiles);
    ++layoutGeneration_;
    for (QWidget* child : document.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool kept = std::ranges::any_of(
            tiles_, [child](ScreenshotShelfTile* tile) { return &tile->shelfContent() == child; });
        if (!kept) {
            child->hide();
            child->setParent(nullptr);
        }
    }
    std::set<base::Uuid> placedBefore;
    for (const auto& [id, frame] : drawn) {
        placedBefore.insert(id);
    }
    for (ScreenshotShelfTile* tile : tiles_) {
        QWidget& content = tile->shelfContent();
        const bool placed = content.parentWidget() == &document;
        if (!placed) {
            tile->resetMotion();
        }
        PreviewLayer& layer = tileLayer(tile->shelfID());
        for (const char* key : { shelfExpiryKey, shelfEnterKey, shelfPositionKey }) {
            layer.removeAnimation(key);
        }
        layer.setValue(LayerProperty::scale, 1.0);
        layer.setValue(LayerProperty::translationY, 0.0);
        tile->setShelfCorner(corner_);
        if (!placed) {
            content.setParent(&document);
            layer.setValue(LayerProperty::opacity, 0.0);
        }
    }
    updateBar();
    if (tiles_.empty()) {
        if (!skipLayout) {
            relayout(true);
        }
        return;
    }
    if (skipLayout) {
        placeTiles();
        return;
    }
    if (!panel_->isVisible()) {
        relayout(true);
        return;
    }
    if (effectiveCollapse() || foldedOnScreen_) {
        for (ScreenshotShelfTile* tile : tiles_) {
            if (tile->shelfID() != arrivalID_ && !tile->isTracking() && !tile->exitPending()) {
                tileLayer(tile->shelfID()).setValue(LayerProperty::opacity, 1.0);
            }
        }
        animateFold(foldedWanted(), true);
        return;
    }
    // The layout animation: the panel takes its new frame, every tile glides from where it is
    // drawn to its slot, and new tiles slide in from the screen edge and fade in; a new tile
    // whose slot is still covered waits until the tile leaving it has mostly moved away.
    const QRectF target = panelFrame(false);
    const double visibleHeight = target.height() - barStrip;
    double offset = 0.0;
    if (!animated) {
        offset = scrollTop;
        if (anchor) {
            for (std::size_t index = 0; index < tiles_.size(); ++index) {
                if (tiles_[index]->shelfID() == anchor->first) {
                    offset = anchor->second + static_cast<double>(index) * slotHeight + tileInset;
                }
            }
        }
    }
    offset = std::clamp(
        offset, 0.0, std::max(0.0, static_cast<double>(tiles_.size()) * slotHeight - visibleHeight));
    const double duration = reduceMotion() ? 0.0 : shelfLayoutDuration;
    const double edgeSign = shelfCornerIsLeft(corner_) ? -1.0 : 1.0;
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        ScreenshotShelfTile* tile = tiles_[index];
        const base::Uuid id = tile->shelfID();
        PreviewLayer& layer = tileLayer(id);
        const QRectF slot = slotRect(index);
        const bool arriving = arrivalID_ == id;
        const bool visibleNow = !arriving || placedBefore.contains(id);
        if (auto found = drawn.find(id); found != drawn.end()) {
            // From where it is drawn, measured in the new scroll position.
            const double fromY = found->second.top() - scrollTop + offset - slot.top();
            if (duration > 0.0 && std::abs(fromY) > 0.01) {
                layer.addAnimation(
                    shelfPositionKey, shelfAnimation(LayerProperty::translationY, fromY, 0.0, duration));
            }
            if (!arriving && !tile->isTracking() && !tile->exitPending()) {
                layer.setValue(LayerProperty::opacity, 1.0);
            }
            continue;
        }
        if (!animated) {
            layer.setValue(LayerProperty::opacity, visibleNow ? 1.0 : 0.0);
            continue;
        }
        if (!visibleNow) {
            continue;
        }
        bool entering = false;
        for (const auto& [otherID, frame] : drawn) {
            if (slot.intersects(frame.translated(0, -scrollTop + offset))) {
                entering = true;
            }
        }
        layer.setValue(LayerProperty::opacity, 1.0);
        if (duration > 0.0) {
            LayerAnimation fade = shelfAnimation(LayerProperty::opacity, 0.0, 1.0, duration);
            if (entering) {
                fade.keyFrames = { { 0.0, 0.0 }, { 0.45, 0.0 }, { 1.0, 1.0 } };
                fade.timing = CubicBezierTiming::linear();
            }
            layer.addAnimation(shelfEnterKey, fade);
            layer.addAnimation(shelfPositionKey,
                shelfAnimation(LayerProperty::translationX, edgeSign * shelfEntranceOffset, 0.0, duration));
        }
    }
    foldUnion_ = QRectF();
    panel_->setGeometry(target.toRect());
    root_->setGeometry(QRect(QPoint(), target.size().toSize()));
    root_->layoutChildren();
    root_->holdsLayout = true;
    scrollOffset_ = offset;
    placeTiles();
    isLayoutAnimating_ = true;
    const std::uint64_t generation = layoutGeneration_;
    environment_.clock->cancel(layoutTask_);
    layoutTask_
        = environment_.clock->schedule(delay(duration), [this, generation] { finishLayout(generation); });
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
    panel_->setGeometry(target.toRect());
    root_->setGeometry(QRect(QPoint(), target.size().toSize()));
    root_->layoutChildren();
    setScrollOffset(scrollOffset_);
}

void ScreenshotShelfController::setCollapsed(bool collapsed)
{
    cancelExpiry(!collapsed);
    for (ScreenshotShelfTile* tile : tiles_) {
        tile->resetMotion();
    }
    if (!collapsed) {
        lifetime_.hidden.clear();
        lifetime_.browsing = true;
        lifetime_.restartAll();
        lifetime_.lastTime.reset();
        setTiles(pendingTiles_, false, true);
        // Tiles that ran out left the stack unseen; brought back they are drawn again, or the
        // stack would unfold with nothing in it.
        for (ScreenshotShelfTile* tile : tiles_) {
            if (tile->shelfID() != arrivalID_ && !tile->isTracking() && !tile->exitPending()) {
                tileLayer(tile->shelfID()).setValue(LayerProperty::opacity, 1.0);
            }
        }
    } else {
        lifetime_.browsing = false;
        lifetime_.restartAll();
        lifetime_.lastTime.reset();
        lifetime_.hidden.clear();
        for (const auto& [id, seconds] : lifetime_.remaining) {
            lifetime_.hidden.insert(id);
        }
        lifetime_.countdowns.clear();
        lifetime_.groupCountdown.reset();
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
        setRetired(false);
    }
    if (!panel_->isVisible() || tiles_.empty()) {
        relayout(animated);
        return;
    }
    foldedOnScreen_ = folded;
    const bool wasHidden = !root_->scroll().isVisible() && !root_->showsStackPicture();
    beginStackPicture();
    ++layoutGeneration_;
    const std::uint64_t generation = layoutGeneration_;
    environment_.clock->cancel(std::exchange(foldTask_, 0));
    environment_.clock->cancel(std::exchange(layoutTask_, 0));
    collapseTracking_ = false;
    collapseBase_ = 0.0;
    const QRectF target = panelFrame(foldedWanted());
    const QRectF unfolded = panelFrame(false);
    const double duration = animated && !reduceMotion() ? shelfFoldDuration : 0.0;
    isLayoutAnimating_ = duration > 0.0;
    // The stack slides into the bar until its far edge reaches the bar's middle, clipped at a
    // boundary that travels with the bar from where it is drawn to its place in the target.
    const QRectF old = panel_->geometry().toRectF();
    const QRectF united = old.united(target).united(unfolded);
    const double shift = old.top() - united.top();
    const double halfBar = ScreenshotShelfRoot::barHeight / 2.0;
    const double stackHeight = unfolded.height() - barStrip;
    const double travel = stackHeight + barStrip - halfBar;
    const double foldedOffset = root_->isTop() ? -travel : travel;
    const double start = wasHidden ? foldedOffset : stackLayer_.presented(LayerProperty::translationY);
    const double end = folded ? foldedOffset : 0.0;
    double boundaryStart = root_->isTop() ? halfBar : old.height() - halfBar;
    if (root_->bar) {
        boundaryStart = root_->bar->geometry().toRectF().center().y();
    }
    boundaryStart += shift;
    const double boundaryEnd
        = root_->isTop() ? target.top() - united.top() + halfBar : target.bottom() - united.top() - halfBar;
    stackLayer_.removeAnimation(shelfCollapseKey);
    stackLayer_.removeAnimation(shelfFoldClipKey);
    stackLayer_.setValue(LayerProperty::translationY, end);
    stackLayer_.setValue(LayerProperty::boundary, boundaryEnd);
    root_->holdsLayout = true;
    foldUnion_ = united;
    foldUnfolded_ = unfolded;
    panel_->setGeometry(united.toRect());
    root_->setGeometry(QRect(QPoint(), united.size().toSize()));
    root_->scroll().setVisible(true);
    if (duration > 0.0) {
        stackLayer_.addAnimation(
            shelfCollapseKey, shelfAnimation(LayerProperty::translationY, start, end, duration));
        stackLayer_.addAnimation(
            shelfFoldClipKey, shelfAnimation(LayerProperty::boundary, boundaryStart, boundaryEnd, duration));
    }
    layoutMotion();
    environment_.clock->cancel(foldTask_);
    foldTask_ = environment_.clock->schedule(
        delay(duration), [this, generation, folded] { finishFold(generation, folded); });
}

void ScreenshotShelfController::layoutMotion()
{
    if (!root_->holdsLayout || foldUnion_.isEmpty()) {
        return;
    }
    const double offset = stackLayer_.presented(LayerProperty::translationY);
    const double boundary = stackLayer_.presented(LayerProperty::boundary);
    const double halfBar = ScreenshotShelfRoot::barHeight / 2.0;
    const double left = foldUnfolded_.left() - foldUnion_.left();
    double top = foldUnfolded_.top() - foldUnion_.top() + (root_->isTop() ? barStrip : 0.0);
    const double height = foldUnfolded_.height() - barStrip;
    top += offset;
    // Only the part on the stack's side of the boundary shows.
    double visibleTop = top;
    double visibleBottom = top + height;
    if (root_->isTop()) {
        visibleTop = std::max(visibleTop, boundary);
    } else {
        visibleBottom = std::min(visibleBottom, boundary);
    }
    QWidget& scroll = root_->scroll();
    if (visibleBottom <= visibleTop) {
        scroll.setGeometry(QRect());
    } else {
        scroll.setGeometry(QRectF(left, visibleTop, panelWidth, visibleBottom - visibleTop).toRect());
        root_->document().move(0, static_cast<int>(std::lround(top - visibleTop - scrollOffset_)));
    }
    if (root_->bar) {
        const QRect bar = root_->bar->geometry();
        root_->bar->move(bar.left(), static_cast<int>(std::lround(boundary - halfBar)));
    }
    root_->moveFold(boundary);
    if (picturesActive_) {
        // The live tiles rest hidden; their pictures move, under the fold's soft clip.
        ScreenshotShelfStackPicture picture;
        picture.clip = QRectF(left, top, panelWidth, height);
        bool resting = true;
        for (std::size_t index = 0; index < tiles_.size(); ++index) {
            const base::Uuid id = tiles_[index]->shelfID();
            auto cached = tilePictures_.find(id);
            if (cached == tilePictures_.end()) {
                continue;
            }
            const PreviewLayer* layer = findTileLayer(id);
            const QRectF slot = slotRect(index);
            ScreenshotShelfStackPicture::Tile drawn;
            drawn.picture = cached->second;
            const QPointF moved = layer ? QPointF(layer->presented(LayerProperty::translationX),
                                      layer->presented(LayerProperty::translationY))
                                        : QPointF();
            drawn.at = QPointF(left + slot.left(), top + slot.top() - scrollOffset_) + moved;
            drawn.opacity = layer ? layer->presented(LayerProperty::opacity) : 1.0;
            resting = resting && moved.isNull() && drawn.opacity >= 1.0;
            picture.tiles.push_back(std::move(drawn));
        }
        if (resting) {
            picture.sheet = stackSheet(height);
            picture.sheetAt = QPointF(left, top);
        }
        scroll.hide();
        root_->setStackPicture(std::move(picture));
    }
    updateShape();
}

void ScreenshotShelfController::beginStackPicture()
{
    // Pictures of the tiles as they rest, taken once per motion: every frame after that only
    // composes them.
    if (picturesActive_) {
        return;
    }
    tilePictures_.clear();
    stackSheet_ = QPixmap();
    for (ScreenshotShelfTile* tile : tiles_) {
        QWidget& content = tile->shelfContent();
        if (!content.size().isEmpty()) {
            tilePictures_.emplace(tile->shelfID(), content.grab());
        }
    }
    picturesActive_ = true;
}

QPixmap ScreenshotShelfController::stackSheet(double height)
{
    // Composed once per motion at the panel's pixel ratio: a fold or a swipe only moves it.
    const qreal ratio = root_->devicePixelRatioF();
    const QSize size = (QSizeF(panelWidth, std::max(height, 1.0)) * ratio).toSize();
    if (!stackSheet_.isNull() && stackSheet_.size() == size && stackSheet_.devicePixelRatio() == ratio
        && stackSheetOffset_ == scrollOffset_) {
        return stackSheet_;
    }
    stackSheet_ = QPixmap(size);
    stackSheet_.setDevicePixelRatio(ratio);
    stackSheet_.fill(Qt::transparent);
    stackSheetOffset_ = scrollOffset_;
    QPainter painter(&stackSheet_);
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        auto cached = tilePictures_.find(tiles_[index]->shelfID());
        if (cached != tilePictures_.end()) {
            const QRectF slot = slotRect(index);
            painter.drawPixmap(QPointF(slot.left(), slot.top() - scrollOffset_), cached->second);
        }
    }
    return stackSheet_;
}

void ScreenshotShelfController::endStackPicture()
{
    picturesActive_ = false;
    tilePictures_.clear();
    stackSheet_ = QPixmap();
    root_->clearStackPicture();
}

void ScreenshotShelfController::finishFold(std::uint64_t generation, bool folded)
{
    foldTask_ = 0;
    if (generation != layoutGeneration_) {
        return;
    }
    root_->scroll().setVisible(!folded);
    resetCollapseProgress();
    root_->holdsLayout = false;
    foldUnion_ = QRectF();
    const QRectF target = panelFrame(foldedWanted());
    panel_->setGeometry(target.toRect());
    root_->setGeometry(QRect(QPoint(), target.size().toSize()));
    root_->layoutChildren();
    isLayoutAnimating_ = false;
    setScrollOffset(scrollOffset_);
    syncDock();
}

void ScreenshotShelfController::beginArrival(const base::Uuid& id)
{
    revealArrival(false);
    arrivalID_ = id;
    arrivalTask_ = environment_.clock->schedule(delay(arrivalTimeout), [this] {
        arrivalTask_ = 0;
        revealArrival(true);
    });
}

void ScreenshotShelfController::revealArrival(bool animated)
{
    environment_.clock->cancel(std::exchange(arrivalTask_, 0));
    if (!arrivalID_) {
        return;
    }
    const base::Uuid id = *std::exchange(arrivalID_, std::nullopt);
    auto found
        = std::ranges::find_if(tiles_, [&id](ScreenshotShelfTile* tile) { return tile->shelfID() == id; });
    if (found == tiles_.end() || (*found)->isTracking() || (*found)->exitPending()) {
        return;
    }
    PreviewLayer& layer = tileLayer(id);
    const double shown = layer.presented(LayerProperty::opacity);
    layer.setValue(LayerProperty::opacity, 1.0);
    const double duration = animated && !reduceMotion() ? shelfRevealDuration : 0.0;
    if (duration > 0.0) {
        layer.addAnimation(shelfRevealKey, shelfAnimation(LayerProperty::opacity, shown, 1.0, duration));
    }
}

std::optional<std::pair<QRectF, bool>> ScreenshotShelfController::landingFrame()
{
    if (!panel_->isVisible()) {
        return std::nullopt;
    }
    const QRectF panelRect = panel_->geometry().toRectF();
    if (!effectiveCollapse() && !tiles_.empty() && !foldedOnScreen_ && arrivalID_) {
        for (std::size_t index = 0; index < tiles_.size(); ++index) {
            if (tiles_[index]->shelfID() != *arrivalID_) {
                continue;
            }
            const QRectF slot = slotRect(index);
            const double visibleHeight = std::max(0.0, panelRect.height() - barStrip);
            const QRectF clip(0, scrollOffset_, panelWidth, visibleHeight);
            const QRectF shown = slot.intersected(clip);
            if (!shown.isNull() && shown.height() >= slot.height() - 1.0) {
                const double stackTop = root_->isTop() ? barStrip : 0.0;
                return std::pair {
                    slot.translated(panelRect.left(), panelRect.top() + stackTop - scrollOffset_), true
                };
            }
        }
    }
    if (root_->bar) {
        return std::pair { QRectF(root_->bar->geometry()).translated(panelRect.topLeft()), false };
    }
    return std::nullopt;
}

} // namespace quillarbor
