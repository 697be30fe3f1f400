#include "app/screenshot/scroll/ScrollWheelStepper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using Clock = ScrollWheelStepper::Clock;

// A wheel that says how far a step moves once it has measured one.
class MeasuringDriver final : public ScrollCaptureInput::Driver {
public:
    explicit MeasuringDriver(std::optional<int> expected) : expected_(expected) { }
    ScrollCaptureInput::StepResult step(int, bool) override { return ScrollCaptureInput::StepResult::paused; }
    bool focusContent(std::optional<ScrollCrossRange>, double) override { return false; }
    void restorePointer() override { }
    std::optional<int> expectedPixels() const override { return expected_; }

private:
    std::optional<int> expected_;
};

const Clock start = Clock {} + 10s;

TEST(ScrollWheelStepperTest, TheExpectedMoveFollowsTheLastStep)
{
    struct Case {
        const char* name;
        std::unique_ptr<ScrollCaptureInput::Driver> driver;
        bool stepped;
        bool reverse;
        std::optional<int> expected;
    };
    // A 500-point region at 2 pixels per point steps 80 points, 160 pixels.
    std::vector<Case> cases;
    cases.push_back({ "before any step", nullptr, false, false, std::nullopt });
    cases.push_back({ "the step's own length", nullptr, true, false, 160 });
    cases.push_back({ "against the scroll direction", nullptr, true, true, -160 });
    cases.push_back(
        { "a wheel that measured itself", std::make_unique<MeasuringDriver>(90), true, false, 90 });
    cases.push_back({ "a wheel not yet measured", std::make_unique<MeasuringDriver>(std::nullopt), true,
        false, std::nullopt });
    for (Case& row : cases) {
        SCOPED_TRACE(row.name);
        ScrollWheelStepper stepper;
        stepper.begin(std::move(row.driver), 500, 2);
        ASSERT_EQ(stepper.length().pixels, 160);
        if (row.stepped) {
            stepper.stepped(start);
        }
        EXPECT_EQ(stepper.expectedOffset(row.reverse), row.expected);
    }
}

TEST(ScrollWheelStepperTest, AShortMoveIsWatchedOnlyWithinTheCatchUpWindow)
{
    struct Case {
        const char* name;
        int offset;
        std::chrono::milliseconds since;
        bool catchingUp;
    };
    // Expected 160: a move within 10 pixels (a sixteenth) of it counts at once.
    const std::vector<Case> cases {
        { "half the step", 80, 100ms, true },
        { "half the step, backwards", -80, 100ms, true },
        { "within the slack", 151, 100ms, false },
        { "just outside the slack", 149, 100ms, true },
        { "half the step, window over", 80, 1500ms, false },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ScrollWheelStepper stepper;
        stepper.begin(nullptr, 500, 2);
        stepper.stepped(start);
        EXPECT_EQ(stepper.stillCatchingUp(row.offset, 160, start + row.since), row.catchingUp);
    }
    ScrollWheelStepper idle;
    idle.begin(nullptr, 500, 2);
    EXPECT_FALSE(idle.stillCatchingUp(10, 160, start)) << "no step, nothing to catch up with";
}

TEST(ScrollWheelStepperTest, TheStopRulesCountFromTheLastStep)
{
    ScrollWheelStepper stepper;
    stepper.begin(nullptr, 500, 1);
    stepper.stepped(start);
    EXPECT_FALSE(stepper.mayStepAgain(start + 1799ms));
    EXPECT_TRUE(stepper.mayStepAgain(start + 1800ms));
    stepper.steppedAgain();
    EXPECT_FALSE(stepper.mayStepAgain(start + 3s)) << "one coarse step per normal step";
    // Late enough, the run still stops only at the second fruitless frame.
    EXPECT_FALSE(stepper.givesUp(start + 1s));
    EXPECT_TRUE(stepper.givesUp(start + 4500ms));

    // A step that scrolled starts the count again.
    stepper.stepped(start + 5s);
    EXPECT_TRUE(stepper.mayStepAgain(start + 6800ms));
    EXPECT_FALSE(stepper.givesUp(start + 10s));
    EXPECT_TRUE(stepper.givesUp(start + 10s));

    // A paused driver ends the step, so the rules wait for the next one; no driver: no step.
    stepper.begin(std::make_unique<MeasuringDriver>(std::nullopt), 500, 1);
    stepper.stepped(start);
    EXPECT_EQ(stepper.step(-80, false), ScrollWheelStepper::Outcome::paused);
    EXPECT_FALSE(stepper.lastStepAt());
    EXPECT_FALSE(stepper.givesUp(start + 10s));
    EXPECT_FALSE(stepper.givesUp(start + 10s));
    stepper.begin(nullptr, 500, 1);
    EXPECT_EQ(stepper.step(-80, false), ScrollWheelStepper::Outcome::unavailable);
}

TEST(ScrollWheelStepperTest, StepsFollowThePartThatMoved)
{
    ScrollWheelStepper stepper;
    stepper.begin(nullptr, 1000, 2);
    EXPECT_EQ(stepper.length().points, 160);
    stepper.placed(40, 300, 1000, 2);
    EXPECT_EQ(stepper.length().points, 48);
    EXPECT_EQ(stepper.length().pixels, 96);
    // Never longer than the region itself, never below 16 points.
    stepper.placed(40, 5000, 1000, 2);
    EXPECT_EQ(stepper.length().points, 160);
    stepper.placed(40, 20, 1000, 2);
    EXPECT_EQ(stepper.length().points, 16);
}

} // namespace
} // namespace quillarbor
