#include "app/screenshot/scroll/ScrollStripStack.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillarbor {
namespace {

// A frame 100 pixels tall whose colour tells which one it is.
QImage frameNumbered(int number)
{
    QImage image(40, 100, QImage::Format_RGB32);
    image.fill(QColor(number * 20, 0, 0));
    return image;
}

ScrollImageStrip stripNamed(int number, QRectF sourceRect = QRectF(0, 0, 40, 100))
{
    ScrollImageStrip strip;
    strip.url = "strip-" + std::to_string(number) + ".png";
    strip.sourceWidth = 40;
    strip.sourceHeight = 100;
    strip.sourceRect = sourceRect;
    return strip;
}

// A stack of `count` sections, each frame moved 30 pixels on from the last: appended when
// `forwards`, else put in front. Each placed section keeps its last 30 rows (or its first).
ScrollStripStack stackOf(int count, bool forwards)
{
    ScrollStripStack stack(false);
    stack.begin(stripNamed(0), frameNumbered(0));
    const int offset = forwards ? 30 : -30;
    for (int number = 1; number < count; ++number) {
        EXPECT_TRUE(stack.takeDirection(offset));
        const QRectF placed = forwards ? QRectF(0, 70, 40, 30) : QRectF(0, 0, 40, 30);
        const QRectF edge = stack.edge(offset).sourceRect;
        stack.place(stripNamed(number, placed), offset, edge, frameNumbered(number));
    }
    return stack;
}

TEST(ScrollStripStackTest, UndoReachesBackAsFarAsItsHistoryAndRestoresTheFrames)
{
    ScrollStripStack stack = stackOf(7, true);
    ASSERT_EQ(stack.strips().size(), 7u);
    EXPECT_EQ(stack.length(), 100 + 6 * 30);
    EXPECT_EQ(stack.lastFrame(), frameNumbered(6));

    for (std::size_t step = 1; step <= ScrollStripStack::historyDepth; ++step) {
        ASSERT_TRUE(stack.undo()) << step;
        EXPECT_EQ(stack.strips().size(), 7 - step);
        EXPECT_EQ(stack.strips().back().url, stripNamed(int(6 - step)).url);
        // The next frame is matched against the one that section came from.
        EXPECT_EQ(stack.lastFrame(), frameNumbered(int(6 - step))) << step;
    }
    // Older arrangements were let go: the sections left stay.
    EXPECT_FALSE(stack.undo());
    EXPECT_EQ(stack.strips().size(), 7 - ScrollStripStack::historyDepth);
    EXPECT_EQ(stack.direction(), 1);
}

TEST(ScrollStripStackTest, BackToOneSectionTheDirectionIsOpenAgain)
{
    ScrollStripStack stack = stackOf(2, true);
    EXPECT_FALSE(stack.takeDirection(-5));
    ASSERT_TRUE(stack.undo());
    EXPECT_EQ(stack.direction(), 0);
    EXPECT_FALSE(stack.adjustSeam(5)) << "one section has no seam";
    EXPECT_TRUE(stack.takeDirection(-5));
    EXPECT_EQ(stack.direction(), -1);
}

TEST(ScrollStripStackTest, TheSeamMovesWithinThePlacedStripsImage)
{
    struct Case {
        const char* name;
        bool forwards;
        int adjustment;
        QRectF expected; // the moved section's source rectangle
    };
    // Placed: rows 70..100 of the appended frame, rows 0..30 of the prepended one.
    const std::vector<Case> cases {
        { "appended, seam moved up", true, 20, QRectF(0, 50, 40, 50) },
        { "appended, seam moved down", true, -20, QRectF(0, 90, 40, 10) },
        { "appended, up past the top of the frame", true, 500, QRectF(0, 0, 40, 100) },
        { "appended, down past the bottom keeps a row", true, -500, QRectF(0, 99, 40, 1) },
        { "prepended, seam moved down", false, 20, QRectF(0, 0, 40, 50) },
        { "prepended, seam moved up", false, -20, QRectF(0, 0, 40, 10) },
        { "prepended, down past the bottom of the frame", false, 500, QRectF(0, 0, 40, 100) },
        { "prepended, up past the top keeps a row", false, -500, QRectF(0, 0, 40, 1) },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ScrollStripStack stack = stackOf(3, row.forwards);
        // Always from the section as placed, never from an earlier adjustment.
        ASSERT_TRUE(stack.adjustSeam(7));
        ASSERT_TRUE(stack.adjustSeam(row.adjustment));
        const ScrollImageStrip& moved = row.forwards ? stack.strips().back() : stack.strips().front();
        EXPECT_EQ(moved.sourceRect, row.expected);
        EXPECT_EQ(stack.length(), 100 + 30 + static_cast<std::int64_t>(row.expected.height()));
    }
}

TEST(ScrollStripStackTest, ClearingHandsBackEveryFileAndForgetsTheFrames)
{
    ScrollStripStack stack = stackOf(3, false);
    const std::vector<std::filesystem::path> files = stack.clear();
    EXPECT_EQ(files,
        (std::vector<std::filesystem::path> { stripNamed(2).url, stripNamed(1).url, stripNamed(0).url }));
    EXPECT_TRUE(stack.empty());
    EXPECT_TRUE(stack.lastFrame().isNull());
    EXPECT_FALSE(stack.undo());
    EXPECT_EQ(stack.length(), 0);
}

} // namespace
} // namespace quillarbor
