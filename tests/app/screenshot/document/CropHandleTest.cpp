#include "app/screenshot/document/ShotCropHandle.h"

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using H = ShotCropHandle;

TEST(CropHandle, HitTest)
{
    const QRectF rect(100, 100, 200, 100);
    struct Case {
        QPointF point;
        std::optional<H::Value> expected;
    };
    const Case cases[] = {
        { { 103, 104 }, H::topLeft }, // near both the corner and the top edge
        { { 200, 98 }, H::top }, // edge midpoint
        { { 150, 105 }, H::top }, // along the top edge between the corners
        { { 150, 197 }, H::bottom },
        { { 102, 130 }, H::left },
        { { 299, 130 }, H::right },
        { { 300, 200 }, H::bottomRight },
        { { 150, 150 }, H::move },
        { { 150, 250 }, std::nullopt },
        { { 50, 50 }, std::nullopt },
    };
    for (const Case& c : cases) {
        std::optional<H> hit = H::hitTest(c.point, rect, 9);
        EXPECT_EQ(hit.has_value(), c.expected.has_value()) << c.point.x() << "," << c.point.y();
        if (hit && c.expected) {
            EXPECT_EQ(hit->value, *c.expected) << c.point.x() << "," << c.point.y();
        }
    }
}

TEST(CropHandle, Resize)
{
    const QRectF bounds(0, 0, 1000, 1000);
    struct Case {
        const char* name;
        H::Value handle;
        bool keepAspect;
        QRectF start;
        QPointF drag;
        QRectF expected;
    };
    const Case cases[] = {
        { "left past right stops at 2", H::left, false, { 100, 100, 100, 50 }, { 500, 0 },
            { 198, 100, 2, 50 } },
        { "topLeft beyond origin", H::topLeft, false, { 100, 100, 100, 50 }, { -500, -500 },
            { 0, 0, 200, 150 } },
        { "move pulled back inside", H::move, false, { 900, 100, 200, 50 }, { 50, -500 },
            { 800, 0, 200, 50 } },
        { "move wider than bounds", H::move, false, { 0, 0, 1200, 50 }, { 0, 0 }, { -200, 0, 1200, 50 } },
        { "shift right", H::right, true, { 100, 100, 100, 50 }, { 50, 0 }, { 100, 87.5, 150, 75 } },
        { "shift bottomRight stops at bounds", H::bottomRight, true, { 800, 100, 100, 50 }, { 500, 500 },
            { 800, 100, 200, 100 } },
        { "shift from zero width unchanged", H::right, true, { 100, 100, 0, 50 }, { 50, 0 },
            { 100, 100, 0, 50 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(H { c.handle }.resize(c.keepAspect, c.start, c.drag, bounds), c.expected) << c.name;
    }
}

} // namespace
} // namespace quillarbor
