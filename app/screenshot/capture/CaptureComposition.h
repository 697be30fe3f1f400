#pragma once

#include "app/screenshot/capture/CaptureTypes.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <expected>
#include <optional>

namespace quillarbor {

// Where the pieces of a capture come from and go, in bottom-up points unless said otherwise.

// The pixels of `snapshot` (of `imageSize` pixels, showing `frame`) that show `wanted`:
// clipped to the frame, rows counted from the top, widened outward to whole pixels. None
// when nothing of `wanted` lies in the frame.
std::optional<QRect> snapshotCropRect(const QSize& imageSize, const QRectF& frame, const QRectF& wanted);

// The pixels of `area` (inside the image) shared with `snapshot` instead of copied, with its
// metadata: copying a region of a 4K screen takes the release several milliseconds. The region
// keeps the whole snapshot alive, so whoever keeps it long makes a compact copy
// (isSharedRegion tells it).
QImage sharedSnapshotRegion(const QImage& snapshot, const QRect& area);
// Whether the image's rows are a window into a wider image (a shared region).
bool isSharedRegion(const QImage& image);

// The part of a screen a piece is: the piece in the display's own top-left points.
QRectF pieceSourceRect(const QRectF& piece, const QRectF& screenFrame);

// Where a piece goes in the image of `whole` at `scale`: pixels, rows from the top.
QRectF piecePlacement(const QRectF& piece, const QRectF& whole, double scale);

// A transparent image of width x height pixels to draw the pieces in; tooLarge beyond 160
// million pixels, where no bitmap of ours is made.
std::expected<QImage, CaptureError> makeRenderImage(double width, double height);

} // namespace quillarbor
