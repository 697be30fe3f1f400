#include "app/quickpanel/preview/PreviewImageDecoding.h"

#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stop_token>

namespace quillarbor {
namespace {

using testing::TemporaryDirectory;
using testing::TestImageFormat;
using testing::TestImageOptions;

class PreviewImageDecodingTest : public ::testing::Test {
protected:
    std::filesystem::path write(std::string_view name, const std::string& bytes)
    {
        std::filesystem::path path = folder_ / std::string(name);
        testing::writeFile(path, bytes);
        return path;
    }

    TemporaryDirectory folder_;
};

TEST_F(PreviewImageDecodingTest, DecodesEachFormatAtFullSizeAsPremultipliedRgba)
{
    struct Case {
        const char* name;
        TestImageFormat format;
        int channels;
    };
    const Case cases[] = {
        { "opaque PNG", TestImageFormat::png, 3 },
        { "PNG with alpha", TestImageFormat::png, 4 },
        { "gray PNG", TestImageFormat::png, 1 },
        { "JPEG", TestImageFormat::jpeg, 3 },
        { "HEIC", TestImageFormat::heic, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint16_t> pixel = c.channels == 1 ? std::vector<std::uint16_t> { 200 }
            : c.channels == 3                              ? std::vector<std::uint16_t> { 250, 20, 40 }
                                                           : std::vector<std::uint16_t> { 250, 20, 40, 128 };
        std::filesystem::path path
            = write(c.name, testing::encodeImage(testing::solidPixels(37, 21, pixel), c.format));
        std::optional<QImage> image = decodePreviewImage(path);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), QSize(37, 21));
        EXPECT_EQ(image->format(), QImage::Format_RGBA8888_Premultiplied);
        const QRgb centre = image->pixel(18, 10);
        if (c.channels == 1) {
            EXPECT_EQ(qRed(centre), 200);
            EXPECT_EQ(qBlue(centre), 200);
        } else if (c.channels == 4) {
            // Premultiplied in memory; pixelColor() hands back the straight colour.
            EXPECT_EQ(qAlpha(centre), 128);
            EXPECT_NEAR(image->pixelColor(18, 10).red(), 250, 2);
            const auto* stored = image->constScanLine(10) + 18 * 4;
            EXPECT_NEAR(stored[0], 250 * 128 / 255, 1);
            EXPECT_EQ(stored[3], 128);
        } else {
            EXPECT_EQ(qAlpha(centre), 255);
            EXPECT_NEAR(qRed(centre), 250, c.format == TestImageFormat::jpeg ? 6 : 1);
            EXPECT_NEAR(qGreen(centre), 20, c.format == TestImageFormat::jpeg ? 6 : 1);
        }
    }
}

TEST_F(PreviewImageDecodingTest, AppliesTheOrientationSoTheImageComesBackUpright)
{
    // A 40 × 20 picture whose left half is red, stored with orientation 6 (turn clockwise):
    // upright it is 20 × 40 with the red half at the top.
    testing::TestPixels pixels = testing::solidPixels(40, 20, { 0, 0, 255 });
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * 40 + x) * 3;
            pixels.samples[at] = 255;
            pixels.samples[at + 2] = 0;
        }
    }
    for (TestImageFormat format : { TestImageFormat::png, TestImageFormat::jpeg }) {
        TestImageOptions options;
        options.orientation = 6;
        std::filesystem::path path = write(format == TestImageFormat::png ? "turned.png" : "turned.jpg",
            testing::encodeImage(pixels, format, options));
        std::optional<QImage> image = decodePreviewImage(path);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), QSize(20, 40));
        EXPECT_GT(qRed(image->pixel(10, 5)), 200);
        EXPECT_GT(qBlue(image->pixel(10, 35)), 200);
    }
}

TEST_F(PreviewImageDecodingTest, RefusesWhatIsNoImageOrNoRegularFile)
{
    std::filesystem::path text = write("notes.txt", "not an image at all");
    std::filesystem::path fifo = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string png = testing::encodeImage(testing::solidPixels(64, 64, { 1, 2, 3 }), TestImageFormat::png);
    std::filesystem::path truncated = write("truncated.png", png.substr(0, png.size() / 2));

    const std::pair<const char*, std::filesystem::path> cases[] = {
        { "text file", text },
        { "missing file", folder_ / "missing.png" },
        { "folder", folder_.path() },
        // Opening a FIFO for reading would block until a writer came.
        { "FIFO", fifo },
        { "truncated PNG", truncated },
    };
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(decodePreviewImage(path));
    }
}

TEST_F(PreviewImageDecodingTest, DecodesExactlyTheLargestAllowedImageAndRefusesOneMore)
{
    // Black 1-bit PNGs stay a few kilobytes; only the exact limit is decoded (640 MB).
    std::filesystem::path over = write("over.png", testing::encodeBlackPng(16'001, 10'000));
    EXPECT_FALSE(decodePreviewImage(over));
    std::filesystem::path exact = write("exact.png", testing::encodeBlackPng(16'000, 10'000));
    std::optional<QImage> image = decodePreviewImage(exact);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(16'000, 10'000));
    EXPECT_EQ(image->pixel(15'999, 9'999), qRgb(0, 0, 0));
}

TEST_F(PreviewImageDecodingTest, ACancelledCallNeverOpensTheFile)
{
    // A FIFO with no writer: opening it for reading is the one thing that would show.
    std::filesystem::path fifo = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::stop_source source;
    source.request_stop();
    EXPECT_FALSE(decodePreviewImage(fifo, source.get_token()));
}

TEST_F(PreviewImageDecodingTest, TheImageOutlivesTheDecodeAndCopiesShareItsPixels)
{
    std::filesystem::path path = write(
        "shared.png", testing::encodeImage(testing::solidPixels(8, 8, { 9, 8, 7 }), TestImageFormat::png));
    QImage copy;
    {
        std::optional<QImage> image = decodePreviewImage(path);
        ASSERT_TRUE(image);
        copy = *image;
        EXPECT_EQ(copy.constBits(), image->constBits());
    }
    EXPECT_EQ(copy.pixel(3, 3), qRgb(9, 8, 7));
}

} // namespace
} // namespace quillarbor
