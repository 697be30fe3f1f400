#pragma once

// The pin's parts, for the callers that reach them through the controller.
#include "app/screenshot/previews/ShotPinContainer.h"
#include "app/screenshot/previews/ShotPinEnvironment.h"
#include "app/screenshot/previews/ShotPinGeometry.h"
#include "app/screenshot/previews/ShotPinHostingView.h"
#include "app/screenshot/previews/ShotPinMoveView.h"
#include "app/screenshot/previews/ShotPinPanel.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class QVariantAnimation;

namespace quillarbor {

class ScreenshotEditorState;
class ShotPinSettings;

// One pinned image: its panel and state. The workspace keeps one per pinned document and
// shows, refits, hides or drops it; hiding keeps place, size, opacity and lock for the next
// `present()`. Main thread.
class ShotPinController {
public:
    // `pixelSize`: the image's size in pixels; `title` names the window for the window manager.
    ShotPinController(QImage image, QSizeF pixelSize, const QString& title, ShotPinEnvironment environment);
    // The editor's preview at the document's output size (turned a quarter when it is), titled
    // after the document.
    ShotPinController(const ScreenshotEditorState& state, ShotPinEnvironment environment);
    ~ShotPinController();
    ShotPinController(const ShotPinController&) = delete;
    ShotPinController& operator=(const ShotPinController&) = delete;

    // A new image; the pin keeps its top-left corner and width where it can. No image changes
    // nothing.
    void fitToImage(std::optional<QImage> image);
    // Shows the pin, fading in unless motion is reduced.
    void present();
    // Hides the pin (its controls with it) until the next present().
    void orderOut();
    bool isVisible() const;

    ShotPinPanel& window() { return *window_; }
    ShotPinSettings& settings() { return *settings_; }
    ShotPinContainer& container() { return *container_; }

    static constexpr int fadeMilliseconds = 180;

private:
    void applyFrame(const QRectF& frame);

    ShotPinEnvironment environment_;
    std::unique_ptr<ShotPinSettings> settings_;
    std::unique_ptr<ShotPinPanel> window_;
    ShotPinContainer* container_ = nullptr;
    QVariantAnimation* fade_ = nullptr;
};

} // namespace quillarbor
