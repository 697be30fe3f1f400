#pragma once

#include "app/screenshot/previews/PreviewLayer.h"
#include "base/Uuid.h"

#include <QPointF>
#include <QRectF>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class QString;
class QWheelEvent;

namespace quillarbor {

namespace base {
class Scheduler;
}

class ScreenshotShelfPanel;
class ScreenshotShelfRoot;
class ScreenshotShelfTile;

// Where the shelf's stack is drawn, and what it asks while it is.
struct ScreenshotShelfStackEnvironment {
    base::Scheduler* clock = nullptr;
    ScreenshotShelfPanel* panel = nullptr;
    ScreenshotShelfRoot* root = nullptr;
    // A compositor draws the panel see-through; without one the window takes the stack's shape.
    bool translucent = false;
    // The panel retired and faded out, still mapped for the dock.
    std::function<bool()> faded;
    // The stack moves as one (a fold, a collapse swipe): the motion places it anew.
    std::function<void()> followMotion;
};

// The tiles placed in the shelf's stack, newest first, each at its slot in the scrolled
// document and moved by a layer of its own; the scroll offset, kept within the document; and
// the window's shape without a compositor. Geometry is in the document's coordinates unless
// said. Main thread.
class ScreenshotShelfStack {
public:
    ScreenshotShelfStack(ScreenshotShelfStackEnvironment environment, double frameRate);
    ~ScreenshotShelfStack();
    ScreenshotShelfStack(const ScreenshotShelfStack&) = delete;
    ScreenshotShelfStack& operator=(const ScreenshotShelfStack&) = delete;

    const std::vector<ScreenshotShelfTile*>& tiles() const { return tiles_; }
    // Takes the tiles to place; `place` puts them at their slots.
    void setTiles(std::vector<ScreenshotShelfTile*> tiles) { tiles_ = std::move(tiles); }
    QRectF slotRect(std::size_t index) const;
    // A tile is tracked, pushed off or dragged out.
    bool holdsGesture() const;
    ScreenshotShelfTile* tileAt(QPointF documentPoint) const;

    // A tile's layer, made at rest on first use; a frame of its motion moves the tile's view.
    PreviewLayer& layer(const base::Uuid& id);
    const PreviewLayer* findLayer(const base::Uuid& id) const;
    void forgetLayer(const base::Uuid& id);
    void setFrameRate(double rate);

    double scrollOffset() const { return scrollOffset_; }
    // The height of the stack's viewport in the panel as it is now.
    double visibleHeight() const;
    // Scrolled to its end toward a bar at the top (`top`) or at the bottom.
    bool scrolledToward(bool top) const;
    // Scrolls within the document and places the tiles.
    void setScrollOffset(double offset);
    // Takes an offset already kept within the document laid out next, and places the tiles.
    void placeAt(double offset);
    void scroll(QWheelEvent& event);
    void place();
    void updateShape();

    // What the stack drew before it took new tiles: where each tile in the document was drawn
    // (its slot moved by its motion), the scroll top, and the first kept tile in sight with
    // how far the scroll top lies below its slot's top.
    struct Restack {
        std::unordered_map<base::Uuid, QRectF> drawn;
        double scrollTop = 0.0;
        std::optional<std::pair<base::Uuid, double>> anchor;
    };
    // Takes new tiles, newest first: the views of tiles no longer listed leave the document,
    // new ones join it unseen; every layer stops its layout and exit motions and stands upright
    // in its slot. Returns what was drawn before.
    Restack restack(std::vector<ScreenshotShelfTile*> tiles, const QString& corner);
    // Fades a tile in over `duration` (0: at once) from what is drawn, unless a gesture holds it.
    void reveal(const base::Uuid& id, double duration);
    // The tiles no gesture holds show, all but the one whose capture is still flying in.
    void showResting(const std::optional<base::Uuid>& arrival);
    // The layout motion into the new slots of a viewport `visibleHeight` high, over `duration`:
    // every tile glides from where it was drawn, and new tiles slide in from the screen edge and
    // fade in; one whose slot is still covered waits until the tile leaving it has mostly moved
    // away. Unanimated, the stack keeps its anchor tile in place. `arrival`, still flying, stays
    // unseen. Returns the scroll offset to lay the stack out at.
    double glide(const Restack& before, bool animated, double visibleHeight, double duration,
        const std::optional<base::Uuid>& arrival);

private:
    void moveTile(const base::Uuid& id);

    ScreenshotShelfStackEnvironment environment_;
    double frameRate_ = 0.0;
    std::vector<ScreenshotShelfTile*> tiles_;
    std::unordered_map<base::Uuid, std::unique_ptr<PreviewLayer>> layers_;
    double scrollOffset_ = 0.0;
};

} // namespace quillarbor
