#include "app/imagehosting/ImageMetadata.h"

#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace quillarbor::imagehosting {
namespace {

bool moduleIsLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(metadata_module::fileName) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Built the application's way: the edits open "quillarbor-metadata.so" from beside the program
// on first use, and the program itself starts without it.
TEST(MetadataModule, OpenedByTheFirstEditWhichDropsTheLocation)
{
    EXPECT_FALSE(moduleIsLoaded());
    testing::TemporaryDirectory folder;
    testing::TestImageOptions turned;
    turned.orientation = 3;
    testing::writeFile(folder / "photo.jpg",
        testing::encodeImage(testing::patternPixels(32, 24, 3), testing::TestImageFormat::jpeg, turned));
    {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open((folder / "photo.jpg").string());
        image->readMetadata();
        image->exifData()["Exif.GPSInfo.GPSLatitudeRef"] = "S";
        image->exifData()["Exif.GPSInfo.GPSLatitude"] = std::string("33/1 52/1 0/1");
        image->writeMetadata();
    }

    auto before = readImageMetadataSummary(folder / "photo.jpg");
    ASSERT_TRUE(before) << before.error().message;
    EXPECT_TRUE(before->hasLocation);
    EXPECT_TRUE(moduleIsLoaded());

    ASSERT_TRUE(keepOnlyOrientation(folder / "photo.jpg", 3));
    auto after = readImageMetadataSummary(folder / "photo.jpg");
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->hasLocation);
    EXPECT_EQ(after->orientation, 3);

    // A file that is no image is an error, not a crash of the module.
    testing::writeFile(folder / "notes.jpg", "not an image");
    EXPECT_FALSE(keepOnlyOrientation(folder / "notes.jpg", 1));
}

} // namespace
} // namespace quillarbor::imagehosting
