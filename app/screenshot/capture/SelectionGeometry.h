#pragma once

#include "app/screenshot/capture/CaptureTypes.h"

#include <QPointF>
#include <QRectF>

#include <cstddef>
#include <optional>
#include <vector>

namespace quillarbor {

// The rules of drawing, moving, resizing and nudging a selection, all in bottom-up points:
// a QRectF's y() is its bottom edge (minY) and y() + height() its top edge (maxY).

double rectMaxY(const QRectF& rect);
QRectF unionOfFrames(const std::vector<QRectF>& frames);

// The rectangle a drag from `anchor` to `point` draws: a fixed width or height (pixels,
// divided by the screen's scale) replaces the dragged one, a ratio (width / height) wins
// over a fixed height; clipped to the union of the screens. None when a size is not finite.
std::optional<QRectF> drawnSelection(const QPointF& anchor, const QPointF& point, double fixedWidth,
    double fixedHeight, double ratio, double scale, const QRectF& screensBounds);

enum class PressKind { draw, move, resize };
// A press within 12 points of the lower-right corner resizes, inside the selection moves,
// anywhere else (or with Shift, or in window mode) draws anew.
PressKind pressKind(const QPointF& point, const QRectF& selection, bool windowMode, bool shiftHeld);
// The corner that stays put while resizing: the upper-left one.
QPointF resizeFixedCorner(const QRectF& selection);

// The nudged selection, or none when it would leave the screen.
std::optional<QRectF> nudgedSelection(
    const QRectF& selection, double dx, double dy, const QRectF& screenFrame);

// The index Tab (or Shift-Tab) moves to among `count` windows; none when there are none.
std::optional<std::size_t> cycledWindowIndex(
    std::size_t count, std::optional<std::size_t> current, bool backward);

// A region a scrolling capture accepts: strictly more than 40 points each way.
bool acceptsScrollRegion(const QRectF& selection);
// A click rather than a drag in text mode: under 4 points either way.
bool isTextClick(const QRectF& selection);

// The smallest text block containing the point, the earlier on equal areas.
std::optional<std::size_t> hoveredTextBlockIndex(const std::vector<QRectF>& blocks, const QPointF& point);

// The dimming mask's target opacity.
double maskTarget(ScreenshotCaptureMode mode, bool hasSelection);
// Seconds the mask animates towards its target.
double maskAnimationDuration(ScreenshotCaptureMode mode);

// "W × H px" (pixels, truncated), with " · name" in window mode.
QString selectionSizeLabel(const QRectF& selection, double scale, bool windowMode, const QString& windowName);

// The region a capture of `rect` really grabs: widened outward to whole pixels at `scale`.
QRectF alignToPixels(const QRectF& rect, double scale);

} // namespace quillarbor
