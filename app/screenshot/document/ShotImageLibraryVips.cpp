// The document's libvips calls. Built into the image module for programs and linked into
// tests and benchmarks; nothing here knows Qt.

#include "app/screenshot/document/ShotImageLibrary_p.h"

#include "base/ImageAnalysis.h"

#include <vips/vips.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace quillarbor::shot::image_library::libvips {

namespace {

struct VipsImageUnref {
    void operator()(VipsImage* image) const
    {
        if (image) {
            g_object_unref(image);
        }
    }
};
using VipsPtr = std::unique_ptr<VipsImage, VipsImageUnref>;

VipsPtr take(VipsImage* image)
{
    return VipsPtr(image);
}

// Wraps the pixels without copying when their rows are packed; the view must outlive the
// vips image.
VipsPtr wrapPixels(const PixelView& view)
{
    const std::size_t row = static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.bands);
    if (view.bytesPerLine != row) {
        std::vector<std::uint8_t> packed(row * static_cast<std::size_t>(view.height));
        for (int y = 0; y < view.height; ++y) {
            std::memcpy(packed.data() + row * static_cast<std::size_t>(y),
                view.data + view.bytesPerLine * static_cast<std::size_t>(y), row);
        }
        return take(vips_image_new_from_memory_copy(
            packed.data(), packed.size(), view.width, view.height, view.bands, VIPS_FORMAT_UCHAR));
    }
    return take(vips_image_new_from_memory(view.data, row * static_cast<std::size_t>(view.height), view.width,
        view.height, view.bands, VIPS_FORMAT_UCHAR));
}

// Copies the rows vips has computed into the buffer, strip by strip in order.
int copyStrip(VipsRegion* region, VipsRect* area, void* target)
{
    const auto& buffer = *static_cast<const PixelBuffer*>(target);
    const std::size_t bytes = static_cast<std::size_t>(area->width) * static_cast<std::size_t>(buffer.bands);
    for (int y = area->top; y < area->top + area->height; ++y) {
        std::memcpy(buffer.data + buffer.bytesPerLine * static_cast<std::size_t>(y)
                + static_cast<std::size_t>(area->left) * static_cast<std::size_t>(buffer.bands),
            VIPS_REGION_ADDR(region, area->left, y), bytes);
    }
    return 0;
}

// Writes a uchar image of the buffer's size and bands into it, strip by strip as vips computes
// them: a picture written whole to vips's own memory first was a second full copy beside the
// buffer, 640 MB for the largest one.
bool writePixels(VipsImage* image, const PixelBuffer& buffer)
{
    if (vips_image_get_width(image) != buffer.width || vips_image_get_height(image) != buffer.height
        || vips_image_get_bands(image) != buffer.bands) {
        return false;
    }
    PixelBuffer target = buffer;
    if (vips_sink_disc(image, copyStrip, &target) != 0) {
        vips_error_clear();
        return false;
    }
    return true;
}

// Below this size an operation runs on one vips thread.
constexpr long long singleThreadPixels = 250'000;

} // namespace

std::expected<void, Failure> decodeThumbnail(
    const std::string& path, int maxPixelSize, const Allocate& allocate)
{
    if (!base::initializeImageLibrary()) {
        return std::unexpected(Failure::unavailable);
    }
    VipsPtr header = take(vips_image_new_from_file(path.c_str(), "access", VIPS_ACCESS_SEQUENTIAL, nullptr));
    if (!header) {
        vips_error_clear();
        return std::unexpected(Failure::unavailable);
    }
    const double width = vips_image_get_width(header.get());
    const double height = vips_image_get_height(header.get());
    if (!(width > 0) || !(height > 0) || width * height > 160'000'000) {
        return std::unexpected(Failure::tooLarge);
    }
    const int target
        = std::max(maxPixelSize > 0 ? maxPixelSize : static_cast<int>(std::max(width, height)), 1);
    header.reset();
    VipsImage* raw = nullptr;
    if (vips_thumbnail(path.c_str(), &raw, target, "height", target, "size", VIPS_SIZE_DOWN, nullptr) != 0) {
        vips_error_clear();
        return std::unexpected(Failure::unavailable);
    }
    VipsPtr image = take(raw);
    if (vips_colourspace(image.get(), &raw, VIPS_INTERPRETATION_sRGB, nullptr) != 0) {
        vips_error_clear();
        return std::unexpected(Failure::unavailable);
    }
    image = take(raw);
    if (vips_image_get_bands(image.get()) == 3) {
        if (vips_addalpha(image.get(), &raw, nullptr) != 0) {
            vips_error_clear();
            return std::unexpected(Failure::unavailable);
        }
        image = take(raw);
    }
    if (vips_image_get_bands(image.get()) != 4 || vips_image_get_format(image.get()) != VIPS_FORMAT_UCHAR) {
        raw = nullptr;
        if (vips_cast(image.get(), &raw, VIPS_FORMAT_UCHAR, nullptr) != 0 || vips_image_get_bands(raw) != 4) {
            if (raw) {
                g_object_unref(raw);
            }
            vips_error_clear();
            return std::unexpected(Failure::unavailable);
        }
        image = take(raw);
    }
    std::optional<PixelBuffer> buffer
        = allocate(vips_image_get_width(image.get()), vips_image_get_height(image.get()));
    if (!buffer || buffer->bands != 4 || !writePixels(image.get(), *buffer)) {
        return std::unexpected(Failure::unavailable);
    }
    return {};
}

bool gaussianBlur(const PixelView& source, const PixelBuffer& destination, double sigma, bool extendEdges)
{
    if (source.data == nullptr || destination.data == nullptr || source.width != destination.width
        || source.height != destination.height || source.bands != destination.bands
        || !base::initializeImageLibrary()) {
        return false;
    }
    VipsPtr image = wrapPixels(source);
    if (!image) {
        vips_error_clear();
        return false;
    }
    const int margin = static_cast<int>(std::ceil(sigma * 3)) + 1;
    VipsImage* raw = nullptr;
    if (vips_embed(image.get(), &raw, margin, margin, source.width + 2 * margin, source.height + 2 * margin,
            "extend", extendEdges ? VIPS_EXTEND_COPY : VIPS_EXTEND_BLACK, nullptr)
        != 0) {
        vips_error_clear();
        return false;
    }
    VipsPtr embedded = take(raw);
    if (vips_gaussblur(embedded.get(), &raw, sigma, "precision", VIPS_PRECISION_INTEGER, nullptr) != 0) {
        vips_error_clear();
        return false;
    }
    VipsPtr blurred = take(raw);
    if (vips_crop(blurred.get(), &raw, margin, margin, source.width, source.height, nullptr) != 0) {
        vips_error_clear();
        return false;
    }
    VipsPtr cropped = take(raw);
    if (vips_cast(cropped.get(), &raw, VIPS_FORMAT_UCHAR, nullptr) != 0) {
        vips_error_clear();
        return false;
    }
    VipsPtr result = take(raw);
    // Handing a small image to vips's thread pool costs more than the blur itself, most of
    // all on a busy machine: the filters of a preview are a few hundred pixels wide.
    if (static_cast<long long>(source.width) * source.height < singleThreadPixels) {
        vips_image_set_int(result.get(), VIPS_META_CONCURRENCY, 1);
    }
    return writePixels(result.get(), destination);
}

std::expected<std::string, Failure> encode(const PixelView& straightRgba, EncodedFormat format, int quality)
{
    if (straightRgba.data == nullptr || straightRgba.bands != 4 || !base::initializeImageLibrary()) {
        return std::unexpected(Failure::unavailable);
    }
    VipsPtr image = wrapPixels(straightRgba);
    if (!image) {
        vips_error_clear();
        return std::unexpected(Failure::failed);
    }
    image->Type = VIPS_INTERPRETATION_sRGB;
    const int q = std::clamp(quality, 1, 100);
    void* buffer = nullptr;
    size_t length = 0;
    int status = -1;
    switch (format) {
    case EncodedFormat::heic:
        status = vips_heifsave_buffer(image.get(), &buffer, &length, "Q", q, "compression",
            VIPS_FOREIGN_HEIF_COMPRESSION_HEVC, nullptr);
        break;
    case EncodedFormat::webp:
        status = vips_webpsave_buffer(image.get(), &buffer, &length, "Q", q, "strip", TRUE, nullptr);
        break;
    case EncodedFormat::tiff:
        status = vips_tiffsave_buffer(
            image.get(), &buffer, &length, "compression", VIPS_FOREIGN_TIFF_COMPRESSION_DEFLATE, nullptr);
        break;
    }
    if (status != 0 || buffer == nullptr) {
        vips_error_clear();
        g_free(buffer);
        return std::unexpected(Failure::failed);
    }
    std::string bytes(static_cast<const char*>(buffer), length);
    g_free(buffer);
    return bytes;
}

} // namespace quillarbor::shot::image_library::libvips
