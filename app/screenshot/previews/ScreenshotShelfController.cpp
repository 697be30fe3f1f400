#include "app/screenshot/previews/ScreenshotShelfController.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/ScreenshotSettings.h"
#include "app/screenshot/previews/ScreenshotPreviewCountdown.h"
#include "app/screenshot/previews/ScreenshotShelfBar.h"
#include "app/screenshot/previews/ScreenshotShelfDockController.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "app/screenshot/previews/ScreenshotShelfShadowView.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"
#include "app/screenshot/previews/ShotFloatingImageContainer.h"
#include "base/Settings.h"
#include "platform/PanelFocus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quillarbor {

namespace {

constexpr CubicBezierTiming shelfCurve { 0.22, 0.72, 0.18, 1.0 };
constexpr CubicBezierTiming expiryCurve { 0.4, 0.0, 0.2, 1.0 };
constexpr double shelfPanelMotion = 0.22;
constexpr double shelfFoldDuration = 0.36;
constexpr double shelfLayoutDuration = 0.32;
constexpr double shelfExitDuration = 0.26;
constexpr double shelfFoldingExitWait = 0.36;
constexpr double shelfRevealDuration = 0.16;
constexpr double shelfRestoreDuration = 0.18;
constexpr double shelfRetireFade = 0.2;
constexpr double shelfReturnFade = 0.12;
constexpr double shelfEntranceOffset = 20.0;
constexpr double shelfExitScale = 0.9;
constexpr double shelfExitDrift = 10.0;
constexpr double shelfGestureGap = 0.3;
constexpr auto shelfCornerPoll = std::chrono::milliseconds(30);

const char* const shelfExpiryKey = "preview.expiry";
const char* const shelfEnterKey = "preview.enter";
const char* const shelfRestoreKey = "preview.restore";
const char* const shelfPositionKey = "position";
const char* const shelfRevealKey = "preview.reveal";
const char* const shelfCollapseKey = "collapse.translation";
const char* const shelfFoldClipKey = "fold.clip";
const char* const shelfPanelAlphaKey = "panel.alpha";

LayerAnimation shelfAnimation(
    LayerProperty property, double from, double to, double duration, CubicBezierTiming curve = shelfCurve)
{
    LayerAnimation animation;
    animation.property = property;
    animation.from = from;
    animation.to = to;
    animation.duration = duration;
    animation.timing = curve;
    return animation;
}

bool shelfCornerIsTop(const QString& corner)
{
    return corner.startsWith(QStringLiteral("top"));
}

bool shelfCornerIsLeft(const QString& corner)
{
    return corner.endsWith(QStringLiteral("Left"));
}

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
    const bool docked = root_->barDocked();
    const bool left = root_->isLeft();
    const double x = docked ? (left ? 0.0 : 8.0) : (left ? 20.0 : 8.0);
    const double y = root_->isTop() ? 0.0 : foldedHeight - ScreenshotShelfRoot::barHeight;
    return { folded.left() + x, folded.top() + y, docked ? 192.0 : 172.0, ScreenshotShelfRoot::barHeight };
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
            isCollapsed_ = false; // a new capture unfolds the stack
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

void ScreenshotShelfController::setScrollOffset(double offset)
{
    const double visibleHeight = std::max(0.0, static_cast<double>(panel_->height()) - barStrip);
    const double range = std::max(0.0, static_cast<double>(tiles_.size()) * slotHeight - visibleHeight);
    scrollOffset_ = std::clamp(offset, 0.0, range);
    placeTiles();
}

void ScreenshotShelfController::scrollStack(QWheelEvent& event)
{
    const QPoint pixels = event.pixelDelta();
    const double step = !pixels.isNull() ? pixels.y() : event.angleDelta().y() / 120.0 * 48.0;
    setScrollOffset(scrollOffset_ - step);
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

void ScreenshotShelfController::showEdgeShade(const base::Uuid& id, double distance, double duration)
{
    ScreenshotShelfTile* tile = findTile(id);
    if (tile == nullptr) {
        return;
    }
    QWidget& content = tile->shelfContent();
    if (!root_->isAncestorOf(&content)) {
        root_->showEdgeShade(QRectF(), 0.0, duration);
        return;
    }
    // Only the part of the tile inside the stack's viewport has a shade beside it.
    QWidget& scroll = root_->scroll();
    const QRectF viewport(scroll.mapTo(root_, QPoint()), scroll.size());
    const QRectF rect = QRectF(content.mapTo(root_, QPoint()), content.size()).intersected(viewport);
    root_->showEdgeShade(rect, distance, duration);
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

bool ScreenshotShelfController::canCollapse() const
{
    if (effectiveCollapse() || tiles_.empty()) {
        return false;
    }
    // Toward the bar the stack first scrolls to its end; only there does a swipe fold it.
    if (!root_->isTop()) {
        return scrollOffset_ <= 0.5;
    }
    const double visibleHeight = std::max(0.0, static_cast<double>(panel_->height()) - barStrip);
    const double documentHeight = static_cast<double>(tiles_.size()) * slotHeight;
    return scrollOffset_ + visibleHeight >= documentHeight - 0.5;
}

double ScreenshotShelfController::collapseResistance(double offset)
{
    if (offset >= 0.0) {
        return offset;
    }
    return -std::min(2.0 * std::sqrt(-offset), collapseOvershoot);
}

void ScreenshotShelfController::handleCollapseFeedback(const ShotPreviewSwipeSession::Feedback& feedback)
{
    using Kind = ShotPreviewSwipeSession::Feedback::Kind;
    // Offsets toward the bar: down for a bottom corner, up for a top one.
    const double toward = root_->isTop() ? -1.0 : 1.0;
    switch (feedback.kind) {
    case Kind::collapseBegan: {
        // The stack stays where it is drawn, a fold in progress too, and follows the finger.
        const double drawn = stackLayer_.presented(LayerProperty::translationY);
        collapseBase_ = toward * drawn;
        ++layoutGeneration_;
        environment_.clock->cancel(std::exchange(foldTask_, 0));
        environment_.clock->cancel(std::exchange(layoutTask_, 0));
        isLayoutAnimating_ = false;
        collapseTracking_ = true;
        const double boundary = root_->holdsLayout && !foldUnion_.isEmpty()
            ? stackLayer_.presented(LayerProperty::boundary)
            : (root_->bar ? root_->bar->geometry().toRectF().center().y()
                          : (root_->isTop() ? ScreenshotShelfRoot::barHeight / 2.0
                                            : panel_->height() - ScreenshotShelfRoot::barHeight / 2.0));
        stackLayer_.removeAnimation(shelfCollapseKey);
        stackLayer_.removeAnimation(shelfFoldClipKey);
        stackLayer_.setValue(LayerProperty::translationY, drawn);
        stackLayer_.setValue(LayerProperty::boundary, boundary);
        if (!root_->holdsLayout || foldUnion_.isEmpty()) {
            foldUnion_ = panel_->geometry().toRectF();
            foldUnfolded_ = panelFrame(false);
            root_->holdsLayout = true;
        }
        beginStackPicture();
        layoutMotion();
        break;
    }
    case Kind::collapseChanged:
        if (!collapseTracking_) {
            return;
        }
        stackLayer_.setValue(
            LayerProperty::translationY, toward * (collapseBase_ + collapseResistance(feedback.distance)));
        layoutMotion();
        break;
    case Kind::collapseEnded:
        if (!collapseTracking_) {
            return;
        }
        if (feedback.commit) {
            setCollapsed(true);
        } else {
            animateFold(false, true);
        }
        break;
    default:
        break;
    }
}

void ScreenshotShelfController::resetCollapseProgress()
{
    collapseTracking_ = false;
    collapseBase_ = 0.0;
    endStackPicture();
    root_->foldShade().fadeShadow(0.0, 0.0);
    stackLayer_.removeAnimation(shelfCollapseKey);
    stackLayer_.setValue(LayerProperty::translationY, 0.0);
}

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
    const bool docked = environment_.settings != nullptr
        && screenshotCollapsedShelfStyle(*environment_.settings) == ScreenshotCollapsedShelfStyle::edge;
    root_->setBarDocked(docked);
    next.dockedLeft = docked ? std::optional<bool>(root_->isLeft()) : std::nullopt;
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
    if ((style == ScreenshotCollapsedShelfStyle::edge) != root_->barDocked()) {
        updateBar();
    }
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
        const double duration
            = reduceMotion() || root_->barDocked() ? 0.0 : (retired ? shelfRetireFade : shelfReturnFade);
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

ScreenshotShelfTile* ScreenshotShelfController::tileAt(QPointF documentPoint) const
{
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        if (slotRect(index).contains(documentPoint)) {
            return tiles_[index];
        }
    }
    return nullptr;
}

bool ScreenshotShelfController::handlePanelScroll(QWheelEvent& event)
{
    const double time = static_cast<double>(event.timestamp()) / 1000.0;
    const bool phaseless = event.phase() == Qt::NoScrollPhase;
    if (event.phase() == Qt::ScrollBegin || (phaseless && time - lastWheelTime_ > shelfGestureGap)) {
        wheelTarget_ = nullptr;
    }
    lastWheelTime_ = time;
    if (wheelTarget_ == nullptr) {
        const QPointF inPanel = panel_->mapFromGlobal(event.globalPosition());
        const QPointF inDocument = root_->document().mapFrom(panel_.get(), inPanel);
        wheelTarget_ = tileAt(inDocument);
    }
    const bool consumed = wheelTarget_ != nullptr && wheelTarget_->handleShelfScroll(event);
    if (consumed && wheelTarget_->isTracking()) {
        followSwipe();
    }
    return consumed;
}

void ScreenshotShelfController::followSwipe()
{
    if (swipeObserver_ != 0 || environment_.focus == nullptr) {
        return;
    }
    swipeObserver_ = environment_.focus->addScrollObserver(
        [this](const platform::PanelFocus::ScrollStep& step) { offPanelScroll(step); });
}

void ScreenshotShelfController::stopFollowingSwipe()
{
    if (swipeObserver_ != 0 && environment_.focus != nullptr) {
        environment_.focus->removeObserver(std::exchange(swipeObserver_, 0));
    }
    swipeObserver_ = 0;
}

void ScreenshotShelfController::offPanelScroll(const platform::PanelFocus::ScrollStep& step)
{
    if (wheelTarget_ == nullptr || !wheelTarget_->isTracking()) {
        stopFollowingSwipe();
        return;
    }
    const auto pointer = pointerLocation ? pointerLocation() : std::nullopt;
    if (!pointer || (panel_->isVisible() && panel_->geometry().toRectF().contains(*pointer))) {
        return; // over the panel the wheel reaches it as usual
    }
    const QPoint angle(
        static_cast<int>(std::lround(-step.dx * 120.0)), static_cast<int>(std::lround(-step.dy * 120.0)));
    QWheelEvent event(panel_->mapFromGlobal(*pointer), *pointer, QPoint(), angle, Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    event.setTimestamp(step.time);
    lastWheelTime_ = static_cast<double>(step.time) / 1000.0;
    wheelTarget_->handleShelfScroll(event);
}

void ScreenshotShelfController::noteInteraction(QWidget* target, QEvent* event)
{
    if (target == nullptr || target->window() != panel_.get()) {
        return;
    }
    for (ScreenshotShelfTile* tile : tiles_) {
        QWidget& content = tile->shelfContent();
        bool hit = false;
        if (event->type() == QEvent::KeyPress) {
            QWidget* focused = QApplication::focusWidget();
            hit = focused != nullptr && (focused == &content || content.isAncestorOf(focused));
        } else {
            hit = target == &content || content.isAncestorOf(target);
        }
        if (hit) {
            if (exitingIDs_.contains(tile->shelfID())) {
                cancelExpiry(true);
            }
            lifetime_.restart(tile->shelfID());
            updateCountdowns();
            break;
        }
    }
    if (lifetime_.browsing) {
        lifetime_.restartAll();
        updateCountdowns();
    }
}

void ScreenshotShelfController::menuTrackingChanged(QMenu* menu, bool began)
{
    if (began) {
        const bool ours = panel_->isVisible() && !isRetired_ && pointerOverShelf();
        const bool key
            = QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == panel_.get();
        if ((ours || key) && trackingMenus_.insert(menu).second) {
            lifetime_.restartAll();
            updateCountdowns();
            // A menu deleted while it tracks ends its tracking too, so the countdowns resume.
            connect(menu, &QObject::destroyed, this, [this](QObject* gone) { trackingMenus_.erase(gone); });
        }
        return;
    }
    trackingMenus_.erase(menu);
}

void ScreenshotShelfController::tileHoverChanged(const base::Uuid& id, bool hovering)
{
    if (findTile(id) == nullptr) {
        return;
    }
    if (hovering) {
        hoveredIDs_.insert(id);
    } else {
        hoveredIDs_.erase(id);
    }
    if (exitingIDs_.contains(id)) {
        cancelExpiry(true);
    }
    lifetime_.restart(id);
    updateCountdowns();
}

bool ScreenshotShelfController::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            noteInteraction(widget, event);
        }
        break;
    case QEvent::Wheel:
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            noteInteraction(widget, event);
            // A tile's own view would take the wheel before the panel sees it, and its swipe
            // would then stop where the pointer leaves the panel: every wheel over the shelf
            // goes the panel's way, once, at the first widget it reaches.
            if (widget->window() == panel_.get()) {
                auto& wheel = static_cast<QWheelEvent&>(*event);
                if (!handlePanelScroll(wheel)) {
                    scrollStack(wheel);
                }
                wheel.accept();
                return true;
            }
        }
        break;
    case QEvent::Show:
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            menuTrackingChanged(menu, true);
        }
        break;
    case QEvent::Hide:
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            menuTrackingChanged(menu, false);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quillarbor

#include "moc_ScreenshotShelfController.cpp"
