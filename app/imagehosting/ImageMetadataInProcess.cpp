// The metadata edits linked into the program (tests and benchmarks).

#include "app/imagehosting/ImageMetadata.h"

namespace quillarbor::imagehosting {

base::Result<void> keepOnlyOrientation(const std::filesystem::path& file, int orientation)
{
    return metadata_module::exiv2KeepOnlyOrientation(file, orientation);
}

base::Result<ImageMetadataSummary> readImageMetadataSummary(const std::filesystem::path& file)
{
    return metadata_module::exiv2ReadImageMetadataSummary(file);
}

} // namespace quillarbor::imagehosting
