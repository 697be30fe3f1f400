#include "app/screenshot/previews/ScreenshotShelfController.h"

#include "app/screenshot/previews/ScreenshotShelfArrival.h"
#include "app/screenshot/previews/ScreenshotShelfController_p.h"
#include "app/screenshot/previews/ScreenshotShelfCornerMove.h"
#include "app/screenshot/previews/ScreenshotShelfCountdowns.h"
#include "app/screenshot/previews/ScreenshotShelfDockController.h"
#include "app/screenshot/previews/ScreenshotShelfFoldMotion.h"
#include "app/screenshot/previews/ScreenshotShelfInput.h"
#include "app/screenshot/previews/ScreenshotShelfLayout.h"
#include "app/screenshot/previews/ScreenshotShelfLentTiles.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ScreenshotShelfRetirement.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "app/screenshot/previews/ScreenshotShelfStack.h"
#include "app/screenshot/previews/ScreenshotShelfTicker.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"

#include <QApplication>

namespace quillarbor {

using namespace shelf;

QString ScreenshotShelfController::validCorner(const QString& corner)
{
    return ScreenshotShelfPlacement::validCorner(corner);
}

QRectF ScreenshotShelfController::panelFrame(
    const QRectF& usable, const QString& corner, std::size_t tileCount, bool folded)
{
    return ScreenshotShelfPlacement::panelFrame(usable, corner, tileCount, folded);
}

ScreenshotShelfController::ScreenshotShelfController(
    ScreenshotShelfEnvironment environment, platform::DisplayInfo screen, const QString& corner)
    : environment_(std::move(environment)), placement_(environment_.screens, std::move(screen), corner)
{
    panel_ = std::make_unique<ScreenshotShelfPanel>(environment_.translucent);
    root_ = new ScreenshotShelfRoot(*environment_.clock, panel_.get());
    root_->setTop(placement_.isTop());
    root_->setLeft(placement_.isLeft());
    stack_ = std::make_unique<ScreenshotShelfStack>(
        ScreenshotShelfStackEnvironment { environment_.clock, panel_.get(), root_, environment_.translucent,
            [this] { return retirement_->faded(); }, [this] { motion_->place(); } },
        placement_.screen().refreshRate);
    retirement_ = std::make_unique<ScreenshotShelfRetirement>(
        ScreenshotShelfRetirementEnvironment { environment_.clock, panel_.get(),
            [this] { return reduceMotion(); }, [this] { stack_->updateShape(); },
            [this] { giveUpKeyboard(); }, [this] { syncDock(); } },
        placement_.screen().refreshRate);
    arrival_ = std::make_unique<ScreenshotShelfArrival>(*environment_.clock);
    motion_ = std::make_unique<ScreenshotShelfFoldMotion>(
        ScreenshotShelfFoldMotionEnvironment { environment_.clock, panel_.get(), root_, stack_.get() },
        placement_.screen().refreshRate);
    layout_ = std::make_unique<ScreenshotShelfLayout>(ScreenshotShelfLayoutEnvironment { environment_.clock,
        panel_.get(), root_, stack_.get(), motion_.get(), retirement_.get(), arrival_.get(),
        [this] { return reduceMotion(); }, [this](bool folded) { return panelFrame(folded); },
        [this] { return foldedWanted(); }, [this] { return !lent_->tiles().empty(); },
        [this] { giveUpKeyboard(); }, [this] { syncDock(); } });
    panel_->onCollapse = [this] { setCollapsed(true); };
    panel_->onScroll = [this](QWheelEvent& event) { return input_->routeWheel(event); };
    panel_->scrollStack = [this](QWheelEvent& event) { stack_->scroll(event); };
    dock_ = std::make_unique<ScreenshotShelfDockController>(
        ScreenshotShelfDockEnvironment { environment_.clock, environment_.settings, environment_.screens,
            environment_.reduceMotion, environment_.translucent });
    dock_->onCountChanged = [this](int count) { Q_EMIT dockCountChanged(count); };
    QPointer<ScreenshotShelfController> shelf(this);
    dock_->onExpand = [shelf] {
        if (shelf) {
            shelf->setCollapsed(false);
        }
    };
    auto closeAll = [shelf] {
        if (shelf) {
            shelf->closeAll();
        }
    };
    dock_->onCloseAll = closeAll;
    countdowns_ = std::make_unique<ScreenshotShelfCountdowns>(ScreenshotShelfCountdownsEnvironment { root_,
        [shelf] {
            if (shelf) {
                shelf->toggleFold();
            }
        },
        closeAll, [this] { Q_EMIT barStateChanged(); },
        [this](const QString& text) { Q_EMIT countdownAnnounced(text); } });
    cornerMove_ = std::make_unique<ScreenshotShelfCornerMove>(
        *environment_.clock, [this] { return busy(); }, [this](const QString& corner) { move(corner); });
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
    ScreenshotShelfInputEnvironment input;
    input.panel = panel_.get();
    input.focus = environment_.focus;
    input.pointerLocation = [this] { return pointerLocation ? pointerLocation() : std::nullopt; };
    input.tileAt = [this](QPointF panelPoint) {
        return stack_->tileAt(root_->document().mapFrom(panel_.get(), panelPoint));
    };
    input.tiles = [this]() -> const std::vector<ScreenshotShelfTile*>& { return stack_->tiles(); };
    input.ownsPointer = [this] { return pointerOverShelf(); };
    input.scrollStack = [this](QWheelEvent& event) { stack_->scroll(event); };
    input.onTileTouched = [this](ScreenshotShelfTile& tile) { touchTile(tile.shelfID()); };
    input.onPanelTouched = [this] {
        if (lifetime_.browsing) {
            lifetime_.restartAll();
            updateCountdowns();
        }
    };
    input.onMenuBegan = [this] {
        lifetime_.restartAll();
        updateCountdowns();
    };
    input_ = std::make_unique<ScreenshotShelfInput>(std::move(input));
    lent_ = std::make_unique<ScreenshotShelfLentTiles>(
        ScreenshotShelfLentTilesEnvironment { root_, stack_.get(), input_.get(),
            [this](const base::Uuid& id, bool hovering) { tileHoverChanged(id, hovering); },
            [this] { return canCollapse(); },
            [this](const ShotPreviewSwipeSession::Feedback& feedback) { handleCollapseFeedback(feedback); },
            [this](const base::Uuid& id, double distance, double duration) {
                showEdgeShade(id, distance, duration);
            } });
    ticker_ = std::make_unique<ScreenshotShelfTicker>(
        ScreenshotShelfTickerEnvironment { environment_.clock, environment_.settings, panel_.get(),
            stack_.get(), input_.get(), motion_.get(), layout_.get(), retirement_.get(), countdowns_.get(),
            arrival_.get(), &lifetime_, &lent_->tiles(), [this] { return reduceMotion(); },
            [this] { return placement_.isTop(); }, [this] { return pointerOverShelf(); },
            [this] { return !panel_->isVisible() || folding_.collapsed() || folding_.editing(); },
            [this] { return effectiveCollapse(); },
            [this](bool collapsed) {
                folding_.setCollapsedByExpiry(collapsed);
                updateBar();
                layout_->fold(collapsed, true);
            },
            [this](std::vector<ScreenshotShelfTile*> tiles) { setTiles(std::move(tiles), false, false); },
            [this] { updateCountdowns(); }, [this] { giveUpKeyboard(); }, [this] { syncDock(); } });
}

ScreenshotShelfController::~ScreenshotShelfController()
{
    input_->detach();
    dock_->hide();
    // The tiles belong to the workspace: give their views back before the panel goes.
    lent_->giveBack();
}

bool ScreenshotShelfController::effectiveCollapse() const
{
    return folding_.folded();
}

bool ScreenshotShelfController::foldedWanted() const
{
    return effectiveCollapse() || stack_->tiles().empty();
}

bool ScreenshotShelfController::reduceMotion() const
{
    return environment_.reduceMotion && environment_.reduceMotion();
}

QRectF ScreenshotShelfController::panelFrame(bool folded) const
{
    return placement_.panelFrame(stack_->tiles().size(), folded);
}

QRectF ScreenshotShelfController::collapsedBarFrame() const
{
    return placement_.collapsedBarFrame();
}

double ScreenshotShelfController::presentedTileOpacity(const base::Uuid& id) const
{
    const PreviewLayer* layer = stack_->findLayer(id);
    return layer ? layer->presented(LayerProperty::opacity) : 1.0;
}

double ScreenshotShelfController::presentedTileOffsetX(const base::Uuid& id) const
{
    const PreviewLayer* layer = stack_->findLayer(id);
    return layer ? layer->presented(LayerProperty::translationX) : 0.0;
}

double ScreenshotShelfController::presentedPanelAlpha() const
{
    return retirement_->presentedAlpha();
}

double ScreenshotShelfController::presentedStackOffset() const
{
    return motion_->presentedOffset();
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
    layout_->relayout(animated);
}

void ScreenshotShelfController::setScreen(const platform::DisplayInfo& screen)
{
    if (layout_->isAnimating() && screen.displayID == placement_.screen().displayID) {
        return;
    }
    if (screen == placement_.screen() && panel_->geometry() == panelFrame(foldedWanted()).toRect()) {
        return;
    }
    if (screen.displayID != placement_.screen().displayID) {
        cancelExpiry(true);
    }
    placement_.setScreen(screen);
    retirement_->setFrameRate(placement_.screen().refreshRate);
    motion_->setFrameRate(placement_.screen().refreshRate);
    stack_->setFrameRate(placement_.screen().refreshRate);
    if (panel_->isVisible()) {
        relayout(false);
    }
    syncDock();
}

bool ScreenshotShelfController::foldedOnScreen() const
{
    return layout_->foldedOnScreen();
}

bool ScreenshotShelfController::isLayoutAnimating() const
{
    return layout_->isAnimating();
}

std::uint64_t ScreenshotShelfController::layoutGeneration() const
{
    return layout_->generation();
}

void ScreenshotShelfController::setLayoutGenerationForTesting(std::uint64_t generation)
{
    layout_->setGenerationForTesting(generation);
}

const std::optional<base::Uuid>& ScreenshotShelfController::arrivalID() const
{
    return arrival_->id();
}

bool ScreenshotShelfController::isRetired() const
{
    return retirement_->isRetired();
}

const std::vector<ScreenshotShelfTile*>& ScreenshotShelfController::tiles() const
{
    return stack_->tiles();
}

double ScreenshotShelfController::scrollOffset() const
{
    return stack_->scrollOffset();
}

const std::set<base::Uuid>& ScreenshotShelfController::exitingIDs() const
{
    return ticker_->exitingIDs();
}

std::size_t ScreenshotShelfController::trackingMenuCount() const
{
    return input_->trackingMenuCount();
}

bool ScreenshotShelfController::busy() const
{
    return motion_->tracksSwipe() || stack_->holdsGesture();
}

void ScreenshotShelfController::move(const QString& requested)
{
    const QString corner = validCorner(requested);
    if (!cornerMove_->request(corner) || corner == placement_.corner()) {
        return;
    }
    layout_->interrupt();
    motion_->reset();
    for (ScreenshotShelfTile* tile : stack_->tiles()) {
        tile->resetMotion();
        PreviewLayer& layer = stack_->layer(tile->shelfID());
        for (const char* key : { shelfExpiryKey, shelfEnterKey, shelfPositionKey, shelfRestoreKey }) {
            layer.removeAnimation(key);
        }
    }
    cancelExpiry(true);
    placement_.setCorner(corner);
    root_->setTop(placement_.isTop());
    root_->setLeft(placement_.isLeft());
    lent_->setCorner(placement_.corner());
    updateBar();
    if (panel_->isVisible()) {
        relayout(false);
    }
    syncDock();
}

void ScreenshotShelfController::syncTiles(const std::vector<ScreenshotShelfTile*>& tiles, bool animated)
{
    cancelExpiry(false);
    const std::set<base::Uuid> previous = lent_->ids();
    lent_->lend(tiles);
    const std::set<base::Uuid> ids = lent_->ids();
    lifetime_.sync(ids);
    input_->keepHovered(ids);
    if (tiles.empty()) {
        setTiles({}, animated && !lifetime_.browsing, false);
        updateCountdowns();
        return;
    }
    if (animated) {
        retirement_->setRetired(false);
        const base::Uuid first = tiles.front()->shelfID();
        lifetime_.reveal(first);
        if (!previous.contains(first) && !lifetime_.browsing) {
            // A new capture unfolds the stack, also over an open editor: the person asked for
            // this picture now, so it counts as their own unfold while the editor stays open.
            folding_.setCollapsed(false);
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

void ScreenshotShelfController::updateCountdowns()
{
    countdowns_->show(lent_->tiles(), lifetime_);
}

void ScreenshotShelfController::updateBar()
{
    if (retirement_->isRetired()) {
        syncDock();
    }
    countdowns_->showBar(
        static_cast<std::int64_t>(lent_->tiles().size()), foldedWanted(), placement_.isTop());
}

const std::vector<ScreenshotShelfTile*>& ScreenshotShelfController::pendingTiles() const
{
    return lent_->tiles();
}

const ScreenshotShelfBarState& ScreenshotShelfController::barState() const
{
    return countdowns_->barState();
}

void ScreenshotShelfController::syncDock()
{
    const bool shown = retirement_->isRetired() && panel_->isVisible() && !lent_->tiles().empty()
        && environment_.settings != nullptr
        && screenshotCollapsedShelfStyle(*environment_.settings) == ScreenshotCollapsedShelfStyle::edge;
    dock_->showCount(shown ? static_cast<int>(lent_->tiles().size()) : 0, placement_.screen(),
        collapsedBarFrame(), placement_.isTop());
}

} // namespace quillarbor

#include "moc_ScreenshotShelfController.cpp"
