#include "app/screenshot/scroll/ScrollImageStrip.h"

#include "base/Files.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;

// Each row (or column) of a strip says which strip and which row it is, so a composition can
// be checked pixel by pixel.
QImage numberedImage(int width, int height, int strip)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(strip * 40, y % 256, x % 256));
        }
    }
    return image;
}

class ScrollStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto created = base::TemporaryFolder::create("ScrollStripTest");
        ASSERT_TRUE(created);
        folder_.emplace(std::move(*created));
    }

    ScrollImageStrip write(const QImage& image)
    {
        auto strip = writeStrip(image, folder_->path());
        EXPECT_TRUE(strip);
        return strip.value_or(ScrollImageStrip {});
    }

    std::optional<base::TemporaryFolder> folder_;
};

TEST_F(ScrollStripTest, WritesWholeFramesAsPngInsideTheFolderOnly)
{
    const QImage frame = numberedImage(120, 80, 1);
    const ScrollImageStrip first = write(frame);
    const ScrollImageStrip second = write(frame);
    EXPECT_NE(first.url, second.url);
    EXPECT_EQ(first.url.parent_path(), folder_->path());
    EXPECT_EQ(first.url.extension(), ".png");
    EXPECT_EQ(first.sourceWidth, 120);
    EXPECT_EQ(first.sourceHeight, 80);
    EXPECT_EQ(first.sourceRect, QRectF(0, 0, 120, 80));
    const QImage stored = QImage(QString::fromStdString(first.url.string())).convertToFormat(frame.format());
    ASSERT_EQ(stored.size(), frame.size());
    for (const QPoint point : { QPoint(0, 0), QPoint(119, 0), QPoint(60, 40), QPoint(119, 79) }) {
        EXPECT_EQ(QColor(stored.pixel(point)), QColor(frame.pixel(point)));
    }
    // Only the two strips: no temporary name is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_->path()), fs::directory_iterator()), 2);

    // Once the session has removed its folder, a late write fails and recreates nothing.
    const fs::path gone = folder_->path();
    folder_.reset();
    const auto late = writeStrip(frame, gone);
    ASSERT_FALSE(late);
    EXPECT_EQ(late.error(), ShotError::interrupted);
    EXPECT_FALSE(fs::exists(gone));
}

TEST_F(ScrollStripTest, ComposesStripsAlongTheScrollAxis)
{
    struct Case {
        std::string name;
        std::vector<QSize> images;
        std::vector<QRectF> rects; // empty: the whole images
        bool horizontal = false;
        std::optional<int> maxPixelSize;
        std::optional<ScrollCrossRange> range;
        QSize size;
    };
    const std::vector<Case> cases {
        { "one whole strip", { { 800, 600 } }, {}, false, std::nullopt, std::nullopt, { 800, 600 } },
        { "three strips follow each other", { { 300, 600 }, { 300, 600 }, { 300, 600 } },
            { QRectF(0, 0, 300, 600), QRectF(0, 480, 300, 120), QRectF(0, 480, 300, 120) }, false,
            std::nullopt, std::nullopt, { 300, 840 } },
        { "preview bounded to 1600", std::vector<QSize>(8, QSize(1000, 1000)), {}, false, 1600, std::nullopt,
            { 200, 1600 } },
        { "preview never enlarged", { { 800, 900 } }, {}, false, 1600, std::nullopt, { 800, 900 } },
        { "content range", { { 1000, 200 }, { 1000, 200 } }, {}, false, std::nullopt,
            ScrollCrossRange { 100, 700 }, { 600, 400 } },
        { "sideways, left to right", { { 200, 150 }, { 200, 150 } },
            { QRectF(0, 0, 200, 150), QRectF(150, 0, 50, 150) }, true, std::nullopt, std::nullopt,
            { 250, 150 } },
    };
    for (const Case& c : cases) {
        std::vector<ScrollImageStrip> strips;
        std::vector<QImage> images;
        for (std::size_t i = 0; i < c.images.size(); ++i) {
            images.push_back(numberedImage(c.images[i].width(), c.images[i].height(), int(i)));
            strips.push_back(write(images.back()));
            if (!c.rects.empty()) {
                strips.back().sourceRect = c.rects[i];
            }
        }
        const auto result = renderStrips(strips, c.horizontal, c.maxPixelSize, c.range);
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->size(), c.size) << c.name;
        if (c.maxPixelSize) {
            continue;
        }
        // Full size: every result pixel is the pixel of the strip it came from.
        int position = 0;
        for (std::size_t i = 0; i < strips.size(); ++i) {
            const QRectF rect = strips[i].sourceRect;
            const int along = int(c.horizontal ? rect.width() : rect.height());
            for (const int step : { 0, along - 1 }) {
                const int crossLower = c.range ? c.range->lower : 0;
                for (const int cross : { 0, (c.horizontal ? result->height() : result->width()) - 1 }) {
                    const QPoint target
                        = c.horizontal ? QPoint(position + step, cross) : QPoint(cross, position + step);
                    const QPoint source = c.horizontal ? QPoint(int(rect.x()) + step, crossLower + cross)
                                                       : QPoint(crossLower + cross, int(rect.y()) + step);
                    EXPECT_EQ(QColor(result->pixel(target)), QColor(images[i].pixel(source)))
                        << c.name << ", strip " << i << " at " << target.x() << "," << target.y();
                }
            }
            position += along;
        }
    }
}

TEST_F(ScrollStripTest, CompositionFailures)
{
    EXPECT_EQ(renderStrips({}, false, std::nullopt, std::nullopt).error(), ShotError::imageUnavailable);

    ScrollImageStrip outside = write(numberedImage(100, 100, 0));
    outside.sourceRect = QRectF(0, 300, 100, 50);
    EXPECT_EQ(renderStrips({ outside }, false, std::nullopt, std::nullopt).error(), ShotError::renderFailed);

    ScrollImageStrip missing = write(numberedImage(100, 100, 0));
    fs::remove(missing.url);
    EXPECT_EQ(
        renderStrips({ missing }, false, std::nullopt, std::nullopt).error(), ShotError::imageUnavailable);

    // A result over the pixel limit is refused before anything is drawn.
    ScrollImageStrip huge = write(numberedImage(100, 100, 0));
    std::vector<ScrollImageStrip> tall(4, huge);
    for (ScrollImageStrip& strip : tall) {
        strip.sourceRect = QRectF(0, 0, 100'000, 500);
    }
    EXPECT_EQ(renderStrips(tall, false, std::nullopt, std::nullopt).error(), ShotError::tooLarge);

    // A stopped composition ends before the next strip.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(renderStrips({ huge }, false, std::nullopt, std::nullopt, stop.get_token()).error(),
        ShotError::interrupted);
}

} // namespace
} // namespace quillarbor
