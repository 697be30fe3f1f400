#pragma once

// Whole-image pixel loops of the renderer, compiled to vectorize.

#include <QImage>
#include <QRect>

namespace quillarbor::shot {

// Swaps the first and third byte of every 32-bit pixel in place: premultiplied ARGB32 (BGRA
// in memory) becomes RGBA8888 and back. A large image is done in bands on a few threads.
void swapRedAndBlue(QImage& image);

// Premultiplies straight RGBA8888 in place, rounding as Qt's conversion does, and marks it
// RGBA8888_Premultiplied. Qt converts in place only memory it allocated itself: the pooled
// memory of a large decode would be copied whole. A large image is done in bands.
void premultiplyRgba(QImage& image);

// Black at `alpha × strength256 / 256` (rounded) for every mask pixel, as premultiplied ARGB32.
void blackFromAlpha(const QImage& mask, QImage& shadow, int strength256);

// Whether every pixel of a 32-bit premultiplied image, or of `area` in it, is fully opaque;
// an area reaching outside the image is not.
bool isOpaque(const QImage& image, const QRect& area = {});

} // namespace quillarbor::shot
