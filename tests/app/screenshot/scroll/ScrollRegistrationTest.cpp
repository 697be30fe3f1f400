#include "app/screenshot/scroll/ScrollRegistration.h"
#include "tests/app/screenshot/scroll/ScrollTestPages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

namespace R = ScrollRegistration;
using namespace scrolltest;

TEST(ScrollRegistrationRules, SeamCuts)
{
    struct Case {
        std::string name;
        QRectF edge;
        int offset;
        QRect band;
        std::optional<R::SeamCut> cut;
    };
    const QSize frame(800, 1000);
    const std::vector<Case> cases {
        { "forward on the whole frame", QRectF(0, 0, 800, 1000), 300, QRect(0, 0, 800, 1000),
            R::SeamCut { QRectF(0, 0, 800, 650), QRectF(0, 350, 800, 650) } },
        { "backward on the whole frame", QRectF(0, 0, 800, 1000), -300, QRect(0, 0, 800, 1000),
            R::SeamCut { QRectF(0, 350, 800, 650), QRectF(0, 0, 800, 650) } },
        { "forward after a trimmed edge, in a band", QRectF(0, 350, 800, 650), 300, QRect(0, 100, 800, 800),
            R::SeamCut { QRectF(0, 350, 800, 300), QRectF(0, 350, 800, 650) } },
        { "a band low in the frame puts the seam past the edge strip", QRectF(0, 0, 800, 1000), 300,
            QRect(0, 800, 800, 200), std::nullopt },
        { "at least one row of the edge strip stays", QRectF(0, 990, 800, 10), 40, QRect(0, 0, 800, 100),
            R::SeamCut { QRectF(0, 990, 800, 1), QRectF(0, 951, 800, 49) } },
    };
    for (const Case& c : cases) {
        const std::optional<R::SeamCut> cut = R::seamCut(c.edge, c.offset, c.band, frame, false);
        ASSERT_EQ(cut.has_value(), c.cut.has_value()) << c.name;
        if (cut) {
            EXPECT_EQ(cut->edge, c.cut->edge) << c.name;
            EXPECT_EQ(cut->placed, c.cut->placed) << c.name;
        }
    }
    // Sideways the same cut runs along x, the whole height kept.
    const auto sideways
        = R::seamCut(QRectF(0, 0, 1000, 600), 300, QRect(0, 0, 1000, 600), QSize(1000, 600), true);
    ASSERT_TRUE(sideways);
    EXPECT_EQ(sideways->edge, QRectF(0, 0, 650, 600));
    EXPECT_EQ(sideways->placed, QRectF(350, 0, 650, 600));
}

TEST(ScrollRegistrationRules, LimitsAndRanges)
{
    struct Limit {
        std::string name;
        std::int64_t length;
        int offset;
        int cross;
        int frameCount;
        bool exceeds;
    };
    const std::vector<Limit> limits {
        { "100,000,000 pixels", 49'998, 2, 2000, 10, true },
        { "99,998,000 pixels", 49'997, 2, 2000, 10, false },
        { "backwards counts the same", 49'998, -2, 2000, 10, true },
        { "499 sections, one more placed", 1000, 300, 800, 499, false },
        { "500 sections", 1000, 300, 800, 500, true },
    };
    for (const Limit& c : limits) {
        EXPECT_EQ(R::exceedsLimits(c.length, c.offset, c.cross, c.frameCount), c.exceeds) << c.name;
    }
    struct Range {
        int expected;
        int frameLength;
        int lower;
        int upper;
    };
    const std::vector<Range> ranges {
        { 160, 1000, 0, 200 },
        { 1, 1000, 0, 25 },
        { -50, 1000, -74, 0 },
        { 0, 1000, -24, 0 },
        { 900, 1000, 0, 400 },
        { 3, 4, 0, 2 },
    };
    for (const Range& c : ranges) {
        const auto range = R::wideRange(c.expected, c.frameLength);
        EXPECT_EQ(range.lower, c.lower) << c.expected;
        EXPECT_EQ(range.upper, c.upper) << c.expected;
    }
}

TEST(ScrollRegistrationMatching, FindsTheOffsetInFullFrameCoordinates)
{
    const QImage page = renderPage(frameWidth, 2000);
    const QImage previous = frameAt(page, 400, Decoration::fixedSidebar, false);
    const QImage frame = frameAt(page, 520, Decoration::fixedSidebar, false);
    struct Case {
        std::string name;
        std::optional<ScrollCrossRange> range;
        std::optional<QRect> region;
        std::optional<int> expected;
    };
    const std::vector<Case> cases {
        { "first placement, whole frame", std::nullopt, std::nullopt, std::nullopt },
        { "the content range only", ScrollCrossRange { 120, frameWidth }, std::nullopt, std::nullopt },
        { "the band of the last placement", ScrollCrossRange { 120, frameWidth }, QRect(160, 80, 300, 240),
            std::nullopt },
        { "after an automatic step", ScrollCrossRange { 120, frameWidth }, QRect(160, 80, 300, 240), 118 },
        { "a step further than expected", ScrollCrossRange { 120, frameWidth }, std::nullopt, 100 },
        // Clicks of an earlier step the page took late carry it three steps on.
        { "far past the step", ScrollCrossRange { 120, frameWidth }, std::nullopt, 40 },
        { "far past the step, in the last band", ScrollCrossRange { 120, frameWidth },
            QRect(160, 80, 300, 240), 40 },
    };
    for (const Case& c : cases) {
        const auto found = R::matchFrame(previous, frame, c.range, false, c.region, c.expected);
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(found->offset, 120) << c.name;
        ASSERT_TRUE(found->region) << c.name;
        if (c.range) {
            EXPECT_GE(found->region->left(), c.range->lower) << c.name;
        }
        EXPECT_TRUE(previous.rect().contains(*found->region)) << c.name;
    }
    // Unchanged frames and frames of different sizes place nothing.
    EXPECT_FALSE(R::matchFrame(previous, previous.copy(), std::nullopt, false, QRect(160, 80, 300, 240), 40));
    EXPECT_FALSE(
        R::matchFrame(previous, frame.copy(0, 0, 100, 100), std::nullopt, false, std::nullopt, std::nullopt));
}

TEST(ScrollRegistrationMatching, ContentSpansLeaveTheSidebarOut)
{
    const QImage page = renderPage(frameWidth, 2000);
    const R::ContentSpans spans = R::contentSpans(frameAt(page, 400, Decoration::fixedSidebar, false),
        frameAt(page, 480, Decoration::fixedSidebar, false), false, 80);
    ASSERT_TRUE(spans.content);
    EXPECT_EQ(spans.content->lower, 120);
    EXPECT_EQ(spans.content->upper, frameWidth);
    ASSERT_TRUE(spans.pointerBand);
    EXPECT_GE(spans.pointerBand->lower, 120);
}

} // namespace
} // namespace quillarbor
