#include "app/screenshot/canvas/ScreenshotKeyboardGuide.h"

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

TEST(ScreenshotKeyboardGuide, KeysNameTheirToolInEitherCase)
{
    struct Case {
        const char* key;
        std::optional<ShotTool> tool;
    };
    const Case cases[] = {
        { "v", ShotTool::select },
        { "V", ShotTool::select },
        { "a", ShotTool::arrow },
        { "R", ShotTool::rectangle },
        { "n", ShotTool::counter },
        { "x", ShotTool::redact },
        { "c", ShotTool::crop },
        { "z", std::nullopt },
        { "q", std::nullopt },
        { "", std::nullopt },
        { "rr", std::nullopt },
        { "1", std::nullopt },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenshotKeyboardGuide::tool(QString::fromUtf8(c.key)), c.tool) << c.key;
    }
}

TEST(ScreenshotKeyboardGuide, EveryKeyedToolShowsItsKeyInUpperCase)
{
    EXPECT_EQ(ScreenshotKeyboardGuide::key(ShotTool::counter), QStringLiteral("N"));
    EXPECT_EQ(ScreenshotKeyboardGuide::key(ShotTool::select), QStringLiteral("V"));
    for (ShotTool keyless : { ShotTool::curvedArrow, ShotTool::doubleArrow, ShotTool::line,
             ShotTool::spotlight, ShotTool::pixelate }) {
        EXPECT_EQ(ScreenshotKeyboardGuide::key(keyless), std::nullopt) << title(keyless);
    }
    // The two directions agree for every tool.
    for (ShotTool tool : allShotTools) {
        if (std::optional<QString> key = ScreenshotKeyboardGuide::key(tool)) {
            EXPECT_EQ(ScreenshotKeyboardGuide::tool(*key), tool) << title(tool);
        }
    }
}

} // namespace
} // namespace quillarbor
