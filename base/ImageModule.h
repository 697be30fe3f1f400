#pragma once

#include "base/ImageAnalysis.h"
#include "base/Log.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

// The table between the image module (libvips and everything it pulls in, built as its own
// shared object) and the programs that open it only when an image needs decoding. Both sides
// come from one build and are installed together, so C++ types cross the boundary; the size
// and version still guard against a stray module from another build.
namespace quillarbor::base::image_module {

// Raise when a function is added, removed or changes its signature.
inline constexpr std::uint32_t version = 3;

// The file name, beside the helper programs: <prefix>/libexec/quillarbor/.
inline constexpr std::string_view fileName = "quillarbor-image.so";

// The exported function the loader looks up.
inline constexpr const char* entryPoint = "quillarbor_image_module";

using LogWriter = void (*)(LogCategory category, LogLevel level, std::string_view message);

struct Table {
    std::uint32_t size;
    std::uint32_t version;
    // The module keeps its own copy of the log; this sends its messages to the program's.
    void (*forwardLog)(LogWriter writer);
    bool (*initializeImageLibrary)();
    std::optional<ImageProperties> (*readImageProperties)(std::string_view bytes);
    std::optional<ImageProperties> (*readImagePropertiesOfFile)(const std::filesystem::path& path);
    std::optional<std::string> (*iccProfileDescription)(std::string_view profile);
    Result<void> (*writePngThumbnail)(
        std::string_view bytes, const std::filesystem::path& destination, int maxPixelSize);
    Result<void> (*writePngThumbnailOfFile)(
        const std::filesystem::path& source, const std::filesystem::path& destination, int maxPixelSize);
    std::optional<DecodedImage> (*decodeFullSizeImageOfFile)(
        const std::filesystem::path& path, std::int64_t maxPixelCount);
    void (*releaseImageLibraryMemory)();
};

} // namespace quillarbor::base::image_module

extern "C" const quillarbor::base::image_module::Table* quillarbor_image_module();
