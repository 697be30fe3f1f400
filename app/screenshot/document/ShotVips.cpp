#include "app/screenshot/document/ShotVips_p.h"

#include "app/screenshot/document/ShotJpeg_p.h"

#include "app/screenshot/document/ShotBlur_p.h"
#include "app/screenshot/document/ShotImageLibrary_p.h"
#include "app/screenshot/document/ShotPixelLoops_p.h"
#include "app/screenshot/document/ShotPixelMemory_p.h"
#include "app/screenshot/document/ShotPng_p.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace quillarbor::shot {

namespace {

namespace library = image_library;

library::PixelView viewOf(const QImage& image)
{
    return { image.constBits(), image.width(), image.height(),
        image.format() == QImage::Format_Alpha8 ? 1 : 4, static_cast<std::size_t>(image.bytesPerLine()) };
}

library::PixelBuffer bufferOf(QImage& image)
{
    return { image.bits(), image.width(), image.height(), image.format() == QImage::Format_Alpha8 ? 1 : 4,
        static_cast<std::size_t>(image.bytesPerLine()) };
}

// Multiply-adds per pass below which a blur runs here, on the caller's thread: annotation
// filters and shadow masks up to 5K. Above it (wide background blurs) libvips's threads pay.
constexpr double ownBlurWork = 80e6;

} // namespace

std::string shortestText(double value)
{
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, error == std::errc() ? end : buffer);
    if (text.find_first_of(".en") == std::string::npos) {
        text += ".0";
    }
    return text;
}

std::expected<QImage, ShotError> decodeThumbnail(const std::string& path, std::optional<int> maxPixelSize)
{
    QImage pixels;
    const auto decoded = library::decodeThumbnail(path, maxPixelSize.value_or(0),
        [&pixels](int width, int height) -> std::optional<library::PixelBuffer> {
            pixels = allocateImage(width, height, QImage::Format_RGBA8888);
            if (pixels.isNull()) {
                return std::nullopt;
            }
            return bufferOf(pixels);
        });
    if (!decoded) {
        return std::unexpected(decoded.error() == library::Failure::tooLarge ? ShotError::tooLarge
                                                                             : ShotError::imageUnavailable);
    }
    // In place: a converted copy beside the decode was a second bitmap of up to 640 MB.
    premultiplyRgba(pixels);
    pixels.setDotsPerMeterX(2835);
    pixels.setDotsPerMeterY(2835);
    return pixels;
}

std::expected<QSize, ShotError> readUprightSize(const std::string& path)
{
    QSize size;
    // The decoder states the size it would decode at before it reads a pixel: refused there.
    const auto decoded = library::decodeThumbnail(
        path, 0, [&size](int width, int height) -> std::optional<library::PixelBuffer> {
            size = QSize(width, height);
            return std::nullopt;
        });
    if (!size.isEmpty()) {
        return size;
    }
    return std::unexpected(!decoded && decoded.error() == library::Failure::tooLarge
            ? ShotError::tooLarge
            : ShotError::imageUnavailable);
}

std::optional<QImage> gaussianBlur(const QImage& image, double sigma, bool extendEdges, const QRect& unneeded)
{
    if (image.isNull()) {
        return std::nullopt;
    }
    if (!(sigma > 0.1)) {
        return image;
    }
    const double taps = 2 * std::ceil(1.8 * sigma) + 1;
    if (static_cast<double>(image.width()) * image.height() * (image.depth() / 8) * taps <= ownBlurWork) {
        return separableGaussianBlur(image, sigma, extendEdges, unneeded);
    }
    return libvipsGaussianBlur(image, sigma, extendEdges);
}

std::optional<QImage> libvipsGaussianBlur(const QImage& image, double sigma, bool extendEdges)
{
    if (image.isNull()) {
        return std::nullopt;
    }
    if (!(sigma > 0.1)) {
        return image;
    }
    QImage output = allocateImage(image.width(), image.height(), image.format());
    if (output.isNull() || !library::gaussianBlur(viewOf(image), bufferOf(output), sigma, extendEdges)) {
        return std::nullopt;
    }
    output.setDotsPerMeterX(image.dotsPerMeterX());
    output.setDotsPerMeterY(image.dotsPerMeterY());
    return output;
}

std::expected<QByteArray, ShotError> encodeImage(const QImage& input, const QString& mimeType, double quality)
{
    const QString type = mimeType.toLower();
    const bool known = type == QStringLiteral("image/png") || type == QStringLiteral("image/jpeg")
        || type == QStringLiteral("image/heic") || type == QStringLiteral("image/webp")
        || type == QStringLiteral("image/tiff");
    if (!known) {
        return std::unexpected(ShotError::unsupported);
    }
    if (input.isNull()) {
        return std::unexpected(ShotError::renderFailed);
    }
    if (type == QStringLiteral("image/png")) {
        std::optional<QByteArray> png = encodePng(input);
        if (!png) {
            return std::unexpected(ShotError::renderFailed);
        }
        return *std::move(png);
    }
    const int q
        = std::clamp(static_cast<int>(std::lround(100 * (std::isfinite(quality) ? quality : 1.0))), 1, 100);
    if (type == QStringLiteral("image/jpeg")) {
        std::optional<QByteArray> jpeg = encodeJpeg(input, q, JpegBackground::black);
        if (!jpeg) {
            return std::unexpected(ShotError::renderFailed);
        }
        return *std::move(jpeg);
    }
    const QImage straight = input.convertToFormat(QImage::Format_RGBA8888);
    const library::EncodedFormat format = type == QStringLiteral("image/heic") ? library::EncodedFormat::heic
        : type == QStringLiteral("image/webp")                                 ? library::EncodedFormat::webp
                                                                               : library::EncodedFormat::tiff;
    std::expected<std::string, library::Failure> bytes = library::encode(viewOf(straight), format, q);
    if (!bytes) {
        return std::unexpected(ShotError::renderFailed);
    }
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

} // namespace quillarbor::shot
