#include "app/screenshot/previews/ScreenshotShelfFoldMotion.h"

#include "app/screenshot/previews/ScreenshotShelfController.h"
#include "app/screenshot/previews/ScreenshotShelfController_p.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "app/screenshot/previews/ScreenshotShelfShadowView.h"
#include "app/screenshot/previews/ScreenshotShelfStack.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillarbor {

using namespace shelf;

namespace {

using Shelf = ScreenshotShelfController;

} // namespace

ScreenshotShelfFoldMotion::ScreenshotShelfFoldMotion(
    ScreenshotShelfFoldMotionEnvironment environment, double frameRate)
    : environment_(environment), layer_(*environment_.clock)
{
    layer_.setFrameRate(frameRate);
    layer_.setOnFrame([this] { place(); });
}

bool ScreenshotShelfFoldMotion::holdsPanel() const
{
    return environment_.root->holdsLayout && !union_.isEmpty();
}

double ScreenshotShelfFoldMotion::toward() const
{
    return environment_.root->isTop() ? -1.0 : 1.0;
}

double ScreenshotShelfFoldMotion::resistance(double offset)
{
    if (offset >= 0.0) {
        return offset;
    }
    return -std::min(2.0 * std::sqrt(-offset), Shelf::collapseOvershoot);
}

void ScreenshotShelfFoldMotion::fold(
    bool folded, const QRectF& target, const QRectF& unfolded, double duration)
{
    ScreenshotShelfRoot& root = *environment_.root;
    ScreenshotShelfPanel& panel = *environment_.panel;
    const bool wasHidden = !root.scroll().isVisible() && !root.showsStackPicture();
    beginPictures();
    tracking_ = false;
    swipeBase_ = 0.0;
    // The stack slides into the bar until its far edge reaches the bar's middle, clipped at a
    // boundary that travels with the bar from where it is drawn to its place in the target.
    const QRectF old = panel.geometry().toRectF();
    const QRectF united = old.united(target).united(unfolded);
    const double shift = old.top() - united.top();
    const double halfBar = ScreenshotShelfRoot::barHeight / 2.0;
    const double stackHeight = unfolded.height() - Shelf::barStrip;
    const double travel = stackHeight + Shelf::barStrip - halfBar;
    const double foldedOffset = root.isTop() ? -travel : travel;
    const double start = wasHidden ? foldedOffset : layer_.presented(LayerProperty::translationY);
    const double end = folded ? foldedOffset : 0.0;
    double boundaryStart = root.isTop() ? halfBar : old.height() - halfBar;
    if (root.bar) {
        boundaryStart = root.bar->geometry().toRectF().center().y();
    }
    boundaryStart += shift;
    const double boundaryEnd
        = root.isTop() ? target.top() - united.top() + halfBar : target.bottom() - united.top() - halfBar;
    layer_.removeAnimation(shelfCollapseKey);
    layer_.removeAnimation(shelfFoldClipKey);
    layer_.setValue(LayerProperty::translationY, end);
    layer_.setValue(LayerProperty::boundary, boundaryEnd);
    root.holdsLayout = true;
    union_ = united;
    unfolded_ = unfolded;
    panel.setGeometry(united.toRect());
    root.setGeometry(QRect(QPoint(), united.size().toSize()));
    root.scroll().setVisible(true);
    if (duration > 0.0) {
        layer_.addAnimation(
            shelfCollapseKey, shelfAnimation(LayerProperty::translationY, start, end, duration));
        layer_.addAnimation(
            shelfFoldClipKey, shelfAnimation(LayerProperty::boundary, boundaryStart, boundaryEnd, duration));
    }
    place();
}

void ScreenshotShelfFoldMotion::beginSwipe(const QRectF& unfolded)
{
    ScreenshotShelfRoot& root = *environment_.root;
    ScreenshotShelfPanel& panel = *environment_.panel;
    const double drawn = layer_.presented(LayerProperty::translationY);
    swipeBase_ = toward() * drawn;
    tracking_ = true;
    const double boundary = root.holdsLayout && !union_.isEmpty()
        ? layer_.presented(LayerProperty::boundary)
        : (root.bar ? root.bar->geometry().toRectF().center().y()
                    : (root.isTop() ? ScreenshotShelfRoot::barHeight / 2.0
                                    : panel.height() - ScreenshotShelfRoot::barHeight / 2.0));
    layer_.removeAnimation(shelfCollapseKey);
    layer_.removeAnimation(shelfFoldClipKey);
    layer_.setValue(LayerProperty::translationY, drawn);
    layer_.setValue(LayerProperty::boundary, boundary);
    if (!root.holdsLayout || union_.isEmpty()) {
        union_ = panel.geometry().toRectF();
        unfolded_ = unfolded;
        root.holdsLayout = true;
    }
    beginPictures();
    place();
}

void ScreenshotShelfFoldMotion::followSwipe(double distance)
{
    layer_.setValue(LayerProperty::translationY, toward() * (swipeBase_ + resistance(distance)));
    place();
}

void ScreenshotShelfFoldMotion::reset()
{
    tracking_ = false;
    swipeBase_ = 0.0;
    endPictures();
    environment_.root->foldShade().fadeShadow(0.0, 0.0);
    layer_.removeAnimation(shelfCollapseKey);
    layer_.setValue(LayerProperty::translationY, 0.0);
}

void ScreenshotShelfFoldMotion::place()
{
    ScreenshotShelfRoot& root = *environment_.root;
    ScreenshotShelfStack& stack = *environment_.stack;
    if (!root.holdsLayout || union_.isEmpty()) {
        return;
    }
    const double offset = layer_.presented(LayerProperty::translationY);
    const double boundary = layer_.presented(LayerProperty::boundary);
    const double halfBar = ScreenshotShelfRoot::barHeight / 2.0;
    const double left = unfolded_.left() - union_.left();
    double top = unfolded_.top() - union_.top() + (root.isTop() ? Shelf::barStrip : 0.0);
    const double height = unfolded_.height() - Shelf::barStrip;
    top += offset;
    // Only the part on the stack's side of the boundary shows.
    double visibleTop = top;
    double visibleBottom = top + height;
    if (root.isTop()) {
        visibleTop = std::max(visibleTop, boundary);
    } else {
        visibleBottom = std::min(visibleBottom, boundary);
    }
    QWidget& scroll = root.scroll();
    if (visibleBottom <= visibleTop) {
        scroll.setGeometry(QRect());
    } else {
        scroll.setGeometry(QRectF(left, visibleTop, Shelf::panelWidth, visibleBottom - visibleTop).toRect());
        root.document().move(0, static_cast<int>(std::lround(top - visibleTop - stack.scrollOffset())));
    }
    if (root.bar) {
        const QRect bar = root.bar->geometry();
        root.bar->move(bar.left(), static_cast<int>(std::lround(boundary - halfBar)));
    }
    root.moveFold(boundary);
    if (picturesActive_) {
        // The live tiles rest hidden; their pictures move, under the fold's soft clip.
        ScreenshotShelfStackPicture picture;
        picture.clip = QRectF(left, top, Shelf::panelWidth, height);
        bool resting = true;
        for (std::size_t index = 0; index < stack.tiles().size(); ++index) {
            const base::Uuid id = stack.tiles()[index]->shelfID();
            auto cached = pictures_.find(id);
            if (cached == pictures_.end()) {
                continue;
            }
            const PreviewLayer* layer = stack.findLayer(id);
            const QRectF slot = stack.slotRect(index);
            ScreenshotShelfStackPicture::Tile drawn;
            drawn.picture = cached->second;
            const QPointF moved = layer ? QPointF(layer->presented(LayerProperty::translationX),
                                      layer->presented(LayerProperty::translationY))
                                        : QPointF();
            drawn.at = QPointF(left + slot.left(), top + slot.top() - stack.scrollOffset()) + moved;
            drawn.opacity = layer ? layer->presented(LayerProperty::opacity) : 1.0;
            resting = resting && moved.isNull() && drawn.opacity >= 1.0;
            picture.tiles.push_back(std::move(drawn));
        }
        if (resting) {
            picture.sheet = sheet(height);
            picture.sheetAt = QPointF(left, top);
        }
        scroll.hide();
        root.setStackPicture(std::move(picture));
    }
    stack.updateShape();
}

void ScreenshotShelfFoldMotion::beginPictures()
{
    // Pictures of the tiles as they rest, taken once per motion: every frame after that only
    // composes them.
    if (picturesActive_) {
        return;
    }
    pictures_.clear();
    sheet_ = QPixmap();
    for (ScreenshotShelfTile* tile : environment_.stack->tiles()) {
        QWidget& content = tile->shelfContent();
        if (!content.size().isEmpty()) {
            pictures_.emplace(tile->shelfID(), content.grab());
        }
    }
    picturesActive_ = true;
}

QPixmap ScreenshotShelfFoldMotion::sheet(double height)
{
    ScreenshotShelfRoot& root = *environment_.root;
    const ScreenshotShelfStack& stack = *environment_.stack;
    // Composed once per motion at the panel's pixel ratio: a fold or a swipe only moves it.
    const qreal ratio = root.devicePixelRatioF();
    const QSize size = (QSizeF(Shelf::panelWidth, std::max(height, 1.0)) * ratio).toSize();
    if (!sheet_.isNull() && sheet_.size() == size && sheet_.devicePixelRatio() == ratio
        && sheetOffset_ == stack.scrollOffset()) {
        return sheet_;
    }
    sheet_ = QPixmap(size);
    sheet_.setDevicePixelRatio(ratio);
    sheet_.fill(Qt::transparent);
    sheetOffset_ = stack.scrollOffset();
    QPainter painter(&sheet_);
    for (std::size_t index = 0; index < stack.tiles().size(); ++index) {
        auto cached = pictures_.find(stack.tiles()[index]->shelfID());
        if (cached != pictures_.end()) {
            const QRectF slot = stack.slotRect(index);
            painter.drawPixmap(QPointF(slot.left(), slot.top() - stack.scrollOffset()), cached->second);
        }
    }
    return sheet_;
}

void ScreenshotShelfFoldMotion::endPictures()
{
    picturesActive_ = false;
    pictures_.clear();
    sheet_ = QPixmap();
    environment_.root->clearStackPicture();
}

} // namespace quillarbor
