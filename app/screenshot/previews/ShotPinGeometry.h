#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace quillarbor {

// The pin's geometry, in logical pixels with y growing downwards.
//
// A pixel size with a zero, negative or non-finite side counts as 1 pixel on that side.
QSizeF shotPinPixelSize(QSizeF pixelSize);
// The image at one image pixel per device pixel, its longer side at most 480 and within the
// visible area, never enlarged, centred on the area. `scale` is the screen's device pixel
// ratio; without a screen, a 1000 × 800 area at ratio 2.
QRectF shotPinInitialFrame(QSizeF pixelSize, std::optional<QRectF> visibleArea, double scale);
// The user may shrink a pin until its longer side is 80; a smaller pin not at all.
QSizeF shotPinMinimumSize(QSizeF size);
// A new image for a pin at `frame`: the top-left corner stays, the width too unless the image's
// proportions or the screen (`screenSize`, or 1000 × 800 without one) forbid it, and the height
// follows the image. Nothing when the image's proportions are unusable.
std::optional<QRectF> shotPinRefitFrame(QRectF frame, QSizeF imageSize, std::optional<QSizeF> screenSize);
// The frame in whole pixels, never less than one across or down.
QRect shotPinPixelFrame(const QRectF& frame);
// The control bar needs 196 across; a narrower pin gets the compact menu.
bool shotPinShowsControlBar(double width);

// The edges a pointer press grabs to resize the pin.
enum ShotPinEdge : unsigned {
    shotPinNoEdge = 0,
    shotPinLeft = 1,
    shotPinRight = 2,
    shotPinTop = 4,
    shotPinBottom = 8
};
// The edges within the grab band of the frame's border, for a point inside the frame.
unsigned shotPinEdgesAt(QSizeF size, QPointF point);
// `start` dragged by `delta` at `edges`: the proportions of `aspect` kept, never below
// `minimum`, the opposite edges staying where they were.
QRectF shotPinResizedFrame(QRectF start, unsigned edges, QPointF delta, QSizeF aspect, QSizeF minimum);

} // namespace quillarbor
