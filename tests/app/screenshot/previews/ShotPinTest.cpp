#include "app/screenshot/previews/ShotPinController.h"
#include "app/screenshot/previews/ShotPinSettings.h"
#include "app/screenshot/previews/ShotPinView.h"

#include "app/ui/AppAppearance.h"
#include "platform/fake/FakeDesktopServices.h"
#include "platform/fake/FakePanelFocus.h"
#include "tests/app/screenshot/editor/EditorFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace quillarbor {
namespace {

void expectFrame(const QRectF& actual, const QRectF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 0.01);
    EXPECT_NEAR(actual.y(), expected.y(), 0.01);
    EXPECT_NEAR(actual.width(), expected.width(), 0.01);
    EXPECT_NEAR(actual.height(), expected.height(), 0.01);
}

TEST(ShotPinGeometry, OpensAtOnePixelPerDevicePixelWithinLimitsCentred)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const QRectF screen(0, 25, 1440, 875);
    struct Case {
        std::string name;
        QSizeF pixels;
        std::optional<QRectF> area;
        double scale;
        QSizeF size;
    };
    const std::vector<Case> cases {
        { "3000 × 2000 at 2×: the 480 limit", { 3000, 2000 }, screen, 2.0, { 480, 320 } },
        { "400 × 300 at 2×", { 400, 300 }, screen, 2.0, { 200, 150 } },
        { "400 × 300 at 1×", { 400, 300 }, screen, 1.0, { 400, 300 } },
        { "1000 × 2000 at 1× on a 400-high area", { 1000, 2000 }, QRectF(0, 0, 1440, 400), 1.0,
            { 200, 400 } },
        { "never enlarged", { 40, 30 }, screen, 1.0, { 40, 30 } },
        { "no screen: 1000 × 800 at 2×", { 400, 300 }, std::nullopt, 0.0, { 200, 150 } },
        { "a scale of zero counts as 1×", { 400, 300 }, screen, 0.0, { 400, 300 } },
        { "zero width counts as 1 pixel", { 0, 100 }, screen, 1.0, { 1, 100 } },
        { "negative height counts as 1 pixel", { 100, -20 }, screen, 1.0, { 100, 1 } },
        { "not a number counts as 1 pixel", { nan, 100 }, screen, 1.0, { 1, 100 } },
        { "infinite counts as 1 pixel", { 300, infinity }, screen, 1.0, { 300, 1 } },
        { "both sides unusable", { -1, nan }, screen, 1.0, { 1, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF frame = shotPinInitialFrame(c.pixels, c.area, c.scale);
        const QRectF area = c.area.value_or(QRectF(0, 0, 1000, 800));
        expectFrame(frame, QRectF(area.center() - QPointF(c.size.width(), c.size.height()) / 2.0, c.size));
        EXPECT_TRUE(std::isfinite(frame.width()) && frame.width() > 0);
        EXPECT_TRUE(std::isfinite(frame.height()) && frame.height() > 0);
    }
}

TEST(ShotPinGeometry, ShrinksUntilTheLongerSideIsEighty)
{
    struct Case {
        QSizeF size;
        QSizeF minimum;
    };
    for (const Case& c : std::vector<Case> { { { 480, 320 }, { 80, 53.3333 } }, { { 60, 40 }, { 60, 40 } },
             { { 200, 400 }, { 40, 80 } }, { { 80, 80 }, { 80, 80 } } }) {
        const QSizeF minimum = shotPinMinimumSize(c.size);
        EXPECT_NEAR(minimum.width(), c.minimum.width(), 0.001);
        EXPECT_NEAR(minimum.height(), c.minimum.height(), 0.001);
    }
}

TEST(ShotPinGeometry, RefitKeepsTheTopLeftCornerAndTheWidthWhereItCan)
{
    const QRectF pin(300, 200, 480, 320);
    const QSizeF screen(1440, 875);
    struct Case {
        std::string name;
        QSizeF image;
        std::optional<QSizeF> room;
        std::optional<QRectF> expected;
    };
    const std::vector<Case> cases {
        { "same proportions", { 3000, 2000 }, screen, QRectF(300, 200, 480, 320) },
        { "twice as tall for the width", { 3000, 4000 }, screen, QRectF(300, 200, 480, 640) },
        { "too tall for the screen: narrower", { 1000, 4000 }, screen, QRectF(300, 200, 218.75, 875) },
        { "wider than the screen", { 9000, 100 }, QSizeF(400, 875), QRectF(300, 200, 400, 400.0 / 90) },
        { "no screen: 1000 × 800", { 100, 400 }, std::nullopt, QRectF(300, 200, 200, 800) },
        { "no width", { 0, 400 }, screen, std::nullopt },
        { "no height", { 400, 0 }, screen, std::nullopt },
        { "negative", { -400, 300 }, screen, std::nullopt },
        { "not a number", { std::numeric_limits<double>::quiet_NaN(), 300 }, screen, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frame = shotPinRefitFrame(pin, c.image, c.room);
        ASSERT_EQ(frame.has_value(), c.expected.has_value());
        if (frame) {
            expectFrame(*frame, *c.expected);
        }
    }
}

TEST(ShotPinGeometry, TheBarNeeds196AcrossAndTheMenuServesNarrowerPins)
{
    EXPECT_TRUE(shotPinShowsControlBar(196));
    EXPECT_TRUE(shotPinShowsControlBar(480));
    EXPECT_FALSE(shotPinShowsControlBar(195.5));
    EXPECT_FALSE(shotPinShowsControlBar(80));
}

TEST(ShotPinGeometry, EdgeResizingKeepsProportionsMinimumAndTheOppositeEdges)
{
    const QRectF start(100, 100, 480, 320);
    const QSizeF aspect(480, 320);
    const QSizeF minimum = shotPinMinimumSize(aspect);
    struct Case {
        std::string name;
        unsigned edges;
        QPointF delta;
        QRectF expected;
    };
    const std::vector<Case> cases {
        { "right edge out", shotPinRight, { 120, 0 }, QRectF(100, 100, 600, 400) },
        { "left edge out: the right edge stays", shotPinLeft, { -120, 0 }, QRectF(-20, 100, 600, 400) },
        { "bottom edge in", shotPinBottom, { 0, -80 }, QRectF(100, 100, 360, 240) },
        { "top edge in: the bottom edge stays", shotPinTop, { 0, 80 }, QRectF(100, 180, 360, 240) },
        { "bottom-right corner: the larger stretch leads", shotPinRight | shotPinBottom, { 48, 64 },
            QRectF(100, 100, 576, 384) },
        { "top-left corner: the bottom-right stays", shotPinLeft | shotPinTop, { 240, 10 },
            QRectF(340, 260, 240, 160) },
        { "shrunk past the minimum", shotPinRight, { -460, 0 }, QRectF(100, 100, 80, 53.3333) },
        { "dragged through the opposite edge", shotPinLeft | shotPinTop, { 900, 900 },
            QRectF(500, 366.667, 80, 53.3333) },
        { "inside, away from the edges", shotPinNoEdge, { 50, 50 }, start },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectFrame(shotPinResizedFrame(start, c.edges, c.delta, aspect, minimum), c.expected);
    }
    EXPECT_EQ(shotPinEdgesAt({ 480, 320 }, { 2, 2 }), shotPinLeft | shotPinTop);
    EXPECT_EQ(shotPinEdgesAt({ 480, 320 }, { 478, 160 }), shotPinRight);
    EXPECT_EQ(shotPinEdgesAt({ 480, 320 }, { 240, 317 }), shotPinBottom);
    EXPECT_EQ(shotPinEdgesAt({ 480, 320 }, { 240, 160 }), shotPinNoEdge);
}

TEST(ShotPinGeometry, ControlsTakeThePointerOnlyInTheirRegions)
{
    const QSizeF pin(480, 320);
    struct Case {
        QPointF point;
        bool controls;
    };
    for (const Case& c :
        std::vector<Case> { { { 479, 0 }, true }, { { 438, 41 }, true }, { { 437, 20 }, false },
            { { 460, 42 }, false }, { { 130, 300 }, true }, { { 349, 268 }, true }, { { 129, 300 }, false },
            { { 350, 300 }, false }, { { 240, 267 }, false }, { { 240, 160 }, false } }) {
        EXPECT_EQ(ShotPinHostingView::takesPointerAt(pin, c.point), c.controls)
            << c.point.x() << ", " << c.point.y();
    }
}

class ShotPinTest : public testing::EditorFixture {
protected:
    ShotPinEnvironment environment(bool compositor = true)
    {
        ShotPinEnvironment pins;
        pins.hints = &hints;
        pins.focus = &focus;
        pins.hasCompositor = [compositor] { return compositor; };
        pins.reduceMotion = [] { return true; };
        return pins;
    }

    static QImage image(QSize size, QColor colour = QColor(40, 120, 200))
    {
        QImage picture(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(colour);
        return picture;
    }

    static void press(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&target, &event);
    }

    platform::FakeTaskbarHints hints;
    platform::FakePanelFocus focus;
};

TEST_F(ShotPinTest, AnEditorStatePinsAtItsOutputSizeTurnedWithItsTitle)
{
    ScreenshotDocument document = testing::plainDocument();
    document.canvasSize = QSizeF(300, 100);
    document.quarterTurns = 1;
    document.title = QStringLiteral("Turned");
    auto state = makeState(document);
    ShotPinController pin(*state, environment());
    const QSize size = pin.window().size();
    // Taller than wide once turned, whatever the screen's scale.
    EXPECT_GT(size.height(), size.width());
    EXPECT_NEAR(static_cast<double>(size.height()) / size.width(), 3.0, 0.05);
    EXPECT_EQ(pin.window().windowTitle(), QStringLiteral("Turned"));
    EXPECT_EQ(pin.settings().window, &pin.window());
}

TEST_F(ShotPinTest, ShowsSetsItsDesktopHintsBeforeMappingAndAllDesktopsSwitches)
{
    hints.current = 2;
    ShotPinController pin(image({ 400, 300 }), { 400, 300 }, QStringLiteral("Pin"), environment());
    pin.present();
    ASSERT_TRUE(pin.isVisible());
    const std::uint64_t id = pin.window().winId();
    ASSERT_TRUE(hints.hints.contains(id));
    EXPECT_TRUE(hints.hints[id].skip);
    EXPECT_FALSE(hints.hints[id].mapped) << "set while unmapped";
    EXPECT_TRUE(hints.keptAbove[id]);
    EXPECT_EQ(hints.desktops[id], 2U);
    EXPECT_EQ(pin.window().windowOpacity(), 1.0) << "reduced motion shows the pin at full alpha at once";

    pin.settings().setAllSpaces(true);
    EXPECT_EQ(hints.desktops[id], platform::TaskbarHints::allDesktops);
    pin.settings().setAllSpaces(false);
    EXPECT_EQ(hints.desktops[id], 2U);
}

TEST_F(ShotPinTest, LockingAppliesOnEveryAssignmentAndNotifiesOnChange)
{
    ShotPinController pin(image({ 400, 300 }), { 400, 300 }, QStringLiteral("Pin"), environment());
    ShotPinSettings& settings = pin.settings();
    QSignalSpy changes(&settings, &ShotPinSettings::lockedChanged);
    settings.setLocked(true);
    EXPECT_FALSE(pin.window().isMovable());
    EXPECT_FALSE(pin.window().isResizable());
    // Something else made it movable again; the same assignment applies the lock again.
    pin.window().setMovable(true);
    settings.setLocked(true);
    EXPECT_FALSE(pin.window().isMovable());
    EXPECT_EQ(changes.count(), 1);
    settings.setLocked(false);
    EXPECT_TRUE(pin.window().isMovable());
    EXPECT_TRUE(pin.window().isResizable());
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(ShotPinTest, ArrowKeysMoveOneOrTenUnlessLockedAndEscapeAlwaysHides)
{
    ShotPinController pin(image({ 400, 300 }), { 400, 300 }, QStringLiteral("Pin"), environment());
    pin.present();
    const QPoint start = pin.window().pos();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint offset;
    };
    QPoint expected = start;
    for (const Case& c : std::vector<Case> { { Qt::Key_Right, Qt::NoModifier, { 1, 0 } },
             { Qt::Key_Right, Qt::ShiftModifier, { 10, 0 } }, { Qt::Key_Left, Qt::NoModifier, { -1, 0 } },
             { Qt::Key_Down, Qt::ShiftModifier, { 0, 10 } }, { Qt::Key_Up, Qt::NoModifier, { 0, -1 } } }) {
        press(pin.window(), c.key, c.modifiers);
        expected += c.offset;
        EXPECT_EQ(pin.window().pos(), expected);
    }
    pin.settings().setLocked(true);
    press(pin.window(), Qt::Key_Right, Qt::ShiftModifier);
    press(pin.window(), Qt::Key_Up);
    EXPECT_EQ(pin.window().pos(), expected) << "a locked pin stays";
    press(pin.window(), Qt::Key_Escape);
    EXPECT_FALSE(pin.isVisible()) << "Escape hides a locked pin too";
}

TEST_F(ShotPinTest, AClickGivesThePinTheKeyboardAndHidingGivesItBack)
{
    ShotPinController pin(image({ 400, 300 }), { 400, 300 }, QStringLiteral("Pin"), environment());
    pin.present();
    focus.focused = 77;
    pin.settings().setLocked(true);
    QWidget& move = pin.container().interaction();
    const QPointF centre(200, 150);
    QMouseEvent down(QEvent::MouseButtonPress, centre, centre, move.mapToGlobal(centre), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&move, &down);
    ASSERT_EQ(focus.takeRequests.size(), 1U) << "a locked pin still takes the keyboard";
    EXPECT_EQ(focus.takeRequests.front(), static_cast<platform::PanelFocus::Window>(pin.window().winId()));
    EXPECT_EQ(focus.remembered, 77U);
    press(pin.window(), Qt::Key_Escape);
    EXPECT_EQ(focus.restoreCount, 1);
    EXPECT_EQ(focus.focused, 77U);
}

TEST_F(ShotPinTest, ClosedAndShownAgainThePinKeepsPlaceSizeAndSettings)
{
    ShotPinController pin(image({ 400, 300 }), { 400, 300 }, QStringLiteral("Pin"), environment());
    pin.present();
    pin.window().setGeometry(QRect(40, 60, 320, 240));
    pin.settings().setOpacity(0.5);
    pin.settings().setLocked(true);
    pin.settings().setAllSpaces(true);
    pin.container().host().view().closeButton()->click();
    EXPECT_FALSE(pin.isVisible());
    pin.present();
    EXPECT_TRUE(pin.isVisible());
    EXPECT_EQ(pin.window().geometry(), QRect(40, 60, 320, 240));
    EXPECT_EQ(pin.settings().opacity(), 0.5);
    EXPECT_TRUE(pin.settings().locked());
    EXPECT_EQ(hints.desktops[pin.window().winId()], platform::TaskbarHints::allDesktops);
}

TEST_F(ShotPinTest, FitToImageRefitsAndIgnoresMissingImages)
{
    ShotPinController pin(image({ 400, 300 }), { 400, 300 }, QStringLiteral("Pin"), environment());
    pin.window().setGeometry(QRect(50, 70, 200, 150));
    const qint64 before = pin.settings().image().cacheKey();
    pin.fitToImage(std::nullopt);
    pin.fitToImage(QImage());
    EXPECT_EQ(pin.settings().image().cacheKey(), before);
    EXPECT_EQ(pin.window().geometry(), QRect(50, 70, 200, 150));

    pin.fitToImage(image({ 400, 600 }, Qt::red));
    EXPECT_EQ(pin.window().geometry(), QRect(50, 70, 200, 300)) << "top-left and width kept, height follows";
    EXPECT_EQ(pin.settings().image().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_NEAR(pin.window().minimumContentSize.height(), 80.0, 0.01);
}

TEST_F(ShotPinTest, WidthChoosesBetweenTheBarAndTheMenuAndBothChangeTheSameState)
{
    ShotPinController pin(image({ 400, 300 }), { 400, 300 }, QStringLiteral("Pin"), environment());
    ShotPinView& view = pin.container().host().view();
    pin.present();
    pin.window().resize(196, 147);
    EXPECT_FALSE(view.bar()->isHidden());
    EXPECT_TRUE(view.menuButton()->parentWidget()->isHidden());
    pin.window().resize(195, 146);
    EXPECT_TRUE(view.bar()->isHidden());
    EXPECT_FALSE(view.menuButton()->parentWidget()->isHidden());

    // The slider between two of the menu's choices leaves none chosen.
    view.opacitySlider()->setValue(60);
    EXPECT_DOUBLE_EQ(pin.settings().opacity(), 0.6);
    QAction* chosen = nullptr;
    for (QAction* choice : view.opacityMenu()->actions()) {
        EXPECT_FALSE(choice->isChecked()) << choice->text().toStdString();
        if (choice->data().toDouble() == 0.75) {
            chosen = choice;
        }
    }
    ASSERT_NE(chosen, nullptr);
    chosen->trigger();
    EXPECT_DOUBLE_EQ(pin.settings().opacity(), 0.75);
    EXPECT_TRUE(chosen->isChecked());
    EXPECT_EQ(view.opacitySlider()->value(), 75);

    // The lock: from the menu and from the button, the same effect on the panel.
    QAction* lockToggle = nullptr;
    QAction* allSpacesToggle = nullptr;
    for (QAction* action : view.menu()->actions()) {
        if (action->text() == QStringLiteral("Lock position")) {
            lockToggle = action;
        } else if (action->text() == QStringLiteral("All Workspaces")) {
            allSpacesToggle = action;
        }
    }
    ASSERT_NE(lockToggle, nullptr);
    ASSERT_NE(allSpacesToggle, nullptr);
    lockToggle->trigger();
    EXPECT_TRUE(pin.settings().locked());
    EXPECT_FALSE(pin.window().isResizable());
    EXPECT_EQ(view.lockButton()->toolTip(), QStringLiteral("Unlock position"));
    EXPECT_EQ(view.allSpacesButton()->toolTip(), QStringLiteral("All Workspaces"));
    view.lockButton()->click();
    EXPECT_FALSE(pin.settings().locked());
    EXPECT_TRUE(pin.window().isResizable());
    EXPECT_FALSE(lockToggle->isChecked());
    allSpacesToggle->trigger();
    EXPECT_TRUE(pin.settings().allSpaces());
    view.allSpacesButton()->click();
    EXPECT_FALSE(pin.settings().allSpaces());
    EXPECT_FALSE(allSpacesToggle->isChecked());
}

// The strongest lightness step between a menu row's own colour and its check column, left of
// the text: the check box, its frame and its mark.
int indicatorContrast(QMenu& menu, QAction& action)
{
    const QImage shown = menu.grab().toImage();

    const QRect row = menu.actionGeometry(&action);
    constexpr int checkColumn = 22;
    const int background = QColor(shown.pixel(row.right() - 3, row.center().y())).lightness();
    int strongest = 0;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        for (int x = row.left(); x < row.left() + checkColumn; ++x) {
            strongest = std::max(strongest, std::abs(QColor(shown.pixel(x, y)).lightness() - background));
        }
    }
    return strongest;
}

TEST_F(ShotPinTest, TheMenusCheckBoxesStandOutFromTheMenuInLightAndDark)
{
    for (const char* appearance : { "light", "dark" }) {
        SCOPED_TRACE(appearance);
        applyAppAppearance(appearance);
        ShotPinController pin(image({ 170, 120 }), { 170, 120 }, QStringLiteral("Pin"), environment());
        ShotPinView& view = pin.container().host().view();
        pin.settings().setAllSpaces(true);
        QMenu& menu = *view.menu();
        menu.ensurePolished();
        menu.adjustSize();
        for (QAction* action : menu.actions()) {
            if (!action->isCheckable()) {
                continue;
            }
            SCOPED_TRACE(action->text().toStdString());
            // An unchecked box is only its frame: that must show as much as a checked one's mark.
            EXPECT_GE(indicatorContrast(menu, *action), 60)
                << (action->isChecked() ? "checked" : "unchecked");
        }
    }
    applyAppAppearance("light");
}

// The menus draw with the application's style (Fusion, light or dark), not with the style a
// proxy falls back to when it is given no name: the desktop's, which a second run makes Windows
// (the menu's own style is the style sheet's wrapper over ours, so its measures tell which style
// is underneath).
TEST_F(ShotPinTest, TheMenusDrawWithTheApplicationsStyle)
{
    const QStyle::PixelMetric measures[] = { QStyle::PM_IndicatorWidth, QStyle::PM_IndicatorHeight,
        QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_MenuHMargin, QStyle::PM_MenuVMargin,
        QStyle::PM_MenuPanelWidth, QStyle::PM_SubMenuOverlap };
    for (const char* appearance : { "dark", "light", "system" }) {
        SCOPED_TRACE(appearance);
        applyAppAppearance(appearance);
        if (std::string_view(appearance) != "system") {
            EXPECT_EQ(drawingStyleName().toLower().toStdString(), "fusion");
        }
        const std::unique_ptr<QStyle> drawing(QStyleFactory::create(drawingStyleName()));
        ASSERT_NE(drawing, nullptr);
        ShotPinController pin(image({ 170, 120 }), { 170, 120 }, QStringLiteral("Pin"), environment());
        ShotPinView& view = pin.container().host().view();
        for (QMenu* menu : { view.menu(), view.opacityMenu() }) {
            for (QStyle::PixelMetric measure : measures) {
                EXPECT_EQ(menu->style()->pixelMetric(measure, nullptr, menu), drawing->pixelMetric(measure))
                    << "measure " << measure;
            }
        }
    }
    applyAppAppearance("light");
}

TEST_F(ShotPinTest, WithoutACompositorTheOpacityControlsAreDisabledAndSayWhy)
{
    ShotPinController pin(image({ 400, 300 }), { 400, 300 }, QStringLiteral("Pin"), environment(false));
    ShotPinView& view = pin.container().host().view();
    EXPECT_FALSE(view.opacitySlider()->isEnabled());
    EXPECT_TRUE(view.opacitySlider()->toolTip().contains(QStringLiteral("compositing")));
    EXPECT_FALSE(view.opacityMenu()->menuAction()->isEnabled());
    EXPECT_TRUE(view.opacityMenu()->menuAction()->toolTip().contains(QStringLiteral("compositing")));

    ShotPinController composited(image({ 400, 300 }), { 400, 300 }, QStringLiteral("Pin"), environment(true));
    EXPECT_TRUE(composited.container().host().view().opacitySlider()->isEnabled());
}

TEST_F(ShotPinTest, OnlyAHoveredPinHandsPressesInTheRegionsToItsControls)
{
    ShotPinController pin(image({ 400, 300 }), { 400, 300 }, QStringLiteral("Pin"), environment());
    pin.window().resize(400, 300);
    pin.present();
    ShotPinContainer& container = pin.container();
    const ShotPinView& view = container.host().view();
    const QPoint close = view.closeButton()->mapTo(&container, view.closeButton()->rect().center());
    const QPoint slider = view.opacitySlider()->mapTo(&container, view.opacitySlider()->rect().center());
    const QPoint beside(container.width() - 3, 40);
    const QPoint middle(200, 150);

    pin.settings().setHovered(false);
    for (QPoint point : { close, slider, middle }) {
        EXPECT_EQ(container.childAt(point), &container.interaction()) << point.x() << ", " << point.y();
    }
    pin.settings().setHovered(true);
    EXPECT_EQ(container.childAt(close), view.closeButton());
    EXPECT_EQ(container.childAt(slider), view.opacitySlider());
    EXPECT_EQ(container.childAt(middle), &container.interaction());
    EXPECT_EQ(container.childAt(beside), &container.interaction()) << "beside the close button, still a drag";
    EXPECT_FALSE(view.isHidden());
    pin.settings().setHovered(false);
    EXPECT_TRUE(view.isHidden()) << "hidden controls are out of reach of accessibility too";
}

TEST_F(ShotPinTest, TheImageIsScaledOffTheMainThreadWhenAWorkerIsThere)
{
    std::vector<std::function<void()>> jobs;
    ShotPinEnvironment pins = environment();
    pins.background = [&](std::function<void()> job) { jobs.push_back(std::move(job)); };
    pins.mainThread = &mainThread;
    ShotPinController pin(image({ 2400, 1600 }), { 2400, 1600 }, QStringLiteral("Pin"), std::move(pins));
    pin.present();
    const double ratio = pin.container().devicePixelRatioF();
    const QImage& shown = pin.container().shownImage();
    ASSERT_FALSE(shown.isNull()) << "a quick copy shows at once";
    EXPECT_EQ(shown.size(), pin.window().size() * ratio);
    // Resized: the last copy stands in until the worker's smooth one at the new size arrives.
    pin.window().resize(240, 160);
    EXPECT_EQ(pin.container().shownImage().size(), QSize(480, 320) * ratio);
    ASSERT_FALSE(jobs.empty());
    for (auto& job : jobs) {
        job();
    }
    mainThread.runPending();
    EXPECT_EQ(pin.container().shownImage().size(), QSize(240, 160) * ratio);
}

} // namespace
} // namespace quillarbor
