#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/screenshot/editor/view/ShotSliderRow.h"
#include "app/screenshot/editor/view/ShotSwatchViews.h"
#include "tests/app/screenshot/editor/EditorFixture.h"

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

TEST(EditorControlStyles, ToolbarBackgroundFollowsPressHoverAndAppearance)
{
    struct Case {
        bool pressed, hovered, highlightsHover, dark;
        double opacity;
    };
    const Case cases[] = {
        { true, false, true, true, 0.16 },
        { true, false, true, false, 0.1 },
        { false, true, true, true, 0.1 },
        { false, true, true, false, 0.055 },
        // A button that does not highlight hover still shows the press.
        { false, true, false, true, 0 },
        { true, true, false, false, 0.1 },
        { false, false, true, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pressed << c.hovered << c.highlightsHover << c.dark);
        EXPECT_DOUBLE_EQ(
            ShotToolbarButtonStyle::backgroundOpacity(c.pressed, c.hovered, c.highlightsHover, c.dark),
            c.opacity);
    }
}

TEST(EditorControlStyles, PressScalesUnlessMotionIsReducedAndProminentButtonsFadeWhenDisabled)
{
    EXPECT_DOUBLE_EQ(shotPressScale(1, false), 0.94);
    EXPECT_DOUBLE_EQ(shotPressScale(0, false), 1.0);
    EXPECT_DOUBLE_EQ(shotPressScale(1, true), 1.0);
    EXPECT_DOUBLE_EQ(ShotProminentIconButtonStyle::fillOpacity(true, true), 0.8);
    EXPECT_DOUBLE_EQ(ShotProminentIconButtonStyle::fillOpacity(false, true), 0.9);
    EXPECT_DOUBLE_EQ(ShotProminentIconButtonStyle::fillOpacity(false, false), 1.0);
    EXPECT_DOUBLE_EQ(ShotProminentIconButtonStyle::buttonOpacity(false), 0.5);
    QPalette palette;
    palette.setColor(QPalette::Highlight, QColor(10, 120, 250));
    EXPECT_EQ(ShotProminentIconButtonStyle::baseColor(true, palette), QColor(10, 120, 250));
    EXPECT_NE(ShotProminentIconButtonStyle::baseColor(false, palette).rgb(), QColor(10, 120, 250).rgb());
}

// The chip is the same for the active tool and the selection's tool; assistive technologies
// hear the difference, and a toggle that is off carries no checked state.
TEST(EditorControlStyles, FeedbackAndToggleReachAccessibility)
{
    ShotToolbarButton button;
    button.setSymbol("rectangle", 16);
    button.setToolFeedbackStyle(ShotToolFeedbackStyle { ShotToolFeedback::selection });
    EXPECT_EQ(button.accessibleDescription(), QStringLiteral("Selected annotation"));
    button.setToolFeedbackStyle(ShotToolFeedbackStyle { ShotToolFeedback::active });
    EXPECT_EQ(button.accessibleDescription(), QStringLiteral("Active tool"));
    button.setToolFeedbackStyle(ShotToolFeedbackStyle { ShotToolFeedback::inactive });
    EXPECT_TRUE(button.accessibleDescription().isEmpty());

    button.setToggleStyle(ShotToggleStyle { false });
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(access, nullptr);
    EXPECT_FALSE(access->state().checked);
    button.setToggleStyle(ShotToggleStyle { true });
    EXPECT_TRUE(access->state().checked);
}

// Hover and press reach the painted capsule; a button without hover highlight shows only the
// press.
TEST(EditorControlStyles, ButtonPaintsItsCapsuleOnlyWhenPressedOrHovered)
{
    ShotToolbarButton button(ShotToolbarButtonStyle { .highlightsHover = false });
    button.setText(QStringLiteral("Fit"));
    button.setFixedSize(40, 28);
    button.show();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.isHovered());
    EXPECT_DOUBLE_EQ(button.currentBackgroundOpacity(), 0.0);
    button.setButtonStyle(ShotToolbarButtonStyle { .highlightsHover = true });
    EXPECT_GT(button.currentBackgroundOpacity(), 0.0);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(button.isDown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return button.pressProgress() == 1.0; }, 2000));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return button.pressProgress() == 0.0; }, 2000));
}

TEST(EditorSliderRow, WideRangesStoreWholeNumbersNarrowOnesKeepFractions)
{
    struct Case {
        double lower, upper, moved, stored;
    };
    const Case cases[] = {
        { 1, 40, 7.6, 8 },
        { 1, 40, 7.4, 7 },
        { -20, 20, -7.5, -8 }, // halves away from zero
        { 0.05, 1, 0.37, 0.37 },
        { 0, 2, 1.3, 1.3 }, // a span of exactly 2 keeps fractions
        { 0, 2.5, 1.3, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lower << "..." << c.upper << " " << c.moved);
        double value = 0;
        ShotSliderRow row(
            "Stroke", { [&] { return value; }, [&](double next) { value = next; } }, c.lower, c.upper);
        row.setNumberLocale(QLocale(QLocale::English));
        row.field()->setText(QLocale(QLocale::English).toString(c.moved));
        row.field()->setModified(true);
        Q_EMIT row.field()->editingFinished();
        EXPECT_DOUBLE_EQ(value, c.stored);
    }
}

TEST(EditorSliderRow, SliderStepsAndFieldFollowTheSystemLocale)
{
    double value = 1.0 / 3.0;
    ShotSliderRow opacity("Opacity", { [&] { return value; }, [&](double next) { value = next; } }, 0.05, 1);
    EXPECT_EQ(opacity.slider()->maximum() - opacity.slider()->minimum(), 1000);
    opacity.setNumberLocale(QLocale(QLocale::English));
    EXPECT_EQ(opacity.field()->text(), QStringLiteral("0.33"));
    opacity.setNumberLocale(QLocale(QLocale::German));
    EXPECT_EQ(opacity.field()->text(), QStringLiteral("0,33"));
    // A German decimal comma is read as one; text that is no number keeps the value.
    opacity.field()->setText(QStringLiteral("0,5"));
    opacity.field()->setModified(true);
    Q_EMIT opacity.field()->editingFinished();
    EXPECT_DOUBLE_EQ(value, 0.5);
    opacity.field()->setText(QStringLiteral("half"));
    opacity.field()->setModified(true);
    Q_EMIT opacity.field()->editingFinished();
    EXPECT_DOUBLE_EQ(value, 0.5);
    EXPECT_EQ(opacity.field()->text(), QStringLiteral("0,5"));

    double stroke = 5;
    ShotSliderRow width("Stroke", { [&] { return stroke; }, [&](double next) { stroke = next; } }, 1, 40);
    EXPECT_EQ(width.slider()->minimum(), 1);
    EXPECT_EQ(width.slider()->maximum(), 40);
    width.slider()->setValue(12);
    EXPECT_DOUBLE_EQ(stroke, 12);
    // The field is not held to the range; the setting's own setter decides.
    width.setNumberLocale(QLocale(QLocale::English));
    width.field()->setText(QStringLiteral("55.5"));
    width.field()->setModified(true);
    Q_EMIT width.field()->editingFinished();
    EXPECT_DOUBLE_EQ(stroke, 56);
}

class EditorSliderGesture : public testing::EditorFixture { };

// A drag from press to release is one undo step however many values it passes.
TEST_F(EditorSliderGesture, ADragIsOneUndoStep)
{
    ScreenshotDocument document = testing::plainDocument();
    document.background.kind = ShotBackground::Kind::solid;
    auto state = makeState(document);
    settle();
    ShotSliderRow row("Radius",
        { [&] { return state->document().background.radius; },
            [&](double next) { state->setBackgroundRadius(next); } },
        0, 60);
    row.coalesceDragsIn(*state, QStringLiteral("radius"));
    const std::size_t before = state->history().size();
    row.slider()->setSliderDown(true); // emits sliderPressed
    for (int step : { 10, 20, 30 }) {
        row.slider()->setValue(step);
        scheduler.advance(std::chrono::seconds(1));
        settle();
    }
    row.slider()->setSliderDown(false); // emits sliderReleased
    settle();
    EXPECT_EQ(state->history().size(), before + 1);
    EXPECT_DOUBLE_EQ(state->document().background.radius, 30);
}

TEST(EditorSwatchViews, SwatchIgnoresFrameValuesAndTransparentPaintsNothing)
{
    auto paint = [](const ShotBackground& background) {
        QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintShotBackgroundSwatch(painter, background, QSizeF(60, 40));
        return image;
    };
    ShotBackground solid;
    solid.kind = ShotBackground::Kind::solid;
    solid.padding = 200;
    solid.shadow = 1;
    solid.aspect = 3;
    const QImage swatch = paint(solid);
    // Filled edge to edge (padding, shadow and ratio ignored), corners cut round.
    EXPECT_EQ(qAlpha(swatch.pixel(30, 20)), 255);
    EXPECT_EQ(qAlpha(swatch.pixel(30, 1)), 255);
    EXPECT_EQ(qAlpha(swatch.pixel(58, 20)), 255);
    EXPECT_LT(qAlpha(swatch.pixel(0, 0)), 128);

    ShotBackground transparent;
    const QImage empty = paint(transparent);
    for (int y = 0; y < empty.height(); ++y) {
        for (int x = 0; x < empty.width(); ++x) {
            ASSERT_EQ(qAlpha(empty.pixel(x, y)), 0);
        }
    }
}

TEST(EditorSwatchViews, BackgroundIconLeavesItsMiddleEmptyAndStretches)
{
    QImage image(80, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paintShotBackgroundIcon(painter, QRectF(0, 0, 80, 40), Qt::black);
    }
    EXPECT_EQ(qAlpha(image.pixel(40, 20)), 0); // the empty centre
    EXPECT_GT(qAlpha(image.pixel(4, 20)), 0); // the frame, stretched to the left edge
    EXPECT_EQ(qAlpha(image.pixel(40, 2)), 0); // above the frame (y 3 of 20)
}

TEST(EditorSwatchViews, ArrowSampleRunsFromLowerLeftToUpperRight)
{
    QImage image(32, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paintShotArrowStyleIcon(painter, ShotArrowStyle::classic, QSizeF(32, 16), Qt::black);
    }
    EXPECT_GT(qAlpha(image.pixel(3, 12)), 0);
    EXPECT_GT(qAlpha(image.pixel(29, 3)), 0);
    EXPECT_EQ(qAlpha(image.pixel(29, 13)), 0);
    EXPECT_EQ(qAlpha(image.pixel(3, 3)), 0);
}

} // namespace
} // namespace quillarbor
