#pragma once

#include "base/Error.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillarbor::base {

// The pixel hash is only computed up to this many pixels, for the size the file states and
// for the size decoded: it bounds the one full-size RGBA buffer a rotated image needs at
// 240,000,000 bytes.
inline constexpr std::int64_t pixelHashMaximumPixelCount = 60'000'000;

// Thumbnails larger than this many pixels in the source are not attempted: decoding them
// would take minutes, and files that state such sizes are almost always hostile.
inline constexpr std::int64_t thumbnailMaximumSourcePixelCount = 1'000'000'000;

inline constexpr int defaultThumbnailMaxPixelSize = 512;

// The facts an image file states about its first image, plus the pixel hash.
struct ImageProperties {
    // As the file states them, before the orientation is applied. HEIF is the exception:
    // its decoder applies the rotation the container asks for, so its sizes are upright.
    std::int64_t pixelWidth = 0;
    std::int64_t pixelHeight = 0;
    // Bits per sample as stored (1, 2 or 4 for such PNGs, 10 or 12 for deep HEIF).
    std::optional<int> bitsPerComponent;
    std::optional<bool> hasAlpha;
    // "RGB", "Gray", "CMYK" or "Lab"; absent for other colour spaces.
    std::optional<std::string> colorModel;
    // The description of the embedded ICC profile.
    std::optional<std::string> profileName;
    // The EXIF orientation as stored (1 to 8 in well-formed files).
    std::optional<int> orientation;
    // Pages of a TIFF or PDF, frames of a GIF or WebP, top-level images of a HEIF file.
    int frameCount = 1;
    // SHA-256 text of "<W>x<H>:rgba8-srgb:" and the first image's pixels: decoded at full
    // size with the orientation applied (W and H are the upright size), converted to sRGB
    // through the embedded profile when there is one (a profile the colour engine rejects
    // is ignored), as 8-bit RGBA with colour premultiplied by alpha, top row first. Gray
    // fills R, G and B; no alpha counts as opaque. Components are rounded to the nearest
    // integer: round(colour × alpha × 255 / max²) and round(alpha × 255 / max), max being
    // 255 or 65535 for the file's depth; exact halves cannot occur. A fully transparent
    // pixel hashes as four zero bytes. Absent when the image is over
    // pixelHashMaximumPixelCount or cannot be decoded (a truncated file among them).
    std::optional<std::string> pixelHash;

    bool operator==(const ImageProperties&) const = default;
};

// Starts libvips once for the whole process (any thread, any number of calls): its warnings
// go to our log at debug level, never to standard output, and its operation cache is kept
// small. Everything below calls it; other users of libvips in the process call it before
// their first libvips call. False when libvips cannot start.
bool initializeImageLibrary();

// Gives back what libvips keeps once an image is done with: its cache of recent operations
// (whose pixel buffers hold tens of megabytes after a large image) and the buffers it keeps
// for the calling thread, which a long-lived worker thread would otherwise hold for good.
// Call it on the thread that did the image work, after that work.
void releaseImageLibraryMemory();

// Once no image work is near: where libvips was loaded for the first image (the image module),
// the pages of the program's and the libraries' code and constant data leave the process's
// memory until they run again, as at the end of the launch: libvips's, the format libraries'
// it opens, and those of code that ran for the first time, some thirty megabytes after a first
// picture's editor. Linked into the program, libvips was there from its start and nothing
// goes. Reads the process's memory map: call it off the main thread.
void releaseImageLibraryPages();

// Nothing when the bytes are not an image in a format we decode (PNG, JPEG, TIFF, HEIF/AVIF,
// GIF, WebP, JPEG XL, JPEG 2000, PDF) or state no pixel size. Images over the pixel hash
// limit are read from their header only and never decoded; others are decoded in one pass
// from the top, holding a few strips, or one full RGBA copy when the orientation reorders
// rows. A FIFO or device is refused, never read. Safe on any thread; never writes to
// standard output.
std::optional<ImageProperties> readImageProperties(std::string_view bytes);
std::optional<ImageProperties> readImagePropertiesOfFile(const std::filesystem::path& path);

// Whether a width and height are within the pixel hash limit (at least 1 by 1, at most
// pixelHashMaximumPixelCount pixels). The division is tested before the product, so no
// input overflows.
inline bool isWithinPixelHashLimit(std::int64_t width, std::int64_t height)
{
    return width >= 1 && height >= 1 && width <= pixelHashMaximumPixelCount / height
        && width * height <= pixelHashMaximumPixelCount;
}

// The description ('desc' tag) of an ICC profile: ASCII text of a version 2 profile, or the
// English (else first) entry of a version 4 multi-localized one. Nothing when the blob is
// malformed or has no description.
std::optional<std::string> iccProfileDescription(std::string_view profile);

// Writes a PNG of the first image, upright, in sRGB and without metadata, whose longer side
// is at most maxPixelSize (smaller images keep their size). JPEG, WebP, HEIF and PDF are
// reduced while they load rather than decoded at full size. The file is replaced
// atomically and is owner-only.
// Fails with invalidData when the source is no image we decode, tooLarge above
// thumbnailMaximumSourcePixelCount, or the file system's error.
Result<void> writePngThumbnail(std::string_view bytes, const std::filesystem::path& destination,
    int maxPixelSize = defaultThumbnailMaxPixelSize);
Result<void> writePngThumbnailOfFile(const std::filesystem::path& source,
    const std::filesystem::path& destination, int maxPixelSize = defaultThumbnailMaxPixelSize);

// Full-size decodes above this many pixels are refused: one RGBA copy of such an image is
// 640 MB.
inline constexpr std::int64_t fullSizeDecodeMaximumPixelCount = 160'000'000;

// Frees pixel buffers of a full-size decode. They are allocated by the image module,
// which may carry its own allocator, so they go back through the function it names.
struct DecodedPixelsDeleter {
    void (*release)(void*) = nullptr;
    void operator()(std::uint8_t* pixels) const
    {
        if (pixels != nullptr && release != nullptr) {
            release(pixels);
        }
    }
};

// One image decoded at full size: upright, sRGB, 8-bit RGBA with colour premultiplied by
// alpha, rows from the top, `bytesPerLine` = width × 4. A viewer can adopt `pixels` as they
// are (taking over the deleter), without copying them again.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::size_t bytesPerLine = 0;
    std::unique_ptr<std::uint8_t, DecodedPixelsDeleter> pixels;
};

// Decodes the first image of a regular file at full size with its orientation applied and
// converted to sRGB through its embedded profile. Nothing when the file is missing, not a
// regular file (a FIFO or device is never opened for reading), not an image we decode,
// truncated, over maxPixelCount pixels, or when the pixel buffer cannot be allocated: an
// oversized picture never ends the process. Blocking; safe on any thread.
std::optional<DecodedImage> decodeFullSizeImageOfFile(
    const std::filesystem::path& path, std::int64_t maxPixelCount = fullSizeDecodeMaximumPixelCount);

} // namespace quillarbor::base
