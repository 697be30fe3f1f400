#pragma once

// The document's libvips work (decoding, wide blurs, the HEIC, WebP and TIFF encoders) as
// plain pixels and bytes, so that it can live in the image module "quillarbor-image.so"
// beside base's image analysis: the application opens the module on the first image that
// needs it instead of loading libvips and its hundred libraries at start. Tests and
// benchmarks link the same code in (see this folder's CMakeLists.txt). No Qt crosses: the
// module stays free of it, and the caller keeps its own image memory (ShotPixelMemory_p.h).

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>

namespace quillarbor::shot::image_library {

// Rows of 8-bit samples: four bands (RGBA) or one (a mask).
struct PixelView {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int bands = 4;
    std::size_t bytesPerLine = 0;
};

struct PixelBuffer {
    std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int bands = 4;
    std::size_t bytesPerLine = 0;
};

enum class Failure : std::uint8_t { unavailable, tooLarge, failed };
enum class EncodedFormat : std::uint8_t { heic, webp, tiff };

// Memory for a decoded image of that size, four bands; nothing when it cannot be had.
using Allocate = std::function<std::optional<PixelBuffer>(int width, int height)>;

// A file's first image in sRGB with straight alpha, shrunk to fit maxPixelSize (0 keeps its
// size), into memory from `allocate`.
using DecodeThumbnail
    = std::expected<void, Failure> (*)(const std::string& path, int maxPixelSize, const Allocate& allocate);
// Gaussian blur of `source` into `destination` (same size and bands), the edges extended
// outward first or black.
using GaussianBlur
    = bool (*)(const PixelView& source, const PixelBuffer& destination, double sigma, bool extendEdges);
// Straight-alpha RGBA encoded; Q 1 to 100 for the lossy ones.
using Encode = std::expected<std::string, Failure> (*)(
    const PixelView& straightRgba, EncodedFormat format, int quality);

// Raise when a function is added, removed or changes its signature.
inline constexpr std::uint32_t version = 1;
// A second entry point of base's image module (base/ImageModule.h has the first).
inline constexpr const char* entryPoint = "quillarbor_shot_image_library";

struct Table {
    std::uint32_t size;
    std::uint32_t version;
    DecodeThumbnail decodeThumbnail;
    GaussianBlur gaussianBlur;
    Encode encode;
};

// What the document calls: the linked code in tests and benchmarks, the module's table in
// programs (QUILLARBOR_IMAGE_ON_DEMAND). A missing module fails like a missing codec.
std::expected<void, Failure> decodeThumbnail(
    const std::string& path, int maxPixelSize, const Allocate& allocate);
bool gaussianBlur(const PixelView& source, const PixelBuffer& destination, double sigma, bool extendEdges);
std::expected<std::string, Failure> encode(const PixelView& straightRgba, EncodedFormat format, int quality);

// The libvips implementations behind both.
namespace libvips {
std::expected<void, Failure> decodeThumbnail(
    const std::string& path, int maxPixelSize, const Allocate& allocate);
bool gaussianBlur(const PixelView& source, const PixelBuffer& destination, double sigma, bool extendEdges);
std::expected<std::string, Failure> encode(const PixelView& straightRgba, EncodedFormat format, int quality);
} // namespace libvips

} // namespace quillarbor::shot::image_library

extern "C" const quillarbor::shot::image_library::Table* quillarbor_shot_image_library();
