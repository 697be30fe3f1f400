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
// and the thread that hands the work out keeps its own policy; the pool's threads are ordinary
// work again for the jobs Qt runs there.
TEST(QtBackgroundWorkTest, JobsRunOffTheMainThreadAsBatchWorkAndLeaveTheCallerAlone)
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

    // Qt's raster engine runs its share of the main thread's fills on the same pool, and the
    // paint waits for them: on threads our jobs left, they run as ordinary work.
    QThreadPool::globalInstance()->waitForDone();
    std::vector<bool> qtBatched;
    std::atomic<int> qtDone = 0;
    for (int job = 0; job < jobs; ++job) {
        QThreadPool::globalInstance()->start([&] {
            {
                std::lock_guard lock(mutex);
                qtBatched.push_back(base::runsAsBatchWork());
            }
            ++qtDone;
        });
    }
    ASSERT_TRUE(x11test::waitUntil([&] { return qtDone.load() == jobs; }));
    EXPECT_EQ(qtBatched, std::vector<bool>(jobs, false));
}

} // namespace
} // namespace quillarbor::platform
