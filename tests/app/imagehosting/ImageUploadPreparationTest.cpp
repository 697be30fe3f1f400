#include "app/imagehosting/ImageUploadPreparation.h"
#include "app/imagehosting/ImageMetadata.h"
#include "base/Sha256.h"

#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <QGuiApplication>
#include <QSize>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace quillarbor::imagehosting {
namespace {

using quillarbor::testing::TemporaryDirectory;
using quillarbor::testing::TestImageFormat;
using quillarbor::testing::TestPixels;
using Refusal = ImageHostingError::Kind;

// Puts a location (and a camera name) into a JPEG or PNG the way a phone does.
void addLocation(const std::filesystem::path& file)
{
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(file.string());
    image->readMetadata();
    Exiv2::ExifData& exif = image->exifData();
    exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
    exif["Exif.GPSInfo.GPSLatitude"] = std::string("52/1 31/1 1234/100");
    exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
    exif["Exif.GPSInfo.GPSLongitude"] = std::string("13/1 24/1 0/1");
    exif["Exif.Image.Model"] = "Test Phone";
    image->writeMetadata();
}

// The entropy-coded data of a JPEG, from its first start-of-scan marker.
std::string scanData(const std::string& jpeg)
{
    const std::size_t start = jpeg.find("\xff\xda");
    return start == std::string::npos ? std::string() : jpeg.substr(start);
}

class ImageUploadPreparation : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* previous = std::getenv("TMPDIR");
        previousTemporary_ = previous ? std::optional<std::string>(previous) : std::nullopt;
        ::setenv("TMPDIR", temporary_.path().c_str(), 1);
    }
    void TearDown() override
    {
        // Each prepared upload is gone with its value; failures left nothing.
        EXPECT_EQ(testing::namesIn(temporary_.path()), std::vector<std::string> {});
        if (previousTemporary_) {
            ::setenv("TMPDIR", previousTemporary_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

    ImageUploadOutcome<PreparedImageUpload> prepare(const ImageUploadSource& source, ImageHostKind kind,
        ImageUploadEncoding encoding, std::stop_token stop = {})
    {
        ImageHostProfile profile;
        profile.kind = kind;
        profile.encoding = encoding;
        profile.quality = 0.8;
        return prepareImageUpload(source, profile, stop, { QUILLARBOR_HELPERS_DIR "/quillarbor-webp" });
    }

    std::filesystem::path write(std::string_view name, const std::string& bytes)
    {
        const std::filesystem::path path = files_ / name;
        testing::writeFile(path, bytes);
        return path;
    }

    TemporaryDirectory temporary_;
    TemporaryDirectory files_;
    std::optional<std::string> previousTemporary_;
};

TEST_F(ImageUploadPreparation, FileSourcesByFormatHostAndEncoding)
{
    const TestPixels photo = testing::patternPixels(64, 48, 3);
    const std::string png = testing::encodeImage(photo, TestImageFormat::png);
    testing::TestImageOptions turned;
    turned.orientation = 6;
    const std::string jpeg = testing::encodeImage(photo, TestImageFormat::jpeg, turned);
    const std::string webpBytes = testing::encodeImage(photo, TestImageFormat::webp);
    const std::string heic = testing::encodeImage(photo, TestImageFormat::heic);
    const std::string gif = testing::encodeAnimation({ testing::solidPixels(16, 16, { 255, 0, 0, 255 }),
                                                         testing::solidPixels(16, 16, { 0, 0, 255, 255 }) },
        TestImageFormat::gif);
    const std::filesystem::path pngFile = write("photo.png", png);
    const std::filesystem::path jpegFile = write("photo.jpg", jpeg);
    addLocation(pngFile);
    addLocation(jpegFile);
    const std::string pngWithLocation = testing::readFile(pngFile);
    const std::string jpegWithLocation = testing::readFile(jpegFile);
    const std::filesystem::path webpFile = write("photo.webp", webpBytes);
    const std::filesystem::path heicFile = write("photo.heic", heic);
    const std::filesystem::path gifFile = write("moving.gif", gif);

    enum class Outcome { sameBytes, jpegWithoutLocation, decoded };
    struct Case {
        const char* name;
        std::filesystem::path file;
        ImageHostKind kind;
        ImageUploadEncoding encoding;
        std::optional<Refusal> refusal;
        Outcome outcome = Outcome::sameBytes;
        const char* ext = "";
        const char* mime = "";
    };
    using enum ImageHostKind;
    using enum ImageUploadEncoding;
    const Case cases[] = {
        { "animated GIF in lossless", gifFile, nodeImage, lossless, {}, Outcome::sameBytes, "gif",
            "image/gif" },
        { "animated GIF in webp mode to imgBB", gifFile, imgBB, webp, {}, Outcome::sameBytes, "gif",
            "image/gif" },
        { "JPEG original keeps its location", jpegFile, s3, original, {}, Outcome::sameBytes, "jpg",
            "image/jpeg" },
        { "JPEG lossless drops the location", jpegFile, r2, lossless, {}, Outcome::jpegWithoutLocation, "jpg",
            "image/jpeg" },
        { "JPEG in webp mode is decoded", jpegFile, r2, webp, {}, Outcome::decoded },
        { "PNG original", pngFile, imgBB, original, {}, Outcome::sameBytes, "png", "image/png" },
        { "PNG lossless is decoded", pngFile, nodeImage, lossless, {}, Outcome::decoded },
        { "WebP to S3 lossless passes", webpFile, s3, lossless, {}, Outcome::sameBytes, "webp",
            "image/webp" },
        { "WebP to imgBB original", webpFile, imgBB, original, Refusal::unsupported },
        { "WebP to imgBB lossless", webpFile, imgBB, lossless, Refusal::unsupported },
        { "WebP to imgBB in webp mode goes as PNG", webpFile, imgBB, webp, {}, Outcome::decoded, "png",
            "image/png" },
        { "HEIC original", heicFile, s3, original, Refusal::unsupported },
        { "HEIC lossless", heicFile, s3, lossless, {}, Outcome::decoded },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto prepared = prepare(ImageUploadSource::file(c.file), c.kind, c.encoding);
        if (c.refusal) {
            ASSERT_FALSE(prepared);
            EXPECT_EQ(prepared.error().hosting.kind, *c.refusal);
            continue;
        }
        ASSERT_TRUE(prepared) << prepared.error().localizedDescription() << prepared.error().detail;
        const std::string folderName = prepared->directory.path().filename().string();
        EXPECT_TRUE(folderName.starts_with("Quillarbor-ImageUpload-")) << folderName;
        EXPECT_EQ(testing::modeOf(prepared->directory.path()) & 0777, 0700u);
        EXPECT_TRUE(testing::claimHeld(prepared->directory.path())) << "another launch would take it";
        EXPECT_EQ(prepared->file.parent_path(), prepared->directory.path());
        if (*c.ext) {
            EXPECT_EQ(prepared->ext, c.ext);
            EXPECT_EQ(prepared->mime, c.mime);
        }
        EXPECT_EQ(prepared->file.filename().string(), "image." + prepared->ext);
        const std::string sent = testing::readFile(prepared->file);
        switch (c.outcome) {
        case Outcome::sameBytes:
            EXPECT_EQ(sent, testing::readFile(c.file));
            break;
        case Outcome::jpegWithoutLocation: {
            auto metadata = readImageMetadataSummary(prepared->file);
            ASSERT_TRUE(metadata) << metadata.error().message;
            EXPECT_FALSE(metadata->hasLocation);
            EXPECT_EQ(metadata->orientation, 6);
            EXPECT_EQ(metadata->tagCount, 1);
            EXPECT_EQ(scanData(sent), scanData(jpegWithLocation)) << "compressed again";
            auto source = readImageMetadataSummary(c.file);
            ASSERT_TRUE(source);
            EXPECT_TRUE(source->hasLocation) << "the source is never changed";
            break;
        }
        case Outcome::decoded: {
            ASSERT_TRUE(prepared->ext == "png" || prepared->ext == "webp") << prepared->ext;
            // The smaller of the two files goes; the PNG on a tie or when no WebP was tried.
            const auto pngSize = std::filesystem::file_size(prepared->directory.path() / "image.png");
            if (prepared->ext == "webp") {
                EXPECT_LT(std::filesystem::file_size(prepared->file), pngSize);
            } else if (std::filesystem::exists(prepared->directory.path() / "image.webp")) {
                EXPECT_GE(std::filesystem::file_size(prepared->directory.path() / "image.webp"), pngSize);
            }
            const TestPixels image = testing::decodeImage(sent);
            // Upright: orientation 6 turns the 64 × 48 JPEG a quarter.
            EXPECT_EQ(QSize(image.width, image.height), c.file == jpegFile ? QSize(48, 64) : QSize(64, 48));
            auto metadata = readImageMetadataSummary(prepared->file);
            if (metadata) {
                EXPECT_FALSE(metadata->hasLocation);
            }
            break;
        }
        }
    }
    EXPECT_EQ(testing::readFile(pngFile), pngWithLocation);
}

// A 16-bit PNG cannot be decoded to 8 bits without loss: it goes in its own format, its pixels
// untouched, with only its orientation left of its metadata.
TEST_F(ImageUploadPreparation, DeepPngKeepsItsPixelsAndLosesItsLocation)
{
    const TestPixels deep = testing::patternPixels(40, 30, 3, 16);
    const std::filesystem::path file = write("deep.png", testing::encodeImage(deep, TestImageFormat::png));
    addLocation(file);
    auto prepared
        = prepare(ImageUploadSource::file(file), ImageHostKind::nodeImage, ImageUploadEncoding::webp);
    ASSERT_TRUE(prepared) << prepared.error().localizedDescription();
    EXPECT_EQ(prepared->ext, "png");
    EXPECT_EQ(testing::decodeImage(testing::readFile(prepared->file)), deep);
    auto metadata = readImageMetadataSummary(prepared->file);
    ASSERT_TRUE(metadata) << metadata.error().message;
    EXPECT_FALSE(metadata->hasLocation);
    EXPECT_EQ(metadata->orientation, 1);
}

TEST_F(ImageUploadPreparation, RenderedSources)
{
    // The sample: an 8-pixel transparent border around a blue rectangle.
    auto sample = prepare(ImageUploadSource::test(), ImageHostKind::s3, ImageUploadEncoding::lossless);
    ASSERT_TRUE(sample) << sample.error().localizedDescription();
    const TestPixels image = testing::decodeImage(testing::readFile(sample->file));
    ASSERT_EQ(QSize(image.width, image.height), QSize(96, 64));
    ASSERT_EQ(image.channels, 4);
    EXPECT_EQ(image.at(3, 3, 3), 0);
    EXPECT_EQ(image.at(7, 32, 3), 0);
    EXPECT_NEAR(image.at(48, 32, 0), 51, 1);
    EXPECT_NEAR(image.at(48, 32, 1), 128, 1);
    EXPECT_NEAR(image.at(48, 32, 2), 230, 1);
    EXPECT_EQ(image.at(8, 8, 3), 255);

    // An editor's document: its captured picture found by name in its Materials folder.
    const std::string picture
        = testing::encodeImage(testing::solidPixels(64, 40, { 40, 120, 200 }), TestImageFormat::png);
    const std::string pictureName = base::sha256HexString(picture);
    write("Materials/" + pictureName, picture);
    ScreenshotDocument document;
    document.canvasSize = QSizeF(64, 40);
    ShotImage placed;
    placed.assetPath = QString::fromStdString(pictureName);
    placed.frame = QRectF(0, 0, 64, 40);
    document.images.push_back(placed);
    auto rendered = prepare(ImageUploadSource::document(document, files_.path() / "Materials"),
        ImageHostKind::s3, ImageUploadEncoding::lossless);
    ASSERT_TRUE(rendered) << rendered.error().localizedDescription();
    const TestPixels drawn = testing::decodeImage(testing::readFile(rendered->file));
    ASSERT_EQ(QSize(drawn.width, drawn.height), QSize(64, 40));
    EXPECT_NEAR(drawn.at(32, 20, 0), 40, 1);
    EXPECT_NEAR(drawn.at(32, 20, 1), 120, 1);
    EXPECT_NEAR(drawn.at(32, 20, 2), 200, 1);
    // Elsewhere the picture is not found, and nothing is sent.
    auto elsewhere = prepare(ImageUploadSource::document(document, files_.path() / "Elsewhere"),
        ImageHostKind::s3, ImageUploadEncoding::lossless);
    EXPECT_FALSE(elsewhere);

    // Too wide for WebP: PNG alone, no attempt.
    const std::filesystem::path wide = write("wide.png", testing::encodeBlackPng(20'000, 12));
    auto widePrepared = prepare(ImageUploadSource::file(wide), ImageHostKind::r2, ImageUploadEncoding::webp);
    ASSERT_TRUE(widePrepared) << widePrepared.error().localizedDescription();
    EXPECT_EQ(widePrepared->ext, "png");
    EXPECT_FALSE(std::filesystem::exists(widePrepared->directory.path() / "image.webp"));

    // imgBB never gets WebP from a rendering.
    auto forImgBB = prepare(ImageUploadSource::test(), ImageHostKind::imgBB, ImageUploadEncoding::webp);
    ASSERT_TRUE(forImgBB);
    EXPECT_EQ(forImgBB->ext, "png");
    EXPECT_FALSE(std::filesystem::exists(forImgBB->directory.path() / "image.webp"));
}

TEST_F(ImageUploadPreparation, UnreadableSourcesAndSizeEdges)
{
    const auto sparse = [this](std::string_view name, off_t size) {
        const std::filesystem::path path = files_ / name;
        testing::writeFile(path, "");
        EXPECT_EQ(::truncate(path.c_str(), size), 0);
        return path;
    };
    const std::filesystem::path fifo = files_ / "pipe.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::filesystem::path file;
        Refusal refusal;
    };
    const Case cases[] = {
        // Exactly the limit passes the size check and is then no image; one more is refused first.
        { "512,000,000 bytes", sparse("limit.png", 512'000'000), Refusal::imageUnavailable },
        { "one byte more", sparse("over.png", 512'000'001), Refusal::tooLarge },
        { "a FIFO does not hang", fifo, Refusal::imageUnavailable },
        { "missing", files_ / "missing.png", Refusal::imageUnavailable },
        { "not an image", write("notes.png", "just text"), Refusal::imageUnavailable },
        { "empty", write("empty.png", ""), Refusal::imageUnavailable },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto prepared
            = prepare(ImageUploadSource::file(c.file), ImageHostKind::s3, ImageUploadEncoding::original);
        ASSERT_FALSE(prepared);
        EXPECT_EQ(prepared.error().kind, ImageUploadFailure::Kind::hosting);
        EXPECT_EQ(prepared.error().hosting.kind, c.refusal);
    }

    std::stop_source stop;
    stop.request_stop();
    auto cancelled = prepare(
        ImageUploadSource::test(), ImageHostKind::s3, ImageUploadEncoding::lossless, stop.get_token());
    ASSERT_FALSE(cancelled);
    EXPECT_EQ(cancelled.error().kind, ImageUploadFailure::Kind::cancelled);
}

// A launch's sweep while uploads of other instances run: a live upload's folder stays however
// old it is; what a crash or a kill left (its lock file free) goes at once, and folders of an
// earlier version that claimed none go once they are old. One just being made, other purposes
// and a file of our name stay.
TEST(ImageUploadPreparationChoice, TheWebPGoesOnlyWhenKnownToBeSmallerAndTaken)
{
    using Size = std::optional<std::int64_t>;
    struct Case {
        const char* name;
        Size webp;
        Size png;
        ImageHostKind kind;
        bool webpGoes;
    };
    const Case cases[] = {
        { "smaller", 10, 11, ImageHostKind::s3, true },
        { "a tie keeps the PNG", 11, 11, ImageHostKind::s3, false },
        { "larger", 12, 11, ImageHostKind::r2, false },
        { "the PNG's size unknown", 10, std::nullopt, ImageHostKind::s3, false },
        { "the WebP's size unknown", std::nullopt, 11, ImageHostKind::s3, false },
        { "an empty WebP", 0, 11, ImageHostKind::s3, false },
        { "over NodeImage's limit", 100'000'001, 200'000'000, ImageHostKind::nodeImage, false },
        { "within an S3 host's", 100'000'001, 200'000'000, ImageHostKind::s3, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choosesWebP(c.webp, c.png, c.kind), c.webpGoes);
    }
}

TEST_F(ImageUploadPreparation, TheSweepRemovesOnlyUploadFoldersNoOneHolds)
{
    auto live = prepare(ImageUploadSource::file(write("live.png",
                            testing::encodeImage(testing::patternPixels(8, 8, 1), TestImageFormat::png))),
        ImageHostKind::s3, ImageUploadEncoding::original);
    ASSERT_TRUE(live);
    EXPECT_TRUE(testing::claimHeld(live->directory.path()));
    const std::filesystem::path root = temporary_.path();
    struct Case {
        const char* name;
        std::filesystem::path path;
        bool removed;
    };
    const Case cases[] = {
        { "a live upload's, an hour old", live->directory.path(), false },
        { "a crashed upload's", root / "Quillarbor-ImageUpload-1", true },
        { "a crashed upload body's", root / "Quillarbor-UploadBody-2", true },
        { "claimed by no one, an hour old", root / "Quillarbor-ImageUpload-3", true },
        { "claimed by no one, just made", root / "Quillarbor-UploadBody-4", false },
        { "another purpose's, left by a crash", root / "Quillarbor-Export-5", false },
    };
    const auto age = [](const std::filesystem::path& path) {
        const timespec then { std::time(nullptr) - 3600, 0 };
        const timespec times[2] = { then, then };
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    };
    for (const char* name :
        { "Quillarbor-ImageUpload-1", "Quillarbor-UploadBody-2", "Quillarbor-Export-5" }) {
        testing::writeFile(root / name / base::ClaimedTemporaryFolder::ownerFileName, "");
        testing::writeFile(root / name / "inner" / "image.png", "x");
    }
    testing::writeFile(root / "Quillarbor-ImageUpload-3" / "image.png", "x");
    std::filesystem::create_directory(root / "Quillarbor-UploadBody-4");
    for (const Case& c : cases) {
        if (c.name != std::string_view("claimed by no one, just made")) {
            age(c.path);
        }
    }
    testing::writeFile(root / "Quillarbor-ImageUpload-file", "a file, not our folder");

    removeLeftoverUploadFolders();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::filesystem::exists(c.path), !c.removed);
    }
    EXPECT_TRUE(std::filesystem::exists(live->file));
    EXPECT_TRUE(std::filesystem::exists(root / "Quillarbor-ImageUpload-file"));

    const std::filesystem::path finished = live->directory.path();
    live = std::unexpected(ImageUploadFailure::of(ImageUploadFailure::Kind::cancelled));
    EXPECT_FALSE(std::filesystem::exists(finished)) << "an upload's folder goes with it";
    for (const char* name :
        { "Quillarbor-UploadBody-4", "Quillarbor-Export-5", "Quillarbor-ImageUpload-file" }) {
        std::filesystem::remove_all(root / name);
    }
}

} // namespace
} // namespace quillarbor::imagehosting

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
