#pragma once

#include <QImage>

namespace quillarbor {

// The finishing of a grabbed window image; both return the input unchanged when they cannot
// work on it. `scale` is the display's pixels per point. Both work in place on an image
// passed in by move.

// Keeps at most 24 points of shadow beside and above the window's opaque body and 36 below,
// fading it out towards the edge.
QImage softenWindowShadow(QImage image, double scale);
// Tints the ring of edge pixels towards white on dark windows and black on light ones: a
// faint outline along the border and the rounded corners.
QImage outlineWindowEdges(QImage image, double scale);

} // namespace quillarbor
