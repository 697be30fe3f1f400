#include "app/screenshot/previews/ScreenshotShelfDockPlacement.h"

#include "base/Settings.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

// A 1920 × 1080 display (bottom-up) with a 40-point task bar along its bottom and a 30-point
// panel along its top: the band runs from 44 to 1046.
const QRectF dockDisplay(0, 0, 1920, 1080);
const QRectF dockWorkArea(0, 40, 1920, 1010);

TEST(ScreenshotShelfDockPlacement, CentreAndFrameStayInsideTheWorkArea)
{
    struct Case {
        std::string name;
        ScreenshotShelfDockPlacement placement;
        QRectF frame;
        QRectF visibleFrame;
        QPointF centre;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases {
        { "lowest, right", { false, 0.0 }, dockDisplay, dockWorkArea, { 1920, 62 } },
        { "highest, left", { true, 1.0 }, dockDisplay, dockWorkArea, { 0, 1028 } },
        { "halfway", { true, 0.5 }, dockDisplay, dockWorkArea, { 0, 545 } },
        { "above one clamps", { true, 7.0 }, dockDisplay, dockWorkArea, { 0, 1028 } },
        { "not a number is the bottom", { true, nan }, dockDisplay, dockWorkArea, { 0, 62 } },
        { "a band under 44 points keeps the bottom", { false, 1.0 }, QRectF(0, 0, 800, 40),
            QRectF(0, 0, 800, 40), { 800, 22 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.placement.dockCenter(c.frame, c.visibleFrame), c.centre) << c.name;
    }
    EXPECT_EQ((ScreenshotShelfDockPlacement { false, 0.0 }.dockFrame(dockDisplay, dockWorkArea, 192)),
        QRectF(1728, 44, 192, 36));
    EXPECT_EQ((ScreenshotShelfDockPlacement { true, 0.25 }.dockFrame(dockDisplay, dockWorkArea, 10)),
        QRectF(0, 285, 10, 37)); // 285.5 ... 321.5 made whole outward
}

TEST(ScreenshotShelfDockPlacement, APointGivesItsEdgeAndHeight)
{
    struct Case {
        std::string name;
        QPointF point;
        ScreenshotShelfDockPlacement placement;
    };
    const std::vector<Case> cases {
        { "below the band", { 100, -50 }, { true, 0.0 } },
        { "above the band", { 1800, 5000 }, { false, 1.0 } },
        { "the centre line is the right edge", { 960, 545 }, { false, 0.5 } },
        { "just left of it", { 959.9, 545 }, { true, 0.5 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenshotShelfDockPlacement::at(c.point, dockDisplay, dockWorkArea), c.placement)
            << c.name;
    }
    // Beside the folded bar: its side and its height.
    const auto beside
        = ScreenshotShelfDockPlacement::beside(QRectF(1720, 52, 192, 36), dockDisplay, dockWorkArea);
    EXPECT_FALSE(beside.isLeft);
    EXPECT_EQ(beside.dockCenter(dockDisplay, dockWorkArea), QPointF(1920, 70));
}

// Each display keeps its member; a broken member is skipped when read and written back as it
// was; only a stored value that is no JSON object is replaced.
TEST(ScreenshotShelfDockPlacement, StoredPlacementsAreReadAndWrittenMemberByMember)
{
    struct Case {
        std::string name;
        std::optional<std::string> stored;
        std::optional<ScreenshotShelfDockPlacement> readFor7;
        std::optional<ScreenshotShelfDockPlacement> readFor9;
        std::string afterSavingFor9;
    };
    const std::vector<Case> cases {
        { "nothing stored", std::nullopt, std::nullopt, std::nullopt,
            R"({"9":{"fraction":0.25,"isLeft":true}})" },
        { "not JSON", "{broken", std::nullopt, std::nullopt, R"({"9":{"fraction":0.25,"isLeft":true}})" },
        { "a JSON list", "[1,2]", std::nullopt, std::nullopt, R"({"9":{"fraction":0.25,"isLeft":true}})" },
        { "two displays", R"({"7":{"isLeft":false,"fraction":0.75},"9":{"isLeft":false,"fraction":0.1}})",
            ScreenshotShelfDockPlacement { false, 0.75 }, ScreenshotShelfDockPlacement { false, 0.1 },
            R"({"7":{"fraction":0.75,"isLeft":false},"9":{"fraction":0.25,"isLeft":true}})" },
        { "a broken member beside a sound one",
            R"({"7":{"isLeft":"yes"},"9":{"isLeft":true,"fraction":0.5,"x":1}})", std::nullopt,
            ScreenshotShelfDockPlacement { true, 0.5 },
            R"({"7":{"isLeft":"yes"},"9":{"fraction":0.25,"isLeft":true}})" },
        { "a member that is no object", R"({"7":3})", std::nullopt, std::nullopt,
            R"({"7":3,"9":{"fraction":0.25,"isLeft":true}})" },
    };
    for (const Case& c : cases) {
        base::Settings settings;
        if (c.stored) {
            ASSERT_TRUE(settings.setData(screenshotShelfDockPlacementsKey, *c.stored));
        }
        EXPECT_EQ(storedDockPlacement(settings, 7), c.readFor7) << c.name;
        EXPECT_EQ(storedDockPlacement(settings, 9), c.readFor9) << c.name;
        EXPECT_EQ(settings.optionalData(screenshotShelfDockPlacementsKey), c.stored)
            << c.name << ": reading writes nothing";
        saveDockPlacement({ true, 0.25 }, 9, settings);
        const auto written = settings.optionalData(screenshotShelfDockPlacementsKey);
        ASSERT_TRUE(written) << c.name;
        EXPECT_EQ(nlohmann::json::parse(*written), nlohmann::json::parse(c.afterSavingFor9)) << c.name;
        EXPECT_EQ(storedDockPlacement(settings, 9), (ScreenshotShelfDockPlacement { true, 0.25 })) << c.name;
    }
}

} // namespace
} // namespace quillarbor
