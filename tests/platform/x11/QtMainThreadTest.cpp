#include "platform/x11/QtMainThread.h"
#include "tests/platform/x11/X11TestEnvironment.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace quillarbor::platform {
namespace {

TEST(QtMainThreadTest, WorkPostedFromAnyThreadRunsLaterOnTheMainThreadInOrder)
{
    if (std::optional<std::string> reason = x11test::displaySkipReason()) {
        GTEST_SKIP() << *reason;
    }
    QtMainThread mainThread;
    std::vector<int> order;
    std::vector<bool> onMainThread;
    auto record = [&](int step) {
        return [&, step] {
            order.push_back(step);
            onMainThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
        };
    };

    mainThread.post(record(0));
    EXPECT_TRUE(order.empty()) << "posted work must not run inside post";
    std::thread worker([&] {
        for (int step = 1; step <= 3; ++step) {
            mainThread.post(record(step));
        }
    });
    worker.join();

    ASSERT_TRUE(x11test::waitUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(order, (std::vector<int> { 0, 1, 2, 3 }));
    EXPECT_EQ(onMainThread, std::vector<bool>(4, true));
}

} // namespace
} // namespace quillarbor::platform
