#pragma once

#include "app/screenshot/previews/ShotPreviewSwipeSession.h"
#include "base/Uuid.h"

#include <QString>

#include <functional>

class QWheelEvent;
class QWidget;

namespace quillarbor {

class ScreenshotPreviewCountdown;

// What a tile's swipes tell the shelf: whether a swipe toward the bar may fold the stack now,
// the collapse swipe's reports, and how far the tile is pushed toward the screen edge (0 or
// more; the duration is 0 while the finger moves, positive as the tile settles or leaves).
struct ScreenshotShelfTileGestures {
    std::function<bool()> canCollapse;
    std::function<void(const ShotPreviewSwipeSession::Feedback&)> onCollapseFeedback;
    std::function<void(double distance, double duration)> onEdgeMotion;
};

// What the shelf asks of one of its tiles: the tile's view to place, its countdown badge, and
// the state of its drag view's gestures, which own the tile while they run. A tile is
// `ScreenshotPreviewController`; tests stack their own. Main thread.
class ScreenshotShelfTile {
public:
    virtual ~ScreenshotShelfTile() = default;

    virtual base::Uuid shelfID() const = 0;
    // The view the shelf parents into its stack and places at the tile's slot.
    virtual QWidget& shelfContent() = 0;
    virtual ScreenshotPreviewCountdown& shelfCountdown() = 0;
    // False until the drag view has its picture: an empty tile does not count down.
    virtual bool hasImage() const = 0;
    virtual bool isTracking() const = 0;
    virtual bool exitPending() const = 0;
    virtual bool isDraggingImage() const = 0;
    // Puts a moving tile back at rest.
    virtual void resetMotion() = 0;
    virtual void setShelfCorner(const QString& corner) = 0;
    // A wheel or touchpad scroll routed from the shelf: true when the tile's swipe took it.
    virtual bool handleShelfScroll(const QWheelEvent& event) = 0;
    // Installed by the shelf on every tile it stacks; a tile without swipes ignores them.
    virtual void setShelfGestures(ScreenshotShelfTileGestures gestures) { (void)gestures; }
};

} // namespace quillarbor
