#pragma once

#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "platform/MainThread.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <stop_token>

namespace quillarbor {

class ShotMaterials;

// What stands still while the selection moves, when the document cannot be drawn live: one
// render of the document without the selected unlocked items, made off the main thread, and
// the moving images decoded beside it. A render is accepted only under the token it started
// with, so a reset or a newer request drops what an older one brings back.
class ShotCanvasSelectionLayers {
public:
    struct Services {
        std::function<void(std::function<void()>)> background;
        platform::MainThread& mainThread;
        const ShotMaterials* materials = nullptr;
    };
    // `wanted` tells, when a render comes back, whether a gesture or an in-place editor still
    // waits for the layers of that selection; the `owner` repaints with them.
    using Wanted = std::function<bool(const ShotSelection&)>;
    ShotCanvasSelectionLayers(QWidget& owner, Services services, Wanted wanted);
    ~ShotCanvasSelectionLayers();
    ShotCanvasSelectionLayers(const ShotCanvasSelectionLayers&) = delete;
    ShotCanvasSelectionLayers& operator=(const ShotCanvasSelectionLayers&) = delete;

    // Starts the render for the selection of `state`; `liveDrawing`: the canvas draws every
    // item as it is, and needs no layers.
    void prepare(const ScreenshotEditorState& state, bool liveDrawing);
    // Drops the layers and any render on its way.
    void reset();

    const QImage& base() const { return base_; }
    const ShotCanvasImages& images() const { return images_; }
    // Where the base was rendered, in document units, and the canvas translation it was made
    // under: a later translation moves it.
    const QRectF& renderedRect() const { return renderedRect_; }
    QPointF renderedTranslation() const { return renderedTranslation_; }
    bool rendering() const { return rendering_; }
    bool holdsAnything() const { return !base_.isNull() || rendering_; }

private:
    QPointer<QWidget> owner_;
    Services services_;
    Wanted wanted_;
    QRectF renderedRect_;
    QPointF renderedTranslation_;
    QImage base_;
    ShotCanvasImages images_;
    std::uint64_t token_ = 0;
    std::stop_source stop_;
    bool rendering_ = false;
};

} // namespace quillarbor
