#pragma once

#include "app/screenshot/canvas/ShotScaledBitmaps.h"
#include "app/screenshot/document/ScreenshotDocument.h"

#include <QRectF>

#include <optional>

class QImage;
class QPaintEvent;
class QPainter;

namespace quillarbor {

class ShotCanvasInlineText;
class ShotCanvasPointer;
class ShotCanvasSelectionLayers;
class ShotCanvasView;
struct ShotCanvasServices;

// Draws the canvas: the document from the state's renders and the annotations' vectors, the
// gesture under way over it, the selection's frames and handles, and the crop being chosen.
// Bitmaps are drawn from copies made at the size they show; only what a paint's region can
// reach is stroked, and it keeps where earlier paints may have left the document on screen.
class ShotCanvasPainter {
public:
    ShotCanvasPainter(ShotCanvasView& view, ShotCanvasServices& services, ShotCanvasPointer& pointer,
        const ShotCanvasInlineText& text, const ShotCanvasSelectionLayers& layers);
    ShotCanvasPainter(const ShotCanvasPainter&) = delete;
    ShotCanvasPainter& operator=(const ShotCanvasPainter&) = delete;

    void paint(const QPaintEvent& event);
    // Repaints wherever the document may still show from earlier paints and where it lies now.
    void updateDocumentArea();
    ShotScaledBitmaps& scaledBitmaps() { return scaled_; }

private:
    void paintContent(QPainter& painter, const ScreenshotDocument& document, const QRectF& visible);
    void paintSelectionOverlay(QPainter& painter, const ScreenshotDocument& document);
    void paintCropOverlay(QPainter& painter, const QRectF& crop);
    void drawBitmap(QPainter& painter, const QImage& image, const QRectF& target);
    // The view area a paint now draws anything but the backdrop in; none when that reaches
    // beyond the document (a selection's frames and handles, a draft, a crop being chosen).
    std::optional<QRectF> documentExtent() const;

    ShotCanvasView& view_;
    ShotCanvasPointer& pointer_;
    const ShotCanvasInlineText& text_;
    const ShotCanvasSelectionLayers& layers_;
    // Where earlier paints may have left the document on screen; none: anywhere.
    std::optional<QRectF> shownExtent_;
    ShotScaledBitmaps scaled_;
};

} // namespace quillarbor
