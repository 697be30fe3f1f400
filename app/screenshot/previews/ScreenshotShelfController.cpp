#include "app/screenshot/previews/ScreenshotShelfController.h"

#include "app/screenshot/ScreenshotSettings.h"
#include "app/screenshot/previews/ScreenshotPreviewCountdown.h"
#include "app/screenshot/previews/ScreenshotShelfBar.h"
#include "app/screenshot/previews/ScreenshotShelfController_p.h"
#include "app/screenshot/previews/ScreenshotShelfDockController.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"
#include "app/screenshot/previews/ShotFloatingImageContainer.h"
#include "base/Settings.h"
#include "platform/PanelFocus.h"

#include <QApplication>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quillarbor {

using namespace shelf;

namespace {

constexpr double shelfPanelMotion = 0.22;
constexpr auto shelfCornerPoll = std::chrono::milliseconds(30);

const char* const shelfPanelAlphaKey = "panel.alpha";

} // namespace

ScreenshotCollapsedShelfStyle screenshotCollapsedShelfStyle(const base::Settings& settings)
{
    namespace keys = screenshotSettings;
    const std::string stored = settings.text(keys::collapsedShelfStyle, keys::defaultCollapsedShelfStyle);
    if (stored == "capsule") {
        return ScreenshotCollapsedShelfStyle::capsule;
    }
    if (stored == "hidden") {
        return ScreenshotCollapsedShelfStyle::hidden;
    }
    return ScreenshotCollapsedShelfStyle::edge;
}

QString ScreenshotShelfController::validCorner(const QString& corner)
{
    static const QStringList corners { QStringLiteral("topLeft"), QStringLiteral("topRight"),
        QStringLiteral("bottomLeft"), QStringLiteral("bottomRight") };
    return corners.contains(corner) ? corner : QStringLiteral("bottomRight");
}

QRectF ScreenshotShelfController::panelFrame(
    const QRectF& usable, const QString& corner, std::size_t tileCount, bool folded)
{
    // Never lower than the folded panel: a screen too short for one slot still shows the bar.
    const double height = folded
        ? foldedHeight
        : std::max(foldedHeight,
            std::min(static_cast<double>(tileCount) * slotHeight + barStrip, usable.height() - 32.0));
    const double x = shelfCornerIsLeft(corner) ? usable.left() : usable.right() - panelWidth;
    const double y
        = shelfCornerIsTop(corner) ? usable.top() + edgeMargin : usable.bottom() - edgeMargin - height;
    return { x, y, panelWidth, height };
}

ScreenshotShelfController::ScreenshotShelfController(
    ScreenshotShelfEnvironment environment, platform::DisplayInfo screen, const QString& corner)
    : environment_(std::move(environment)), screen_(std::move(screen)), corner_(validCorner(corner)),
      panelLayer_(*environment_.clock), stackLayer_(*environment_.clock)
{
    panel_ = std::make_unique<ScreenshotShelfPanel>(environment_.translucent);
    root_ = new ScreenshotShelfRoot(*environment_.clock, panel_.get());
    root_->setTop(shelfCornerIsTop(corner_));
    root_->setLeft(shelfCornerIsLeft(corner_));
    panel_->onCollapse = [this] { setCollapsed(true); };
    panel_->onScroll = [this](QWheelEvent& event) { return handlePanelScroll(event); };
    panel_->scrollStack = [this](QWheelEvent& event) { scrollStack(event); };
    dock_ = std::make_unique<ScreenshotShelfDockController>(
        ScreenshotShelfDockEnvironment { environment_.clock, environment_.settings, environment_.screens,
            environment_.reduceMotion, environment_.translucent });
    {
        QPointer<ScreenshotShelfController> shelf(this);
        dock_->onExpand = [shelf] {
            if (shelf) {
                shelf->setCollapsed(false);
            }
        };
        dock_->onCloseAll = [shelf] {
            if (shelf) {
                shelf->closeAll();
            }
        };
    }
    pointerLocation = [this]() -> std::optional<QPointF> {
        if (environment_.screens == nullptr) {
            return std::nullopt;
        }
        auto pointer = environment_.screens->pointerLocation();
        if (!pointer) {
            return std::nullopt;
        }
        return environment_.screens->geometry().toTopLeft(*pointer);
    };
    panelLayer_.setFrameRate(screen_.refreshRate);
    stackLayer_.setFrameRate(screen_.refreshRate);
    panelLayer_.setOnFrame([this] { applyFrame(); });
    stackLayer_.setOnFrame([this] { layoutMotion(); });
    // Our windows' input and menus pass through the application's filter: it sees only ours.
    qApp->installEventFilter(this);
}

ScreenshotShelfController::~ScreenshotShelfController()
{
    qApp->removeEventFilter(this);
    stopFollowingSwipe();
    dock_->hide();
    auto& clock = *environment_.clock;
    for (auto token : { foldTask_, expiryTask_, layoutTask_, cornerTask_, arrivalTask_ }) {
        clock.cancel(token);
    }
    // The tiles belong to the workspace: give their views back before the panel goes.
    for (ScreenshotShelfTile* tile : pendingTiles_) {
        QWidget& content = tile->shelfContent();
        if (content.parentWidget() == &root_->document()) {
            content.hide();
            content.setParent(nullptr);
        }
        tile->shelfCountdown().onHover = nullptr;
    }
}

bool ScreenshotShelfController::effectiveCollapse() const
{
    return editingCollapseOverride_.value_or(isCollapsed_ || isEditing_);
}

bool ScreenshotShelfController::reduceMotion() const
{
    return environment_.reduceMotion && environment_.reduceMotion();
}

base::Scheduler::Duration ScreenshotShelfController::delay(double seconds) const
{
    return std::chrono::round<base::Scheduler::Duration>(std::chrono::duration<double>(seconds));
}

QRectF ScreenshotShelfController::usableArea() const
{
    // The task bar holds the tray and the clock: the work area, not the monitor, is ours.
    const QRectF bottomUp = screen_.visibleFrame.isEmpty() ? screen_.frame : screen_.visibleFrame;
    if (environment_.screens == nullptr) {
        return bottomUp;
    }
    return environment_.screens->geometry().toTopLeft(bottomUp);
}

QRectF ScreenshotShelfController::panelFrame(bool folded) const
{
    return panelFrame(usableArea(), corner_, tiles_.size(), folded);
}

QRectF ScreenshotShelfController::collapsedBarFrame() const
{
    const QRectF folded = panelFrame(true);
    const double x = root_->isLeft() ? 20.0 : 8.0;
    const double y = root_->isTop() ? 0.0 : foldedHeight - ScreenshotShelfRoot::barHeight;
    return { folded.left() + x, folded.top() + y, ScreenshotShelfRoot::barWidth,
        ScreenshotShelfRoot::barHeight };
}

QRectF ScreenshotShelfController::slotRect(std::size_t index) const
{
    return { shelfCornerIsLeft(corner_) ? 20.0 : 8.0, static_cast<double>(index) * slotHeight + tileInset,
        tileWidth, tileHeight };
}

PreviewLayer& ScreenshotShelfController::tileLayer(const base::Uuid& id)
{
    auto found = tileLayers_.find(id);
    if (found == tileLayers_.end()) {
        auto layer = std::make_unique<PreviewLayer>(*environment_.clock);
        layer->setFrameRate(screen_.refreshRate);
        layer->setOnFrame([this, id] {
            if (ScreenshotShelfTile* tile = findTile(id)) {
                const auto index = static_cast<std::size_t>(
                    std::find(tiles_.begin(), tiles_.end(), tile) - tiles_.begin());
                if (index >= tiles_.size()) {
                    return;
                }
                const PreviewLayer& layer = *tileLayers_.at(id);
                const QRectF slot = slotRect(index);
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
        });
        found = tileLayers_.emplace(id, std::move(layer)).first;
    }
    return *found->second;
}

const PreviewLayer* ScreenshotShelfController::findTileLayer(const base::Uuid& id) const
{
    auto found = tileLayers_.find(id);
    return found == tileLayers_.end() ? nullptr : found->second.get();
}

double ScreenshotShelfController::presentedTileOpacity(const base::Uuid& id) const
{
    const PreviewLayer* layer = findTileLayer(id);
    return layer ? layer->presented(LayerProperty::opacity) : 1.0;
}

double ScreenshotShelfController::presentedTileOffsetX(const base::Uuid& id) const
{
    const PreviewLayer* layer = findTileLayer(id);
    return layer ? layer->presented(LayerProperty::translationX) : 0.0;
}

double ScreenshotShelfController::presentedPanelAlpha() const
{
    return panelLayer_.presented(LayerProperty::opacity);
}

double ScreenshotShelfController::presentedStackOffset() const
{
    return stackLayer_.presented(LayerProperty::translationY);
}

ScreenshotShelfTile* ScreenshotShelfController::findTile(const base::Uuid& id) const
{
    for (ScreenshotShelfTile* tile : pendingTiles_) {
        if (tile->shelfID() == id) {
            return tile;
        }
    }
    return nullptr;
}

void ScreenshotShelfController::placeTiles()
{
    QWidget& document = root_->document();
    document.setGeometry(0, -static_cast<int>(std::lround(scrollOffset_)), static_cast<int>(panelWidth),
        static_cast<int>(static_cast<double>(tiles_.size()) * slotHeight));
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        ScreenshotShelfTile* tile = tiles_[index];
        QWidget& content = tile->shelfContent();
        const QRect slot = slotRect(index).toRect();
        content.resize(slot.size());
        PreviewLayer& layer = tileLayer(tile->shelfID());
        layer.setValue(LayerProperty::opacity, layer.value(LayerProperty::opacity)); // applies the slot
    }
    if (root_->holdsLayout && !foldUnion_.isEmpty()) {
        layoutMotion();
    }
    updateShape();
}

void ScreenshotShelfController::updateShape()
{
    // Without a compositor the panel cannot be see-through: its window takes the shape of what
    // it shows, the tiles' cards and the bar's capsule.
    if (environment_.translucent) {
        return;
    }
    if (isRetired_ && panelLayer_.presented(LayerProperty::opacity) <= 0.0) {
        // Faded out, but still mapped for the dock: a shape that lies wholly outside the
        // window shows none of it, where an opacity alone would need a compositor.
        panel_->setMask(QRegion(-2, -2, 1, 1));
        return;
    }
    QRegion region;
    auto add = [&region](const QRectF& rect, double radius) {
        QPainterPath rounded;
        rounded.addRoundedRect(rect, radius, radius);
        region += QRegion(rounded.toFillPolygon().toPolygon());
    };
    QWidget& scroll = root_->scroll();
    const QRect clip(scroll.mapTo(panel_.get(), QPoint()), scroll.size());
    if (scroll.isVisible()) {
        for (ScreenshotShelfTile* tile : tiles_) {
            QWidget& content = tile->shelfContent();
            if (!content.isVisible() || !panel_->isAncestorOf(&content)) {
                continue;
            }
            const QRect card = QRect(content.mapTo(panel_.get(), QPoint()), content.size()).intersected(clip);
            if (!card.isEmpty()) {
                add(QRectF(card), 10);
            }
        }
    }
    if (root_->showsStackPicture()) {
        region += root_->stackPictureRegion();
    }
    if (root_->bar && root_->bar->isVisible()) {
        add(QRectF(root_->bar->geometry()).adjusted(0, 1, 0, -1), 17);
    }
    panel_->setMask(region.isEmpty() ? QRegion(0, 0, 1, 1) : region);
}

void ScreenshotShelfController::applyFrame()
{
    const double alpha = panelLayer_.presented(LayerProperty::opacity);
    if (alpha != appliedAlpha_) {
        const bool shown = appliedAlpha_ > 0.0;
        appliedAlpha_ = alpha;
        panel_->setWindowOpacity(alpha);
        if (shown != (alpha > 0.0)) {
            updateShape();
        }
    }
}

void ScreenshotShelfController::orderOut()
{
    if (panel_->isVisible()) {
        panel_->hide();
    }
}

void ScreenshotShelfController::giveUpKeyboard()
{
    // The panel never activates; it gives the keyboard back to the window that had it.
    if (environment_.focus != nullptr && panel_->isVisible() && QApplication::focusWidget() != nullptr
        && QApplication::focusWidget()->window() == panel_.get()) {
        environment_.focus->restoreFocus();
    }
}

void ScreenshotShelfController::relayout(bool animated)
{
    ++layoutGeneration_;
    foldUnion_ = QRectF();
    isLayoutAnimating_ = false;
    root_->holdsLayout = false;
    endStackPicture();
    environment_.clock->cancel(std::exchange(layoutTask_, 0));
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        PreviewLayer& layer = tileLayer(tiles_[index]->shelfID());
        layer.removeAnimation(shelfPositionKey);
        layer.removeAnimation(shelfEnterKey);
        layer.setValue(LayerProperty::translationX, 0.0);
        layer.setValue(LayerProperty::opacity, arrivalID_ == tiles_[index]->shelfID() ? 0.0 : 1.0);
    }
    placeTiles();
    if (pendingTiles_.empty()) {
        orderOut();
        setRetired(false);
        return;
    }
    const bool folded = foldedWanted();
    if (!folded) {
        setRetired(false);
    }
    const QRectF frame = panelFrame(folded);
    root_->scroll().setVisible(!folded);
    foldedOnScreen_ = folded;
    if (!folded) {
        resetCollapseProgress();
    }
    const double target = isRetired_ ? 0.0 : 1.0;
    if (!panel_->isVisible()) {
        panel_->setGeometry(frame.toRect());
        panelLayer_.removeAnimation(shelfPanelAlphaKey);
        panelLayer_.setValue(LayerProperty::opacity, 0.0);
        applyFrame();
        panel_->show();
    }
    panel_->setGeometry(frame.toRect());
    root_->setGeometry(QRect(QPoint(), frame.size().toSize()));
    root_->layoutChildren();
    setScrollOffset(scrollOffset_);
    setPanelAlpha(target, animated && !reduceMotion() ? shelfPanelMotion : 0.0);
    syncDock();
}

void ScreenshotShelfController::setPanelAlpha(double alpha, double duration)
{
    const double shown = panelLayer_.presented(LayerProperty::opacity);
    panelLayer_.removeAnimation(shelfPanelAlphaKey);
    panelLayer_.setValue(LayerProperty::opacity, alpha);
    if (duration > 0.0 && shown != alpha) {
        panelLayer_.addAnimation(
            shelfPanelAlphaKey, shelfAnimation(LayerProperty::opacity, shown, alpha, duration));
    }
    applyFrame();
}

void ScreenshotShelfController::setScreen(const platform::DisplayInfo& screen)
{
    if (isLayoutAnimating_ && screen.displayID == screen_.displayID) {
        return;
    }
    if (screen == screen_ && panel_->geometry() == panelFrame(foldedWanted()).toRect()) {
        return;
    }
    if (screen.displayID != screen_.displayID) {
        cancelExpiry(true);
    }
    screen_ = screen;
    for (PreviewLayer* layer : { &panelLayer_, &stackLayer_ }) {
        layer->setFrameRate(screen_.refreshRate);
    }
    for (auto& [id, layer] : tileLayers_) {
        layer->setFrameRate(screen_.refreshRate);
    }
    if (panel_->isVisible()) {
        relayout(false);
    }
    syncDock();
}

bool ScreenshotShelfController::busy() const
{
    if (collapseTracking_) {
        return true;
    }
    return std::ranges::any_of(tiles_, [](ScreenshotShelfTile* tile) {
        return tile->isTracking() || tile->isDraggingImage() || tile->exitPending();
    });
}

void ScreenshotShelfController::scheduleCornerMove()
{
    cornerTask_ = environment_.clock->schedule(shelfCornerPoll, [this] {
        cornerTask_ = 0;
        if (busy()) {
            scheduleCornerMove();
            return;
        }
        if (auto corner = std::exchange(pendingCorner_, std::nullopt)) {
            move(*corner);
        }
    });
}

void ScreenshotShelfController::move(const QString& requested)
{
    const QString corner = validCorner(requested);
    pendingCorner_ = corner;
    if (busy()) {
        if (cornerTask_ == 0) {
            scheduleCornerMove();
        }
        return;
    }
    pendingCorner_.reset();
    environment_.clock->cancel(std::exchange(cornerTask_, 0));
    if (corner == corner_) {
        return;
    }
    ++layoutGeneration_;
    environment_.clock->cancel(std::exchange(foldTask_, 0));
    isLayoutAnimating_ = false;
    resetCollapseProgress();
    for (ScreenshotShelfTile* tile : tiles_) {
        tile->resetMotion();
        PreviewLayer& layer = tileLayer(tile->shelfID());
        for (const char* key : { shelfExpiryKey, shelfEnterKey, shelfPositionKey, shelfRestoreKey }) {
            layer.removeAnimation(key);
        }
    }
    cancelExpiry(true);
    corner_ = corner;
    root_->setTop(shelfCornerIsTop(corner_));
    root_->setLeft(shelfCornerIsLeft(corner_));
    for (ScreenshotShelfTile* tile : pendingTiles_) {
        tile->setShelfCorner(corner_);
    }
    updateBar();
    if (panel_->isVisible()) {
        relayout(false);
    }
    syncDock();
}

void ScreenshotShelfController::syncTiles(const std::vector<ScreenshotShelfTile*>& tiles, bool animated)
{
    cancelExpiry(false);
    std::set<base::Uuid> previous;
    for (ScreenshotShelfTile* tile : pendingTiles_) {
        previous.insert(tile->shelfID());
    }
    // Tiles the workspace took away are its own again.
    for (ScreenshotShelfTile* tile : pendingTiles_) {
        if (std::ranges::find(tiles, tile) == tiles.end()) {
            tile->shelfCountdown().onHover = nullptr;
            tileLayers_.erase(tile->shelfID());
            if (wheelTarget_ == tile) {
                wheelTarget_ = nullptr;
                stopFollowingSwipe();
            }
        }
    }
    pendingTiles_ = tiles;
    std::set<base::Uuid> ids;
    for (ScreenshotShelfTile* tile : tiles) {
        ids.insert(tile->shelfID());
    }
    lifetime_.sync(ids);
    std::erase_if(hoveredIDs_, [&ids](const base::Uuid& id) { return !ids.contains(id); });
    if (tiles.empty()) {
        setTiles({}, animated && !lifetime_.browsing, false);
        updateCountdowns();
        return;
    }
    for (ScreenshotShelfTile* tile : tiles) {
        const base::Uuid id = tile->shelfID();
        QPointer<ScreenshotShelfController> shelf(this);
        tile->shelfCountdown().onHover = [shelf, id](bool hovering) {
            if (shelf) {
                shelf->tileHoverChanged(id, hovering);
            }
        };
        ScreenshotShelfTileGestures gestures;
        gestures.canCollapse = [shelf] { return shelf && shelf->canCollapse(); };
        gestures.onCollapseFeedback = [shelf](const ShotPreviewSwipeSession::Feedback& feedback) {
            if (shelf) {
                shelf->handleCollapseFeedback(feedback);
            }
        };
        gestures.onEdgeMotion = [shelf, id](double distance, double duration) {
            if (shelf) {
                shelf->showEdgeShade(id, distance, duration);
            }
        };
        tile->setShelfGestures(std::move(gestures));
    }
    if (animated) {
        setRetired(false);
        const base::Uuid first = tiles.front()->shelfID();
        lifetime_.reveal(first);
        if (!previous.contains(first) && !lifetime_.browsing) {
            // A new capture unfolds the stack, also over an open editor: the person asked for
            // this picture now, so it counts as their own unfold while the editor stays open.
            isCollapsed_ = false;
            if (isEditing_) {
                editingCollapseOverride_ = false;
            }
        }
    }
    std::vector<ScreenshotShelfTile*> visible;
    for (ScreenshotShelfTile* tile : tiles) {
        if (!lifetime_.hidden.contains(tile->shelfID())) {
            visible.push_back(tile);
        }
    }
    setTiles(std::move(visible), animated && !lifetime_.browsing, false);
    updateCountdowns();
}

void ScreenshotShelfController::setScrollOffset(double offset)
{
    const double visibleHeight = std::max(0.0, static_cast<double>(panel_->height()) - barStrip);
    const double range = std::max(0.0, static_cast<double>(tiles_.size()) * slotHeight - visibleHeight);
    scrollOffset_ = std::clamp(offset, 0.0, range);
    placeTiles();
}

void ScreenshotShelfController::updateCountdowns()
{
    for (ScreenshotShelfTile* tile : pendingTiles_) {
        std::optional<std::int64_t> shown;
        if (!lifetime_.browsing) {
            if (auto found = lifetime_.countdowns.find(tile->shelfID());
                found != lifetime_.countdowns.end()) {
                shown = found->second;
            }
        }
        tile->shelfCountdown().setSeconds(shown); // unchanged values notify nobody
        if (!shown && !tile->shelfContent().accessibleName().isEmpty()) {
            tile->shelfContent().setAccessibleName(QString());
        }
    }
    if (barState_.seconds != lifetime_.groupCountdown) {
        barState_.seconds = lifetime_.groupCountdown;
        if (bar_ != nullptr) {
            bar_->setState(barState_);
        }
        Q_EMIT barStateChanged();
    }
}

void ScreenshotShelfController::updateBar()
{
    ScreenshotShelfBarState next = barState_;
    next.count = static_cast<std::int64_t>(pendingTiles_.size());
    next.collapsed = foldedWanted();
    next.isTop = shelfCornerIsTop(corner_);
    if (isRetired_) {
        syncDock();
    }
    if (bar_ == nullptr) {
        bar_ = new ScreenshotShelfBar(root_);
        QPointer<ScreenshotShelfController> shelf(this);
        bar_->action = [shelf] {
            if (shelf) {
                shelf->toggleFold();
            }
        };
        bar_->closeAll = [shelf] {
            if (shelf) {
                shelf->closeAll();
            }
        };
        root_->bar = bar_;
        bar_->show();
        root_->layoutChildren();
    }
    if (next != barState_) {
        barState_ = next;
        bar_->setState(barState_);
        Q_EMIT barStateChanged();
    }
}

void ScreenshotShelfController::syncDock()
{
    int count = 0;
    if (isRetired_ && panel_->isVisible() && !pendingTiles_.empty() && environment_.settings != nullptr
        && screenshotCollapsedShelfStyle(*environment_.settings) == ScreenshotCollapsedShelfStyle::edge) {
        count = static_cast<int>(pendingTiles_.size());
    }
    if (count > 0) {
        dock_->show(count, screen_, collapsedBarFrame(), shelfCornerIsTop(corner_));
    } else {
        dock_->hide();
    }
    if (lastDockCount_ != count) {
        lastDockCount_ = count;
        Q_EMIT dockCountChanged(count);
    }
}

} // namespace quillarbor

#include "moc_ScreenshotShelfController.cpp"
