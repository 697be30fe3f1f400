#include "app/screenshot/previews/ScreenshotShelfLentTiles.h"

#include "app/screenshot/previews/ScreenshotPreviewCountdown.h"
#include "app/screenshot/previews/ScreenshotShelfInput.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "app/screenshot/previews/ScreenshotShelfStack.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"

#include <algorithm>
#include <utility>

namespace quillarbor {

ScreenshotShelfLentTiles::ScreenshotShelfLentTiles(ScreenshotShelfLentTilesEnvironment environment)
    : environment_(std::move(environment))
{ }

std::set<base::Uuid> ScreenshotShelfLentTiles::ids() const
{
    std::set<base::Uuid> ids;
    for (ScreenshotShelfTile* tile : tiles_) {
        ids.insert(tile->shelfID());
    }
    return ids;
}

ScreenshotShelfTile* ScreenshotShelfLentTiles::find(const base::Uuid& id) const
{
    const auto found
        = std::ranges::find_if(tiles_, [&id](ScreenshotShelfTile* tile) { return tile->shelfID() == id; });
    return found != tiles_.end() ? *found : nullptr;
}

void ScreenshotShelfLentTiles::lend(const std::vector<ScreenshotShelfTile*>& tiles)
{
    // Tiles the workspace took away are its own again.
    for (ScreenshotShelfTile* tile : tiles_) {
        if (std::ranges::find(tiles, tile) == tiles.end()) {
            tile->shelfCountdown().onHover = nullptr;
            environment_.stack->forgetLayer(tile->shelfID());
            environment_.input->forgetTile(tile);
        }
    }
    tiles_ = tiles;
    for (ScreenshotShelfTile* tile : tiles_) {
        wire(*tile);
    }
}

void ScreenshotShelfLentTiles::setCorner(const QString& corner)
{
    for (ScreenshotShelfTile* tile : tiles_) {
        tile->setShelfCorner(corner);
    }
}

void ScreenshotShelfLentTiles::giveBack()
{
    for (ScreenshotShelfTile* tile : tiles_) {
        QWidget& content = tile->shelfContent();
        if (content.parentWidget() == &environment_.root->document()) {
            content.hide();
            content.setParent(nullptr);
        }
        tile->shelfCountdown().onHover = nullptr;
    }
}

void ScreenshotShelfLentTiles::wire(ScreenshotShelfTile& tile)
{
    const base::Uuid id = tile.shelfID();
    const std::weak_ptr<bool> alive = alive_;
    tile.shelfCountdown().onHover = [this, alive, id](bool hovering) {
        if (!alive.expired()) {
            environment_.hoverChanged(id, hovering);
        }
    };
    ScreenshotShelfTileGestures gestures;
    gestures.canCollapse = [this, alive] { return !alive.expired() && environment_.canCollapse(); };
    gestures.onCollapseFeedback = [this, alive](const ShotPreviewSwipeSession::Feedback& feedback) {
        if (!alive.expired()) {
            environment_.collapseFeedback(feedback);
        }
    };
    gestures.onEdgeMotion = [this, alive, id](double distance, double duration) {
        if (!alive.expired()) {
            environment_.edgeMotion(id, distance, duration);
        }
    };
    tile.setShelfGestures(std::move(gestures));
}

} // namespace quillarbor
