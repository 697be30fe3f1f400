#include "app/screenshot/scroll/ScrollCaptureInput.h"

#include "platform/fake/FakeSyntheticInput.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

namespace I = ScrollCaptureInput;
using platform::WheelDirection;

platform::WindowInfo window(std::uint32_t number, std::int32_t pid, QRectF bounds, int layer = 0,
    std::optional<double> alpha = std::nullopt)
{
    platform::WindowInfo info;
    info.number = number;
    info.ownerPID = pid;
    info.bounds = bounds;
    info.layer = layer;
    info.alpha = alpha;
    return info;
}

TEST(ScrollInputWindows, TopWindowUnderAPoint)
{
    const QRectF everywhere(0, 0, 1000, 1000);
    struct Case {
        std::string name;
        std::vector<platform::WindowInfo> windows;
        std::optional<std::uint32_t> found;
    };
    platform::WindowInfo noNumber = window(9, 300, everywhere);
    noNumber.number.reset();
    platform::WindowInfo noProcess = window(5, 300, everywhere);
    noProcess.ownerPID.reset();
    const std::vector<Case> cases {
        { "front to back", { window(1, 300, everywhere), window(2, 301, everywhere) }, 1 },
        { "our own windows are skipped", { window(1, 42, everywhere), window(2, 301, everywhere) }, 2 },
        { "menus and panels are not targets", { window(1, 300, everywhere, 101), window(2, 301, everywhere) },
            2 },
        { "a transparent window is not", { window(1, 300, everywhere, 0, 0.0), window(2, 301, everywhere) },
            2 },
        { "a translucent one is", { window(1, 300, everywhere, 0, 0.5), window(2, 301, everywhere) }, 1 },
        { "the point must lie inside",
            { window(1, 300, QRectF(600, 600, 10, 10)), window(2, 301, everywhere) }, 2 },
        { "no number, no target", { noNumber }, std::nullopt },
        { "a window naming no process is another application's", { noProcess, window(2, 301, everywhere) },
            5 },
        { "empty list", {}, std::nullopt },
    };
    for (const Case& c : cases) {
        const auto target = I::topWindow(QPointF(500, 500), 42, c.windows);
        ASSERT_EQ(target.has_value(), c.found.has_value()) << c.name;
        if (target) {
            EXPECT_EQ(target->windowID, *c.found) << c.name;
        }
    }
}

class WheelDriverTest : public ::testing::Test {
protected:
    std::unique_ptr<I::WheelDriver> make(bool horizontal = false, QRectF region = QRectF(100, 100, 300, 400))
    {
        I::WheelServices services;
        services.windows = [this] { return std::optional(windows); };
        services.pointer = [this]() -> std::optional<QPointF> {
            const auto at = input.pointer();
            return at ? std::optional(QPointF(at->first, at->second)) : std::nullopt;
        };
        services.buttonsDown = [this] { return buttonsDown; };
        services.input = &input;
        services.ownProcess = 42;
        return I::WheelDriver::create(region, horizontal, 2.0, services);
    }

    std::vector<platform::WindowInfo> windows { window(7, 300, QRectF(0, 0, 1200, 900)) };
    platform::FakeSyntheticInput input;
    bool buttonsDown = false;
};

TEST_F(WheelDriverTest, MeasuresWhatAClickScrollsAndStepsInWholeClicks)
{
    input.setPointer(std::pair { 20, 30 });
    auto driver = make();
    ASSERT_TRUE(driver);
    EXPECT_EQ(driver->target().windowID, 7u);

    // The first step parks the pointer at the region's centre and posts one click.
    EXPECT_EQ(driver->step(-64, false), I::StepResult::scrolled);
    EXPECT_EQ(input.pointer(), std::pair(250, 300));
    EXPECT_EQ(driver->expectedPixels(), std::nullopt);
    driver->placed(40);
    EXPECT_EQ(driver->pixelsPerClick(), 40.0);

    // 64 points at 2 pixels a point: 128 pixels, three clicks of 40, 120 pixels expected.
    EXPECT_EQ(driver->step(-64, false), I::StepResult::scrolled);
    EXPECT_EQ(driver->expectedPixels(), 120);
    // A short measure (a burst the page had not finished taking, or its end) is not believed:
    // longer bursts after it would scroll past the overlap. A longer one is.
    driver->placed(114);
    EXPECT_EQ(driver->pixelsPerClick(), 40.0);
    EXPECT_EQ(driver->step(-64, false), I::StepResult::scrolled);
    driver->placed(126);
    EXPECT_EQ(driver->pixelsPerClick(), 42.0);
    EXPECT_EQ(driver->step(-64, false), I::StepResult::scrolled);
    EXPECT_EQ(driver->expectedPixels(), 126);
    // A coarse step is three clicks back up and leaves the expectation of the normal step.
    EXPECT_EQ(driver->step(64, true), I::StepResult::scrolled);
    EXPECT_EQ(driver->expectedPixels(), 126);
    const std::vector<platform::FakeSyntheticInput::WheelClicks> expected { { WheelDirection::down, 1 },
        { WheelDirection::down, 3 }, { WheelDirection::down, 3 }, { WheelDirection::down, 3 },
        { WheelDirection::up, 3 } };
    EXPECT_EQ(input.wheelClicks(), expected);

    // The pointer put back where the user had it.
    driver->restorePointer();
    EXPECT_EQ(input.pointer(), std::pair(20, 30));
}

TEST_F(WheelDriverTest, RefusesWhenTheUserInterferesOrTheWindowChanged)
{
    input.setPointer(std::pair { 20, 30 });
    auto driver = make();
    ASSERT_EQ(driver->step(-64, false), I::StepResult::scrolled);

    input.setPointer(std::pair { 256, 300 });
    EXPECT_EQ(driver->step(-64, false), I::StepResult::paused) << "moved 6 points away";
    input.setPointer(std::pair { 254, 300 });
    EXPECT_EQ(driver->step(-64, false), I::StepResult::scrolled) << "back within 6 points";

    buttonsDown = true;
    EXPECT_EQ(driver->step(-64, false), I::StepResult::paused);
    buttonsDown = false;
    input.setModifierKeysDown(true);
    EXPECT_EQ(driver->step(-64, false), I::StepResult::paused) << "Control would zoom";
    input.setModifierKeysDown(false);

    // A window of ours over the anchor is ignored; another application's is not.
    windows.insert(windows.begin(), window(8, 42, QRectF(200, 250, 100, 100)));
    EXPECT_EQ(driver->step(-64, false), I::StepResult::scrolled);
    windows.insert(windows.begin(), window(9, 301, QRectF(200, 250, 100, 100)));
    EXPECT_EQ(driver->step(-64, false), I::StepResult::unavailable);
    windows.erase(windows.begin(), windows.begin() + 2);
    // The target moved.
    windows.front().bounds = QRectF(1, 0, 1200, 900);
    EXPECT_EQ(driver->step(-64, false), I::StepResult::unavailable);
    windows.front().bounds = QRectF(0, 0, 1200, 900);

    // The user left the pointer elsewhere: it stays there.
    input.setPointer(std::pair { 700, 700 });
    driver->restorePointer();
    EXPECT_EQ(input.pointer(), std::pair(700, 700));

    input.setCanPost(false);
    EXPECT_EQ(driver->step(-64, false), I::StepResult::unavailable);

    windows.clear();
    EXPECT_FALSE(make()) << "no window under the region";
}

TEST_F(WheelDriverTest, SidewaysAndOntoTheContent)
{
    auto sideways = make(true);
    ASSERT_EQ(sideways->step(-64, false), I::StepResult::scrolled);
    ASSERT_EQ(sideways->step(64, false), I::StepResult::scrolled);
    const std::vector<platform::FakeSyntheticInput::WheelClicks> expected { { WheelDirection::right, 1 },
        { WheelDirection::left, 1 } };
    EXPECT_EQ(input.wheelClicks(), expected);

    // A band of pixels 0 to 400 at 2 pixels a point on a 300-point-wide region: the pointer
    // goes 168 points in, once.
    auto driver = make();
    ASSERT_EQ(driver->step(-64, false), I::StepResult::scrolled);
    EXPECT_TRUE(driver->focusContent(ScrollCrossRange { 0, 400 }, 2.0));
    EXPECT_EQ(input.pointer(), std::pair(268, 300));
    EXPECT_EQ(driver->anchor(), QPointF(268, 300));
    EXPECT_FALSE(driver->focusContent(ScrollCrossRange { 0, 400 }, 2.0));
}

} // namespace
} // namespace quillarbor
