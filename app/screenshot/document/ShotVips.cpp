#include "app/screenshot/document/ShotVips_p.h"

#include "app/screenshot/document/ShotJpeg_p.h"

#include "app/screenshot/document/ShotBlur_p.h"
#include "app/screenshot/document/ShotPixelMemory_p.h"
#include "app/screenshot/document/ShotPng_p.h"
#include "base/ImageAnalysis.h"

#include <vips/vips.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace quillarbor::shot {

namespace {

struct ImageUnref {
    void operator()(VipsImage* image) const
    {
        if (image) {
            g_object_unref(image);
        }
    }
};
using VipsPtr = std::unique_ptr<VipsImage, ImageUnref>;

VipsPtr take(VipsImage* image)
{
    return VipsPtr(image);
}

// Wraps QImage pixels without copying; the QImage must outlive the vips image.
VipsPtr wrap(const QImage& image)
{
    const int bands = image.format() == QImage::Format_Alpha8 ? 1 : 4;
    // vips wants packed rows; QImage pads a row to 4 bytes, which only masks can need.
    const std::size_t row = static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(bands);
    if (static_cast<std::size_t>(image.bytesPerLine()) != row) {
        std::vector<uchar> packed(row * static_cast<std::size_t>(image.height()));
        for (int y = 0; y < image.height(); ++y) {
            std::memcpy(packed.data() + row * static_cast<std::size_t>(y), image.constScanLine(y), row);
        }
        return take(vips_image_new_from_memory_copy(
            packed.data(), packed.size(), image.width(), image.height(), bands, VIPS_FORMAT_UCHAR));
    }
    return take(vips_image_new_from_memory(image.constBits(), static_cast<size_t>(image.sizeInBytes()),
        image.width(), image.height(), bands, VIPS_FORMAT_UCHAR));
}

std::optional<QImage> toQImage(VipsImage* image, QImage::Format format)
{
    size_t size = 0;
    void* memory = vips_image_write_to_memory(image, &size);
    if (memory == nullptr) {
        vips_error_clear();
        return std::nullopt;
    }
    const int width = vips_image_get_width(image);
    const int height = vips_image_get_height(image);
    const int bands = vips_image_get_bands(image);
    QImage result = allocateImage(width, height, format);
    if (!result.isNull()) {
        const auto* source = static_cast<const uchar*>(memory);
        const std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(bands);
        for (int y = 0; y < height; ++y) {
            std::memcpy(result.scanLine(y), source + row * static_cast<std::size_t>(y), row);
        }
    }
    g_free(memory);
    if (result.isNull()) {
        return std::nullopt;
    }
    return result;
}

// Below this size an operation runs on one vips thread.
constexpr long long smallImagePixels = 250'000;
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
    if (!base::initializeImageLibrary()) {
        return std::unexpected(ShotError::imageUnavailable);
    }
    VipsPtr header = take(vips_image_new_from_file(path.c_str(), "access", VIPS_ACCESS_SEQUENTIAL, nullptr));
    if (!header) {
        vips_error_clear();
        return std::unexpected(ShotError::imageUnavailable);
    }
    const double width = vips_image_get_width(header.get());
    const double height = vips_image_get_height(header.get());
    if (!(width > 0) || !(height > 0) || width * height > 160'000'000) {
        return std::unexpected(ShotError::tooLarge);
    }
    const int target = maxPixelSize.value_or(static_cast<int>(std::max(width, height)));
    header.reset();
    VipsImage* raw = nullptr;
    if (vips_thumbnail(path.c_str(), &raw, std::max(target, 1), "height", std::max(target, 1), "size",
            VIPS_SIZE_DOWN, nullptr)
        != 0) {
        vips_error_clear();
        return std::unexpected(ShotError::imageUnavailable);
    }
    VipsPtr image = take(raw);
    if (vips_colourspace(image.get(), &raw, VIPS_INTERPRETATION_sRGB, nullptr) != 0) {
        vips_error_clear();
        return std::unexpected(ShotError::imageUnavailable);
    }
    image = take(raw);
    if (vips_image_get_bands(image.get()) == 3) {
        if (vips_addalpha(image.get(), &raw, nullptr) != 0) {
            vips_error_clear();
            return std::unexpected(ShotError::imageUnavailable);
        }
        image = take(raw);
    }
    if (vips_image_get_bands(image.get()) != 4 || vips_image_get_format(image.get()) != VIPS_FORMAT_UCHAR) {
        if (vips_cast(image.get(), &raw, VIPS_FORMAT_UCHAR, nullptr) != 0 || vips_image_get_bands(raw) != 4) {
            if (raw) {
                g_object_unref(raw);
            }
            vips_error_clear();
            return std::unexpected(ShotError::imageUnavailable);
        }
        image = take(raw);
    }
    std::optional<QImage> pixels = toQImage(image.get(), QImage::Format_RGBA8888);
    if (!pixels) {
        return std::unexpected(ShotError::imageUnavailable);
    }
    QImage premultiplied = pixels->convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    premultiplied.setDotsPerMeterX(2835);
    premultiplied.setDotsPerMeterY(2835);
    return premultiplied;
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
    if (image.isNull() || !base::initializeImageLibrary()) {
        return std::nullopt;
    }
    if (!(sigma > 0.1)) {
        return image;
    }
    VipsPtr source = wrap(image);
    if (!source) {
        return std::nullopt;
    }
    const int margin = static_cast<int>(std::ceil(sigma * 3)) + 1;
    VipsImage* raw = nullptr;
    if (vips_embed(source.get(), &raw, margin, margin, image.width() + 2 * margin,
            image.height() + 2 * margin, "extend", extendEdges ? VIPS_EXTEND_COPY : VIPS_EXTEND_BLACK,
            nullptr)
        != 0) {
        vips_error_clear();
        return std::nullopt;
    }
    VipsPtr embedded = take(raw);
    if (vips_gaussblur(embedded.get(), &raw, sigma, "precision", VIPS_PRECISION_INTEGER, nullptr) != 0) {
        vips_error_clear();
        return std::nullopt;
    }
    VipsPtr blurred = take(raw);
    if (vips_crop(blurred.get(), &raw, margin, margin, image.width(), image.height(), nullptr) != 0) {
        vips_error_clear();
        return std::nullopt;
    }
    VipsPtr cropped = take(raw);
    if (vips_cast(cropped.get(), &raw, VIPS_FORMAT_UCHAR, nullptr) != 0) {
        vips_error_clear();
        return std::nullopt;
    }
    VipsPtr result = take(raw);
    // Handing a small image to vips's thread pool costs more than the blur itself, most of
    // all on a busy machine: the filters of a preview are a few hundred pixels wide.
    if (static_cast<long long>(image.width()) * image.height() < smallImagePixels) {
        vips_image_set_int(result.get(), VIPS_META_CONCURRENCY, 1);
    }
    std::optional<QImage> output = toQImage(result.get(), image.format());
    if (output) {
        output->setDotsPerMeterX(image.dotsPerMeterX());
        output->setDotsPerMeterY(image.dotsPerMeterY());
    }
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
    if (!base::initializeImageLibrary()) {
        return std::unexpected(ShotError::renderFailed);
    }
    const QImage straight = input.convertToFormat(QImage::Format_RGBA8888);
    VipsPtr image = wrap(straight);
    if (!image) {
        return std::unexpected(ShotError::renderFailed);
    }
    vips_image_set_int(image.get(), "interpretation", VIPS_INTERPRETATION_sRGB);
    image->Type = VIPS_INTERPRETATION_sRGB;
    void* buffer = nullptr;
    size_t length = 0;
    int status = -1;
    if (type == QStringLiteral("image/heic")) {
        status = vips_heifsave_buffer(image.get(), &buffer, &length, "Q", q, "compression",
            VIPS_FOREIGN_HEIF_COMPRESSION_HEVC, nullptr);
    } else if (type == QStringLiteral("image/webp")) {
        status = vips_webpsave_buffer(image.get(), &buffer, &length, "Q", q, "strip", TRUE, nullptr);
    } else {
        status = vips_tiffsave_buffer(
            image.get(), &buffer, &length, "compression", VIPS_FOREIGN_TIFF_COMPRESSION_DEFLATE, nullptr);
    }
    if (status != 0 || buffer == nullptr) {
        vips_error_clear();
        g_free(buffer);
        return std::unexpected(ShotError::renderFailed);
    }
    QByteArray bytes(static_cast<const char*>(buffer), static_cast<qsizetype>(length));
    g_free(buffer);
    return bytes;
}

} // namespace quillarbor::shot
