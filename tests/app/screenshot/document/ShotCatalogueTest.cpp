#include "app/localization/Localization.h"
#include "app/screenshot/document/DocumentValidation.h"
#include "app/screenshot/document/ShotError.h"
#include "app/screenshot/document/ShotJson.h"
#include "app/screenshot/document/ShotPreset.h"
#include "app/screenshot/document/ShotTool.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cmath>
#include <unordered_set>

namespace quillarbor {
namespace {

TEST(ShotCatalogue, BuiltInPresets)
{
    std::vector<ShotPreset> presets = builtInPresets();
    ASSERT_EQ(presets.size(), 40u);
    EXPECT_EQ(presets[0].id.upperString(), "00000000-0000-0000-0000-000000000001");
    EXPECT_EQ(presets[0].name, QStringLiteral("Porcelain"));
    EXPECT_EQ(presets[26].name, QStringLiteral("Warm Paper"));
    EXPECT_EQ(presets[26].id.upperString(), "00000000-0000-0000-0000-000000001000");
    EXPECT_EQ(presets[39].id.upperString(), "00000000-0000-0000-0000-000000001013");
    EXPECT_EQ(presets[20].background.color, (ShotColor { 1, 206 / 255.0, 112 / 255.0, 1 }));
    std::vector<ShotPreset> again = builtInPresets();
    ShotBackground angled;
    angled.angle = 135;
    for (std::size_t i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(again[i].id, presets[i].id);
        EXPECT_EQ(again[i].background, presets[i].background);
        EXPECT_FALSE(presets[i].background.angle.has_value());
        ScreenshotDocument document;
        document.canvasSize = QSizeF(100, 100);
        document.background = presets[i].background;
        EXPECT_TRUE(validateDocument(document).has_value()) << presets[i].name.toStdString();
        angled.kind = presets[i].background.kind;
        angled.color = presets[i].background.color;
        angled.secondary = presets[i].background.secondary;
        EXPECT_TRUE(presets[i].background.hasSameFill(angled));
    }
}

// A built-in preset shows in the interface language while its stored name stays the English one.
TEST(ShotCatalogue, BuiltInPresetNamesAreTranslatedOnlyWhereShown)
{
    installLocalizer({ .lookup = [](std::string_view key) { return "«" + std::string(key) + "»"; },
        .byteCount = englishByteCount,
        .countedLookup = nullptr });
    const std::vector<ShotPreset> presets = builtInPresets();
    EXPECT_EQ(presets[0].name, QStringLiteral("Porcelain"));
    EXPECT_EQ(presets[0].displayName(), QStringLiteral("«Porcelain»"));
    EXPECT_EQ(presets[39].displayName(), QStringLiteral("«Midnight Dots»"));
    const std::string stored = *shotPresetsToJson({ presets[0] });
    EXPECT_NE(stored.find("\"Porcelain\""), std::string::npos) << stored;
    EXPECT_EQ(stored.find("«"), std::string::npos) << stored;

    ShotPreset own;
    own.name = QStringLiteral("Porcelain");
    EXPECT_EQ(own.displayName(), QStringLiteral("Porcelain")) << "a user's own preset, named alike";
    ShotPreset renamed = presets[0];
    renamed.name = QStringLiteral("Mine");
    EXPECT_EQ(renamed.displayName(), QStringLiteral("Mine")) << "a built-in id under another name";
    installLocalizer({});
    EXPECT_EQ(presets[0].displayName(), QStringLiteral("Porcelain"));
}

TEST(ShotCatalogue, ToolsRoundTripTheirNames)
{
    std::unordered_set<std::string_view> names;
    for (ShotTool tool : allShotTools) {
        EXPECT_EQ(shotToolFromRaw(rawValue(tool)), tool);
        names.insert(rawValue(tool));
        EXPECT_FALSE(title(tool).empty());
    }
    EXPECT_EQ(names.size(), 16u);
    EXPECT_EQ(title(ShotTool::counter), "Step Counter");
    EXPECT_EQ(symbolName(ShotTool::arrow), symbolName(ShotTool::doubleArrow));
    EXPECT_EQ(symbolName(ShotTool::pixelate), "square.grid.3x3.fill");
    EXPECT_FALSE(shotToolFromRaw("Arrow").has_value());
    EXPECT_TRUE(usesArrowGeometry(ShotTool::line));
    EXPECT_FALSE(usesArrowGeometry(ShotTool::pencil));
    EXPECT_EQ(
        message(ShotError::tooLarge), "This image is too large. Export a smaller area or separate sections.");
}

TEST(ShotCatalogue, Colours)
{
    EXPECT_EQ(ShotColor::fromQColor(QColor(255, 0, 0)), (ShotColor { 1, 0, 0, 1 }));
    EXPECT_EQ(ShotColor::fromQColor(QColor()), (ShotColor { 1, 0.23, 0.19, 1 }));
    EXPECT_TRUE((ShotColor { 0, 0, 0, 1 }).isValid());
    EXPECT_TRUE((ShotColor { 1, 1, 1, 0 }).isValid());
    EXPECT_TRUE((ShotColor { -0.0, 0, 0, 1 }).isValid());
    EXPECT_FALSE((ShotColor { 1.0001, 0, 0, 1 }).isValid());
    EXPECT_FALSE((ShotColor { std::nan(""), 0, 0, 1 }).isValid());
    EXPECT_EQ(std::hash<ShotColor> {}(ShotColor { -0.0, 0, 0, 1 }),
        std::hash<ShotColor> {}(ShotColor { 0, 0, 0, 1 }));
    ShotBackground background;
    EXPECT_EQ(background.effectiveOuterRadius(), 24);
    background.outerRadius = 0;
    EXPECT_EQ(background.effectiveOuterRadius(), 0);
}

} // namespace
} // namespace quillarbor
