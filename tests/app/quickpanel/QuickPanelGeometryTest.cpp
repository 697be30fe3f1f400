#include "app/quickpanel/QuickPanelCardColorCache.h"
#include "app/quickpanel/QuickPanelCardLayout.h"
#include "app/quickpanel/QuickPanelDrawerMotion.h"
#include "app/quickpanel/QuickPanelScreenSelection.h"
#include "platform/fake/FakeScreens.h"
#include "platform/fake/FakeWindowList.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillarbor {
namespace {

namespace motion = QuickPanelDrawerMotion;

TEST(QuickPanelTargetFrameTest, SpansTheScreenWidthAtItsBottomWithinTheHeightLimits)
{
    struct Case {
        double screenHeight;
        double expected;
    };
    for (const Case& c :
        std::vector<Case> { { 900, 306 }, { 1200, 360 }, { 800, 300 }, { 280, 280 }, { 200, 240 } }) {
        const QRectF frame = quickPanelTargetFrame(QRectF(1920, 0, 1440, c.screenHeight));
        EXPECT_DOUBLE_EQ(frame.height(), c.expected) << c.screenHeight;
        EXPECT_EQ(frame.topLeft(), QPointF(1920, 0));
        EXPECT_EQ(frame.width(), 1440);
    }
}

TEST(QuickPanelScreenSelectionTest, TheWindowDecidesThenThePointerThenTheMainScreen)
{
    const std::vector<platform::DisplayInfo> displays { { 1, QRectF(0, 0, 1000, 800), {}, 1, 60 },
        { 2, QRectF(1000, 0, 1000, 800), {}, 1, 60 } };
    struct Case {
        const char* name;
        std::optional<QPointF> pointer;
        std::optional<QRectF> window; // top-down
        std::uint32_t expected;
        std::optional<std::size_t> mainIndex = {};
    };
    const std::vector<Case> cases {
        { "mostly on the second", QPointF(10, 10), QRectF(900, 100, 400, 300), 2 },
        { "split in half, pointer on the later screen", QPointF(1500, 10), QRectF(800, 0, 400, 100), 2 },
        { "split in half, pointer on the earlier screen", QPointF(10, 10), QRectF(800, 0, 400, 100), 1 },
        { "off every screen", QPointF(1500, 10), QRectF(5000, 5000, 100, 100), 2 },
        { "no window", QPointF(1500, 10), std::nullopt, 2 },
        { "zero width window", QPointF(10, 10), QRectF(1200, 10, 0, 100), 1 },
        { "nothing known", std::nullopt, std::nullopt, 1 },
        { "nothing known but the main screen", std::nullopt, std::nullopt, 2, 1 },
        { "pointer in no screen, main screen", QPointF(3000, 10), std::nullopt, 2, 1 },
        { "the pointer before the main screen", QPointF(10, 10), std::nullopt, 1, 1 },
        { "a main screen that is gone", std::nullopt, std::nullopt, 1, 5 },
    };
    for (const Case& c : cases) {
        std::optional<platform::DisplayInfo> chosen
            = preferredScreen(displays, c.pointer, c.window, c.mainIndex);
        ASSERT_TRUE(chosen) << c.name;
        EXPECT_EQ(chosen->displayID, c.expected) << c.name;
    }
    EXPECT_FALSE(preferredScreen({}, QPointF(0, 0), std::nullopt));
    // A pointer on an edge belongs to one screen: the right edge of one screen is the left
    // edge of the next, the bottom edge (bottom-up y 0 here) the top edge of the one below.
    const std::vector<platform::DisplayInfo> grid { { 1, QRectF(0, 0, 1000, 800), {}, 1, 60 },
        { 2, QRectF(1000, 0, 1000, 800), {}, 1, 60 }, { 3, QRectF(0, -800, 1000, 800), {}, 1, 60 } };
    const struct {
        QPointF pointer;
        std::uint32_t expected;
    } edges[] = {
        { QPointF(1000, 400), 2 }, // the shared vertical edge: the right screen's
        { QPointF(999, 400), 1 },
        { QPointF(0, 800), 1 }, // the top-left corner of the primary
        { QPointF(500, 0), 3 }, // the shared horizontal edge: the lower screen's
        { QPointF(500, 0.5), 1 },
        { QPointF(1999.5, 400), 2 },
    };
    for (const auto& edge : edges) {
        EXPECT_EQ(preferredScreen(grid, edge.pointer, std::nullopt, 0)->displayID, edge.expected)
            << edge.pointer.x() << ", " << edge.pointer.y();
    }
    // The pointer at the right end of the last screen lies on no screen: the main one.
    EXPECT_EQ(preferredScreen(grid, QPointF(2000, 400), std::nullopt, 2)->displayID, 3u);
    // A window at top-left y 0 of height 100 lies at bottom-up y 700 on an 800-point primary.
    const std::vector<platform::DisplayInfo> stacked { { 1, QRectF(0, 0, 1000, 800), {}, 1, 60 },
        { 2, QRectF(0, 800, 1000, 800), {}, 1, 60 } };
    EXPECT_EQ(preferredScreen(stacked, std::nullopt, QRectF(0, 0, 100, 100))->displayID, 1u);
    EXPECT_EQ(preferredScreen(stacked, std::nullopt, QRectF(0, -500, 100, 100))->displayID, 2u);
}

// The desktop's answers as the panel reads them: the application's active window first, its
// front window in the list only without one, and never a window of this process.
TEST(QuickPanelScreenSelectionTest, TheActiveWindowOfTheApplicationDecidesBeforeTheWindowList)
{
    platform::FakeScreens screens;
    screens.displayList = { { 1, QRectF(0, 0, 1000, 800), {}, 1, 60 },
        { 2, QRectF(1000, 0, 1000, 800), {}, 1, 60 }, { 3, QRectF(2000, 0, 1000, 800), {}, 1, 60 } };
    screens.pointer = QPointF(10, 10);
    platform::WindowInfo listed;
    listed.ownerPID = 7;
    listed.layer = platform::windowLayer::normal;
    listed.isOnScreen = true;
    listed.bounds = QRectF(2100, 100, 400, 300);
    struct Case {
        const char* name;
        std::int32_t process;
        std::optional<QRectF> focused; // the active window's frame, decorations included
        bool listReadable;
        std::uint32_t expected;
        bool listRead;
    };
    const std::vector<Case> cases {
        { "the active window", 7, QRectF(1100, 100, 400, 300), true, 2, false },
        { "no active window of the process", 7, std::nullopt, true, 3, true },
        { "an active window without area", 7, QRectF(1100, 100, 0, 300), true, 3, true },
        { "neither, the list unreadable", 7, std::nullopt, false, 1, true },
        { "this process", 42, QRectF(1100, 100, 400, 300), true, 1, false },
    };
    for (const Case& c : cases) {
        platform::FakeWindowList windows;
        windows.windows = { listed };
        windows.readable = c.listReadable;
        windows.focusedProcess = 7;
        windows.focusedFrame = c.focused;
        const platform::RunningApplication application { "Editor", "editor", c.process };
        const std::optional<platform::DisplayInfo> chosen
            = preferredScreen(application, 42, screens, windows);
        ASSERT_TRUE(chosen) << c.name;
        EXPECT_EQ(chosen->displayID, c.expected) << c.name;
        EXPECT_EQ(windows.reads > 0, c.listRead) << c.name;
    }

    // No application: the pointer, and without it the screen of the focused window.
    platform::FakeWindowList windows;
    screens.pointer = std::nullopt;
    screens.mainIndex = 2;
    EXPECT_EQ(preferredScreen(std::nullopt, 42, screens, windows)->displayID, 3u);
    screens.pointer = QPointF(1500, 10);
    EXPECT_EQ(preferredScreen(std::nullopt, 42, screens, windows)->displayID, 2u);
}

TEST(QuickPanelScreenSelectionTest, TheFrontNormalVisibleWindowOfTheProcessCounts)
{
    auto window = [](std::int32_t pid, int layer, bool shown, std::optional<double> alpha, QRectF bounds) {
        platform::WindowInfo info;
        info.ownerPID = pid;
        info.layer = layer;
        info.isOnScreen = shown;
        info.alpha = alpha;
        info.bounds = bounds;
        return info;
    };
    const std::vector<platform::WindowInfo> windows {
        window(7, platform::windowLayer::popUpMenu, true, std::nullopt, QRectF(0, 0, 10, 10)),
        window(7, 0, false, std::nullopt, QRectF(1, 0, 10, 10)),
        window(7, 0, true, 0.0, QRectF(2, 0, 10, 10)),
        window(8, 0, true, std::nullopt, QRectF(3, 0, 10, 10)),
        window(7, 0, true, std::nullopt, QRectF(4, 0, 0, 10)),
        window(7, 0, true, 0.5, QRectF(5, 0, 10, 10)),
    };
    EXPECT_EQ(frontWindowFrame(windows, 7), QRectF(5, 0, 10, 10));
    EXPECT_EQ(frontWindowFrame(windows, 8), QRectF(3, 0, 10, 10));
    EXPECT_EQ(frontWindowFrame(windows, 9), std::nullopt);
}

TEST(QuickPanelDrawerMotionTest, EasingShapeAndDuration)
{
    EXPECT_EQ(motion::smootherstep(-0.5), 0);
    EXPECT_DOUBLE_EQ(motion::smootherstep(0.5), 0.5);
    EXPECT_EQ(motion::smootherstep(2), 1);

    const motion::Shape closed = motion::shape(0, 1000, 300);
    EXPECT_EQ(closed.frame, QRectF(500, 0, 0, 0));
    EXPECT_DOUBLE_EQ(closed.contentOffsetY, -75);
    EXPECT_TRUE(motion::path(closed).boundingRect().isEmpty());
    EXPECT_DOUBLE_EQ(motion::shape(0, 1000, 360).contentOffsetY, -80);
    const motion::Shape open = motion::shape(1, 1000, 300);
    EXPECT_EQ(open.frame, QRectF(0, 0, 1000, 300));
    EXPECT_EQ(open.topRadius, 16);
    EXPECT_EQ(open.contentOpacity, 1.0f);
    EXPECT_EQ(open.contentOffsetY, 0);
    motion::Shape narrow = open;
    narrow.frame = QRectF(0, 0, 20, 300);
    EXPECT_LE(motion::path(narrow).boundingRect().width(), 20.0);

    struct Case {
        bool opening;
        double start;
        double seconds;
    };
    for (const Case& c : std::vector<Case> { { true, 0, 0.56 }, { false, 1, 0.72 }, { true, 0.5, 0.28 },
             { false, 0.5, 0.36 }, { false, 0.1, 0.16 } }) {
        EXPECT_DOUBLE_EQ(motion::duration(c.opening, c.start), c.seconds) << c.opening << " " << c.start;
    }
}

TEST(QuickPanelDrawerMotionTest, ClosingHoldsVisibilityUntilTheLastSixPercent)
{
    const motion::Timeline closing { false, 1, 1, 0, 0.72 };
    for (int k = 0; k <= 84; ++k) {
        EXPECT_DOUBLE_EQ(closing.sample(k / 90.0).second, 1) << k;
    }
    EXPECT_DOUBLE_EQ(closing.sample(1).second, 0);
    EXPECT_DOUBLE_EQ(closing.sample(1).first, 0);
    EXPECT_EQ(closing.sample(7), closing.sample(1)) << "a finished motion gives its end values";
    const motion::Timeline opening { true, 0.3, 0.2, 0, 0.4 };
    EXPECT_EQ(opening.sample(0), std::make_pair(0.3, 0.2)) << "continues from where the old one was";
    EXPECT_DOUBLE_EQ(opening.sample(0.16).second, 1);
}

TEST(QuickPanelDrawerMotionTest, TheVisibleCardsGatherIntoAPileAndFanBack)
{
    // Strip coordinates, top-down: the visible area's bottom edge is at y 260.
    const QRectF area(0, 20, 1000, 240);
    auto row = [](int count) {
        std::vector<std::pair<int, QRectF>> cards;
        for (int i = count; i-- > 0;) { // given right to left: the pile sorts them
            cards.emplace_back(i, QRectF(20 + i * 238, 36, 228, 300));
        }
        return cards;
    };
    const std::vector<motion::DrawerCard> three = motion::gatherCards(row(3), area, 1000);
    ASSERT_EQ(three.size(), 3u);
    const double offsets[] = { -3, 0, 3 };
    const double lifts[] = { 1, 0, 1 };
    for (int i = 0; i < 3; ++i) {
        const QRectF rect = row(3)[std::size_t(2 - i)].second;
        EXPECT_EQ(three[std::size_t(i)].index, i);
        EXPECT_DOUBLE_EQ(three[std::size_t(i)].scale, 96.0 / 300) << "a 228 x 300 card fits 96 points high";
        const QPointF centre = rect.center() + three[std::size_t(i)].translation;
        EXPECT_DOUBLE_EQ(centre.x(), 500 + offsets[i]) << i;
        EXPECT_DOUBLE_EQ(centre.y(), 260 - (0.32 * 300 / 2 + 5 + lifts[i])) << i;
    }
    const std::vector<motion::DrawerCard> eleven = motion::gatherCards(row(11), area, 1000);
    EXPECT_DOUBLE_EQ(QRectF(20, 36, 228, 300).center().x() + eleven.front().translation.x(), 488);
    EXPECT_DOUBLE_EQ(QRectF(20 + 10 * 238, 36, 228, 300).center().x() + eleven.back().translation.x(), 512);

    struct Scale {
        QSizeF size;
        double scale;
    };
    for (const Scale& c : { Scale { { 100, 50 }, 0.76 }, Scale { { 40, 40 }, 1 } }) {
        const auto gathered = motion::gatherCards({ { 0, QRectF(QPointF(10, 10), c.size) } }, area, 1000);
        ASSERT_EQ(gathered.size(), 1u);
        EXPECT_DOUBLE_EQ(gathered.front().scale, c.scale);
    }
    EXPECT_TRUE(motion::gatherCards({ { 0, QRectF(0, 0, 0, 10) } }, area, 1000).empty())
        << "no size, no card";

    // Closed: at the pile, scaled about its centre; open: exactly where it was.
    const QRectF card(20, 36, 228, 300);
    const motion::DrawerCard gathered = three.front();
    const QTransform closed = motion::cardTransform(gathered, card, 0);
    EXPECT_EQ(closed.map(card.center()), card.center() + gathered.translation);
    EXPECT_DOUBLE_EQ(closed.mapRect(card).height(), 96);
    EXPECT_TRUE(motion::cardTransform(gathered, card, 1).isIdentity());
    const motion::DrawerCard unscaled { 0, QPointF(40, 10), 1 };
    for (double openness : { 0.0, 0.3, 0.7 }) {
        EXPECT_DOUBLE_EQ(motion::cardTransform(unscaled, card, openness).mapRect(card).width(), 228)
            << "a card at scale 1 never changes size";
    }
}

TEST(QuickPanelCardTintTest, DominantColourOfTheRendition)
{
    auto pixels = [](std::vector<std::array<std::uint8_t, 4>> list) {
        std::vector<std::uint8_t> bytes(4096, 0);
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::copy(list[i].begin(), list[i].end(), bytes.begin() + std::ptrdiff_t(4 * i));
        }
        return bytes;
    };
    std::vector<std::array<std::uint8_t, 4>> red(1024, { 255, 0, 0, 255 });
    auto result = dominantColor(pixels(red).data(), 4096);
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ((*result)[0], 1);
    EXPECT_DOUBLE_EQ((*result)[1], 0);

    struct Case {
        const char* name;
        std::vector<std::array<std::uint8_t, 4>> pixels;
        bool found;
    };
    const std::vector<Case> cases {
        { "grey", std::vector<std::array<std::uint8_t, 4>>(1024, { 128, 128, 128, 255 }), false },
        { "dark", std::vector<std::array<std::uint8_t, 4>>(1024, { 40, 0, 0, 255 }), false },
        { "transparent", {}, false },
        { "one saturated pixel", { { 0, 0, 255, 255 } }, false },
        { "two saturated pixels", { { 0, 0, 255, 255 }, { 0, 0, 255, 255 } }, true },
        { "alpha 128 counts", std::vector<std::array<std::uint8_t, 4>>(4, { 0, 0, 128, 128 }), true },
        { "alpha 127 does not", std::vector<std::array<std::uint8_t, 4>>(4, { 0, 0, 127, 127 }), false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dominantColor(pixels(c.pixels).data(), 4096).has_value(), c.found) << c.name;
    }
    // Equal weights: the lower bucket (green 0,255,0 is bucket 56; blue is 7) wins.
    const auto tie = dominantColor(
        pixels({ { 0, 255, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 }, { 0, 0, 255, 255 } }).data(),
        4096);
    ASSERT_TRUE(tie);
    EXPECT_DOUBLE_EQ((*tie)[2], 1);
}

TEST(QuickPanelCardTintTest, TheCacheKeepsTheFirstAnswerForAKey)
{
    QuickPanelCardColorCache cache;
    const QColor fallback(Qt::gray);
    EXPECT_EQ(cache.color(nullptr, QStringLiteral("k"), fallback), fallback);
    QImage red(8, 8, QImage::Format_RGBA8888);
    red.fill(Qt::red);
    EXPECT_EQ(cache.color(&red, QStringLiteral("k"), fallback), QColor(Qt::red))
        << "no picture cached nothing";
    QImage blue(8, 8, QImage::Format_RGBA8888);
    blue.fill(Qt::blue);
    EXPECT_EQ(cache.color(&blue, QStringLiteral("k"), fallback), QColor(Qt::red));
    QImage grey(8, 8, QImage::Format_RGBA8888);
    grey.fill(Qt::gray);
    EXPECT_EQ(cache.color(&grey, QStringLiteral("g"), fallback), fallback);
    EXPECT_EQ(cache.color(&red, QStringLiteral("g"), fallback), fallback) << "the fallback is cached too";
    EXPECT_EQ(cache.color(&red, QStringLiteral("g"), QColor(Qt::white)), QColor(Qt::white))
        << "as no colour of its own: the caller's fallback of the moment (the appearance's) answers";
    EXPECT_NE(quickPanelCardFallbackTint(false), quickPanelCardFallbackTint(true));
    EXPECT_LT(quickPanelCardFallbackTint(false).alphaF(), 1) << "the secondary label colour";
}

TEST(QuickPanelCardLayoutTest, TheCardsInViewAndOneMoreEachSideAreLaidOut)
{
    struct Case {
        const char* name;
        int count;
        double offset;
        std::pair<int, int> range;
    };
    const std::vector<Case> cases {
        { "no cards", 0, 0, { 0, -1 } },
        { "fewer cards than fit", 3, 0, { 0, 2 } },
        { "at the start", 100, 0, { 0, 6 } },
        { "scrolled", 100, 1000, { 3, 10 } },
        { "at the end", 10, 1400, { 4, 9 } },
    };
    const QuickPanelCardLayout layout(QSize(1000, 200));
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(layout.laidOutRange(testCase.count, testCase.offset), testCase.range);
    }
    EXPECT_EQ(layout.maximumScroll(3), 0) << "a strip that fits does not scroll";
    EXPECT_DOUBLE_EQ(layout.maximumScroll(10), 40 + 10 * QuickPanelCardLayout::pitch - 14 - 1000);
    EXPECT_EQ(layout.cardIndexAt(QPoint(20 + 238 + 5, 50), 10, 0), 1);
    EXPECT_EQ(layout.cardIndexAt(QPoint(20 + 230, 50), 10, 0), -1) << "the gap between cards is no card";
}

} // namespace
} // namespace quillarbor
