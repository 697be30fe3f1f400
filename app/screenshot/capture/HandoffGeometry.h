#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace quillarbor {

// The geometry of the hand-off card, bottom-up points unless said otherwise.

// The screen a card over `region` goes on: the largest overlap, the first on ties; none when
// no screen overlaps it with an area.
std::optional<std::size_t> handoffScreenIndex(const QRectF& region, const std::vector<QRectF>& screens);
// The lift's enlargement: about 8 points along the longer side, at most 2 %.
double handoffLiftScale(const QSizeF& cardSize);
// A new image may replace the card's when its aspect ratio is within 1 % of the card's.
bool handoffAcceptsImage(const QSizeF& cardSize, const QSize& imageSize);
// A flight needs a destination of 2 points each way with more than half on the card's screen.
bool handoffCanFly(const QRectF& panelFrame, const QRectF& destination);

// `size` scaled to fit `bounds`, centred; the bounds themselves when a size is not positive.
QRectF aspectFitRect(const QSizeF& size, const QRectF& bounds);
// Where content of `width` x `height` pixels sits in `image`, in unit coordinates (top-left
// origin), found from the image's opaque pixels on a copy of at most 256 pixels.
QRectF handoffContentUnitRect(const QImage& image, double width, double height);

} // namespace quillarbor
