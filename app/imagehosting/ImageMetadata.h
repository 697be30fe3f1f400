#pragma once

#include "base/Error.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

// Metadata edits that keep an image's compressed data, on Exiv2. Exiv2 lives in a module of its
// own, "quillarbor-metadata.so", which programs open on the first edit (tests and benchmarks
// link it in), so neither the application's start nor the helper programs load it.
namespace quillarbor::imagehosting {

// What an upload keeps of a JPEG or PNG file's metadata: the orientation (`orientation`, 1 to
// 8) and the colour profile. Location, camera, dates, comments, XMP and IPTC go; the image data
// is not decoded or compressed again. Edits the file in place.
base::Result<void> keepOnlyOrientation(const std::filesystem::path& file, int orientation);

struct ImageMetadataSummary {
    bool hasLocation = false; // any GPS tag
    std::optional<int> orientation;
    // Tags of every kind the file carries (EXIF, IPTC, XMP), orientation included.
    int tagCount = 0;
    bool hasColorProfile = false;
};

base::Result<ImageMetadataSummary> readImageMetadataSummary(const std::filesystem::path& file);

} // namespace quillarbor::imagehosting

namespace quillarbor::imagehosting::metadata_module {

// Raise when a function is added, removed or changes its signature.
inline constexpr std::uint32_t version = 1;
inline constexpr std::string_view fileName = "quillarbor-metadata.so";
inline constexpr const char* entryPoint = "quillarbor_metadata_module";

struct Table {
    std::uint32_t size;
    std::uint32_t version;
    base::Result<void> (*keepOnlyOrientation)(const std::filesystem::path& file, int orientation);
    base::Result<ImageMetadataSummary> (*readImageMetadataSummary)(const std::filesystem::path& file);
};

// The Exiv2 implementations behind the table (and behind the functions above when linked in).
base::Result<void> exiv2KeepOnlyOrientation(const std::filesystem::path& file, int orientation);
base::Result<ImageMetadataSummary> exiv2ReadImageMetadataSummary(const std::filesystem::path& file);

} // namespace quillarbor::imagehosting::metadata_module

extern "C" const quillarbor::imagehosting::metadata_module::Table* quillarbor_metadata_module();
