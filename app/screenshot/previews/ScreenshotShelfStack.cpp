#include "app/screenshot/previews/ScreenshotShelfStack.h"

#include "app/screenshot/previews/ScreenshotShelfController.h"
#include "app/screenshot/previews/ScreenshotShelfController_p.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"
#include "app/screenshot/previews/ShotFloatingImageContainer.h"

#include <QPainterPath>
#include <QRegion>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace quillarbor {

using namespace shelf;

namespace {

using Shelf = ScreenshotShelfController;

constexpr double shelfEntranceOffset = 20.0;

const char* const shelfRevealKey = "preview.reveal";

} // namespace

ScreenshotShelfStack::ScreenshotShelfStack(ScreenshotShelfStackEnvironment environment, double frameRate)
    : environment_(std::move(environment)), frameRate_(frameRate)
{ }

ScreenshotShelfStack::~ScreenshotShelfStack() = default;

QRectF ScreenshotShelfStack::slotRect(std::size_t index) const
{
    return { environment_.root->isLeft() ? 20.0 : 8.0,
        static_cast<double>(index) * Shelf::slotHeight + Shelf::tileInset, Shelf::tileWidth,
        Shelf::tileHeight };
}

ScreenshotShelfTile* ScreenshotShelfStack::tileAt(QPointF documentPoint) const
{
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        if (slotRect(index).contains(documentPoint)) {
            return tiles_[index];
        }
    }
    return nullptr;
}

PreviewLayer& ScreenshotShelfStack::layer(const base::Uuid& id)
{
    auto found = layers_.find(id);
    if (found == layers_.end()) {
        auto layer = std::make_unique<PreviewLayer>(*environment_.clock);
        layer->setFrameRate(frameRate_);
        layer->setOnFrame([this, id] { moveTile(id); });
        found = layers_.emplace(id, std::move(layer)).first;
    }
    return *found->second;
}

const PreviewLayer* ScreenshotShelfStack::findLayer(const base::Uuid& id) const
{
    auto found = layers_.find(id);
    return found == layers_.end() ? nullptr : found->second.get();
}

void ScreenshotShelfStack::forgetLayer(const base::Uuid& id)
{
    layers_.erase(id);
}

void ScreenshotShelfStack::setFrameRate(double rate)
{
    frameRate_ = rate;
    for (auto& [id, layer] : layers_) {
        layer->setFrameRate(rate);
    }
}

void ScreenshotShelfStack::moveTile(const base::Uuid& id)
{
    const auto found
        = std::ranges::find_if(tiles_, [&id](ScreenshotShelfTile* tile) { return tile->shelfID() == id; });
    if (found == tiles_.end()) {
        return;
    }
    ScreenshotShelfTile* tile = *found;
    const PreviewLayer& layer = *layers_.at(id);
    const QRectF slot = slotRect(static_cast<std::size_t>(found - tiles_.begin()));
    const QPoint at = QPointF(slot.left() + layer.presented(LayerProperty::translationX),
        slot.top() + layer.presented(LayerProperty::translationY))
                          .toPoint();
    QWidget& content = tile->shelfContent();
    const double opacity = layer.presented(LayerProperty::opacity);
    if (auto* container = qobject_cast<ShotFloatingImageContainer*>(&content)) {
        container->setRestingPosition(at);
        container->setShelfOpacity(opacity);
    } else {
        content.move(at);
    }
    content.setVisible(opacity > 0.0);
    updateShape();
}

bool ScreenshotShelfStack::holdsGesture() const
{
    return std::ranges::any_of(tiles_, [](ScreenshotShelfTile* tile) {
        return tile->isTracking() || tile->isDraggingImage() || tile->exitPending();
    });
}

bool ScreenshotShelfStack::scrolledToward(bool top) const
{
    // Toward the bar the stack first scrolls to its end; only there does a swipe fold it.
    if (!top) {
        return scrollOffset_ <= 0.5;
    }
    const double documentHeight = static_cast<double>(tiles_.size()) * Shelf::slotHeight;
    return scrollOffset_ + visibleHeight() >= documentHeight - 0.5;
}

double ScreenshotShelfStack::visibleHeight() const
{
    return std::max(0.0, static_cast<double>(environment_.panel->height()) - Shelf::barStrip);
}

void ScreenshotShelfStack::setScrollOffset(double offset)
{
    const double range
        = std::max(0.0, static_cast<double>(tiles_.size()) * Shelf::slotHeight - visibleHeight());
    placeAt(std::clamp(offset, 0.0, range));
}

void ScreenshotShelfStack::placeAt(double offset)
{
    scrollOffset_ = offset;
    place();
}

void ScreenshotShelfStack::scroll(QWheelEvent& event)
{
    const QPoint pixels = event.pixelDelta();
    const double step = !pixels.isNull() ? pixels.y() : event.angleDelta().y() / 120.0 * 48.0;
    setScrollOffset(scrollOffset_ - step);
}

void ScreenshotShelfStack::place()
{
    ScreenshotShelfRoot& root = *environment_.root;
    QWidget& document = root.document();
    document.setGeometry(0, -static_cast<int>(std::lround(scrollOffset_)),
        static_cast<int>(Shelf::panelWidth),
        static_cast<int>(static_cast<double>(tiles_.size()) * Shelf::slotHeight));
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        ScreenshotShelfTile* tile = tiles_[index];
        QWidget& content = tile->shelfContent();
        const QRect slot = slotRect(index).toRect();
        content.resize(slot.size());
        PreviewLayer& tileLayer = layer(tile->shelfID());
        tileLayer.setValue(
            LayerProperty::opacity, tileLayer.value(LayerProperty::opacity)); // applies the slot
    }
    environment_.followMotion();
    updateShape();
}

void ScreenshotShelfStack::updateShape()
{
    // Without a compositor the panel cannot be see-through: its window takes the shape of what
    // it shows, the tiles' cards and the bar's capsule.
    if (environment_.translucent) {
        return;
    }
    ScreenshotShelfPanel& panel = *environment_.panel;
    ScreenshotShelfRoot& root = *environment_.root;
    if (environment_.faded()) {
        // Faded out, but still mapped for the dock: a shape that lies wholly outside the
        // window shows none of it, where an opacity alone would need a compositor.
        panel.setMask(QRegion(-2, -2, 1, 1));
        return;
    }
    QRegion region;
    auto add = [&region](const QRectF& rect, double radius) {
        QPainterPath rounded;
        rounded.addRoundedRect(rect, radius, radius);
        region += QRegion(rounded.toFillPolygon().toPolygon());
    };
    QWidget& scroll = root.scroll();
    const QRect clip(scroll.mapTo(&panel, QPoint()), scroll.size());
    if (scroll.isVisible()) {
        for (ScreenshotShelfTile* tile : tiles_) {
            QWidget& content = tile->shelfContent();
            if (!content.isVisible() || !panel.isAncestorOf(&content)) {
                continue;
            }
            const QRect card = QRect(content.mapTo(&panel, QPoint()), content.size()).intersected(clip);
            if (!card.isEmpty()) {
                add(QRectF(card), 10);
            }
        }
    }
    if (root.showsStackPicture()) {
        region += root.stackPictureRegion();
    }
    if (root.bar && root.bar->isVisible()) {
        add(QRectF(root.bar->geometry()).adjusted(0, 1, 0, -1), 17);
    }
    panel.setMask(region.isEmpty() ? QRegion(0, 0, 1, 1) : region);
}

ScreenshotShelfStack::Restack ScreenshotShelfStack::restack(
    std::vector<ScreenshotShelfTile*> tiles, const QString& corner)
{
    QWidget& document = environment_.root->document();
    // What is drawn now: the placed tiles' slots (shifted by their motion) and the scroll top.
    Restack before;
    std::unordered_map<base::Uuid, QRectF>& drawn = before.drawn;
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        ScreenshotShelfTile* tile = tiles_[index];
        if (tile->shelfContent().parentWidget() == &document) {
            const PreviewLayer* layer = findLayer(tile->shelfID());
            const QRectF slot = slotRect(index);
            drawn.emplace(tile->shelfID(),
                layer ? slot.translated(layer->presented(LayerProperty::translationX),
                    layer->presented(LayerProperty::translationY))
                      : slot);
        }
    }
    const double scrollTop = scrollOffset_;
    before.scrollTop = scrollTop;
    std::optional<std::pair<base::Uuid, double>>& anchor = before.anchor;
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
    for (QWidget* child : document.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool kept = std::ranges::any_of(
            tiles_, [child](ScreenshotShelfTile* tile) { return &tile->shelfContent() == child; });
        if (!kept) {
            child->hide();
            child->setParent(nullptr);
        }
    }
    for (ScreenshotShelfTile* tile : tiles_) {
        QWidget& content = tile->shelfContent();
        const bool placed = content.parentWidget() == &document;
        if (!placed) {
            tile->resetMotion();
        }
        PreviewLayer& tileLayer = layer(tile->shelfID());
        for (const char* key : { shelfExpiryKey, shelfEnterKey, shelfPositionKey }) {
            tileLayer.removeAnimation(key);
        }
        tileLayer.setValue(LayerProperty::scale, 1.0);
        tileLayer.setValue(LayerProperty::translationY, 0.0);
        tile->setShelfCorner(corner);
        if (!placed) {
            content.setParent(&document);
            tileLayer.setValue(LayerProperty::opacity, 0.0);
        }
    }
    return before;
}

void ScreenshotShelfStack::reveal(const base::Uuid& id, double duration)
{
    auto found
        = std::ranges::find_if(tiles_, [&id](ScreenshotShelfTile* tile) { return tile->shelfID() == id; });
    if (found == tiles_.end() || (*found)->isTracking() || (*found)->exitPending()) {
        return;
    }
    PreviewLayer& tileLayer = layer(id);
    const double shown = tileLayer.presented(LayerProperty::opacity);
    tileLayer.setValue(LayerProperty::opacity, 1.0);
    if (duration > 0.0) {
        tileLayer.addAnimation(shelfRevealKey, shelfAnimation(LayerProperty::opacity, shown, 1.0, duration));
    }
}

void ScreenshotShelfStack::showResting(const std::optional<base::Uuid>& arrival)
{
    for (ScreenshotShelfTile* tile : tiles_) {
        if (tile->shelfID() != arrival && !tile->isTracking() && !tile->exitPending()) {
            layer(tile->shelfID()).setValue(LayerProperty::opacity, 1.0);
        }
    }
}

double ScreenshotShelfStack::glide(const Restack& before, bool animated, double visibleHeight,
    double duration, const std::optional<base::Uuid>& arrival)
{
    const std::unordered_map<base::Uuid, QRectF>& drawn = before.drawn;
    const double scrollTop = before.scrollTop;
    const auto& anchor = before.anchor;
    double offset = 0.0;
    if (!animated) {
        offset = scrollTop;
        if (anchor) {
            for (std::size_t index = 0; index < tiles_.size(); ++index) {
                if (tiles_[index]->shelfID() == anchor->first) {
                    offset
                        = anchor->second + static_cast<double>(index) * Shelf::slotHeight + Shelf::tileInset;
                }
            }
        }
    }
    offset = std::clamp(
        offset, 0.0, std::max(0.0, static_cast<double>(tiles_.size()) * Shelf::slotHeight - visibleHeight));
    const double edgeSign = environment_.root->isLeft() ? -1.0 : 1.0;
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        ScreenshotShelfTile* tile = tiles_[index];
        const base::Uuid id = tile->shelfID();
        PreviewLayer& tileLayer = layer(id);
        const QRectF slot = slotRect(index);
        const bool arriving = arrival == id;
        const bool visibleNow = !arriving || drawn.contains(id);
        if (auto found = drawn.find(id); found != drawn.end()) {
            // From where it is drawn, measured in the new scroll position.
            const double fromY = found->second.top() - scrollTop + offset - slot.top();
            if (duration > 0.0 && std::abs(fromY) > 0.01) {
                tileLayer.addAnimation(
                    shelfPositionKey, shelfAnimation(LayerProperty::translationY, fromY, 0.0, duration));
            }
            if (!arriving && !tile->isTracking() && !tile->exitPending()) {
                tileLayer.setValue(LayerProperty::opacity, 1.0);
            }
            continue;
        }
        if (!animated) {
            tileLayer.setValue(LayerProperty::opacity, visibleNow ? 1.0 : 0.0);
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
        tileLayer.setValue(LayerProperty::opacity, 1.0);
        if (duration > 0.0) {
            LayerAnimation fade = shelfAnimation(LayerProperty::opacity, 0.0, 1.0, duration);
            if (entering) {
                fade.keyFrames = { { 0.0, 0.0 }, { 0.45, 0.0 }, { 1.0, 1.0 } };
                fade.timing = CubicBezierTiming::linear();
            }
            tileLayer.addAnimation(shelfEnterKey, fade);
            tileLayer.addAnimation(shelfPositionKey,
                shelfAnimation(LayerProperty::translationX, edgeSign * shelfEntranceOffset, 0.0, duration));
        }
    }
    return offset;
}

} // namespace quillarbor
