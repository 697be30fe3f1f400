#include "tests/app/screenshot/editor/EditorFixture.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor::testing {
namespace {

using namespace std::chrono_literals;
using Background = ShotBackground;

class EditorBackgroundTest : public EditorFixture { };

TEST_F(EditorBackgroundTest, CommandsStoreTheirValuesOrAreRefused)
{
    struct Row {
        std::string name;
        std::function<void(ScreenshotEditorState&)> command;
        std::function<bool(const Background&)> holds; // empty: the edit is refused
    };
    const std::vector<Row> rows = {
        { "shadow 25 percent", [](auto& s) { s.setBackgroundShadow(25); },
            [](const Background& b) { return b.shadow == 0.25; } },
        { "shadow 0 percent", [](auto& s) { s.setBackgroundShadow(0); },
            [](const Background& b) { return b.shadow == 0; } },
        { "shadow 101 percent", [](auto& s) { s.setBackgroundShadow(101); }, {} },
        { "angle 22.5", [](auto& s) { s.setBackgroundAngle(22.5); },
            [](const Background& b) { return b.angle == 23.0; } },
        { "angle 359.5", [](auto& s) { s.setBackgroundAngle(359.5); },
            [](const Background& b) { return b.angle == 360.0; } },
        { "angle -0.5", [](auto& s) { s.setBackgroundAngle(-0.5); }, {} },
        { "angle 360.5", [](auto& s) { s.setBackgroundAngle(360.5); }, {} },
        { "noise 40 percent", [](auto& s) { s.setBackgroundNoise(40); },
            [](const Background& b) { return b.noise == 0.4; } },
        { "shadow style 0", [](auto& s) { s.setBackgroundShadowStyle(0); },
            [](const Background& b) {
                return b.shadowStyle == Background::ShadowStyle::none && b.shadow == 0.18;
            } },
        { "shadow style 2", [](auto& s) { s.setBackgroundShadowStyle(2); },
            [](const Background& b) { return b.shadowStyle == Background::ShadowStyle::hug; } },
        { "shadow style 1.5 without a shadow",
            [](auto& s) {
                s.setBackgroundShadow(0);
                s.setBackgroundShadowStyle(1.5);
            },
            [](const Background& b) {
                return b.shadowStyle == Background::ShadowStyle::spread && b.shadow == 0.3;
            } },
        { "radial gradient on a solid fill",
            [](auto& s) {
                s.setBackgroundFillColor(ShotColor { 0.2, 0.4, 0.6, 1 });
                s.setBackgroundGradientStyle(Background::GradientStyle::radial);
            },
            [](const Background& b) {
                return b.kind == Background::Kind::solid
                    && b.gradientStyle == Background::GradientStyle::radial
                    && b.secondary == ShotColor { 0.2, 0.4, 0.6, 1 };
            } },
        { "alignment outside 0 to 1", [](auto& s) { s.setBackgroundAlignment(1.5, 0); }, {} },
        { "palette index outside the palette", [](auto& s) { s.setPaletteColor(3, ShotColor {}); },
            [](const Background& b) { return !b.palette.has_value(); } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto state = makeState();
        const ScreenshotDocument before = state->document();
        row.command(*state);
        if (row.holds) {
            EXPECT_TRUE(row.holds(state->document().background));
            EXPECT_FALSE(state->error().has_value());
        } else {
            EXPECT_EQ(state->document(), before);
            EXPECT_EQ(state->error(), QStringLiteral("This image project is invalid or too large."));
            EXPECT_FALSE(state->canUndo());
        }
    }
}

TEST_F(EditorBackgroundTest, ShuffledSeedsStayInRange)
{
    auto state = makeState();
    for (int draw = 0; draw < 200; ++draw) {
        state->shuffleMesh();
        const auto seed = state->document().background.meshSeed;
        ASSERT_TRUE(seed.has_value());
        ASSERT_GE(*seed, 1);
        ASSERT_LE(*seed, 9999);
    }
    EXPECT_EQ(state->document().background.kind, Background::Kind::transparent);
}

TEST_F(EditorBackgroundTest, BalancedSpacingIsOneStep)
{
    auto state = makeState();
    state->setBackgroundAlignment(0, 1);
    state->applyBalancedSpacing(QRectF(10, 10, 200, 150));
    EXPECT_EQ(state->document().crop, QRectF(10, 10, 200, 150));
    EXPECT_EQ(state->document().background.alignmentX, 0.5);
    state->undo();
    EXPECT_FALSE(state->document().crop.has_value());
    EXPECT_EQ(state->document().background.alignmentY, 1);
}

TEST_F(EditorBackgroundTest, SliderTicksOfOneCommandAreOneUndoStep)
{
    auto state = makeState();
    for (int tick = 0; tick < 40; ++tick) {
        state->setBackgroundShadow(5 + tick);
        scheduler.advance(30ms);
    }
    EXPECT_EQ(state->history().size(), 1u);
    EXPECT_DOUBLE_EQ(state->document().background.shadow, 0.44);
    scheduler.advance(1s);
    state->setBackgroundShadow(50);
    EXPECT_EQ(state->history().size(), 2u) << "a later drag is a new step";
    state->undo();
    state->undo();
    EXPECT_DOUBLE_EQ(state->document().background.shadow, 0.18);
}

TEST_F(EditorBackgroundTest, AspectImageAndChosenBackgroundAreOrdinaryEdits)
{
    ScreenshotDocument document = plainDocument();
    document.ocrText = QStringLiteral("recognised");
    document.background.padding = 40;
    auto state = makeState(document);
    state->setBackgroundImage(QStringLiteral("0123abcd"));
    EXPECT_EQ(state->document().background.kind, Background::Kind::image);
    EXPECT_EQ(state->document().background.imagePath, QStringLiteral("0123abcd"));
    EXPECT_EQ(state->document().background.padding, 40) << "the frame stays";
    EXPECT_TRUE(state->document().ocrText.isEmpty());

    state->setBackgroundAspect(1.5);
    const auto revision = state->document().revision;
    state->setBackgroundAspect(1.5);
    EXPECT_EQ(state->document().revision, revision) << "the same aspect is no edit";
    EXPECT_EQ(state->history().size(), 2u);

    state->beginCropDraft();
    state->commitChosenBackground(Background {});
    EXPECT_FALSE(state->cropDraft()) << "a pending crop is discarded";
    EXPECT_EQ(state->document().background.kind, Background::Kind::transparent);
    state->undo();
    EXPECT_EQ(state->document().background.kind, Background::Kind::image);
    EXPECT_TRUE(state->canRedo());
}

} // namespace
} // namespace quillarbor::testing
