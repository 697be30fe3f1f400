// The card strip's motions on the manual clock: new cards arriving at the front, the leftmost
// card kept in place when the strip is scrolled, changes held back while the drawer moves, the
// scroll that brings the primary card inside the edge, the hover wash and the quick-choice
// badges while Ctrl is held; and the plans behind them over plain identity lists.
#include "app/quickpanel/QuickPanelCardMotion.h"
#include "app/history/HistoryStore.h"
#include "app/quickpanel/QuickPanelCarousel.h"
#include "app/quickpanel/QuickPanelController.h"
#include "app/quickpanel/QuickPanelRootWidget.h"
#include "app/quickpanel/QuickPanelStripMotion.h"
#include "app/quickpanel/QuickPanelView.h"
#include "app/quickpanel/QuickPanelWindow.h"
#include "app/ui/AppAppearance.h"
#include "platform/fake/FakeDesktopServices.h"
#include "platform/fake/FakeScreens.h"
#include "platform/fake/FakeWindowList.h"
#include "tests/app/quickpanel/QuickPanelTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
namespace cardMotion = QuickPanelCardMotion;

// Identities named by letters, so that a table reads as the lists it stands for.
std::vector<Uuid> ids(const std::string& letters)
{
    std::vector<Uuid> list;
    for (char letter : letters) {
        std::array<std::uint8_t, 16> bytes {};
        bytes[15] = std::uint8_t(letter);
        list.push_back(Uuid(bytes));
    }
    return list;
}

TEST(QuickPanelCardMotionPlan, OnlyNewCardsAtTheFrontWithASurvivorCountAsArrivals)
{
    struct Case {
        const char* name;
        std::string before;
        std::string after;
        int arrivals; // 0: not an arrival at the front
        std::vector<int> previousIndex;
    };
    const std::vector<Case> cases {
        { "one new card", "abcd", "xabcd", 1, { 0, 1, 2, 3 } },
        { "two new cards, the oldest trimmed", "abcd", "xyabc", 2, { 0, 1, 2 } },
        { "new cards while the first old one went", "abcd", "xbcd", 1, { 1, 2, 3 } },
        { "an old card copied again moves to the front", "abcd", "cabd", 0, {} },
        { "the first card copied again", "abcd", "abcd", 0, {} },
        { "a removal alone", "abcd", "abd", 0, {} },
        { "a new card in the middle", "abcd", "xabyc", 0, {} },
        { "new cards and a reorder", "abcd", "xbacd", 0, {} },
        { "nothing survives", "abcd", "xyz", 0, {} },
        { "from nothing", "", "xy", 0, {} },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const std::vector<Uuid> before = ids(each.before);
        const std::vector<Uuid> after = ids(each.after);
        const auto arrival = cardMotion::frontArrival(before, after, 8);
        if (each.arrivals == 0) {
            EXPECT_FALSE(arrival.has_value());
            continue;
        }
        ASSERT_TRUE(arrival.has_value());
        EXPECT_EQ(arrival->count, each.arrivals);
        EXPECT_EQ(arrival->previousIndex, each.previousIndex);
    }
    // Only as many old places as asked for.
    EXPECT_EQ(cardMotion::frontArrival(ids("abcdef"), ids("xabcdef"), 2)->previousIndex,
        (std::vector<int> { 0, 1 }));
}

TEST(QuickPanelCardMotionPlan, TheCardComesTwelvePointsInsideTheEdgeButNeverPastTheEnds)
{
    struct Case {
        const char* name;
        double left;
        double right;
        double visibleLeft;
        std::optional<double> target;
    };
    // A strip 1000 wide over content 3000 wide (maximum offset 2000), cards 200 wide after a
    // 20-point inset.
    const std::vector<Case> cases {
        { "cut at the right edge", 900, 1100, 0, 1100 + 12 - 1000 },
        { "cut at the left edge", 500, 700, 600, 500 - 12 },
        { "inside the margins", 400, 600, 300, std::nullopt },
        { "closer than the margin to the right edge", 800, 992, 0, 4 },
        { "the first card brings the whole inset", 20, 220, 400, 0 },
        { "the last card brings the whole inset", 2780, 2980, 0, 2000 },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(
            cardMotion::scrollToShow(each.left, each.right, each.visibleLeft, 1000, 2000, 20), each.target);
    }
}

class QuickPanelCardMotionTest : public ::testing::Test {
public:
    QuickPanelCardMotionTest() : fixture(texts())
    {
        screens.displayList = { { 1, QRectF(0, 0, 1600, 1000), QRectF(0, 0, 1600, 1000), 1, 60 } };
        QuickPanelServices services { fixture.env.workspace, screens, windows, fixture.env.scheduler };
        services.preferences = &preferences;
        // The drawer slides only where a compositor blends the window.
        services.compositing = true;
        controller = std::make_unique<QuickPanelController>(model(), std::move(services));
    }
    ~QuickPanelCardMotionTest() override
    {
        controller.reset();
        applyAppAppearance("system");
    }

    static std::vector<std::string> texts()
    {
        std::vector<std::string> list;
        for (int i = 1; i <= 14; ++i) {
            list.push_back("note number " + std::to_string(i) + ", copied a while ago");
        }
        return list;
    }

    AppModel& model() { return *fixture.model; }
    QuickPanelRootWidget& root() { return *controller->root(); }
    QuickPanelCarousel& strip() { return root().carousel(); }
    QuickPanelView& view() { return *controller->view(); }
    void open() { fixture.open(*controller); }
    void advance(std::chrono::milliseconds step)
    {
        fixture.env.scheduler.advance(step);
        QCoreApplication::processEvents();
    }
    // Records a new copy; its identity.
    Uuid copy(const std::string& text)
    {
        ClipboardEntry entry = testing::capturedTextEntry(text, std::chrono::system_clock::now());
        const Uuid id = entry.id;
        EXPECT_TRUE(model().history().insert(std::move(entry)));
        fixture.env.mainThread.runPending();
        QCoreApplication::processEvents();
        return id;
    }
    void press(QuickPanelKeyEvent::Code code)
    {
        QuickPanelKeyEvent key;
        key.keyCode = code;
        view().handleKey(key);
    }
    void sendKey(QEvent::Type type, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(type, Qt::Key_Control, modifiers);
        QApplication::sendEvent(&strip(), &event);
    }
    void movePointer(QPoint point)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(point), QPointF(strip().mapToGlobal(point)),
            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&strip(), &event);
    }
    int firstVisibleCard()
    {
        for (int index = 0;; ++index) {
            if (strip().cardRect(index).right() >= 0) {
                return index;
            }
        }
    }
    QImage frame()
    {
        QImage image(root().size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        root().render(&image);
        return image;
    }
    static void save(const QImage& image, const QString& name)
    {
        const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
        QDir().mkpath(folder);
        EXPECT_TRUE(image.save(folder + QStringLiteral("/quickpanel-") + name + QStringLiteral(".png")));
    }

    testing::QuickPanelModelFixture fixture;
    platform::FakeDesktopPreferences preferences;
    platform::FakeScreens screens;
    platform::FakeWindowList windows;
    std::unique_ptr<QuickPanelController> controller;
};

TEST_F(QuickPanelCardMotionTest, ANewCardArrivesInAThirdOfASecondWhileTheOthersSlideAlong)
{
    // A full history: each copy also lets the oldest entry go, which must not stop the motion.
    ASSERT_TRUE(model().settings().setInteger(
        HistoryStore::Limits::maximumHistoryCountKey, std::int64_t(texts().size())));
    open();
    const double pitch = QuickPanelCarousel::cardWidth + QuickPanelCarousel::cardSpacing;
    ASSERT_EQ(view().entryIDs().front(), copy("just copied"));
    EXPECT_EQ(view().entryIDs().size(), texts().size());
    ASSERT_TRUE(strip().isArriving());
    QuickPanelCarousel::CardPlacement arriving = strip().cardPlacement(0);
    EXPECT_EQ(arriving.opacity, 0);
    EXPECT_EQ(arriving.offset, QPointF(0, cardMotion::arrivalLift)) << "it rises from below";
    EXPECT_EQ(strip().cardPlacement(1).offset, QPointF(-pitch, 0))
        << "the old first card starts where it was";

    advance(150ms);
    arriving = strip().cardPlacement(0);
    EXPECT_GT(arriving.opacity, 0.5) << "the curve is quick at first";
    EXPECT_LT(arriving.opacity, 1);
    EXPECT_GT(strip().cardPlacement(1).offset.x(), -pitch);
    EXPECT_LT(strip().cardPlacement(1).offset.x(), 0);

    advance(149ms);
    EXPECT_LT(strip().cardPlacement(0).opacity, 1);
    advance(1ms);
    EXPECT_EQ(strip().cardPlacement(0).opacity, 1) << "landed at 0.3 s";
    EXPECT_EQ(strip().cardPlacement(1).offset, QPointF());
    advance(20ms);
    EXPECT_FALSE(strip().isArriving());

    // Reduced motion: the card is simply there.
    preferences.set(platform::ColorScheme::light, true);
    copy("copied under reduced motion");
    EXPECT_FALSE(strip().isArriving());
    EXPECT_EQ(strip().cardPlacement(0).opacity, 1);
}

TEST_F(QuickPanelCardMotionTest, ScrolledAwayFromTheStartTheLeftmostCardStaysWhereItIs)
{
    open();
    for (int step = 0; step < 9; ++step) {
        press(QuickPanelKeyEvent::rightArrow);
    }
    advance(300ms);
    ASSERT_GE(strip().scrollOffset(), 1);
    const int leftmost = firstVisibleCard();
    const Uuid anchor = view().entries()[std::size_t(leftmost)]->id;
    const int x = strip().cardRect(leftmost).x();
    const std::optional<Uuid> primary = view().primarySelection();

    copy("copied while scrolled");
    copy("and another");
    EXPECT_FALSE(strip().isArriving()) << "no motion off screen to the left";
    const auto& listed = view().entryIDs();
    const int moved = int(std::find(listed.begin(), listed.end(), anchor) - listed.begin());
    EXPECT_EQ(moved, leftmost + 2);
    EXPECT_EQ(strip().cardRect(moved).x(), x);
    EXPECT_EQ(view().primarySelection(), primary);
    EXPECT_FALSE(strip().isScrollAnimating()) << "the same primary card is not scrolled to";

    // Scrolled by the wheel away from the first card, which stays primary: the next opening
    // starts at the strip's start again.
    controller->dismiss(false);
    open();
    ASSERT_EQ(strip().scrollOffset(), 0);
    const QPointF middle = strip().rect().center();
    QWheelEvent wheel(middle, strip().mapToGlobal(middle), QPoint(), QPoint(0, -600), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&strip(), &wheel);
    ASSERT_GT(strip().scrollOffset(), 300);
    controller->dismiss(false);
    open();
    EXPECT_EQ(strip().scrollOffset(), 0);
}

TEST_F(QuickPanelCardMotionTest, ChangesWhileTheDrawerOpensAreHeldBackAndShownWhenItRests)
{
    bool finished = false;
    QObject::connect(controller.get(), &QuickPanelController::quickPanelDidFinishOpening, controller.get(),
        [&finished] { finished = true; });
    controller->show();
    for (int turn = 0; turn < 40 && !strip().hasGatheredCards(); ++turn) {
        fixture.env.mainThread.runPending();
        advance(16ms);
    }
    advance(64ms);
    ASSERT_TRUE(strip().hasGatheredCards()) << "the drawer is opening";
    ASSERT_FALSE(finished);
    const QImage before = frame();
    EXPECT_EQ(view().entryIDs().front(), copy("copied during the opening")) << "listed at once";
    EXPECT_TRUE(strip().holdsChanges());
    EXPECT_EQ(frame(), before) << "the cards of the moment stay";

    for (int turn = 0; turn < 60 && !finished; ++turn) {
        advance(16ms);
    }
    ASSERT_TRUE(finished);
    EXPECT_FALSE(strip().holdsChanges());
    EXPECT_TRUE(strip().isArriving()) << "shown once the drawer rests, arriving";
    advance(320ms);
    EXPECT_FALSE(strip().isArriving());
    EXPECT_NE(frame(), before);
}

TEST_F(QuickPanelCardMotionTest, ThePrimaryCardIsScrolledTwelvePointsInsideTheEdge)
{
    open();
    const int width = strip().width();
    const int cardWidth = QuickPanelCarousel::cardWidth;
    // Right until the primary card is cut at the right edge.
    int index = 0;
    while (strip().cardRect(index + 1).right() < width - 12) {
        press(QuickPanelKeyEvent::rightArrow);
        ++index;
        ASSERT_FALSE(strip().isScrollAnimating()) << "card " << index << " is inside already";
    }
    press(QuickPanelKeyEvent::rightArrow);
    ++index;
    EXPECT_TRUE(strip().isScrollAnimating());
    EXPECT_EQ(strip().scrollOffset(), 0) << "the scroll moves over time";
    advance(80ms);
    EXPECT_GT(strip().scrollOffset(), 0);
    advance(96ms);
    EXPECT_FALSE(strip().isScrollAnimating());
    EXPECT_NEAR(strip().cardRect(index).x() + cardWidth, width - 12, 1);
    ASSERT_TRUE(view().primaryCardFrame().has_value());
    EXPECT_NEAR(view().primaryCardFrame()->width(), cardWidth, 0.5)
        << "the frame is reported after the scroll";

    // Far right, then left until a card is cut at the left edge.
    for (int step = 0; step < 5; ++step) {
        press(QuickPanelKeyEvent::rightArrow);
        ++index;
    }
    advance(200ms);
    while (strip().cardRect(index - 1).x() >= 12) {
        press(QuickPanelKeyEvent::leftArrow);
        --index;
    }
    press(QuickPanelKeyEvent::leftArrow);
    --index;
    advance(200ms);
    EXPECT_NEAR(strip().cardRect(index).x(), 12, 1);

    // Under reduced motion the strip jumps; the first card brings the start of the strip.
    preferences.set(platform::ColorScheme::light, true);
    while (index > 0) {
        press(QuickPanelKeyEvent::leftArrow);
        --index;
        EXPECT_FALSE(strip().isScrollAnimating());
    }
    EXPECT_EQ(strip().scrollOffset(), 0);
}

TEST_F(QuickPanelCardMotionTest, TheHoverWashFadesInOverAnUnselectedCardOnly)
{
    for (const char* appearance : { "light", "dark" }) {
        SCOPED_TRACE(appearance);
        applyAppAppearance(appearance);
        open();
        const QImage rest = frame();
        const QRect second = strip().cardRect(1);
        const Uuid secondID = view().entryIDs()[1];
        movePointer(second.center());
        EXPECT_EQ(strip().hoveredEntry(), secondID);
        EXPECT_EQ(strip().hoverWash(secondID), 0) << "it fades in";
        advance(100ms);
        EXPECT_DOUBLE_EQ(strip().hoverWash(secondID), cardMotion::hoverWashOpacity);
        const QImage hovered = frame();
        // Inside the card, below its two lines of text: the wash shifts the colour towards the
        // text's.
        const QPoint inside = strip().mapTo(&root(), QPoint(second.center().x(), second.bottom() - 50));
        const int shift = QColor(hovered.pixel(inside)).lightness() - QColor(rest.pixel(inside)).lightness();
        EXPECT_NE(shift, 0);
        EXPECT_EQ(shift < 0, std::string(appearance) == "light");
        save(hovered, QStringLiteral("card-hover-%1").arg(QLatin1String(appearance)));

        // The selected card shows its ring, no wash.
        const QRect first = strip().cardRect(0);
        movePointer(first.center());
        advance(100ms);
        const QPoint selected = strip().mapTo(&root(), QPoint(first.center().x(), first.bottom() - 50));
        EXPECT_EQ(frame().pixel(selected), rest.pixel(selected));

        // A pointer that enters the strip straight onto a card, with no move of its own.
        const QPoint third = strip().cardRect(2).center();
        const QPointF at(third);
        QEnterEvent enter(at, at, QPointF(strip().mapToGlobal(third)));
        QApplication::sendEvent(&strip(), &enter);
        EXPECT_EQ(strip().hoveredEntry(), view().entryIDs()[2]);

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&strip(), &leave);
        EXPECT_FALSE(strip().hoveredEntry().has_value());
        advance(100ms);
        EXPECT_EQ(strip().hoverWash(view().entryIDs()[0]), 0);
        controller->dismiss(false);
    }
}

TEST_F(QuickPanelCardMotionTest, BadgesShowOnlyWhileCtrlIsHeldOverThePanelWithTheKeyboard)
{
    for (const char* appearance : { "light", "dark" }) {
        SCOPED_TRACE(appearance);
        applyAppAppearance(appearance);
        open();
        controller->window()->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_TRUE(controller->window()->hasKeyboard());
        const QImage plain = frame();
        // Where the first card's digit is drawn.
        const QRect card = strip().cardRect(0);
        const QRect badge = QRect(card.right() - 36, card.bottom() - 26, 26, 17).translated(strip().pos());
        auto badgeDrawn
            = [&badge, &plain](const QImage& image) { return image.copy(badge) != plain.copy(badge); };
        EXPECT_FALSE(strip().wantsBadges());

        sendKey(QEvent::KeyPress, Qt::NoModifier);
        EXPECT_TRUE(strip().wantsBadges());
        EXPECT_EQ(strip().badgeOpacity(), 0) << "they fade in";
        advance(100ms);
        EXPECT_EQ(strip().badgeOpacity(), 1);
        const QImage badges = frame();
        EXPECT_TRUE(badgeDrawn(badges));
        const QRect tenth = strip().cardRect(9);
        if (tenth.left() < strip().width()) {
            const QRect none
                = QRect(tenth.right() - 36, tenth.bottom() - 26, 26, 17).translated(strip().pos());
            EXPECT_EQ(badges.copy(none), plain.copy(none)) << "nine cards carry a digit";
        }
        save(badges, QStringLiteral("card-badges-%1").arg(QLatin1String(appearance)));

        sendKey(QEvent::KeyRelease, Qt::ControlModifier);
        EXPECT_FALSE(strip().wantsBadges());
        advance(100ms);
        EXPECT_FALSE(badgeDrawn(frame()));

        // Another window holding the keyboard: Ctrl there shows nothing here.
        QWidget other;
        other.show();
        other.activateWindow();
        QCoreApplication::processEvents();
        ASSERT_FALSE(controller->window()->hasKeyboard());
        QKeyEvent elsewhere(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
        QApplication::sendEvent(&other, &elsewhere);
        EXPECT_FALSE(strip().wantsBadges());
        other.hide();
        controller->dismiss(false);
    }
}

TEST(QuickPanelStripMotionTest, AChangeOfTheListArrivesKeepsTheCardInViewOrEndsTheArrival)
{
    const std::string twenty = "abcdefghijklmnopqrst";
    struct Case {
        const char* name;
        std::string before;
        std::string after;
        double offset;
        bool arriving; // an arrival runs when the list changes
        bool mayAnimate;
        double maximumOffset;
        bool arrivalStarted;
        bool stillArriving;
        double offsetAfter;
        int asked; // how often the strip was asked whether it may animate
    };
    // A strip 1,000 points wide: the third card (c) is the first in view at 500, four points
    // past the visible edge.
    const double kept = QuickPanelCardLayout::horizontalInset + 4 * QuickPanelCardLayout::pitch + 4;
    const std::vector<Case> cases {
        { "a new card at the start arrives", "abcd", "xabcd", 0, false, true, 1e6, true, true, 0, 1 },
        { "without motion it is there at once", "abcd", "xabcd", 0, false, false, 1e6, false, false, 0, 1 },
        { "scrolled, the card in view stays put", twenty, "xy" + twenty, 500, false, true, 1e6, false, false,
            kept, 0 },
        { "a reorder ends the arrival", "abcd", "bacd", 0, true, true, 1e6, false, false, 0, 0 },
        { "a card trimmed far away lets it go on", twenty, twenty.substr(0, 19), 0, true, true, 1e6, false,
            true, 0, 0 },
        { "the offset stays inside the strip", twenty, "abc", 500, false, true, 120, false, false, 120, 0 },
    };
    const QuickPanelCardLayout layout(QSize(1000, 200));
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        QuickPanelStripMotion motion;
        motion.setOffset(testCase.offset);
        if (testCase.arriving) {
            motion.arrive(0, QuickPanelCardMotion::FrontArrival { 1, {} });
        }
        int asked = 0;
        const std::vector<Uuid> before = ids(testCase.before);
        const QuickPanelStripMotion::Relisting relisting
            = motion.relist(before, ids(testCase.after), layout, testCase.maximumOffset, 1, [&] {
                  ++asked;
                  return testCase.mayAnimate;
              });
        EXPECT_EQ(relisting.arrivalStarted, testCase.arrivalStarted);
        EXPECT_EQ(motion.isArriving(), testCase.stillArriving);
        EXPECT_DOUBLE_EQ(motion.offset(), testCase.offsetAfter);
        EXPECT_EQ(asked, testCase.asked);
    }
}

TEST(QuickPanelStripMotionTest, AChangeMidScrollIsMeasuredFromWhereTheScrollWasGoing)
{
    QuickPanelStripMotion motion;
    motion.scrollTo(500, 0);
    const std::string twenty = "abcdefghijklmnopqrst";
    motion.relist(ids(twenty), ids("xy" + twenty), QuickPanelCardLayout(QSize(1000, 200)), 1e6, 0.01,
        [] { return true; });
    EXPECT_FALSE(motion.isScrolling());
    EXPECT_DOUBLE_EQ(
        motion.offset(), QuickPanelCardLayout::horizontalInset + 4 * QuickPanelCardLayout::pitch + 4)
        << "the card first in view at the scroll's end keeps its place";
}

// A press on a card selects as the pointer asks: alone, Ctrl adding it, Shift reaching it from
// the last one; a right press keeps a selection that holds the card for its menu.
TEST_F(QuickPanelCardMotionTest, APressOnACardSelectsItAsTheModifiersAsk)
{
    open();
    const std::vector<Uuid>& listed = view().entryIDs();
    auto pressAt = [&](int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        const QPointF at(strip().cardRect(index).center());
        QMouseEvent down(QEvent::MouseButtonPress, at, strip().mapToGlobal(at), button, button, modifiers);
        QApplication::sendEvent(&strip(), &down);
        QMouseEvent up(
            QEvent::MouseButtonRelease, at, strip().mapToGlobal(at), button, Qt::NoButton, modifiers);
        QApplication::sendEvent(&strip(), &up);
    };
    pressAt(1, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(view().selection(), (std::set<Uuid> { listed[1] }));
    pressAt(3, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(view().selection(), (std::set<Uuid> { listed[1], listed[3] }));
    pressAt(1, Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(view().selection(), (std::set<Uuid> { listed[1], listed[3] })) << "the menu's cards stay";
    pressAt(2, Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(view().selection(), (std::set<Uuid> { listed[2] }));
    pressAt(4, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(view().selection(), (std::set<Uuid> { listed[2], listed[3], listed[4] }));
    EXPECT_FALSE(strip().isDragging()) << "a press without a move drags nothing";
}

} // namespace
} // namespace quillarbor
