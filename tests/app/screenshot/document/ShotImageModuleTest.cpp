#include "app/screenshot/document/ShotBlur_p.h"
#include "app/screenshot/document/ShotVips_p.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace quillarbor::shot {
namespace {

bool mapped(std::string_view name)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Smooth colour with hard-edged translucent blocks, premultiplied as the renderer makes it.
QImage modulePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const int alpha = (x / 40 + y / 30) % 3 == 0 ? 128 : 255;
            row[x * 4 + 0] = static_cast<uchar>((x * 255 / width) * alpha / 255);
            row[x * 4 + 1] = static_cast<uchar>((y * 255 / height) * alpha / 255);
            row[x * 4 + 2] = static_cast<uchar>(((x / 16 + y / 16) % 2 == 0 ? 40 : 220) * alpha / 255);
            row[x * 4 + 3] = static_cast<uchar>(alpha);
        }
    }
    return image;
}

// Built the application's way: the document's decoders, blurs and encoders open
// "quillarbor-image.so" from beside the program on their first call.
class ShotImageModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(mapped("quillarbor-image.so")) << "the program must start without the image module";
    }
};

TEST_F(ShotImageModuleTest, HeicWrittenAndReadBackThroughTheModule)
{
    const QImage picture = modulePicture(320, 200);
    std::expected<QByteArray, ShotError> heic = encodeImage(picture, QStringLiteral("image/heic"), 0.9);
    ASSERT_TRUE(heic.has_value());
    EXPECT_TRUE(mapped("quillarbor-image.so"));

    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("shot.heic")).toStdString();
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(*heic) == heic->size());
    file.close();
    std::expected<QImage, ShotError> decoded = decodeThumbnail(path, std::nullopt);
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->size(), picture.size());
    EXPECT_EQ(decoded->format(), QImage::Format_RGBA8888_Premultiplied);
    // Lossy, so only near: an opaque pixel of each corner keeps its colour.
    for (const QPoint point : { QPoint(45, 5), QPoint(300, 35), QPoint(45, 190), QPoint(300, 190) }) {
        const QColor want = picture.pixelColor(point);
        const QColor got = decoded->pixelColor(point);
        EXPECT_NEAR(got.red(), want.red(), 24) << point.x() << "," << point.y();
        EXPECT_NEAR(got.green(), want.green(), 24) << point.x() << "," << point.y();
        EXPECT_NEAR(got.blue(), want.blue(), 24) << point.x() << "," << point.y();
    }

    const QSize shrunk = decodeThumbnail(path, 64).value_or(QImage()).size();
    EXPECT_EQ(shrunk, QSize(64, 40));
}

TEST_F(ShotImageModuleTest, FailuresComeBackAsErrors)
{
    QTemporaryDir folder;
    QFile notes(folder.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly) && notes.write("not a picture") > 0);
    notes.close();
    struct Case {
        std::string path;
        ShotError error;
    };
    const Case cases[] = {
        { folder.filePath(QStringLiteral("missing.png")).toStdString(), ShotError::imageUnavailable },
        { folder.filePath(QStringLiteral("notes.png")).toStdString(), ShotError::imageUnavailable },
    };
    for (const Case& c : cases) {
        std::expected<QImage, ShotError> decoded = decodeThumbnail(c.path, std::nullopt);
        ASSERT_FALSE(decoded.has_value()) << c.path;
        EXPECT_EQ(decoded.error(), c.error) << c.path;
    }
    EXPECT_EQ(encodeImage(QImage(), QStringLiteral("image/webp"), 1).error(), ShotError::renderFailed);
}

// Through the module, libvips's blur gives our own blur's bytes where our blur repeats its
// vector arithmetic, and stays within a few steps of it on the widest kernels, which libvips
// sums on another path. A blur wide enough for the background goes there by itself.
TEST_F(ShotImageModuleTest, BlursThroughTheModuleMatchOurOwn)
{
    struct Case {
        QSize size;
        double sigma;
        bool extendEdges;
        bool always; // libvipsGaussianBlur, else gaussianBlur's own choice
        int tolerance;
    };
    const Case cases[] = {
        { QSize(1000, 700), 8, false, true, 0 },
        { QSize(1600, 1000), 20, true, false, 3 },
    };
    for (const Case& c : cases) {
        const QImage picture = modulePicture(c.size.width(), c.size.height());
        const std::optional<QImage> theirs = c.always ? libvipsGaussianBlur(picture, c.sigma, c.extendEdges)
                                                      : gaussianBlur(picture, c.sigma, c.extendEdges);
        ASSERT_TRUE(theirs.has_value()) << c.sigma;
        EXPECT_TRUE(mapped("quillarbor-image.so")) << c.sigma;
        const std::optional<QImage> ours = separableGaussianBlur(picture, c.sigma, c.extendEdges);
        ASSERT_TRUE(ours.has_value());
        ASSERT_EQ(theirs->size(), picture.size());
        ASSERT_EQ(theirs->format(), picture.format());
        int largest = 0;
        bool blurred = false;
        for (int y = 0; y < picture.height(); ++y) {
            const uchar* mine = ours->constScanLine(y);
            const uchar* vips = theirs->constScanLine(y);
            for (int x = 0; x < picture.width() * 4; ++x) {
                largest = std::max(largest, std::abs(mine[x] - vips[x]));
                blurred = blurred || vips[x] != picture.constScanLine(y)[x];
            }
        }
        EXPECT_LE(largest, c.tolerance) << c.sigma;
        EXPECT_TRUE(blurred) << c.sigma;
    }
}

} // namespace
} // namespace quillarbor::shot
