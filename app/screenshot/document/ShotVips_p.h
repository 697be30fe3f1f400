#pragma once

// libvips behind the screenshot renderer: decoding, blurs and encoders. Images cross this
// boundary as QImage in RGBA8888 premultiplied (or Alpha8 for masks).

#include "app/screenshot/document/ShotError.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <expected>
#include <optional>
#include <string>

namespace quillarbor::shot {

// Shortest decimal text that reads back to the same double, with at least one digit after
// the point ("0.0", "1.5", "1e+20" stays as is).
std::string shortestText(double value);

std::expected<QImage, ShotError> decodeThumbnail(const std::string& path, std::optional<int> maxPixelSize);
// The size decodeThumbnail gives at full size (upright), without decoding the pixels.
std::expected<QSize, ShotError> readUprightSize(const std::string& path);

// Gaussian blur with the edge pixels extended outward first, so the border does not darken.
// Works on RGBA8888 premultiplied and Alpha8 images; the same format comes back. Nothing on
// failure. Small and middling blurs run on the calling thread with the same arithmetic as
// libvips, wide ones on libvips's threads. Pixels inside `unneeded` may be left out (zero).
std::optional<QImage> gaussianBlur(
    const QImage& image, double sigma, bool extendEdges = true, const QRect& unneeded = {});

// The same blur always done by libvips.
std::optional<QImage> libvipsGaussianBlur(const QImage& image, double sigma, bool extendEdges);

// The image encoded by MIME type (image/png, image/jpeg, image/heic, image/webp,
// image/tiff) with Q = round(100 × quality) for the lossy ones. PNG and JPEG are our own
// threaded writers; JPEG shows premultiplied colour as it stands (transparency as black).
std::expected<QByteArray, ShotError> encodeImage(
    const QImage& image, const QString& mimeType, double quality);

} // namespace quillarbor::shot
