#include "app/history/AssetStore.h"

#include "base/Sha256.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;

class AssetStoreTest : public ::testing::Test {
protected:
    testing::TemporaryDirectory base;
    AssetStore store = AssetStore::create(base.path()).value();
};

TEST_F(AssetStoreTest, CreatesItsFolders)
{
    EXPECT_TRUE(fs::is_directory(base / "Assets/originals"));
    EXPECT_TRUE(fs::is_directory(base / "Assets/Thumbnails"));

    testing::writeFile(base / "blocked", "a file where the base folder should be");
    auto blocked = AssetStore::create(base / "blocked");
    ASSERT_FALSE(blocked);
    EXPECT_NE(blocked.error().message.find("blocked"), std::string::npos);
}

TEST_F(AssetStoreTest, StoresContentAddressedOnce)
{
    std::string bytes = "some pasteboard bytes";
    StoredAsset first = store.store(bytes, "public.jpeg").value();
    std::string hex = base::sha256HexString(bytes);
    EXPECT_EQ(first.sha256, hex);
    EXPECT_EQ(first.byteCount, static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(first.url, base / "Assets/originals" / hex.substr(0, 2) / (hex + ".jpg"));
    EXPECT_EQ(testing::readFile(first.url), bytes);

    // An existing file is trusted and never rewritten, not even to repair it.
    testing::writeFile(first.url, "damaged");
    StoredAsset second = store.store(bytes, "public.jpeg").value();
    EXPECT_EQ(second, first);
    EXPECT_EQ(testing::readFile(first.url), "damaged");

    // The extension is part of the name: other types give other files.
    EXPECT_EQ(store.store(bytes, "Public.JPEG")->url.extension(), ".data");

    StoredAsset empty = store.store("", "public.utf8-plain-text").value();
    EXPECT_EQ(empty.sha256, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(empty.byteCount, 0);
    EXPECT_EQ(empty.url.parent_path().filename(), "e3");
}

TEST_F(AssetStoreTest, ThumbnailsAreBoundedRotatedAndReused)
{
    using testing::TestImageFormat;
    testing::TestImageOptions orientation6;
    orientation6.orientation = 6;
    std::string rotated
        = testing::encodeImage(testing::patternPixels(800, 600, 3), TestImageFormat::jpeg, orientation6);
    auto path = store.thumbnail(rotated, "rotated");
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, base / "Assets/Thumbnails/rotated.png");
    testing::TestPixels thumbnail = testing::decodeImage(testing::readFile(*path));
    EXPECT_EQ(thumbnail.width, 384);
    EXPECT_EQ(thumbnail.height, 512);

    std::string small = testing::encodeImage(testing::patternPixels(300, 200, 4), TestImageFormat::png);
    testing::TestPixels kept
        = testing::decodeImage(testing::readFile(store.thumbnail(small, "small").value()));
    EXPECT_EQ(kept.width, 300);
    EXPECT_EQ(kept.height, 200);

    EXPECT_FALSE(store.thumbnail("not an image", "text"));
    EXPECT_EQ(store.thumbnail("not an image", "small"), base / "Assets/Thumbnails/small.png");
}

// A screen capture of text: thin dark strokes on white, few shades, which PNG packs tightly
// and a reduced copy blurs into many.
testing::TestPixels textLikeCapture(int width, int height)
{
    testing::TestPixels pixels = testing::solidPixels(width, height, { 255, 255, 255 });
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool stroke = (y % 14 < 9) && ((x * 7 + y * 3) % 11 < 2 || (x + y) % 5 == 0);
            if (stroke) {
                for (int channel = 0; channel < 3; ++channel) {
                    pixels.samples[(static_cast<std::size_t>(y) * width + x) * 3 + channel] = 30;
                }
            }
        }
    }
    return pixels;
}

TEST_F(AssetStoreTest, AThumbnailIsNeverKeptLargerThanItsOriginal)
{
    struct Case {
        const char* name;
        int width;
        int height;
        // Whether the original is small enough to stand in for its thumbnail.
        bool shownInPlace;
    };
    for (const Case& test : { Case { "an 800 x 600 capture", 800, 600, true },
             Case { "a 2400 x 1800 capture", 2400, 1800, false } }) {
        SCOPED_TRACE(test.name);
        const std::string original
            = testing::encodeImage(textLikeCapture(test.width, test.height), testing::TestImageFormat::png);
        StoredAsset asset = store.store(original, "public.png").value();
        // What a reduced copy alone takes, without the original beside it.
        const fs::path reducedOnly
            = store.thumbnail(original, "reduced-" + std::to_string(test.width)).value();
        const std::uintmax_t reducedBytes = fs::file_size(reducedOnly);

        auto path = store.thumbnail(original, asset.sha256);
        ASSERT_TRUE(path);
        const testing::TestPixels shown = testing::decodeImage(testing::readFile(*path));
        if (test.shownInPlace) {
            ASSERT_GT(reducedBytes, original.size()) << "the picture does not show the fault";
            EXPECT_LE(fs::file_size(*path), original.size());
            EXPECT_EQ(testing::readFile(*path), original);
        } else {
            EXPECT_LE(std::max(shown.width, shown.height), 512)
                << "a large picture keeps a reduced thumbnail";
        }
        // Made once: a second request returns the same file untouched.
        EXPECT_EQ(store.thumbnail(original, asset.sha256), path);
    }
}

TEST_F(AssetStoreTest, ImageMetadataCarriesTheCallersFacts)
{
    std::string png
        = testing::encodeImage(testing::solidPixels(4, 3, { 255, 0, 0, 128 }), testing::TestImageFormat::png);
    ImageMetadata metadata = store.imageMetadata(png, "public.png", true).value();
    EXPECT_EQ(metadata.pixelWidth, 4);
    EXPECT_EQ(metadata.pixelHeight, 3);
    EXPECT_EQ(metadata.originalUTI, "public.png");
    EXPECT_TRUE(metadata.isOriginalFile);
    EXPECT_TRUE(metadata.isBitExact);
    EXPECT_FALSE(metadata.conversion);
    EXPECT_EQ(metadata.hasAlpha, true);
    EXPECT_EQ(metadata.frameCount, 1);
    ASSERT_TRUE(metadata.pixelHash);
    EXPECT_TRUE(metadata.pixelHash.isDigest()) << *metadata.pixelHash;

    EXPECT_FALSE(store.imageMetadata("plain text", "public.utf8-plain-text", false));
}

} // namespace
} // namespace quillarbor
