#pragma once

// The PNG writer behind image exports. A 5K frame is 60 MB of pixels, and one deflate
// stream over it takes most of a second; this writer compresses bands of rows on several
// threads and joins them into one standard zlib stream, as parallel gzip tools do.

#include <QByteArray>
#include <QImage>

#include <optional>

namespace quillarbor::shot {

// 8-bit PNG (no interlace, sRGB, the image's resolution), compression level 4 and no row
// filter: RGB when every pixel is opaque, else RGBA with straight alpha. The bytes depend only on the pixels,
// never on the number of threads. Nothing when the image is null or memory runs out.
std::optional<QByteArray> encodePng(const QImage& image);

} // namespace quillarbor::shot
