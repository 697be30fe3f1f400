#include "platform/x11/QtScheduler.h"
#include "tests/platform/x11/X11TestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillarbor::platform {
namespace {

using namespace std::chrono_literals;

class QtSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
    }
};

TEST_F(QtSchedulerTest, CallbacksRunOnceInTimeOrderAndNeverEarly)
{
    QtScheduler scheduler;
    const QtScheduler::TimePoint start = scheduler.now();
    std::vector<std::pair<int, QtScheduler::Duration>> ran;
    auto record = [&](int name) {
        return [&, name] {
            ran.emplace_back(
                name, std::chrono::duration_cast<QtScheduler::Duration>(scheduler.now() - start));
        };
    };

    scheduler.schedule(60ms, record(60));
    scheduler.schedule(0ms, record(0));
    scheduler.schedule(20ms, [&] {
        record(20)();
        // Scheduled from inside a callback, as the watcher's poll reschedules itself.
        scheduler.schedule(10ms, record(30));
    });
    EXPECT_TRUE(ran.empty()) << "nothing runs inside schedule, not even a zero delay";

    ASSERT_TRUE(x11test::waitUntil([&] { return ran.size() == 4; }, 5s));
    std::vector<int> order;
    for (const auto& [name, at] : ran) {
        order.push_back(name);
        EXPECT_GE(at.count(), name) << "callback " << name << " ran early";
    }
    EXPECT_EQ(order, (std::vector<int> { 0, 20, 30, 60 }));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    x11test::waitUntil([] { return false; }, 100ms);
    EXPECT_EQ(ran.size(), 4u) << "each callback runs once";
}

TEST_F(QtSchedulerTest, CallbacksWithSlackUseCoarseTimersAndAreStillNeverEarly)
{
    struct Case {
        QtScheduler::Duration delay;
        QtScheduler::Duration tolerance;
        Qt::TimerType type;
    };
    // The watcher's poll intervals with their slack, and one whose slack is too small.
    const std::vector<Case> cases {
        { 60ms, 12ms, Qt::CoarseTimer },
        { 250ms, 50ms, Qt::CoarseTimer },
        { 1000ms, 100ms, Qt::CoarseTimer },
        { 400ms, 1ms, Qt::PreciseTimer },
    };
    QtScheduler scheduler;
    const QtScheduler::TimePoint start = scheduler.now();
    std::vector<QtScheduler::Duration> ranAt(cases.size());
    std::size_t ran = 0;
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const QtScheduler::Token token
            = scheduler.scheduleWithTolerance(cases[index].delay, cases[index].tolerance, [&, index] {
                  ranAt[index] = std::chrono::duration_cast<QtScheduler::Duration>(scheduler.now() - start);
                  ++ran;
              });
        EXPECT_EQ(scheduler.timerType(token), cases[index].type) << cases[index].delay.count();
    }
    ASSERT_TRUE(x11test::waitUntil([&] { return ran == cases.size(); }, 5s));
    for (std::size_t index = 0; index < cases.size(); ++index) {
        EXPECT_GE(ranAt[index], cases[index].delay) << "callback " << index << " ran early";
    }
}

TEST_F(QtSchedulerTest, CancelledCallbacksNeverRun)
{
    bool cancelledRan = false;
    bool destroyedRan = false;
    bool kept = false;
    {
        QtScheduler scheduler;
        const QtScheduler::Token cancelled = scheduler.schedule(10ms, [&] { cancelledRan = true; });
        QtScheduler::Token later = 0;
        // One callback cancels another that is due at the same time.
        scheduler.schedule(5ms, [&] { scheduler.cancel(later); });
        later = scheduler.schedule(5ms, [&] { cancelledRan = true; });
        const QtScheduler::Token done = scheduler.schedule(1ms, [&] { kept = true; });
        scheduler.cancel(cancelled);
        scheduler.cancel(0);
        ASSERT_TRUE(x11test::waitUntil([&] { return kept; }, 5s));
        scheduler.cancel(done); // already ran: nothing happens
        x11test::waitUntil([] { return false; }, 50ms);
        scheduler.schedule(10ms, [&] { destroyedRan = true; });
    }
    // The scheduler is gone with one callback pending.
    x11test::waitUntil([] { return false; }, 60ms);
    EXPECT_FALSE(cancelledRan);
    EXPECT_FALSE(destroyedRan);
}

} // namespace
} // namespace quillarbor::platform
