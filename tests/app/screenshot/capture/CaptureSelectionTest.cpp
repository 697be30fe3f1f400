#include "app/screenshot/capture/CaptureSelection.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillarbor {
namespace {

const QRectF bounds(0, 0, 1000, 500);

// A drag measures from where the press began: each move of the pointer places the region
// anew from the region and anchor of the press, however many moves came before.
TEST(CaptureSelectionTest, ADragIsMeasuredFromThePressWhateverItDoes)
{
    struct Case {
        const char* name;
        QPointF press;
        // Whether the press may take the region (not in window mode), and with Shift.
        bool adjustable, shift;
        std::vector<QPointF> moves;
        QRectF expected;
    };
    const QRectF start(100, 100, 200, 100);
    const std::vector<Case> cases {
        { "inside moves the region", { 150, 150 }, true, false, { { 160, 150 }, { 170, 130 }, { 200, 120 } },
            QRectF(150, 70, 200, 100) },
        { "the lower-right corner resizes from the upper-left one", { 298, 102 }, true, false,
            { { 350, 90 }, { 400, 80 } }, QRectF(100, 80, 300, 120) },
        { "Shift inside draws anew", { 150, 150 }, true, true, { { 180, 170 }, { 250, 190 } },
            QRectF(150, 150, 100, 40) },
        { "outside draws anew", { 500, 300 }, true, false, { { 520, 310 }, { 540, 320 } },
            QRectF(500, 300, 40, 20) },
        { "window mode never takes the region", { 150, 150 }, false, false, { { 160, 150 }, { 200, 200 } },
            QRectF(150, 150, 50, 50) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int changes = 0;
        CaptureSelection selection([&] { ++changes; });
        selection.set(start);
        selection.press(c.press, 7, c.adjustable, c.shift);
        ASSERT_TRUE(selection.isPressing());
        EXPECT_EQ(selection.pressedDisplay(), 7u);
        for (const QPointF& point : c.moves) {
            if (!selection.followMove(point)) {
                ASSERT_TRUE(selection.draw(selection.dragAnchor(), point, CaptureOptions(), 1, bounds));
            }
        }
        EXPECT_EQ(selection.rect(), c.expected);
        EXPECT_GE(changes, 2);
        selection.release();
        EXPECT_FALSE(selection.isPressing());
        EXPECT_FALSE(selection.followMove(QPointF(0, 0)));
        EXPECT_EQ(selection.rect(), c.expected);
    }
}

} // namespace
} // namespace quillarbor
