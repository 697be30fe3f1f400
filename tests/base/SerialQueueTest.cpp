#include "base/SerialQueue.h"

#include "base/BatchThread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

namespace quillarbor::base {
namespace {

using ::testing::HasSubstr;

TEST(SerialQueue, RunsJobsOneAtATimeInSubmissionOrderFromManyThreads)
{
    constexpr int threads = 4;
    constexpr int jobsPerThread = 2000;
    SerialQueue queue("com.quillarbor.test-order");
    std::vector<std::pair<int, int>> ran; // only touched by the queue's jobs
    std::atomic<int> running = 0;
    std::atomic<bool> overlapped = false;

    std::vector<std::thread> submitters;
    for (int t = 0; t < threads; ++t) {
        submitters.emplace_back([&, t] {
            for (int i = 0; i < jobsPerThread; ++i) {
                queue.async([&, t, i] {
                    if (running.fetch_add(1) != 0) {
                        overlapped = true;
                    }
                    ran.emplace_back(t, i);
                    running.fetch_sub(1);
                });
            }
        });
    }
    for (std::thread& submitter : submitters) {
        submitter.join();
    }
    queue.waitUntilIdle();

    EXPECT_FALSE(overlapped);
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(threads * jobsPerThread));
    std::vector<int> next(threads, 0);
    for (auto [thread, index] : ran) {
        ASSERT_EQ(index, next[thread]) << "jobs of thread " << thread << " ran out of order";
        ++next[thread];
    }
}

TEST(SerialQueue, SyncWaitsForEarlierJobsAndReturnsTheResult)
{
    SerialQueue queue("com.quillarbor.test-sync");
    std::vector<int> ran;
    for (int i = 0; i < 100; ++i) {
        queue.async([&ran, i] { ran.push_back(i); });
    }
    std::size_t seen = queue.sync([&ran] { return ran.size(); });
    EXPECT_EQ(seen, 100u);

    EXPECT_THROW(queue.sync([] { throw std::runtime_error("refused"); }), std::runtime_error)
        << "the caller of sync hears the failure";
}

TEST(SerialQueue, SyncAndWaitFromInsideAJobRunInPlace)
{
    SerialQueue queue("com.quillarbor.test-reentry");
    std::vector<std::string> steps;
    queue.async([&] {
        steps.push_back("outer begins");
        queue.sync([&] { steps.push_back("inner"); });
        int value = queue.sync([] { return 7; });
        steps.push_back("outer got " + std::to_string(value));
        queue.waitUntilIdle();
        steps.push_back("outer ends");
    });
    queue.waitUntilIdle();
    EXPECT_EQ(steps, (std::vector<std::string> { "outer begins", "inner", "outer got 7", "outer ends" }));
}

TEST(SerialQueue, ThrowingJobIsLoggedAndLaterJobsStillRun)
{
    ScopedLogCapture log(LogLevel::info);
    SerialQueue queue("com.quillarbor.test-failure", LogCategory::Capture);
    bool later = false;
    queue.async([] { throw std::runtime_error("decoder broke"); });
    queue.async([] { throw 42; });
    queue.async([&later] { later = true; });
    queue.waitUntilIdle();

    EXPECT_TRUE(later);
    auto records = log.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].category, LogCategory::Capture);
    EXPECT_EQ(records[0].level, LogLevel::error);
    EXPECT_THAT(records[0].message, HasSubstr("com.quillarbor.test-failure"));
    EXPECT_THAT(records[0].message, HasSubstr("decoder broke"));
    EXPECT_EQ(records[1].level, LogLevel::error);
}

TEST(SerialQueue, DestructionRunsEveryPendingJob)
{
    std::promise<void> gate;
    std::vector<int> ran;
    {
        SerialQueue queue("com.quillarbor.test-drain");
        queue.async([opened = gate.get_future().share()] { opened.wait(); });
        for (int i = 0; i < 500; ++i) {
            queue.async([&ran, &queue, i] {
                ran.push_back(i);
                // Jobs submitted while the queue drains run too.
                if (i == 499) {
                    queue.async([&ran] { ran.push_back(500); });
                }
            });
        }
        // The first job holds the rest back until the queue is about to be destroyed, so most
        // of them are still pending when the destructor starts.
        gate.set_value();
    }
    ASSERT_EQ(ran.size(), 501u);
    for (int i = 0; i <= 500; ++i) {
        ASSERT_EQ(ran[static_cast<std::size_t>(i)], i);
    }
}

// The worker is batch work, so waking it never costs the submitting thread its core; the
// submitter keeps its own policy.
TEST(SerialQueue, TheWorkerRunsAsBatchWorkAndTheCallerDoesNot)
{
    SerialQueue queue("com.quillarbor.test-policy");
    EXPECT_TRUE(queue.sync([] { return runsAsBatchWork(); }));
    EXPECT_FALSE(runsAsBatchWork());
}

TEST(SerialQueue, WorkerThreadIsNamedAfterTheLabel)
{
    struct Case {
        std::string label;
        std::string threadName;
    };
    const std::vector<Case> cases = {
        { "com.quillarbor.capture-processing", "capture-process" }, { "com.quillarbor.search", "search" },
        { "plain", "plain" }, { "com.quillarbor.", "com.quillarbor." },
        { "com.quillarbor.überschrift-xäöü", "überschrift-x" }, // never half a character
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        SerialQueue queue(testCase.label);
        EXPECT_FALSE(queue.isCurrent());
        auto [name, current] = queue.sync([&queue] {
            char buffer[16] = {};
            pthread_getname_np(pthread_self(), buffer, sizeof buffer);
            return std::pair(std::string(buffer), queue.isCurrent());
        });
        EXPECT_EQ(name, testCase.threadName);
        EXPECT_TRUE(current);
    }
}

} // namespace
} // namespace quillarbor::base
