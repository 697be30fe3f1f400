#pragma once

#include "app/screenshot/previews/ScreenshotOverlayView.h"
#include "app/screenshot/previews/ScreenshotPreviewCountdown.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"
#include "app/screenshot/previews/ShotImageDragView.h"
#include "base/Uuid.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

namespace quillarbor {

namespace platform {
class PanelFocus;
}

class ScreenshotEditorState;
class ScreenshotPreviewHost;
class ShotFloatingImageContainer;

// What a tile needs from the application beyond the workspace.
struct ScreenshotPreviewEnvironment {
    ShotImageDragEnvironment drag;
    // Hands the keyboard to the tile's override-redirect panel after a press; absent in tests.
    platform::PanelFocus* focus = nullptr;
    // A compositor draws the tile's material see-through.
    bool translucent = false;
};

// One tile: the floating preview of one capture, with its drag view underneath and the overlay's
// controls on top, in one container the shelf places. Main thread.
class ScreenshotPreviewController final : public ScreenshotShelfTile {
public:
    ScreenshotPreviewController(ScreenshotEditorState& state, ScreenshotPreviewHost& host,
        ScreenshotPreviewEnvironment environment, std::uint32_t displayID, const QString& corner);
    ~ScreenshotPreviewController() override;
    ScreenshotPreviewController(const ScreenshotPreviewController&) = delete;
    ScreenshotPreviewController& operator=(const ScreenshotPreviewController&) = delete;

    // Puts a moving tile back in place, cancels its drag-file preparation and takes it off the
    // shelf. A second call does nothing more.
    void tearDown();

    const std::uint32_t displayID;
    const base::Uuid id;
    QString corner;
    bool isPresented = true;

    ShotFloatingImageContainer& content() { return *content_; }
    ShotImageDragView& dragView() { return *dragView_; }
    ScreenshotOverlayView& overlay() { return *overlay_; }
    ScreenshotPreviewCountdown countdown;

    // ScreenshotShelfTile
    base::Uuid shelfID() const override { return id; }
    QWidget& shelfContent() override;
    ScreenshotPreviewCountdown& shelfCountdown() override { return countdown; }
    bool hasImage() const override;
    bool isTracking() const override { return dragView_->isTracking(); }
    bool exitPending() const override { return dragView_->exitPending(); }
    bool isDraggingImage() const override { return dragView_->isDraggingImage(); }
    void resetMotion() override { dragView_->resetMotion(); }
    void setShelfCorner(const QString& corner) override;
    bool handleShelfScroll(const QWheelEvent& event) override { return dragView_->handleScroll(event); }
    void setShelfGestures(ScreenshotShelfTileGestures gestures) override;

    // The tile's size on the shelf.
    static constexpr QSize tileSize { 172, 130 };

private:
    std::unique_ptr<ShotFloatingImageContainer> content_;
    ShotImageDragView* dragView_ = nullptr;
    ScreenshotOverlayView* overlay_ = nullptr;
};

} // namespace quillarbor
