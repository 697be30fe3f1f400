#include "app/imagehosting/ImageMetadata.h"

#include <exiv2/exiv2.hpp>

#include <exception>
#include <string>

namespace quillarbor::imagehosting::metadata_module {

namespace {

std::unexpected<base::Error> metadataFailure(std::string_view what, const std::exception& error)
{
    return base::failure(base::Error::Code::invalidData, std::string(what) + ": " + error.what());
}

} // namespace

base::Result<void> exiv2KeepOnlyOrientation(const std::filesystem::path& file, int orientation)
{
    if (orientation < 1 || orientation > 8) {
        orientation = 1;
    }
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(file.string());
        image->readMetadata();
        // The profile belongs to the colours, not to the metadata the user shares.
        const Exiv2::DataBuf profile = *image->iccProfile();
        const bool hasProfile = image->iccProfileDefined();
        image->clearMetadata();
        if (hasProfile) {
            Exiv2::DataBuf copy(profile.pData_, profile.size_);
            image->setIccProfile(copy, false);
        }
        image->exifData()["Exif.Image.Orientation"] = static_cast<std::uint16_t>(orientation);
        image->writeMetadata();
        return {};
    } catch (const std::exception& error) {
        return metadataFailure("The image's metadata could not be rewritten", error);
    }
}

base::Result<ImageMetadataSummary> exiv2ReadImageMetadataSummary(const std::filesystem::path& file)
{
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(file.string());
        image->readMetadata();
        ImageMetadataSummary summary;
        for (const Exiv2::Exifdatum& tag : image->exifData()) {
            ++summary.tagCount;
            if (tag.groupName() == "GPSInfo") {
                summary.hasLocation = true;
            }
            if (tag.key() == "Exif.Image.Orientation" && tag.count() > 0) {
                summary.orientation = static_cast<int>(tag.toLong());
            }
        }
        for (const Exiv2::Xmpdatum& tag : image->xmpData()) {
            ++summary.tagCount;
            if (tag.key().find("GPS") != std::string::npos) {
                summary.hasLocation = true;
            }
        }
        summary.tagCount += static_cast<int>(image->iptcData().count());
        summary.hasColorProfile = image->iccProfileDefined();
        return summary;
    } catch (const std::exception& error) {
        return metadataFailure("The image's metadata could not be read", error);
    }
}

} // namespace quillarbor::imagehosting::metadata_module
