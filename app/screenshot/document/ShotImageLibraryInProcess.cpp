// The document's libvips work linked into the program (tests and benchmarks).

#include "app/screenshot/document/ShotImageLibrary_p.h"

namespace quillarbor::shot::image_library {

std::expected<void, Failure> decodeThumbnail(
    const std::string& path, int maxPixelSize, const Allocate& allocate)
{
    return libvips::decodeThumbnail(path, maxPixelSize, allocate);
}

bool gaussianBlur(const PixelView& source, const PixelBuffer& destination, double sigma, bool extendEdges)
{
    return libvips::gaussianBlur(source, destination, sigma, extendEdges);
}

std::expected<std::string, Failure> encode(const PixelView& straightRgba, EncodedFormat format, int quality)
{
    return libvips::encode(straightRgba, format, quality);
}

} // namespace quillarbor::shot::image_library
