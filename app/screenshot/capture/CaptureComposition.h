#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

#include <optional>

namespace quillarbor {

// Where the pieces of a capture come from and go, in bottom-up points unless said otherwise.

// The pixels of `snapshot` (of `imageSize` pixels, showing `frame`) that show `wanted`:
// clipped to the frame, rows counted from the top, widened outward to whole pixels. None
// when nothing of `wanted` lies in the frame.
std::optional<QRect> snapshotCropRect(const QSize& imageSize, const QRectF& frame, const QRectF& wanted);

// The part of a screen a piece is: the piece in the display's own top-left points.
QRectF pieceSourceRect(const QRectF& piece, const QRectF& screenFrame);

// Where a piece goes in the image of `whole` at `scale`: pixels, rows from the top.
QRectF piecePlacement(const QRectF& piece, const QRectF& whole, double scale);

} // namespace quillarbor
