#include "app/screenshot/scroll/ScrollImageStrip.h"

#include "base/Files.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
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

// A long page of small coloured blocks: any strip out of place or scaled wrongly shows.
QImage blockPage(int width, int height)
{
    QImage page(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const unsigned block = unsigned(y / 5) * 7919U + unsigned(x / 37) * 104729U;
            const unsigned hash = (block ^ (block >> 7)) * 2654435761U;
            line[x] = qRgb(int(hash >> 24), int((hash >> 16) & 0xff), int((hash >> 8) & 0xff));
        }
    }
    return page;
}

// The mean absolute difference per channel of two equally sized pictures, and the largest
// such mean over one line along the scroll axis.
struct Difference {
    double mean = 0;
    double worstLine = 0;
};
Difference difference(const QImage& a, const QImage& b, bool horizontal)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    const int lines = horizontal ? x.width() : x.height();
    const int across = horizontal ? x.height() : x.width();
    double total = 0;
    Difference result;
    for (int line = 0; line < lines; ++line) {
        double sum = 0;
        for (int i = 0; i < across; ++i) {
            const QPoint p = horizontal ? QPoint(line, i) : QPoint(i, line);
            const QRgb u = x.pixel(p);
            const QRgb v = y.pixel(p);
            sum += std::abs(qRed(u) - qRed(v)) + std::abs(qGreen(u) - qGreen(v))
                + std::abs(qBlue(u) - qBlue(v));
        }
        total += sum;
        result.worstLine = std::max(result.worstLine, sum / (3.0 * across));
    }
    result.mean = total / (3.0 * lines * across);
    return result;
}

// A capture as a run keeps it: the first frame whole, each later one cut to the rows it
// revealed, each with the small copy the preview after its placement needed. Finishing gives
// back the page exactly; the preview is the page scaled down, within a stated tolerance: on
// average 6 levels per channel, no line along the axis off by more than 24 on average. The
// small copies are scaled twice, which blurs these single-colour blocks of two pixels or so a
// little differently; a preview one line too long was off by 24 on average and 84 on a line.
TEST_F(ScrollStripTest, PreviewIsTheFinishedImageScaledDown)
{
    struct Case {
        std::string name;
        bool horizontal = false;
        int frames = 0;
        bool reducedCopies = true;
        std::optional<ScrollCrossRange> range;
        // The placed parts kept in memory, and the files gone: neither needs them.
        bool kept = false;
    };
    const std::vector<Case> cases {
        { "thirty frames down", false, 30, true, std::nullopt, false },
        { "thirty frames, from the files", false, 30, false, std::nullopt, false },
        { "sideways", true, 12, true, std::nullopt, false },
        { "content range", false, 16, true, ScrollCrossRange { 100, 700 }, false },
        { "small enough for full size", false, 3, true, std::nullopt, false },
        { "kept in memory", false, 20, true, std::nullopt, true },
        { "kept in memory, sideways, content range", true, 8, true, ScrollCrossRange { 50, 800 }, true },
    };
    constexpr int cross = 900;
    constexpr int along = 600;
    constexpr int added = 150;
    for (const Case& c : cases) {
        const int length = along + (c.frames - 1) * added;
        QImage page = blockPage(cross, length);
        if (c.horizontal) {
            page = page.transformed(QTransform(0, 1, 1, 0, 0, 0));
        }
        std::vector<ScrollImageStrip> strips;
        for (int i = 0; i < c.frames; ++i) {
            const QImage frame = c.horizontal ? page.copy(i * added, 0, along, cross)
                                              : page.copy(0, i * added, cross, along);
            const double reduced = c.reducedCopies
                ? scrollPreviewScale(along + i * added, c.range ? c.range->upper - c.range->lower : cross)
                : 1.0;
            const QRectF placed = i == 0 ? QRectF(frame.rect())
                : c.horizontal           ? QRectF(along - added, 0, added, cross)
                                         : QRectF(0, along - added, cross, added);
            const QRect keep = c.kept ? placed.toAlignedRect() : QRect();
            auto strip = writeStrip(frame, folder_->path(), reduced, keep);
            ASSERT_TRUE(strip) << c.name;
            EXPECT_EQ(strip->reduced.isNull(), reduced >= 1) << c.name;
            EXPECT_EQ(strip->kept.isNull(), !c.kept) << c.name;
            if (c.kept) {
                fs::remove(strip->url);
            }
            strip->sourceRect = placed;
            strips.push_back(*strip);
        }
        const auto finished = renderStrips(strips, c.horizontal, std::nullopt, c.range);
        ASSERT_TRUE(finished) << c.name;
        QImage expected = page;
        if (c.range) {
            expected = c.horizontal ? page.copy(0, c.range->lower, length, c.range->upper - c.range->lower)
                                    : page.copy(c.range->lower, 0, c.range->upper - c.range->lower, length);
        }
        EXPECT_EQ(
            finished->convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32))
            << c.name;

        const auto preview = renderStrips(strips, c.horizontal, scrollPreviewSize, c.range);
        ASSERT_TRUE(preview) << c.name;
        EXPECT_EQ(std::max(preview->width(), preview->height()), std::min(scrollPreviewSize, length))
            << c.name;
        const QImage plain
            = finished->scaled(preview->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const Difference off = difference(*preview, plain, c.horizontal);
        EXPECT_LE(off.mean, 6.0) << c.name;
        EXPECT_LE(off.worstLine, 24.0) << c.name;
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
