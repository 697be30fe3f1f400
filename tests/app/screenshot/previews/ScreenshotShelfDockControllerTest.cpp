#include "app/screenshot/previews/ScreenshotShelfDockController.h"

#include "app/localization/LocalizedContent.h"
#include "app/screenshot/previews/ScreenshotShelfDockPanel.h"
#include "app/screenshot/previews/ScreenshotShelfDockState.h"
#include "app/screenshot/previews/ScreenshotShelfDockView.h"
#include "base/Settings.h"
#include "platform/fake/FakeScreens.h"
#include "tests/support/ManualScheduler.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace quillarbor {
namespace {

using std::chrono::milliseconds;

// A 1920 × 1080 monitor with a 40-point task bar along its bottom edge.
platform::DisplayInfo edgeDockDisplay()
{
    platform::DisplayInfo display;
    display.displayID = 7;
    display.frame = QRectF(0, 0, 1920, 1080);
    display.visibleFrame = QRectF(0, 40, 1920, 1040);
    return display;
}

// The folded bar of a shelf in the bottom-right corner of that display, in Qt's coordinates.
const QRectF bottomRightBar(1728, 992, 192, 36);

class DockTest : public ::testing::Test {
public:
    DockTest() { screens.displayList = { edgeDockDisplay() }; }

    ScreenshotShelfDockController& dock()
    {
        if (!dock_) {
            ScreenshotShelfDockEnvironment environment;
            environment.clock = &clock;
            environment.settings = &settings;
            environment.screens = &screens;
            environment.reduceMotion = [this] { return reduceMotion; };
            dock_ = std::make_unique<ScreenshotShelfDockController>(environment);
            dock_->onExpand = [this] {
                ++expands;
                hiddenBeforeAction = !dock_->panel().isVisible();
            };
            dock_->onCloseAll = [this] {
                ++closes;
                hiddenBeforeAction = !dock_->panel().isVisible();
            };
        }
        return *dock_;
    }

    QRect frame() { return dock().panel().geometry(); }

    void store(const std::string& json) { (void)settings.setData("screenshot.shelfDockPlacements", json); }
    nlohmann::json stored()
    {
        return nlohmann::json::parse(
            settings.optionalData("screenshot.shelfDockPlacements").value_or("null"));
    }

    void click(QPointF at)
    {
        dock().mouseDown(at);
        dock().mouseUp();
    }

    testing::ManualScheduler clock;
    base::Settings settings;
    platform::FakeScreens screens;
    bool reduceMotion = false;
    int expands = 0;
    int closes = 0;
    bool hiddenBeforeAction = false;
    std::unique_ptr<ScreenshotShelfDockController> dock_;
};

TEST_F(DockTest, TheFoldedBarSlidesIntoTheEdgeWhereItStands)
{
    dock().show(2, edgeDockDisplay(), bottomRightBar, false);
    EXPECT_TRUE(dock().panel().isVisible());
    EXPECT_EQ(frame(), bottomRightBar.toRect()) << "the tab starts where the bar was";
    EXPECT_TRUE(dock().state().expanded());
    EXPECT_TRUE(dock().state().sliding());
    EXPECT_DOUBLE_EQ(dock().presentedAlpha(), 1.0);
    clock.advance(milliseconds(150));
    const double halfway = CubicBezierTiming(0.32, 0.0, 0.18, 1.0).progress(0.5) * 182.0;
    EXPECT_NEAR(dock().state().offset(), halfway, 4.0);
    EXPECT_EQ(frame().width(), 192) << "the panel keeps its width while the tab slides";
    clock.advance(milliseconds(160));
    EXPECT_FALSE(dock().state().sliding());
    EXPECT_FALSE(dock().state().expanded());
    EXPECT_DOUBLE_EQ(dock().state().offset(), 0.0);
    EXPECT_EQ(frame(), QRect(1910, 992, 10, 36)) << "the handle against the right edge";
    EXPECT_EQ(dock().state().count(), 2);
    EXPECT_FALSE(settings.optionalData("screenshot.shelfDockPlacements")) << "the default is never stored";
}

TEST_F(DockTest, AStoredPlaceOrReducedMotionFadesTheHandleIn)
{
    store(R"({"7":{"isLeft":true,"fraction":0.5}})");
    dock().show(1, edgeDockDisplay(), bottomRightBar, true);
    // Bottom-up the band runs from 44 to 1076: the centre at 44 + 18 + 0.5 × 996 = 560.
    EXPECT_EQ(frame(), QRect(0, 1080 - 560 - 18, 10, 36));
    EXPECT_TRUE(dock().state().isLeft());
    EXPECT_TRUE(dock().state().isTop());
    EXPECT_FALSE(dock().state().expanded());
    EXPECT_DOUBLE_EQ(dock().presentedAlpha(), 0.0);
    clock.advance(milliseconds(100));
    EXPECT_NEAR(dock().presentedAlpha(), 0.5, 0.01);
    clock.advance(milliseconds(110));
    EXPECT_DOUBLE_EQ(dock().presentedAlpha(), 1.0);

    dock().hide();
    EXPECT_FALSE(dock().panel().isVisible());
    reduceMotion = true;
    store("{}");
    dock().show(1, edgeDockDisplay(), bottomRightBar, false);
    EXPECT_EQ(frame(), QRect(1910, 992, 10, 36)) << "no slide, even from the bar's own place";
    EXPECT_FALSE(dock().state().sliding());
    EXPECT_DOUBLE_EQ(dock().presentedAlpha(), 1.0);
}

TEST_F(DockTest, RepeatedShowsKeepThePlaceUntilTheAnchorMoves)
{
    reduceMotion = true;
    dock().show(1, edgeDockDisplay(), bottomRightBar, false);
    store(R"({"7":{"isLeft":true,"fraction":1}})");
    dock().show(3, edgeDockDisplay(), bottomRightBar, true);
    EXPECT_EQ(frame(), QRect(1910, 992, 10, 36)) << "same display and anchor: the place in memory";
    EXPECT_EQ(dock().state().count(), 3);
    EXPECT_TRUE(dock().state().isTop());
    dock().show(3, edgeDockDisplay(), bottomRightBar.translated(0, -100), true);
    EXPECT_EQ(frame(), QRect(0, 1080 - 1058 - 18, 10, 36)) << "a moved anchor reads the store again";
}

TEST_F(DockTest, RestingOnTheHandleOpensItAndLeavingClosesItASecondLater)
{
    reduceMotion = true;
    dock().show(1, edgeDockDisplay(), bottomRightBar, false);
    dock().hover(true);
    clock.advance(milliseconds(100));
    dock().hover(false);
    clock.advance(milliseconds(100));
    dock().hover(true);
    clock.advance(milliseconds(100));
    EXPECT_FALSE(dock().isOpen()) << "in and out within 0.15 s never opens";
    clock.advance(milliseconds(60));
    EXPECT_TRUE(dock().isOpen());
    EXPECT_EQ(frame(), QRect(1728, 992, 192, 36));

    dock().hover(false);
    clock.advance(milliseconds(900));
    dock().hover(true);
    clock.advance(milliseconds(2000));
    EXPECT_TRUE(dock().isOpen()) << "coming back within the second keeps it open";
    dock().hover(false);
    clock.advance(milliseconds(999));
    EXPECT_TRUE(dock().isOpen());
    clock.advance(milliseconds(2));
    EXPECT_FALSE(dock().isOpen());
    EXPECT_EQ(frame(), QRect(1910, 992, 10, 36));
    EXPECT_EQ(expands, 0);
}

TEST_F(DockTest, AClickOpensTheHandleAndAClickOnTheOpenTabExpandsTheShelf)
{
    reduceMotion = true;
    dock().show(1, edgeDockDisplay(), bottomRightBar, false);
    dock().mouseDown(QPointF(1915, 1010));
    dock().mouseDragged(QPointF(1917, 1012)); // 2.8 points: still a click
    dock().mouseUp();
    EXPECT_TRUE(dock().isOpen());
    EXPECT_EQ(expands, 0) << "the closed handle only opens";
    EXPECT_TRUE(dock().panel().isVisible());
    click(QPointF(1800, 1010));
    EXPECT_EQ(expands, 1);
    EXPECT_TRUE(hiddenBeforeAction) << "the dock hides before the shelf expands";
    EXPECT_FALSE(dock().panel().isVisible());
    EXPECT_FALSE(dock().isOpen());
    EXPECT_FALSE(dock().state().expanded());
}

TEST_F(DockTest, ADragMovesTheHandleAcrossEdgesAndStoresOnlyItsDisplay)
{
    reduceMotion = true;
    store(R"({"3":{"isLeft":true,"fraction":0.25},"9":{"fraction":"broken"}})");
    dock().show(1, edgeDockDisplay(), bottomRightBar, false);
    dock().hover(true);
    dock().mouseDown(QPointF(1915, 1010));
    clock.advance(milliseconds(500));
    EXPECT_FALSE(dock().isOpen()) << "a press cancels the pending open";
    dock().mouseDragged(QPointF(1915, 900));
    EXPECT_TRUE(dock().isDragging());
    // The centre follows the pointer: from 70 to 180 bottom-up.
    EXPECT_EQ(frame(), QRect(1910, 1080 - 180 - 18, 10, 36));
    dock().mouseDragged(QPointF(959.9, 900));
    EXPECT_TRUE(dock().state().isLeft()) << "across the middle the handle jumps to the left edge";
    EXPECT_EQ(frame(), QRect(0, 1080 - 180 - 18, 10, 36));
    dock().mouseDragged(QPointF(960, 900));
    EXPECT_FALSE(dock().state().isLeft()) << "the middle itself is the right edge";
    dock().mouseDragged(QPointF(200, -500));
    dock().mouseUp();
    EXPECT_FALSE(dock().isOpen()) << "a drag never opens";
    EXPECT_EQ(expands, 0);
    EXPECT_FALSE(dock().isDragging());
    const nlohmann::json expected = nlohmann::json::parse(
        R"({"3":{"isLeft":true,"fraction":0.25},"9":{"fraction":"broken"},"7":{"isLeft":true,"fraction":1.0}})");
    EXPECT_EQ(stored(), expected) << "the other displays, a broken one too, are kept";
    EXPECT_EQ(frame(), QRect(0, 1080 - 1058 - 18, 10, 36)) << "above the band: fraction 1";
}

TEST_F(DockTest, TheMenuHidesTheDockBeforeItExpandsOrClosesEveryPreview)
{
    reduceMotion = true;
    for (int item : { 0, 1 }) {
        dock().show(4, edgeDockDisplay(), bottomRightBar, false);
        dock().showMenu(QPoint(1900, 1000));
        QMenu* menu = dock().menu();
        ASSERT_NE(menu, nullptr);
        const auto actions = menu->actions();
        ASSERT_EQ(actions.size(), 2);
        EXPECT_EQ(actions[0]->text(), QStringLiteral("Expand Recent Screenshots"));
        EXPECT_EQ(actions[1]->text(), QStringLiteral("Close All Previews"));
        actions[item]->trigger();
        EXPECT_TRUE(hiddenBeforeAction);
        menu->close();
    }
    EXPECT_EQ(expands, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(DockTest, AQuickCloseTakesOverTheOpeningSlideFromWhereItIs)
{
    reduceMotion = true;
    dock().show(1, edgeDockDisplay(), bottomRightBar, false);
    reduceMotion = false;
    dock().setOpen(true);
    EXPECT_DOUBLE_EQ(dock().state().offset(), 182.0) << "the handle starts as the tab beyond the edge";
    clock.advance(milliseconds(100));
    const double drawn = dock().state().offset();
    EXPECT_LT(drawn, 182.0);
    dock().setOpen(false);
    EXPECT_NEAR(dock().state().offset(), drawn, 10.0) << "not from either end";
    clock.advance(milliseconds(250));
    EXPECT_EQ(frame().width(), 192) << "the first slide's end does nothing";
    EXPECT_TRUE(dock().state().sliding());
    dock().show(5, edgeDockDisplay(), bottomRightBar, false);
    EXPECT_EQ(frame().width(), 192) << "a show while sliding leaves the frame alone";
    EXPECT_EQ(dock().state().count(), 5);
    clock.advance(milliseconds(60));
    EXPECT_EQ(frame(), QRect(1910, 992, 10, 36));
    EXPECT_FALSE(dock().state().sliding());

    dock().setOpen(true);
    clock.advance(milliseconds(100));
    dock().hide();
    EXPECT_FALSE(dock().state().sliding()) << "hiding settles the slide";
    EXPECT_FALSE(dock().panel().isVisible());
    clock.advance(milliseconds(500));
    EXPECT_FALSE(dock().panel().isVisible());
}

// The in-app language changes the dock's texts where it stands, without a new dock.
TEST_F(DockTest, ALanguageChangeRewordsTheDock)
{
    installAppLanguage(settings);
    reduceMotion = true;
    dock().show(2, edgeDockDisplay(), bottomRightBar, false);
    ASSERT_TRUE(settings.setText(appLanguageKey, "de"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&dock().view(), &change);
    QCoreApplication::sendEvent(&dock().root(), &change);
    EXPECT_EQ(dock().view().accessibleName(), QStringLiteral("Letzte Bildschirmfotos 2"));
    EXPECT_EQ(dock().view().accessibleDescription(),
        QStringLiteral("Zum Verschieben am Bildschirmrand entlangziehen."));
    EXPECT_EQ(dock().root().toolTip(), QStringLiteral("Letzte Bildschirmfotos"));
    dock().showMenu(QPoint(1900, 1000));
    ASSERT_NE(dock().menu(), nullptr);
    EXPECT_EQ(dock().menu()->actions().at(1)->text(), QStringLiteral("Alle Vorschauen schließen"));
    dock().menu()->close();
    ASSERT_TRUE(settings.setText(appLanguageKey, "en"));
    uninstallAppLanguage();
}

TEST_F(DockTest, NothingMovesBeforeTheFirstShow)
{
    dock().setOpen(true);
    dock().applyFrame();
    dock().mouseDown(QPointF(10, 10));
    dock().mouseDragged(QPointF(300, 300));
    dock().mouseUp();
    EXPECT_FALSE(dock().isOpen());
    EXPECT_FALSE(dock().panel().isVisible());
    EXPECT_FALSE(settings.optionalData("screenshot.shelfDockPlacements"));
}

TEST(ScreenshotShelfDockView, TheTitleKeepsOneLineOfAtMost116Points)
{
    ScreenshotShelfDockState state;
    ScreenshotShelfDockView view(state, nullptr);
    view.resize(192, 36);
    state.setExpanded(true);
    const QString title = view.shownTitle();
    QFont font = view.font();
    font.setPixelSize(11);
    font.setWeight(QFont::Medium);
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(title), 116);
    EXPECT_FALSE(title.contains(QLatin1Char('\n')));
    // The shape hugs the edge: the tab's screen-edge corners are square.
    state.setLeft(true);
    EXPECT_TRUE(view.outline().contains(QPointF(0.5, 2.5)));
    EXPECT_FALSE(view.outline().contains(QPointF(191.5, 2.5)));
    state.setOffset(182.0);
    EXPECT_FALSE(view.outline().contains(QPointF(20, 18))) << "pushed all but 10 points beyond the edge";
    EXPECT_TRUE(view.outline().contains(QPointF(5, 18)));
    state.setExpanded(false);
    state.setLeft(false);
    EXPECT_TRUE(view.outline().contains(QPointF(187, 18)));
    EXPECT_FALSE(view.outline().contains(QPointF(180, 18))) << "the handle is 8 points against the edge";
}

} // namespace
} // namespace quillarbor
