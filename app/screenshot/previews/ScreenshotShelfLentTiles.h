#pragma once

#include "app/screenshot/previews/ShotPreviewSwipeSession.h"
#include "base/Uuid.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

class QString;

namespace quillarbor {

class ScreenshotShelfInput;
class ScreenshotShelfRoot;
class ScreenshotShelfStack;
class ScreenshotShelfTile;

// Where lent tiles live in the shelf, and what they report to it.
struct ScreenshotShelfLentTilesEnvironment {
    ScreenshotShelfRoot* root = nullptr;
    ScreenshotShelfStack* stack = nullptr;
    ScreenshotShelfInput* input = nullptr;
    std::function<void(const base::Uuid& id, bool hovering)> hoverChanged;
    std::function<bool()> canCollapse;
    std::function<void(const ShotPreviewSwipeSession::Feedback& feedback)> collapseFeedback;
    std::function<void(const base::Uuid& id, double distance, double duration)> edgeMotion;
};

// The tiles the workspace lends the shelf, newest first, placed in the stack or not. While lent
// a tile reports its hover, collapse swipe and edge motion to the shelf; taken away, or when the
// shelf goes, it is the workspace's again and reports nothing more. Main thread.
class ScreenshotShelfLentTiles {
public:
    explicit ScreenshotShelfLentTiles(ScreenshotShelfLentTilesEnvironment environment);
    ScreenshotShelfLentTiles(const ScreenshotShelfLentTiles&) = delete;
    ScreenshotShelfLentTiles& operator=(const ScreenshotShelfLentTiles&) = delete;

    const std::vector<ScreenshotShelfTile*>& tiles() const { return tiles_; }
    std::set<base::Uuid> ids() const;
    ScreenshotShelfTile* find(const base::Uuid& id) const;

    // Lends `tiles`, newest first: those no longer listed leave the stack's layers and the
    // input's notice and stop reporting.
    void lend(const std::vector<ScreenshotShelfTile*>& tiles);
    void setCorner(const QString& corner);
    // The shelf goes: each tile's view leaves the panel before the panel does.
    void giveBack();

private:
    void wire(ScreenshotShelfTile& tile);

    ScreenshotShelfLentTilesEnvironment environment_;
    std::vector<ScreenshotShelfTile*> tiles_;
    // The tiles are the workspace's and may outlive the shelf: their reports check it is there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
