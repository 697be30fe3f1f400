#include "app/pasteboard/PasteboardPollState.h"

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using Poll = PasteboardPollState;
using Ms = std::chrono::milliseconds;

SourceApplication app(std::string name)
{
    return SourceApplication { name, "org.example." + name, 100, SourceApplication::Attribution::foreground };
}

struct Step {
    Ms at; // time of the poll on the injected clock
    std::int64_t changeCount;
    std::string frontmost; // the application in front at that moment
    std::optional<std::string> expectSettledFrom; // settled, with this application as source
    std::optional<Ms> expectDelay; // nothing: the adaptive interval
    bool captureActive = true;
};

struct SettleCase {
    std::string name;
    std::vector<Step> steps;
};

TEST(PasteboardPollStateTest, ChangesAreHandedOnOnceTheyStandStill)
{
    const std::vector<SettleCase> cases {
        { "quiet pasteboard",
            {
                { 0ms, 7, "A", std::nullopt, std::nullopt },
                { 250ms, 7, "A", std::nullopt, std::nullopt },
            } },
        { "a change settles after standing at least 0.05 s",
            {
                { 0ms, 8, "A", std::nullopt, 60ms },
                { 60ms, 8, "B", "A", std::nullopt },
                { 310ms, 8, "B", std::nullopt, std::nullopt },
            } },
        { "0.049 s is not enough, 0.05 s is",
            {
                { 0ms, 8, "A", std::nullopt, 60ms },
                { 49ms, 8, "A", std::nullopt, 60ms },
                { 50ms, 8, "A", "A", std::nullopt },
            } },
        { "a count that keeps moving is never processed; its latest sighting names the source",
            {
                { 0ms, 8, "A", std::nullopt, 60ms },
                { 60ms, 9, "B", std::nullopt, 60ms },
                { 120ms, 10, "C", std::nullopt, 60ms },
                { 180ms, 10, "D", "C", std::nullopt },
            } },
        { "a change that goes back to the consumed count is dropped",
            {
                { 0ms, 8, "A", std::nullopt, 60ms },
                { 60ms, 7, "A", std::nullopt, std::nullopt },
                { 310ms, 7, "A", std::nullopt, std::nullopt },
            } },
        { "changes seen while capture is inactive are consumed for good",
            {
                { 0ms, 8, "A", std::nullopt, std::nullopt, false },
                { 1000ms, 9, "A", std::nullopt, std::nullopt, false },
                { 2000ms, 9, "A", std::nullopt, std::nullopt },
                { 2250ms, 10, "A", std::nullopt, 60ms },
                { 2310ms, 10, "A", "A", std::nullopt },
            } },
    };
    for (const SettleCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Poll state(7);
        const auto start = Poll::Clock::time_point(100s);
        for (std::size_t i = 0; i < testCase.steps.size(); ++i) {
            const Step& step = testCase.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            Poll::Outcome outcome = state.poll(step.changeCount, step.captureActive, start + step.at,
                [&] { return std::optional(app(step.frontmost)); });
            ASSERT_EQ(outcome.settled.has_value(), step.expectSettledFrom.has_value());
            if (outcome.settled) {
                EXPECT_EQ(outcome.settled->changeCount, step.changeCount);
                EXPECT_EQ(outcome.settled->frontmostSource, app(*step.expectSettledFrom));
            }
            EXPECT_EQ(outcome.delay, step.expectDelay);
        }
    }
}

TEST(PasteboardPollStateTest, TheIntervalGrowsWithQuietPollsAndResetsAfterACapture)
{
    Poll state(0);
    auto now = Poll::Clock::time_point(1s);
    auto frontmost = [] { return std::optional<SourceApplication>(); };
    std::vector<std::pair<std::int64_t, Ms>> expected { { 0, 250ms }, { 19, 250ms }, { 20, 500ms },
        { 59, 500ms }, { 60, 1000ms }, { 200, 1000ms } };
    std::int64_t polls = 0;
    for (const auto& [quietPolls, interval] : expected) {
        while (polls < quietPolls) {
            state.poll(0, true, now, frontmost);
            ++polls;
        }
        EXPECT_EQ(state.adaptiveInterval(), interval) << quietPolls << " quiet polls";
    }

    state.poll(1, true, now, frontmost);
    Poll::Outcome settled = state.poll(1, true, now + 50ms, frontmost);
    ASSERT_TRUE(settled.settled);
    EXPECT_EQ(settled.settled->frontmostSource, std::nullopt);
    EXPECT_EQ(state.nextDelay(settled), 250ms);

    // Capture switched off polls once a second, so switching it on shows within a second.
    Poll::Outcome inactive = state.poll(1, false, now + 100ms, frontmost);
    EXPECT_EQ(state.nextDelay(inactive), 1000ms);
}

TEST(PasteboardPollStateTest, TimerToleranceIsAFifthOfTheIntervalAtMostATenthOfASecond)
{
    EXPECT_EQ(Poll::tolerance(60ms), 12ms);
    EXPECT_EQ(Poll::tolerance(250ms), 50ms);
    EXPECT_EQ(Poll::tolerance(500ms), 100ms);
    EXPECT_EQ(Poll::tolerance(1000ms), 100ms);
}

TEST(PasteboardPollStateTest, NothingIsSeenBehindALockedScreenEvenAfterAnEarlyWake)
{
    Poll state(3);
    auto now = Poll::Clock::time_point(1s);
    auto frontmost = [] { return std::optional(app("Front")); };

    state.screenLocked(true);
    state.systemWillSleep();
    EXPECT_FALSE(state.systemDidWake()) << "woke before the unlock";
    EXPECT_TRUE(state.isPaused());
    Poll::Outcome hidden = state.poll(4, true, now, frontmost);
    EXPECT_FALSE(hidden.settled);
    EXPECT_FALSE(state.hasPendingChange());

    EXPECT_TRUE(state.screenUnlocked());
    // The change made while locked is seen at unlock and recorded by the next poll.
    EXPECT_EQ(state.poll(4, true, now + 1s, frontmost).delay, 60ms);
    EXPECT_TRUE(state.poll(4, true, now + 1s + 60ms, frontmost).settled);

    // With "pauseWhenLocked" off a lock changes nothing.
    state.screenLocked(false);
    EXPECT_FALSE(state.isPaused());
    // Sleep alone pauses, and waking resumes.
    state.systemWillSleep();
    EXPECT_TRUE(state.isPaused());
    EXPECT_TRUE(state.systemDidWake());
}

} // namespace
} // namespace quillarbor
