#pragma once

#include "app/screenshot/document/ShotObject.h"

#include <QImage>
#include <QRectF>

class QPainter;

namespace quillarbor {

// Paints one annotation in canvas points. `canvasRect` is the canvas (only a spotlight uses
// it). Blur and pixelate draw nothing here: they are filter passes of the renderer. The
// painter's state is restored on return.
void drawShotObject(const ShotObject& object, QPainter& painter, const QRectF& canvasRect);

// Pixels a blur or pixelate pass works on at once, besides the rows a blur reaches: a larger
// region is filtered band by band.
inline constexpr double shotFilterBandPixels = 16e6;

// The blur or pixelate pass of one annotation over `target`, the content drawn so far at
// scale `scale` with `contentRect` (canvas points) at its origin. Only what lies below the
// annotation changes; an annotation outside the bitmap is skipped.
void applyShotFilter(const ShotObject& object, QImage& target, double scale, const QRectF& contentRect);

// A rounded rectangle whose radii stop at half of each side.
QPainterPath shotRoundedRect(const QRectF& rect, double radiusX, double radiusY);

} // namespace quillarbor
