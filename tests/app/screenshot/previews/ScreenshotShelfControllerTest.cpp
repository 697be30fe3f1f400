#include "app/screenshot/previews/ScreenshotShelfController.h"

#include "app/localization/Localization.h"
#include "app/localization/LocalizedContent.h"
#include "app/localization/LocalizedText.h"
#include "app/screenshot/ScreenshotSettings.h"
#include "app/screenshot/previews/ScreenshotPreviewCountdown.h"
#include "app/screenshot/previews/ScreenshotShelfBar.h"
#include "app/screenshot/previews/ScreenshotShelfDockController.h"
#include "app/screenshot/previews/ScreenshotShelfDockPanel.h"
#include "app/screenshot/previews/ScreenshotShelfDockState.h"
#include "app/screenshot/previews/ScreenshotShelfPanel.h"
#include "app/screenshot/previews/ScreenshotShelfRoot.h"
#include "app/screenshot/previews/ScreenshotShelfTile.h"
#include "base/Settings.h"
#include "platform/fake/FakePanelFocus.h"
#include "platform/fake/FakeScreens.h"
#include "tests/support/ManualScheduler.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

using std::chrono::milliseconds;

// A tile whose gestures the test sets.
class FakeShelfTile final : public ScreenshotShelfTile {
public:
    base::Uuid shelfID() const override { return id; }
    QWidget& shelfContent() override { return *content; }
    ScreenshotPreviewCountdown& shelfCountdown() override { return countdown; }
    bool hasImage() const override { return image; }
    bool isTracking() const override { return tracking; }
    bool exitPending() const override { return exiting; }
    bool isDraggingImage() const override { return dragging; }
    void resetMotion() override { ++resets; }
    void setShelfCorner(const QString& newCorner) override { corner = newCorner; }
    bool handleShelfScroll(const QWheelEvent&) override
    {
        ++scrolls;
        return consumesScroll;
    }
    void setShelfGestures(ScreenshotShelfTileGestures installed) override { gestures = std::move(installed); }

    base::Uuid id = base::Uuid::random();
    std::unique_ptr<QWidget> content = std::make_unique<QWidget>();
    ScreenshotPreviewCountdown countdown;
    bool image = true;
    bool tracking = false;
    bool exiting = false;
    bool dragging = false;
    int resets = 0;
    int scrolls = 0;
    bool consumesScroll = true;
    ScreenshotShelfTileGestures gestures;
    QString corner;
};

// A 1920 × 1080 monitor with a 40-point task bar along its bottom edge.
platform::DisplayInfo bottomPanelDisplay()
{
    platform::DisplayInfo display;
    display.displayID = 7;
    display.frame = QRectF(0, 0, 1920, 1080);
    display.visibleFrame = QRectF(0, 40, 1920, 1040); // bottom-up: the strut is at y 0...40
    display.refreshRate = 60.0;
    return display;
}

class ShelfTest : public ::testing::Test {
public:
    ShelfTest()
    {
        screens.displayList = { bottomPanelDisplay() };
        (void)settings.setInteger(screenshotSettings::previewAutoHideSeconds, 15);
    }

    ScreenshotShelfController& shelf(const QString& corner = QStringLiteral("bottomRight"))
    {
        if (!shelf_) {
            ScreenshotShelfEnvironment environment;
            environment.clock = &clock;
            environment.settings = &settings;
            environment.screens = &screens;
            environment.reduceMotion = [this] { return reduceMotion; };
            shelf_ = std::make_unique<ScreenshotShelfController>(environment, bottomPanelDisplay(), corner);
            shelf_->pointerLocation = [this] { return pointer; };
        }
        return *shelf_;
    }

    std::vector<ScreenshotShelfTile*> makeTiles(std::size_t count)
    {
        std::vector<ScreenshotShelfTile*> list;
        for (std::size_t index = 0; index < count; ++index) {
            tiles.push_back(std::make_unique<FakeShelfTile>());
            list.push_back(tiles.back().get());
        }
        return list;
    }

    FakeShelfTile& tile(std::size_t index) { return *tiles.at(index); }

    // Ticks every 0.25 s for `seconds`, as the workspace's loop does.
    void tickFor(double seconds, const std::set<base::Uuid>& protectedIDs = {})
    {
        const int ticks = static_cast<int>(std::lround(seconds / 0.25));
        for (int index = 0; index < ticks; ++index) {
            clock.advance(milliseconds(250));
            now += 0.25;
            shelf().tick(false, protectedIDs, now);
        }
    }

    testing::ManualScheduler clock;
    base::Settings settings;
    platform::FakeScreens screens;
    bool reduceMotion = false;
    std::optional<QPointF> pointer;
    double now = 1000.0;
    std::vector<std::unique_ptr<FakeShelfTile>> tiles;
    std::unique_ptr<ScreenshotShelfController> shelf_;
};

TEST(ScreenshotShelfPanelFrame, StandsInTheCornerOfTheUsableArea)
{
    const QRectF bottomPanel(0, 0, 1920, 1040); // task bar below
    const QRectF topPanel(0, 32, 1920, 1048); // task bar above
    struct Case {
        std::string name;
        QRectF usable;
        QString corner;
        std::size_t tiles;
        bool folded;
        QRectF frame;
    };
    const std::vector<Case> cases {
        { "bottom right, three tiles", bottomPanel, QStringLiteral("bottomRight"), 3, false,
            { 1720, 1040 - 12 - 466, 200, 466 } },
        { "bottom left, three tiles", bottomPanel, QStringLiteral("bottomLeft"), 3, false,
            { 0, 1040 - 12 - 466, 200, 466 } },
        { "top left under a top panel", topPanel, QStringLiteral("topLeft"), 3, false, { 0, 44, 200, 466 } },
        { "top right under a top panel", topPanel, QStringLiteral("topRight"), 1, false,
            { 1720, 44, 200, 182 } },
        { "top right without a top panel", bottomPanel, QStringLiteral("topRight"), 1, false,
            { 1720, 12, 200, 182 } },
        { "overflow stops 32 short of the usable height", bottomPanel, QStringLiteral("bottomRight"), 20,
            false, { 1720, 1040 - 12 - 1008, 200, 1008 } },
        { "folded", bottomPanel, QStringLiteral("bottomRight"), 3, true, { 1720, 1040 - 12 - 38, 200, 38 } },
        { "folded at the top", topPanel, QStringLiteral("topLeft"), 3, true, { 0, 44, 200, 38 } },
        { "a screen too short never goes below the folded height", QRectF(0, 0, 800, 50),
            QStringLiteral("bottomRight"), 2, false, { 600, 0, 200, 38 } },
        { "an unknown corner is bottom right", bottomPanel, QStringLiteral("middle"), 1, false,
            { 1720, 1040 - 12 - 182, 200, 182 } },
    };
    for (const Case& c : cases) {
        const QString corner = ScreenshotShelfController::validCorner(c.corner);
        EXPECT_EQ(ScreenshotShelfController::panelFrame(c.usable, corner, c.tiles, c.folded), c.frame)
            << c.name;
    }
}

TEST(ScreenshotShelfRoot, FoldLocationsFollowTheBoundary)
{
    struct Case {
        std::string name;
        double y;
        double height;
        bool top;
        std::array<double, 2> locations;
    };
    const std::vector<Case> cases {
        { "bottom corner at the bar's middle", 18, 300, false, { 0.06, 40.0 / 300.0 } },
        { "top corner at the bar's middle", 282, 300, true, { 260.0 / 300.0, 0.94 } },
        { "below the viewport", -40, 300, false, { 0.0, 0.0 } },
        { "above the viewport", 400, 300, false, { 1.0, 1.0 } },
        { "an empty viewport counts as one point high", 0.5, 0, false, { 0.5, 1.0 } },
        { "not a number", std::numeric_limits<double>::quiet_NaN(), 300, true, { 0.0, 0.0 } },
    };
    for (const Case& c : cases) {
        const auto locations = ScreenshotShelfRoot::foldLocations(c.y, c.height, c.top);
        EXPECT_NEAR(locations[0], c.locations[0], 1e-9) << c.name;
        EXPECT_NEAR(locations[1], c.locations[1], 1e-9) << c.name;
    }
}

TEST_F(ShelfTest, ThreeTilesStackAboveTheTaskBar)
{
    auto list = makeTiles(3);
    shelf().syncTiles(list, true);
    EXPECT_TRUE(shelf().panel().isVisible());
    EXPECT_EQ(shelf().panel().geometry(), QRect(1720, 1040 - 12 - 466, 200, 466));
    clock.advance(milliseconds(400));
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(tile(index).content->geometry(), QRect(8, static_cast<int>(index) * 142 + 4, 172, 130))
            << index;
        EXPECT_EQ(tile(index).corner, QStringLiteral("bottomRight"));
        EXPECT_DOUBLE_EQ(shelf().presentedTileOpacity(tile(index).id), 1.0);
    }
    EXPECT_DOUBLE_EQ(shelf().presentedPanelAlpha(), 1.0);
    EXPECT_EQ(shelf().barState().count, 3);
    EXPECT_FALSE(shelf().barState().collapsed);
}

// The panel fades in over 0.22 s on the shelf's curve; a new tile added above the others
// slides in from the screen edge, and waits 45 % of the motion while its slot is covered.
TEST_F(ShelfTest, ANewCaptureSlidesInAndWaitsForItsSlot)
{
    auto list = makeTiles(1);
    shelf().syncTiles(list, true);
    clock.advance(milliseconds(110));
    const CubicBezierTiming curve(0.22, 0.72, 0.18, 1.0);
    EXPECT_NEAR(shelf().presentedPanelAlpha(), curve.progress(0.5), 1e-6);
    clock.advance(milliseconds(400));

    auto more = makeTiles(1);
    std::vector<ScreenshotShelfTile*> both { more[0], list[0] };
    shelf().syncTiles(both, true);
    const base::Uuid fresh = tile(1).id;
    EXPECT_NEAR(shelf().presentedTileOffsetX(fresh), 20.0, 1e-6) << "starts toward the right edge";
    EXPECT_DOUBLE_EQ(shelf().presentedTileOpacity(fresh), 0.0);
    clock.advance(milliseconds(140));
    EXPECT_DOUBLE_EQ(shelf().presentedTileOpacity(fresh), 0.0) << "its slot is still covered";
    clock.advance(milliseconds(100)); // 0.24 s: (0.24 / 0.32 - 0.45) / 0.55
    EXPECT_NEAR(shelf().presentedTileOpacity(fresh), (0.75 - 0.45) / 0.55, 1e-6);
    EXPECT_TRUE(shelf().isLayoutAnimating());
    clock.advance(milliseconds(100));
    EXPECT_FALSE(shelf().isLayoutAnimating());
    EXPECT_DOUBLE_EQ(shelf().presentedTileOpacity(fresh), 1.0);
    EXPECT_DOUBLE_EQ(shelf().presentedTileOffsetX(fresh), 0.0);
    EXPECT_EQ(tile(1).content->geometry().topLeft(), QPoint(8, 4));
    EXPECT_EQ(tile(0).content->geometry().topLeft(), QPoint(8, 146));
}

TEST_F(ShelfTest, UntouchedTilesExpireAndTheLastOnesFoldTheStack)
{
    auto list = makeTiles(2);
    shelf().syncTiles(list, true);
    clock.advance(milliseconds(400));
    tile(1).image = false; // held: no picture yet
    tickFor(0.25);
    tickFor(15.0);
    EXPECT_EQ(shelf().exitingIDs(), std::set<base::Uuid> { tile(0).id });
    EXPECT_FALSE(shelf().isCollapsed());
    clock.advance(milliseconds(130));
    EXPECT_GT(shelf().presentedTileOpacity(tile(0).id), 0.0);
    EXPECT_LT(shelf().presentedTileOpacity(tile(0).id), 0.85);
    clock.advance(milliseconds(140));
    EXPECT_TRUE(shelf().exitingIDs().empty());
    ASSERT_EQ(shelf().tiles().size(), 1u);
    EXPECT_EQ(shelf().tiles().front(), list[1]);
    EXPECT_EQ(shelf().pendingTiles().size(), 2u) << "an expired tile is still the workspace's";

    tile(1).image = true;
    tickFor(15.25);
    EXPECT_TRUE(shelf().isCollapsed()) << "the last tile folds the stack instead of fading";
    EXPECT_TRUE(shelf().barState().collapsed);
    EXPECT_EQ(shelf().barState().count, 2);
    clock.advance(milliseconds(400));
    EXPECT_EQ(shelf().panel().geometry().height(), 38);
}

TEST_F(ShelfTest, InteractionKeepsEveryCountdownStill)
{
    struct Case {
        std::string name;
        std::function<void(ShelfTest&)> interact;
        std::function<void(ShelfTest&)> stop;
        // Ten seconds at least once the user is done; leaving a tile restarts it in full.
        double remainingAfter = 10.0;
    };
    const std::vector<Case> cases {
        { "pointer over the shelf", [](ShelfTest& t) { t.pointer = t.shelf().panel().geometry().center(); },
            [](ShelfTest& t) { t.pointer.reset(); } },
        { "a tile hovered",
            [](ShelfTest& t) {
                t.pointer = t.shelf().panel().geometry().center();
                t.tile(0).countdown.onHover(true);
            },
            [](ShelfTest& t) {
                t.tile(0).countdown.onHover(false);
                t.pointer.reset();
            },
            15.0 },
        { "a tile dragged out", [](ShelfTest& t) { t.tile(0).dragging = true; },
            [](ShelfTest& t) { t.tile(0).dragging = false; } },
        { "a tile tracking its edge gesture", [](ShelfTest& t) { t.tile(0).tracking = true; },
            [](ShelfTest& t) { t.tile(0).tracking = false; } },
    };
    for (const Case& c : cases) {
        shelf_.reset();
        tiles.clear();
        auto list = makeTiles(1);
        shelf().syncTiles(list, true);
        clock.advance(milliseconds(400));
        tickFor(0.25);
        tickFor(12.0); // 3 s left
        ASSERT_EQ(tile(0).countdown.seconds(), 3) << c.name;
        EXPECT_EQ(tile(0).content->accessibleName(), QStringLiteral("Preview will hide in 10 seconds"))
            << c.name;
        c.interact(*this);
        tickFor(20.0);
        EXPECT_TRUE(shelf().exitingIDs().empty()) << c.name;
        EXPECT_FALSE(tile(0).countdown.seconds()) << c.name;
        EXPECT_TRUE(tile(0).content->accessibleName().isEmpty()) << c.name;
        c.stop(*this);
        tickFor(0.25);
        EXPECT_DOUBLE_EQ(shelf().lifetime().remaining.at(tile(0).id), c.remainingAfter) << c.name;
        tickFor(c.remainingAfter);
        EXPECT_EQ(shelf().exitingIDs().size(), 1u) << c.name;
    }
}

TEST_F(ShelfTest, AMenuOverTheShelfHoldsTheCountdownsUntilItEndsEvenWhenDeleted)
{
    auto list = makeTiles(1);
    shelf().syncTiles(list, true);
    clock.advance(milliseconds(400));
    tickFor(0.25);
    pointer = shelf().panel().geometry().center();
    auto* menu = new QMenu;
    menu->addAction(QStringLiteral("Copy"));
    menu->popup(shelf().panel().geometry().center());
    EXPECT_EQ(shelf().trackingMenuCount(), 1u);
    pointer.reset(); // the menu opens away from the stack
    tickFor(20.0);
    EXPECT_TRUE(shelf().exitingIDs().empty());
    delete menu; // gone without hiding first
    EXPECT_EQ(shelf().trackingMenuCount(), 0u);
    tickFor(15.5);
    EXPECT_EQ(shelf().exitingIDs().size(), 1u);

    // A menu of somewhere else, with the pointer away from the shelf, does nothing.
    QMenu elsewhere;
    elsewhere.popup(QPoint(100, 100));
    EXPECT_EQ(shelf().trackingMenuCount(), 0u);
}

TEST_F(ShelfTest, AFoldedIdleStackRetiresIntoTheDockAfterThreeSeconds)
{
    auto list = makeTiles(2);
    shelf().syncTiles(list, true);
    clock.advance(milliseconds(400));
    QSignalSpy dock(&shelf(), &ScreenshotShelfController::dockCountChanged);
    shelf().setCollapsed(true);
    clock.advance(milliseconds(400));
    EXPECT_EQ(shelf().panel().geometry().height(), 38);
    tickFor(2.75);
    EXPECT_FALSE(shelf().isRetired());
    tickFor(0.5);
    EXPECT_TRUE(shelf().isRetired());
    ASSERT_EQ(dock.size(), 1);
    EXPECT_EQ(dock.takeFirst().at(0).toInt(), 2);
    EXPECT_TRUE(shelf().panel().testAttribute(Qt::WA_TransparentForMouseEvents));

    shelf().setCollapsed(false); // the dock's expand
    EXPECT_FALSE(shelf().isRetired());
    ASSERT_EQ(dock.size(), 1);
    EXPECT_EQ(dock.takeFirst().at(0).toInt(), 0);
    EXPECT_TRUE(shelf().lifetime().browsing);

    (void)settings.setText(screenshotSettings::collapsedShelfStyle, "capsule");
    shelf().setCollapsed(true);
    clock.advance(milliseconds(400));
    tickFor(10.0);
    EXPECT_FALSE(shelf().isRetired()) << "a capsule stays";
}

// The retired stack's edge dock: it shows the count against the screen edge beside the bar,
// a click opens it, a click on the open tab brings the stack back, and other styles have none.
TEST_F(ShelfTest, TheDockStandsForARetiredStackAndBringsItBack)
{
    auto list = makeTiles(2);
    shelf().syncTiles(list, true);
    clock.advance(milliseconds(400));
    QSignalSpy counts(&shelf(), &ScreenshotShelfController::dockCountChanged);
    ScreenshotShelfDockController& dock = shelf().dock();
    shelf().setCollapsed(true);
    clock.advance(milliseconds(400));
    EXPECT_FALSE(dock.panel().isVisible()) << "not before the stack retires";
    tickFor(3.25);
    ASSERT_TRUE(shelf().isRetired());
    EXPECT_TRUE(dock.panel().isVisible());
    EXPECT_EQ(dock.state().count(), 2);
    // The bar stands in line with the tiles, not against the edge: the handle fades in there.
    EXPECT_EQ(dock.panel().geometry(), QRect(1910, 992, 10, 36));
    clock.advance(milliseconds(400));
    EXPECT_EQ(dock.panel().geometry(), QRect(1910, 992, 10, 36));
    tickFor(1.0);
    EXPECT_EQ(dock.state().count(), 2) << "ticks leave the dock as it is";

    const QPointF handle = dock.panel().geometry().center();
    dock.mouseDown(handle);
    dock.mouseUp();
    clock.advance(milliseconds(400));
    EXPECT_TRUE(dock.isOpen());
    EXPECT_TRUE(shelf().isCollapsed());
    dock.mouseDown(dock.panel().geometry().center());
    dock.mouseUp();
    EXPECT_FALSE(shelf().isCollapsed());
    EXPECT_FALSE(shelf().isRetired());
    EXPECT_FALSE(dock.panel().isVisible());
    ASSERT_GE(counts.size(), 2);
    EXPECT_EQ(counts.first().at(0).toInt(), 2);
    EXPECT_EQ(counts.last().at(0).toInt(), 0);

    for (const char* style : { "capsule", "hidden" }) {
        (void)settings.setText(screenshotSettings::collapsedShelfStyle, style);
        shelf().setCollapsed(true);
        clock.advance(milliseconds(400));
        tickFor(4.0);
        EXPECT_FALSE(dock.panel().isVisible()) << style;
        shelf().setCollapsed(false);
        clock.advance(milliseconds(400));
    }
    (void)settings.setText(screenshotSettings::collapsedShelfStyle, "edge");
    shelf().setCollapsed(true);
    clock.advance(milliseconds(400));
    tickFor(3.25);
    ASSERT_TRUE(dock.panel().isVisible());
    shelf().dock().closeAll();
    EXPECT_FALSE(dock.panel().isVisible());
}

// A swipe toward the bar folds the stack from where the finger leaves it; pulled the other way
// the stack resists, and a cancelled swipe carries it back.
TEST_F(ShelfTest, TheCollapseSwipeFollowsTheFingerAndFoldsOrReturns)
{
    using Kind = ShotPreviewSwipeSession::Feedback::Kind;
    auto send = [this](Kind kind, double distance = 0.0, bool commit = false) {
        ShotPreviewSwipeSession::Feedback feedback;
        feedback.kind = kind;
        feedback.distance = distance;
        feedback.commit = commit;
        tile(0).gestures.onCollapseFeedback(feedback);
    };
    struct Resisted {
        double offset;
        double shown;
    };
    for (const Resisted& c :
        std::vector<Resisted> { { -100, -20 }, { -25, -10 }, { -1, -2 }, { 0, 0 }, { 60, 60 } }) {
        EXPECT_DOUBLE_EQ(ScreenshotShelfController::collapseResistance(c.offset), c.shown) << c.offset;
    }
    auto list = makeTiles(3);
    shelf().syncTiles(list, true);
    clock.advance(milliseconds(400));
    ASSERT_TRUE(tile(0).gestures.canCollapse);
    EXPECT_TRUE(tile(0).gestures.canCollapse());

    send(Kind::collapseBegan);
    EXPECT_TRUE(shelf().root().showsStackPicture()) << "the moving stack is drawn from its pictures";
    EXPECT_FALSE(shelf().root().scroll().isVisible());
    send(Kind::collapseChanged, -100);
    EXPECT_DOUBLE_EQ(shelf().presentedStackOffset(), -20.0) << "away from the bar at the bottom is up";
    send(Kind::collapseChanged, 50);
    EXPECT_DOUBLE_EQ(shelf().presentedStackOffset(), 50.0);
    tickFor(20.0);
    EXPECT_EQ(shelf().lifetime().countdowns.size(), 0u) << "a swipe holds the countdowns";
    send(Kind::collapseEnded, 0, false);
    clock.advance(milliseconds(180));
    EXPECT_GT(shelf().presentedStackOffset(), 0.0);
    EXPECT_LT(shelf().presentedStackOffset(), 50.0);
    clock.advance(milliseconds(200));
    EXPECT_DOUBLE_EQ(shelf().presentedStackOffset(), 0.0);
    EXPECT_FALSE(shelf().isCollapsed());
    EXPECT_EQ(shelf().panel().geometry().height(), 466);
    EXPECT_FALSE(shelf().root().showsStackPicture()) << "at rest the live tiles take input again";
    EXPECT_TRUE(shelf().root().scroll().isVisible());

    send(Kind::collapseBegan);
    send(Kind::collapseChanged, 80);
    send(Kind::collapseEnded, 0, true);
    EXPECT_TRUE(shelf().isCollapsed());
    EXPECT_NEAR(shelf().presentedStackOffset(), 80.0, 1.0) << "the fold starts where the finger left";
    clock.advance(milliseconds(400));
    EXPECT_EQ(shelf().panel().geometry().height(), 38);
    EXPECT_FALSE(tile(0).gestures.canCollapse()) << "a folded stack does not fold again";
}

TEST_F(ShelfTest, OnlyAStackScrolledToTheBarsEndCanCollapse)
{
    auto list = makeTiles(10);
    for (auto& made : tiles) {
        made->consumesScroll = false;
    }
    shelf().syncTiles(list, true);
    clock.advance(milliseconds(400));
    EXPECT_TRUE(shelf().canCollapse());
    QWheelEvent down(QPointF(100, 100), QPointF(1820, 600), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&shelf().panel(), &down);
    EXPECT_GT(shelf().scrollOffset(), 0.0);
    EXPECT_FALSE(shelf().canCollapse()) << "the stack scrolls toward the bar first";

    shelf_.reset();
    tiles.clear();
    auto top = makeTiles(2);
    shelf(QStringLiteral("topLeft")).syncTiles(top, true);
    clock.advance(milliseconds(400));
    EXPECT_TRUE(shelf().canCollapse()) << "a short stack shows its end";
    shelf().setCollapsed(true);
    EXPECT_FALSE(shelf().canCollapse());
    shelf().syncTiles({}, false);
    EXPECT_FALSE(shelf().canCollapse());
}

// A swipe started on a tile goes on after the pointer leaves the panel: the desktop's scroll
// steps reach the tile then, and only then; once the swipe ends nothing is followed any more.
TEST_F(ShelfTest, ASwipeGoesOnOffThePanelFromTheDesktopsScrollSteps)
{
    platform::FakePanelFocus focus;
    ScreenshotShelfEnvironment environment;
    environment.clock = &clock;
    environment.settings = &settings;
    environment.screens = &screens;
    environment.focus = &focus;
    shelf_ = std::make_unique<ScreenshotShelfController>(
        environment, bottomPanelDisplay(), QStringLiteral("bottomRight"));
    shelf_->pointerLocation = [this] { return pointer; };
    auto list = makeTiles(2);
    shelf().syncTiles(list, true);
    clock.advance(milliseconds(400));
    const QRect panel = shelf().panel().geometry();
    pointer = QPointF(panel.left() + 100, panel.top() + 60);
    QWheelEvent right(QPointF(100, 60), *pointer, QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(&shelf().panel(), &right);
    ASSERT_EQ(tile(0).scrolls, 1);
    EXPECT_TRUE(focus.scrollObservers.empty()) << "nothing to follow before the tile tracks a swipe";

    tile(0).tracking = true;
    QApplication::sendEvent(&shelf().panel(), &right);
    ASSERT_EQ(tile(0).scrolls, 2);
    ASSERT_EQ(focus.scrollObservers.size(), 1u);
    focus.scroll({ 1.0, 0.0, 5000 });
    EXPECT_EQ(tile(0).scrolls, 2) << "over the panel the wheel arrives by itself";
    pointer = QPointF(panel.right() + 40, panel.top() + 60);
    focus.scroll({ 1.0, 0.0, 5016 });
    focus.scroll({ 0.5, 0.0, 5032 });
    EXPECT_EQ(tile(0).scrolls, 4);
    EXPECT_EQ(tile(1).scrolls, 0);

    tile(0).tracking = false;
    tickFor(0.25);
    EXPECT_TRUE(focus.scrollObservers.empty()) << "an idle desktop's pointer does not wake the shelf";
}

TEST_F(ShelfTest, EditingFoldsTheStackUnlessTheUserUnfoldsIt)
{
    auto list = makeTiles(2);
    shelf().syncTiles(list, true);
    clock.advance(milliseconds(400));
    shelf().setEditing(true, false);
    EXPECT_TRUE(shelf().barState().collapsed);
    clock.advance(milliseconds(400));
    EXPECT_EQ(shelf().panel().geometry().height(), 38);
    shelf().toggleFold();
    EXPECT_FALSE(shelf().effectiveCollapse()) << "the user's choice wins while editing";
    shelf().setEditing(true, false);
    EXPECT_FALSE(shelf().effectiveCollapse()) << "a second editor changes nothing";
    shelf().setEditing(true, true);
    EXPECT_TRUE(shelf().effectiveCollapse()) << "forced: folds again";
    shelf().setEditing(false, false);
    EXPECT_FALSE(shelf().effectiveCollapse());
}

// A capture made while an editor keeps the stack folded unfolds it to show its tile, as it does
// without an editor; the editor closing leaves it unfolded.
TEST_F(ShelfTest, ANewCaptureUnfoldsTheStackOverAnOpenEditor)
{
    auto first = makeTiles(1);
    shelf().syncTiles(first, true);
    clock.advance(milliseconds(400));
    shelf().setCollapsed(true); // as the first tile's countdown leaves it
    shelf().setEditing(true, false);
    clock.advance(milliseconds(400));
    ASSERT_EQ(shelf().panel().geometry().height(), 38);

    auto more = makeTiles(1);
    shelf().setEditing(true, false); // the workspace's sync before the tiles
    shelf().syncTiles({ more[0], first[0] }, true);
    EXPECT_FALSE(shelf().effectiveCollapse());
    clock.advance(milliseconds(600));
    // The new tile shows; the folded one stays with the bar's count, as without an editor.
    EXPECT_EQ(shelf().panel().geometry().height(), 182);
    ASSERT_EQ(shelf().tiles().size(), 1u);
    EXPECT_EQ(shelf().tiles().front(), more[0]);
    EXPECT_EQ(shelf().barState().count, 2);
    EXPECT_FALSE(shelf().barState().collapsed);
    EXPECT_DOUBLE_EQ(shelf().presentedTileOpacity(tile(1).id), 1.0);

    // The same tiles handed in again, as every later sync does, change nothing.
    shelf().syncTiles({ more[0], first[0] }, false);
    EXPECT_FALSE(shelf().effectiveCollapse());
    shelf().setEditing(false, false);
    clock.advance(milliseconds(400));
    EXPECT_EQ(shelf().panel().geometry().height(), 182);
}

// The bar stands where the tiles do, 20 from the screen's side edge and 172 wide, in every
// corner, folded or not, whatever the collapsed style.
TEST_F(ShelfTest, TheBarStandsInLineWithTheTiles)
{
    for (const char* style : { "edge", "capsule" }) {
        (void)settings.setText(screenshotSettings::collapsedShelfStyle, style);
        for (const char* corner : { "bottomRight", "bottomLeft", "topRight", "topLeft" }) {
            const std::string name = std::string(style) + " " + corner;
            shelf_.reset();
            tiles.clear();
            ScreenshotShelfController& shelf = this->shelf(QString::fromLatin1(corner));
            shelf.syncTiles(makeTiles(2), true);
            clock.advance(milliseconds(400));
            const bool left = std::string_view(corner).ends_with("Left");
            const bool top = std::string_view(corner).starts_with("top");
            for (const bool folded : { false, true }) {
                shelf.setCollapsed(folded);
                clock.advance(milliseconds(600));
                const QRect panel = shelf.panel().geometry();
                const QRect bar = shelf.root().bar->geometry().translated(panel.topLeft());
                const QRect tileSlot(panel.left() + (left ? 20 : 8), 0, 172, 1);
                EXPECT_EQ(bar.left(), tileSlot.left()) << name << folded;
                EXPECT_EQ(bar.right(), tileSlot.right()) << name << folded;
                EXPECT_EQ(bar.height(), 36) << name << folded;
                EXPECT_EQ(left ? bar.left() : 1919 - bar.right(), 20) << name << folded;
                EXPECT_EQ(top ? bar.top() - panel.top() : panel.bottom() - bar.bottom(), 0) << name << folded;
                EXPECT_EQ(shelf.collapsedBarFrame().width(), 172.0) << name;
                EXPECT_EQ(shelf.collapsedBarFrame().left(), bar.left()) << name;
            }
        }
    }
}

// The layout counter wraps instead of stopping the application: a fold started at the last
// value still finishes.
TEST_F(ShelfTest, LayoutGenerationWrapsAndStillSettles)
{
    auto list = makeTiles(1);
    shelf().syncTiles(list, true);
    clock.advance(milliseconds(400));
    shelf().setLayoutGenerationForTesting(std::numeric_limits<std::uint64_t>::max() - 1);
    shelf().setCollapsed(true);
    EXPECT_TRUE(shelf().isLayoutAnimating());
    clock.advance(milliseconds(180));
    const double halfway = shelf().presentedStackOffset();
    EXPECT_GT(halfway, 0.0);
    shelf().setCollapsed(false); // continues from where it is drawn
    EXPECT_NEAR(shelf().presentedStackOffset(), halfway, 1e-6);
    EXPECT_LT(shelf().layoutGeneration(), 10u);
    clock.advance(milliseconds(400));
    EXPECT_FALSE(shelf().isLayoutAnimating());
    EXPECT_EQ(shelf().panel().geometry().height(), 182);
    EXPECT_DOUBLE_EQ(shelf().presentedStackOffset(), 0.0);
}

TEST_F(ShelfTest, AnArrivingTileShowsWhenItLandsOrAfterTwoSeconds)
{
    auto list = makeTiles(1);
    shelf().beginArrival(tile(0).id);
    shelf().syncTiles(list, true);
    clock.advance(milliseconds(400));
    EXPECT_DOUBLE_EQ(shelf().presentedTileOpacity(tile(0).id), 0.0);
    const auto landing = shelf().landingFrame();
    ASSERT_TRUE(landing);
    EXPECT_TRUE(landing->second);
    EXPECT_EQ(landing->first, QRectF(1720 + 8, 1040 - 12 - 182 + 4, 172, 130));
    clock.advance(milliseconds(1600));
    EXPECT_DOUBLE_EQ(shelf().presentedTileOpacity(tile(0).id), 0.0);
    clock.advance(milliseconds(80)); // 2.08 s: half of the 0.16 s fade
    EXPECT_NEAR(shelf().presentedTileOpacity(tile(0).id),
        CubicBezierTiming(0.22, 0.72, 0.18, 1.0).progress(0.5), 1e-6);
    EXPECT_FALSE(shelf().arrivalID());

    // A second capture shows the first at once.
    auto more = makeTiles(2);
    shelf().beginArrival(tile(1).id);
    shelf().syncTiles({ more[0], list[0] }, true);
    shelf().beginArrival(tile(2).id);
    EXPECT_DOUBLE_EQ(shelf().presentedTileOpacity(tile(1).id), 1.0);
}

TEST_F(ShelfTest, ACornerMoveWaitsForADragToEnd)
{
    auto list = makeTiles(2);
    shelf().syncTiles(list, true);
    clock.advance(milliseconds(400));
    tile(0).dragging = true;
    shelf().move(QStringLiteral("topLeft"));
    shelf().move(QStringLiteral("bottomLeft"));
    clock.advance(milliseconds(300));
    EXPECT_EQ(shelf().corner(), QStringLiteral("bottomRight"));
    tile(0).dragging = false;
    clock.advance(milliseconds(30));
    EXPECT_EQ(shelf().corner(), QStringLiteral("bottomLeft"));
    EXPECT_EQ(tile(1).corner, QStringLiteral("bottomLeft"));
    EXPECT_EQ(shelf().panel().geometry().left(), 0);
    EXPECT_EQ(tile(0).content->geometry().left(), 20);
}

TEST_F(ShelfTest, WithdrawingAndComingBackShowsEveryTileAtRest)
{
    auto list = makeTiles(2);
    shelf().beginArrival(tile(0).id);
    shelf().syncTiles(list, true);
    shelf().retire();
    EXPECT_FALSE(shelf().panel().isVisible());
    EXPECT_FALSE(shelf().arrivalID());
    shelf().relayout(false);
    EXPECT_TRUE(shelf().panel().isVisible());
    for (std::size_t index = 0; index < 2; ++index) {
        EXPECT_DOUBLE_EQ(shelf().presentedTileOpacity(tile(index).id), 1.0);
    }
    shelf().syncTiles({}, true);
    EXPECT_FALSE(shelf().panel().isVisible());
    EXPECT_EQ(tile(0).content->parentWidget(), nullptr) << "the view is the workspace's again";
}

} // namespace
} // namespace quillarbor

namespace quillarbor {
namespace {

TEST(ScreenshotShelfBarLook, FollowsTheFoldAndTheCorner)
{
    struct Case {
        std::string name;
        ScreenshotShelfBarState state;
        bool chevronUp;
        const char* help;
        bool showsClose;
        int trailingPadding;
    };
    const std::vector<Case> cases {
        { "bottom, unfolded", { 3, std::nullopt, false, false }, false, "Collapse Recent Screenshots", true,
            2 },
        { "bottom, folded", { 3, std::nullopt, true, false }, true, "Expand Recent Screenshots", false, 10 },
        { "top, unfolded", { 3, std::nullopt, false, true }, true, "Collapse Recent Screenshots", true, 2 },
        { "top, folded", { 3, std::nullopt, true, true }, false, "Expand Recent Screenshots", false, 10 },
        { "counting down", { 1, 7, false, false }, false, "Collapse Recent Screenshots", true, 2 },
    };
    for (const Case& c : cases) {
        const auto look = ScreenshotShelfBarLook::of(c.state);
        EXPECT_EQ(look.chevronUp, c.chevronUp) << c.name;
        EXPECT_EQ(look.help, QString::fromLatin1(c.help)) << c.name;
        EXPECT_EQ(look.showsClose, c.showsClose) << c.name;
        EXPECT_EQ(look.trailingPadding, c.trailingPadding) << c.name;
    }
}

// The bar is as wide as a tile; its title stays whole in every language with counts of up to
// three digits, folded and unfolded, with and without the countdown (its widest, 10s), at 1x
// and 2x: the chevron and the symbol give way and the type steps down, never below 8 pixels;
// the count and the countdown step down only once the title's type can go no lower.
TEST(ScreenshotShelfBar, ItsTitleIsWholeInEveryLanguage)
{
    struct Translated {
        explicit Translated(AppLanguage language)
        {
            installLocalizer(
                { .lookup = [language](std::string_view key) { return translate(language, key); },
                    .byteCount = englishByteCount,
                    .countedLookup = nullptr });
        }
        ~Translated() { installLocalizer({}); }
    };
    for (AppLanguage language : allAppLanguages) {
        if (language == AppLanguage::system) {
            continue;
        }
        const Translated translated(language);
        const QString title = localizedText("Recent Screenshots");
        if (language == AppLanguage::german) {
            ASSERT_EQ(title, QStringLiteral("Letzte Bildschirmfotos")) << "the catalogues were read";
        }
        for (const bool collapsed : { false, true }) {
            for (const std::int64_t count : { 1, 10, 999 }) {
                for (const std::optional<std::int64_t> seconds : { std::optional<std::int64_t>(), { 10 } }) {
                    for (const double ratio : { 1.0, 2.0 }) {
                        const std::string name = std::string(rawValue(language))
                            + (collapsed ? " folded " : " ") + std::to_string(count)
                            + (seconds ? " counting down" : "") + " at "
                            + std::to_string(static_cast<int>(ratio)) + "x";
                        ScreenshotShelfBar bar;
                        bar.resize(
                            ScreenshotShelfRoot::barWidth, static_cast<int>(ScreenshotShelfRoot::barHeight));
                        bar.setState({ count, seconds, collapsed, false });
                        QImage picture(bar.size() * ratio, QImage::Format_ARGB32_Premultiplied);
                        picture.setDevicePixelRatio(ratio);
                        picture.fill(Qt::transparent);
                        bar.render(&picture);
                        EXPECT_EQ(bar.shownTitle().toStdString(), title.toStdString()) << name;
                        EXPECT_GE(bar.shownTitleSize(), 8) << name;
                        EXPECT_GE(bar.shownFigureSize(), bar.shownTitleSize())
                            << name << ": the figures give way only after the title";
                        if (!seconds) {
                            EXPECT_EQ(bar.shownFigureSize(), 11) << name << ": the count keeps its size";
                        }
                        if (language == AppLanguage::english && count < 100 && !seconds) {
                            EXPECT_EQ(bar.shownTitleSize(), 11) << name << ": English needs no smaller type";
                        }
                        // Both ends are round: the capsule's corner pixels are bare.
                        EXPECT_EQ(
                            qAlpha(picture.pixel(0, picture.height() / 2 - static_cast<int>(12 * ratio))), 0)
                            << name;
                        EXPECT_EQ(qAlpha(picture.pixel(picture.width() - 1,
                                      picture.height() / 2 - static_cast<int>(12 * ratio))),
                            0)
                            << name;
                        EXPECT_GT(qAlpha(picture.pixel(picture.width() / 2, picture.height() / 2)), 200)
                            << name;
                    }
                }
            }
        }
    }
}

// The bar's click toggles the fold and its close button closes every preview, through the
// shelf; an empty shelf's bar asks to unfold.
TEST_F(ShelfTest, TheBarTogglesTheFoldAndClosesAll)
{
    auto list = makeTiles(2);
    shelf().syncTiles(list, true);
    clock.advance(milliseconds(400));
    auto* bar = shelf().panel().findChild<ScreenshotShelfBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->state(), shelf().barState());
    int closed = 0;
    shelf().onCloseAll = [&closed] { ++closed; };
    auto click = [bar](QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &release);
    };
    click(bar->closeRect().center());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(shelf().isCollapsed());
    click(QPoint(30, 18));
    EXPECT_TRUE(shelf().isCollapsed());
    EXPECT_TRUE(bar->state().collapsed);
    EXPECT_TRUE(bar->closeRect().isEmpty()) << "folded: no close button";
    click(QPoint(30, 18));
    EXPECT_FALSE(shelf().isCollapsed());
}

} // namespace
} // namespace quillarbor
