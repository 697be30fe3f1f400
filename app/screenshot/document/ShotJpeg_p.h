#pragma once

// The JPEG writer behind image exports, on libjpeg-turbo. One encoder pass over a 5K frame
// takes longer than its render, so bands of rows are encoded on several threads, each band a
// whole number of restart intervals, and joined into one baseline stream, as parallel JPEG
// tools do. Rows go to the encoder in the bitmap's own byte order; alpha is laid over the
// background in the same pass, so no converted or flattened copy of the frame is made.

#include <QByteArray>
#include <QImage>

#include <optional>

namespace quillarbor::shot {

enum class JpegBackground {
    black, // premultiplied colour as it stands, as an encoder that drops alpha shows it
    white, // every pixel laid over opaque white, as an export shows transparency
};

// Baseline JPEG at quality 1 to 100 (4:4:4 from 90 on, 4:2:0 below), a restart marker after
// every row of blocks, the image's resolution in the JFIF header. The bytes depend only on
// the pixels and settings, never on the number of threads or `bandRows` (rows per band for
// tests; rounded to whole restart groups). Nothing when the image is null, larger than JPEG
// allows (65,535 in either direction) or memory runs out.
std::optional<QByteArray> encodeJpeg(
    const QImage& image, int quality, JpegBackground background, std::optional<int> bandRows = std::nullopt);

} // namespace quillarbor::shot
