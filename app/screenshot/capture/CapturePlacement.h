#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace quillarbor {

// Where the capture's small things go. Rectangles are bottom-up (y() is the bottom edge).

// The dark label pill for a text of `textWidth` next to `anchor` within `bounds`: 26 high,
// below the anchor when 8 points remain under it, else above, kept 12 points from the sides.
QRectF feedbackLabelRect(double textWidth, const QRectF& anchor, const QRectF& bounds);
// The anchor of the hints at the bottom of a screen.
QRectF bottomHintAnchor(const QRectF& bounds);

// The countdown panel: 240 x 84, centred on the visible frame.
QRectF countdownFrame(const QRectF& visibleFrame);
// The preparation indicator of `size` beside `rect`: under it right-aligned, else above,
// else inside near its bottom; kept 8 points inside the visible frame.
QRectF preparationIndicatorFrame(const QRectF& rect, const QSizeF& size, const QRectF& visibleFrame);

struct MagnifierLayout {
    QRect source; // bitmap pixels, rows from the top
    QRectF square; // view points, bottom-up
    QPointF readoutOrigin; // baseline start of the colour readout
};
// The magnifier for a pointer in view points over a bitmap of `bitmapSize` pixels covering
// `viewSize` points; none when the pointer's 16 x 16 pixel neighbourhood misses the bitmap.
std::optional<MagnifierLayout> magnifierLayout(
    const QPointF& pointer, const QSizeF& viewSize, const QSize& bitmapSize);

} // namespace quillarbor
