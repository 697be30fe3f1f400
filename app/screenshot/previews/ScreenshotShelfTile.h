#pragma once

#include "base/Uuid.h"

#include <QString>

class QWheelEvent;
class QWidget;

namespace quillarbor {

class ScreenshotPreviewCountdown;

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
};

} // namespace quillarbor
