#include "app/text/TextRectangles.h"
#include "platform/fake/FakeTextRecognizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillarbor::testing {
namespace {

// Blocks come back ordered by their first box; compared as sets all the same, as the order
// is not part of what callers rely on.
std::vector<QRectF> sorted(std::vector<QRectF> rects)
{
    std::ranges::sort(rects, [](const QRectF& a, const QRectF& b) {
        return std::tuple(a.x(), a.y(), a.width(), a.height())
            < std::tuple(b.x(), b.y(), b.width(), b.height());
    });
    return rects;
}

TEST(TextRectangleGrouping, LinksBoxesOfLikeHeightThatSitCloseOnALineOrAlignedAbove)
{
    struct Case {
        const char* name;
        std::vector<QRectF> boxes;
        std::vector<QRectF> blocks;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases {
        { "nothing", {}, {} },
        { "one box", { QRectF(5, 5, 40, 10) }, { QRectF(5, 5, 40, 10) } },
        { "heights 10 and 18 are too unlike", { QRectF(0, 0, 40, 10), QRectF(50, 0, 40, 18) },
            { QRectF(0, 0, 40, 10), QRectF(50, 0, 40, 18) } },
        { "heights 10 and 17.9 on one line", { QRectF(0, 0, 40, 10), QRectF(50, 0, 40, 17.9) },
            { QRectF(0, 0, 90, 17.9) } },
        { "one line, 19 apart", { QRectF(0, 0, 40, 10), QRectF(59, 0, 40, 10) }, { QRectF(0, 0, 99, 10) } },
        { "one line, 20 apart", { QRectF(0, 0, 40, 10), QRectF(60, 0, 40, 10) },
            { QRectF(0, 0, 40, 10), QRectF(60, 0, 40, 10) } },
        { "stacked, gap 8, same left edge", { QRectF(0, 0, 40, 10), QRectF(0, 18, 40, 10) },
            { QRectF(0, 0, 40, 28) } },
        { "stacked, gap 9", { QRectF(0, 0, 40, 10), QRectF(0, 19, 40, 10) },
            { QRectF(0, 0, 40, 10), QRectF(0, 19, 40, 10) } },
        { "stacked apart, left edges 15 apart", { QRectF(0, 0, 10, 10), QRectF(15, 15, 10, 10) },
            { QRectF(0, 0, 10, 10), QRectF(15, 15, 10, 10) } },
        { "stacked apart, left edges 14 apart", { QRectF(0, 0, 10, 10), QRectF(14, 15, 10, 10) },
            { QRectF(0, 0, 24, 25) } },
        { "chains merge though the ends fail every test",
            { QRectF(0, 0, 40, 10), QRectF(0, 15, 40, 10), QRectF(0, 30, 40, 10), QRectF(300, 300, 5, 10) },
            { QRectF(0, 0, 40, 40), QRectF(300, 300, 5, 10) } },
        { "a box of height 0 joins nothing", { QRectF(0, 0, 40, 0), QRectF(0, 0, 40, 10) },
            { QRectF(0, 0, 40, 0), QRectF(0, 0, 40, 10) } },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(sorted(groupTextRectangles(row.boxes)), sorted(row.blocks));
    }

    const std::vector<QRectF> unmeasured { QRectF(0, 0, 40, 10), QRectF(0, nan, 40, 10) };
    EXPECT_EQ(groupTextRectangles(unmeasured).size(), 2u) << "a box that is not a number joins nothing";
}

TEST(TextRectangleGrouping, ServesEitherDirectionOfY)
{
    // Three lines of a paragraph and a caption far below, in top-down pixels and in the
    // normalised bottom-up form detection gives.
    const std::vector<QRectF> topDown { QRectF(10, 10, 200, 12), QRectF(10, 26, 180, 12),
        QRectF(10, 42, 120, 12), QRectF(10, 200, 90, 12) };
    std::vector<QRectF> bottomUp;
    for (const QRectF& box : topDown) {
        bottomUp.emplace_back(box.x() / 400, 1 - box.bottom() / 300, box.width() / 400, box.height() / 300);
    }
    const std::vector<QRectF> down = sorted(groupTextRectangles(topDown));
    const std::vector<QRectF> up = groupTextRectangles(bottomUp);
    ASSERT_EQ(down.size(), 2u);
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(down[0], QRectF(10, 10, 200, 44));
    EXPECT_NEAR(up[0].y(), 1 - 54.0 / 300, 1e-9);
    EXPECT_NEAR(up[0].height(), 44.0 / 300, 1e-9);
}

TEST(TextRectangleDetection, BoxesNormalisedToTheBottomLeftWithoutEmptyOnes)
{
    platform::FakeTextRecognizer recognizer;
    recognizer.setLineBoxes({ { 20, 10, 100, 20 }, { 0, 0, 0, 20 }, { 0, 0, 50, 0 }, { 0, 80, 200, 20 } });
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    const std::vector<QRectF> boxes = detectTextRectangles(image, recognizer);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], QRectF(0.1, 0.7, 0.5, 0.2));
    EXPECT_EQ(boxes[1], QRectF(0, 0, 1, 0.2));

    recognizer.setError(platform::TextRecognitionError::failed);
    EXPECT_TRUE(detectTextRectangles(image, recognizer).empty()) << "a failing engine finds nothing";
    EXPECT_TRUE(detectTextRectangles(QImage(), recognizer).empty());
}

} // namespace
} // namespace quillarbor::testing
