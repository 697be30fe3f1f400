#include "tests/app/screenshot/editor/view/EditorViewFixture.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/view/ShotAnnotationPanel.h"
#include "app/screenshot/editor/view/ShotBackgroundControls.h"
#include "app/screenshot/editor/view/ShotBackgroundPanel.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/screenshot/editor/view/ShotSliderRow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace quillarbor::testing {
namespace {

using Kind = ShotBackground::Kind;
using Tab = ShotBackgroundTab;
using A = ShotFillAdjustment;

ShotBackground backgroundOf(Kind kind)
{
    ShotBackground background;
    background.kind = kind;
    return background;
}

TEST(BackgroundControlsRules, FillAdjustmentsPerTabAndKind)
{
    ShotBackground radial = backgroundOf(Kind::gradient);
    radial.gradientStyle = ShotBackground::GradientStyle::radial;
    struct Case {
        std::string name;
        Tab tab;
        ShotBackground background;
        std::vector<A> expected;
    };
    const Case cases[] = {
        { "glow", Tab::gradient, backgroundOf(Kind::glow), { A::colorWells } },
        { "linear gradient", Tab::gradient, backgroundOf(Kind::gradient),
            { A::style, A::angle, A::colorWells } },
        { "radial gradient", Tab::gradient, radial, { A::style, A::colorWells } },
        { "solid on the gradient tab", Tab::gradient, backgroundOf(Kind::solid), {} },
        { "mesh", Tab::mesh, backgroundOf(Kind::mesh), { A::shuffle } },
        { "gradient on the mesh tab", Tab::mesh, backgroundOf(Kind::gradient), {} },
        { "own image", Tab::wallpaper, backgroundOf(Kind::image), { A::imageBlur, A::imageBrightness } },
        { "built-in wallpaper", Tab::wallpaper, backgroundOf(Kind::wallpaper), {} },
        { "solid tab, any kind", Tab::solid, backgroundOf(Kind::mesh), { A::solidColor, A::suggest } },
        { "none", Tab::none, backgroundOf(Kind::solid), {} },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(shotFillAdjustments(test.tab, test.background), test.expected);
    }
}

TEST(BackgroundControlsRules, WellTitlesFollowTheKindAndPalette)
{
    EXPECT_EQ(shotGradientWellTitles(backgroundOf(Kind::gradient)),
        (std::vector<std::string_view> { "Start Color", "End Color" }));
    ShotBackground glow = backgroundOf(Kind::glow);
    glow.palette = std::vector<ShotColor> { { 1, 0, 0, 1 }, { 0, 1, 0, 1 } };
    EXPECT_EQ(shotGradientWellTitles(glow),
        (std::vector<std::string_view> { "Base Color", "Light Color", "Light Color", "Light Color" }));
    ShotBackground accented = backgroundOf(Kind::gradient);
    accented.palette = std::vector<ShotColor> { { 1, 0, 0, 1 } };
    EXPECT_EQ(shotGradientWellTitles(accented).back(), "Accent Color");
}

TEST(BackgroundControlsRules, AspectTitlesAlignmentCellsAndChips)
{
    struct AspectCase {
        double aspect;
        QString title;
    };
    for (const AspectCase& test : { AspectCase { 0, QStringLiteral("Original") },
             AspectCase { 16.0 / 9, QStringLiteral("16:9") }, AspectCase { 1.77, QStringLiteral("1.77:1") },
             AspectCase { 1200.0 / 627 + 0.0004, QStringLiteral("LinkedIn") },
             AspectCase { 1, QStringLiteral("1:1") }, AspectCase { 2.5, QStringLiteral("2.50:1") } }) {
        EXPECT_EQ(shotAspectMenuTitle(test.aspect), test.title) << test.aspect;
    }
    std::vector<std::string_view> titles;
    for (const auto& group : shotAspectChoiceGroups()) {
        titles.push_back(group.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string_view> { "", "Common", "Social", "App Store" }));
    EXPECT_DOUBLE_EQ(shotAspectChoiceGroups()[2].choices[4].value, 1.9138755980861244);

    struct CellCase {
        double alignmentX, alignmentY;
        int marked; // row * 3 + column, -1 for none
    };
    for (const CellCase& test : { CellCase { 0.5, 0.5, 4 }, CellCase { 1, 0, 2 }, CellCase { 0.6, 0.45, 4 },
             CellCase { 0.2, 0.9, -1 }, CellCase { 0.25, 0.5, -1 } }) {
        ShotBackground background;
        background.alignmentX = test.alignmentX;
        background.alignmentY = test.alignmentY;
        std::vector<int> marked;
        const double positions[] = { 0, 0.5, 1 };
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (shotAlignmentCellSelected(positions[column], positions[row], background)) {
                    marked.push_back(row * 3 + column);
                }
            }
        }
        EXPECT_EQ(marked, test.marked < 0 ? std::vector<int> {} : std::vector<int> { test.marked })
            << test.alignmentX << ", " << test.alignmentY;
    }

    struct ChipCase {
        double radius;
        double chip;
    };
    for (const ChipCase& test :
        { ChipCase { 8, 0 }, ChipCase { 28, 16 }, ChipCase { 28.5, 40 }, ChipCase { 100, 40 } }) {
        EXPECT_EQ(shotNearestChoice(shotCornerChoices, test.radius), test.chip) << test.radius;
    }
    ShotBackground shadow;
    shadow.shadow = 0.2;
    EXPECT_EQ(shotShadowLevel(shadow), 1) << "no style is spread";
    shadow.shadowStyle = ShotBackground::ShadowStyle::hug;
    EXPECT_EQ(shotShadowLevel(shadow), 2);
    shadow.shadow = 0;
    EXPECT_EQ(shotShadowLevel(shadow), 0);
    shadow.shadow = 0.3;
    shadow.shadowStyle = ShotBackground::ShadowStyle::none;
    EXPECT_EQ(shotShadowLevel(shadow), 0);
}

// The panel's controls in a real editor window over a real editor state.
class BackgroundControlsTest : public EditorViewFixture {
protected:
    void SetUp() override
    {
        EditorViewFixture::SetUp();
        window->resize(1200, 1600);
        window->show();
        state->toggleBackgroundPanel();
        QCoreApplication::processEvents();
        ShotBackground solid = backgroundOf(Kind::solid);
        solid.color = { 0.3, 0.5, 0.7, 1 };
        state->chooseBackground(solid);
        QCoreApplication::processEvents();
    }

    // The Solid tab's eyedropper, when the panel offers one.
    QAbstractButton* eyedropper() const
    {
        view->backgroundPanel()->selectTab(Tab::solid);
        QCoreApplication::processEvents();
        for (QAbstractButton* button : view->backgroundPanel()->findChildren<QAbstractButton*>()) {
            if (button->accessibleName() == localizedText("Pick Color from Screen")) {
                return button;
            }
        }
        return nullptr;
    }

    ShotBackgroundControls& frame() { return view->backgroundPanel()->frameSections(); }
    ShotBackgroundControls& fill() { return view->backgroundPanel()->fillAdjustments(); }
    const ShotBackground& background() { return state->document().background; }

    static void type(ShotSliderRow* row, const QString& text)
    {
        ASSERT_TRUE(row);
        row->setNumberLocale(QLocale::c());
        row->field()->setFocus();
        row->field()->selectAll();
        QTest::keyClicks(row->field(), text);
        QTest::keyClick(row->field(), Qt::Key_Return);
    }
};

TEST_F(BackgroundControlsTest, APaddingDragIsOneUndoStepAndTypedValuesRound)
{
    ShotSliderRow* padding = frame().slider(QStringLiteral("padding"));
    ASSERT_TRUE(padding);
    const std::size_t steps = state->history().size();
    QSlider* slider = padding->slider();
    slider->setSliderDown(true);
    Q_EMIT slider->sliderPressed();
    for (int value : { 70, 80, 95, 120 }) {
        slider->setValue(value);
        EXPECT_EQ(background().padding, value) << "the canvas follows every tick";
    }
    slider->setSliderDown(false);
    Q_EMIT slider->sliderReleased();
    EXPECT_EQ(state->history().size(), steps + 1);
    state->undo();
    EXPECT_EQ(background().padding, 64);

    view->showsMoreBackground = true;
    frame().reload();
    type(frame().slider(QStringLiteral("border")), QStringLiteral("2.6"));
    EXPECT_EQ(background().border, 3);
    type(frame().slider(QStringLiteral("positionX")), QStringLiteral("0.25"));
    EXPECT_DOUBLE_EQ(background().alignmentX, 0.25);
    EXPECT_EQ(frame().slider(QStringLiteral("outerRadius"))->field()->text(), QStringLiteral("24"));
    type(frame().slider(QStringLiteral("outerRadius")), QStringLiteral("40"));
    EXPECT_EQ(background().outerRadius, 40);
}

TEST_F(BackgroundControlsTest, ChipsWriteTheirCommandsAndHoverShowsTheFineSlider)
{
    auto* corners = frame().row(QStringLiteral("corners"))->findChild<ShotChoiceChips*>();
    ASSERT_TRUE(corners);
    QTest::mouseClick(corners, Qt::LeftButton, {}, corners->chipRect(2).center());
    EXPECT_EQ(background().radius, 40);

    // Spread while the shadow is off turns it on at 0.3; None keeps the stored strength.
    state->commitDocumentEdit([](ScreenshotDocument& document) { document.background.shadow = 0; });
    auto* shadow = frame().row(QStringLiteral("shadow"))->findChild<ShotChoiceChips*>();
    QTest::mouseClick(shadow, Qt::LeftButton, {}, shadow->chipRect(1).center());
    EXPECT_DOUBLE_EQ(background().shadow, 0.3);
    QTest::mouseClick(shadow, Qt::LeftButton, {}, shadow->chipRect(0).center());
    EXPECT_EQ(background().shadowStyle, ShotBackground::ShadowStyle::none);
    EXPECT_DOUBLE_EQ(background().shadow, 0.3);

    ShotSliderRow* opacity = frame().slider(QStringLiteral("shadow"));
    ASSERT_TRUE(opacity);
    frame().setHoveredRow(QStringLiteral("shadow"), true);
    EXPECT_FALSE(opacity->isVisibleTo(frame().row(QStringLiteral("shadow")))) << "no opacity for no shadow";
    shadow->setFocus();
    QTest::keyClick(shadow, Qt::Key_Right);
    EXPECT_EQ(background().shadowStyle, ShotBackground::ShadowStyle::spread);
    EXPECT_TRUE(opacity->isVisibleTo(frame().row(QStringLiteral("shadow"))));

    // A late leave of the corners row never clears the row entered after it.
    frame().setHoveredRow(QStringLiteral("corners"), true);
    frame().setHoveredRow(QStringLiteral("shadow"), true);
    frame().setHoveredRow(QStringLiteral("corners"), false);
    EXPECT_EQ(view->hoveredBackgroundRow, QString(QStringLiteral("shadow")));
}

TEST_F(BackgroundControlsTest, TextureInsetAspectAndAlignment)
{
    EXPECT_FALSE(frame().row(QStringLiteral("patternOpacity")));
    auto* pattern = frame().row(QStringLiteral("pattern"))->findChild<QComboBox*>();
    ASSERT_TRUE(pattern);
    pattern->setFocus();
    QTest::keyClick(pattern, Qt::Key_Down);
    EXPECT_EQ(background().pattern, ShotBackground::Pattern::grid);
    ASSERT_TRUE(frame().slider(QStringLiteral("patternOpacity")));
    EXPECT_EQ(frame().slider(QStringLiteral("patternOpacity"))->field()->text(), QStringLiteral("12"));

    EXPECT_FALSE(frame().row(QStringLiteral("insetColor")));
    type(frame().slider(QStringLiteral("inset")), QStringLiteral("10"));
    QWidget* insetColor = frame().row(QStringLiteral("insetColor"));
    ASSERT_TRUE(insetColor);
    auto* well = insetColor->findChild<ShotColorWell*>();
    EXPECT_EQ(well->current(), QColor(Qt::white)) << "white while no colour is stored";

    auto* aspect = frame().row(QStringLiteral("aspect"))->findChild<QComboBox*>();
    ASSERT_TRUE(aspect);
    EXPECT_EQ(aspect->currentText(), QStringLiteral("Original"));
    const int linkedIn = aspect->findText(QStringLiteral("LinkedIn"));
    Q_EMIT aspect->activated(linkedIn);
    EXPECT_DOUBLE_EQ(background().aspect, 1.9138755980861244);
    EXPECT_FALSE(aspect->model()->flags(aspect->model()->index(1, 0)) & Qt::ItemIsEnabled) << "group headers";
    state->setBackgroundAspect(1.77);
    EXPECT_EQ(aspect->currentIndex(), -1);
    EXPECT_EQ(aspect->placeholderText(), QStringLiteral("1.77:1"));

    auto* grid = frame().row(QStringLiteral("alignment"))->findChild<ShotAlignmentGrid*>();
    ASSERT_TRUE(grid);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(0, 1).center());
    EXPECT_EQ(background().alignmentX, 0);
    EXPECT_EQ(background().alignmentY, 0.5);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(background().alignmentY, 0);
}

TEST_F(BackgroundControlsTest, FillAdjustmentsWriteTheFill)
{
    view->backgroundPanel()->selectTab(Tab::solid);
    ASSERT_TRUE(fill().row(QStringLiteral("solidColor")));
    auto* well = fill().row(QStringLiteral("solidColor"))->findChild<ShotColorWell*>();
    const std::size_t steps = state->history().size();
    well->click();
    ASSERT_TRUE(well->dialog());
    well->dialog()->setCurrentColor(QColor(10, 200, 30));
    well->dialog()->setCurrentColor(QColor(10, 200, 40));
    well->dialog()->accept();
    EXPECT_EQ(state->history().size(), steps + 1) << "one dialog, one step";
    EXPECT_EQ(background().color.toQColor().rgb(), QColor(10, 200, 40).rgb());
    EXPECT_EQ(background().secondary.toQColor().rgb(), QColor(10, 200, 40).rgb());

    ShotBackground gradient = backgroundOf(Kind::gradient);
    gradient.gradientStyle = ShotBackground::GradientStyle::radial;
    gradient.padding = 80;
    state->chooseBackground(gradient);
    view->backgroundPanel()->selectTab(Tab::gradient);
    EXPECT_FALSE(fill().row(QStringLiteral("angle")));
    const auto buttons = fill().row(QStringLiteral("style"))->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_TRUE(buttons[1]->isChecked());
    buttons[0]->click();
    ASSERT_TRUE(fill().slider(QStringLiteral("angle")));
    EXPECT_EQ(fill().slider(QStringLiteral("angle"))->field()->text(), QStringLiteral("135"));

    ShotBackground image = backgroundOf(Kind::image);
    image.imagePath = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
    state->commitDocumentEdit([&image](ScreenshotDocument& document) { document.background = image; });
    view->backgroundPanel()->selectTab(Tab::wallpaper);
    type(fill().slider(QStringLiteral("imageBrightness")), QStringLiteral("25.6"));
    EXPECT_DOUBLE_EQ(*background().imageBrightness, 0.26);
    EXPECT_EQ(fill().slider(QStringLiteral("imageBlur"))->field()->text(), QStringLiteral("0"));
}

TEST_F(BackgroundControlsTest, MoreOpensFromTheKeyboardAndKeepsIt)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* more = qobject_cast<QToolButton*>(frame().row(QStringLiteral("more")));
    ASSERT_TRUE(more);
    EXPECT_FALSE(frame().row(QStringLiteral("border")));
    more->setFocus();
    QTest::keyClick(more, Qt::Key_Space);
    EXPECT_TRUE(view->showsMoreBackground);
    ASSERT_TRUE(frame().row(QStringLiteral("border")));
    auto* again = qobject_cast<QToolButton*>(frame().row(QStringLiteral("more")));
    EXPECT_EQ(QApplication::focusWidget(), again);
    EXPECT_EQ(again->arrowType(), Qt::DownArrow);
    QTest::keyClick(again, Qt::Key_Tab);
    EXPECT_TRUE(frame().row(QStringLiteral("border"))->isAncestorOf(QApplication::focusWidget()))
        << "Tab walks on into the opened rows";
}

TEST_F(BackgroundControlsTest, EyedropperTurnsThePickedPixelIntoOneSolidStep)
{
    EXPECT_EQ(eyedropper(), nullptr) << "no picker, no eyedropper";

    platform::FakeScreenColorPicker picker;
    screenColorPicker = &picker;
    open(plainDocument());
    window->resize(1200, 1600);
    window->show();
    state->toggleBackgroundPanel();
    QCoreApplication::processEvents();
    state->chooseBackground(backgroundOf(Kind::gradient));
    QCoreApplication::processEvents();
    QAbstractButton* button = eyedropper();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), localizedText("Pick Color from Screen"));
    auto* symbolButton = qobject_cast<ShotToolbarButton*>(button);
    ASSERT_NE(symbolButton, nullptr);
    EXPECT_EQ(symbolButton->symbol(), "eyedropper");

    // Cancelled: nothing changes, no step.
    const ShotBackground before = background();
    const std::size_t steps = state->history().size();
    button->click();
    ASSERT_EQ(picker.requests, 1);
    picker.answer(std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_EQ(background(), before);
    EXPECT_EQ(state->history().size(), steps);

    // Picked: the fill turns solid in that colour, opaque sRGB, the frame kept; one step.
    button = eyedropper();
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_EQ(picker.requests, 2);
    picker.answer(platform::ScreenColor { 18, 164, 120 });
    QCoreApplication::processEvents();
    EXPECT_EQ(background().kind, Kind::solid);
    EXPECT_EQ(background().color, (ShotColor { 18 / 255.0, 164 / 255.0, 120 / 255.0, 1 }));
    EXPECT_EQ(background().secondary, background().color);
    EXPECT_EQ(background().padding, before.padding);
    EXPECT_EQ(background().radius, before.radius);
    EXPECT_EQ(background().shadow, before.shadow);
    EXPECT_EQ(state->history().size(), steps + 1);

    // The window gone before the answer: the answer is dropped with it.
    button = eyedropper();
    ASSERT_NE(button, nullptr);
    button->click();
    window.reset();
    const ShotBackground unchanged = background();
    picker.answer(platform::ScreenColor { 200, 10, 10 });
    EXPECT_EQ(background(), unchanged);
}

} // namespace
} // namespace quillarbor::testing
