#include "platform/x11/QtBackgroundWork.h"

#include "base/BatchThread.h"
#include "tests/platform/x11/X11TestEnvironment.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace quillarbor::platform {
namespace {

// Every job runs off the main thread as batch work, the first on a fresh pool thread included,
// and the thread that hands the work out keeps its own policy; jobs on Qt's own pool run beside
// ours as ordinary work, even with as many of ours running as that pool has threads.
TEST(QtBackgroundWorkTest, JobsRunOffTheMainThreadAsBatchWorkAndLeaveQtsPoolFree)
{
    if (std::optional<std::string> reason = x11test::displaySkipReason()) {
        GTEST_SKIP() << *reason;
    }
    ASSERT_FALSE(base::runsAsBatchWork());
    constexpr int jobs = 12;
    std::mutex mutex;
    std::vector<bool> batched;
    std::vector<bool> onMainThread;
    std::atomic<int> done = 0;
    for (int job = 0; job < jobs; ++job) {
        startBackgroundWork([&] {
            {
                std::lock_guard lock(mutex);
                batched.push_back(base::runsAsBatchWork());
                onMainThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
            }
            ++done;
        });
    }
    ASSERT_TRUE(x11test::waitUntil([&] { return done.load() == jobs; }));
    EXPECT_EQ(batched, std::vector<bool>(jobs, true));
    EXPECT_EQ(onMainThread, std::vector<bool>(jobs, false));
    EXPECT_FALSE(base::runsAsBatchWork()) << "the caller's own policy changed";

    // Qt's raster engine hands shares of a paint's large fills to its global pool, and the
    // paint waits for them: however many of our jobs run, there is a thread free for them,
    // which runs them as ordinary work.
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    std::atomic<bool> release = false;
    std::atomic<int> holding = 0;
    std::atomic<int> held = 0;
    for (int job = 0; job < threads; ++job) {
        startBackgroundWork([&] {
            ++holding;
            ++held;
            while (!release.load()) {
                QThread::msleep(1);
            }
            --holding;
        });
    }
    ASSERT_TRUE(x11test::waitUntil([&] { return holding.load() > 0; }));
    QThread::msleep(50);
    std::atomic<int> qtDone = 0;
    std::atomic<int> qtBatched = 0;
    for (int job = 0; job < jobs; ++job) {
        QThreadPool::globalInstance()->start([&] {
            qtBatched += base::runsAsBatchWork() ? 1 : 0;
            ++qtDone;
        });
    }
    const bool ranBeside = x11test::waitUntil([&] { return qtDone.load() == jobs; });
    release = true;
    ASSERT_TRUE(x11test::waitUntil([&] { return held.load() == threads && holding.load() == 0; }))
        << "every job of ours ran once the first were done";
    EXPECT_TRUE(ranBeside) << "Qt's jobs waited for ours to end";
    EXPECT_EQ(qtBatched.load(), 0);
}

} // namespace
} // namespace quillarbor::platform
