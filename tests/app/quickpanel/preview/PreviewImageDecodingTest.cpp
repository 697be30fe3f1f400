#include "app/quickpanel/preview/PreviewImageDecoding.h"

#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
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

// The pixel the decode must give at upright (x, y): the stored sample the orientation puts
// there, gray spread over the three colours, scaled to 8 bits and premultiplied, each
// rounded to the nearest value.
std::array<int, 4> expectedPixel(const testing::TestPixels& stored, int orientation, int x, int y)
{
    const int w = stored.width;
    const int h = stored.height;
    int sx = x;
    int sy = y;
    switch (orientation) {
    case 2:
        sx = w - 1 - x;
        break;
    case 3:
        sx = w - 1 - x;
        sy = h - 1 - y;
        break;
    case 4:
        sy = h - 1 - y;
        break;
    case 5:
        sx = y;
        sy = x;
        break;
    case 6:
        sx = y;
        sy = h - 1 - x;
        break;
    case 7:
        sx = w - 1 - y;
        sy = h - 1 - x;
        break;
    case 8:
        sx = w - 1 - y;
        sy = x;
        break;
    default:
        break;
    }
    const std::uint64_t max = stored.bitsPerSample > 8 ? 65535 : 255;
    const bool gray = stored.channels < 3;
    const bool hasAlpha = stored.channels == 2 || stored.channels == 4;
    const std::uint64_t alpha = hasAlpha ? stored.at(sx, sy, gray ? 1 : 3) : max;
    std::array<int, 4> pixel {};
    for (int c = 0; c < 3; ++c) {
        const std::uint64_t colour = stored.at(sx, sy, gray ? 0 : c);
        pixel[c] = static_cast<int>((colour * alpha * 255 + max * max / 2) / (max * max));
    }
    pixel[3] = static_cast<int>((alpha * 255 + max / 2) / max);
    return pixel;
}

TEST_F(PreviewImageDecodingTest, GivesEveryStoredPixelUprightAndPremultiplied)
{
    struct Case {
        const char* name;
        TestImageFormat format;
        int channels;
        int bits;
        int orientation;
    };
    const Case cases[] = {
        { "PNG with alpha", TestImageFormat::png, 4, 8, 1 },
        { "PNG with alpha, mirrored", TestImageFormat::png, 4, 8, 2 },
        { "16-bit PNG with alpha, upside down", TestImageFormat::png, 4, 16, 3 },
        { "16-bit opaque PNG, turned", TestImageFormat::png, 3, 16, 6 },
        { "gray PNG with alpha, transposed", TestImageFormat::png, 2, 8, 5 },
        { "16-bit gray PNG, turned back", TestImageFormat::png, 1, 16, 8 },
        { "JPEG, upside down mirrored", TestImageFormat::jpeg, 3, 8, 4 },
        { "JPEG, transversed", TestImageFormat::jpeg, 3, 8, 7 },
        { "JPEG, turned", TestImageFormat::jpeg, 3, 8, 6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestImageOptions options;
        options.orientation = c.orientation;
        const std::string bytes
            = testing::encodeImage(testing::patternPixels(29, 17, c.channels, c.bits), c.format, options);
        // JPEG is lossy: the reference is what the file holds, as decoded without orientation.
        const testing::TestPixels stored = testing::decodeImage(bytes);
        std::optional<QImage> image = decodePreviewImage(write(c.name, bytes));
        ASSERT_TRUE(image);
        const bool swapsSides = c.orientation >= 5;
        ASSERT_EQ(image->size(), swapsSides ? QSize(17, 29) : QSize(29, 17));
        int mismatches = 0;
        for (int y = 0; y < image->height(); ++y) {
            const std::uint8_t* row = image->constScanLine(y);
            for (int x = 0; x < image->width(); ++x) {
                const std::array<int, 4> expected = expectedPixel(stored, c.orientation, x, y);
                const std::array<int, 4> actual { row[x * 4], row[x * 4 + 1], row[x * 4 + 2],
                    row[x * 4 + 3] };
                if (actual != expected && ++mismatches <= 3) {
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << ::testing::PrintToString(actual)
                                  << " instead of " << ::testing::PrintToString(expected);
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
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
    EXPECT_FALSE(decodePreviewImage(fifo, false, source.get_token()));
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
