#include "app/screenshot/scroll/ScrollRunTasks.h"

#include "platform/fake/FakeMainThread.h"
#include "tests/support/ManualScheduler.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

class ScrollRunTasksTest : public ::testing::Test {
protected:
    std::unique_ptr<ScrollRunTasks> makeTasks()
    {
        return std::make_unique<ScrollRunTasks>(&scheduler, &mainThread,
            [this](std::function<void()> work) { workers.push_back(std::move(work)); });
    }

    // Work "sent to a worker" waits here until the test runs it, so the order of a late answer
    // and the owner's steps is the test's to choose.
    void runWorkers()
    {
        for (std::function<void()>& work : std::exchange(workers, {})) {
            work();
        }
    }

    testing::ManualScheduler scheduler;
    platform::FakeMainThread mainThread;
    std::deque<std::function<void()>> workers;
};

TEST_F(ScrollRunTasksTest, CallbacksOfARunActOnlyWhileItLasts)
{
    struct Case {
        const char* name;
        std::function<void(ScrollRunTasks&)> between; // after scheduling, before it is due
        bool runs;
    };
    const std::vector<Case> cases {
        { "run goes on", [](ScrollRunTasks&) {}, true },
        { "run stopped", [](ScrollRunTasks& tasks) { tasks.stopRun(); }, false },
        { "run stopped and a new one started",
            [](ScrollRunTasks& tasks) {
                tasks.stopRun();
                tasks.startRun();
            },
            false },
        { "owner ended", [](ScrollRunTasks& tasks) { tasks.end(); }, false },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        auto tasks = makeTasks();
        tasks->startRun();
        int scheduled = 0;
        int handed = 0;
        tasks->later(50ms, [&scheduled] { ++scheduled; });
        // A callback someone else keeps, such as a frame source's answer.
        std::function<void(int)> answer = tasks->duringRun<int>([&handed](int value) { handed += value; });
        row.between(*tasks);
        scheduler.advance(50ms);
        answer(3);
        EXPECT_EQ(scheduled, row.runs ? 1 : 0);
        EXPECT_EQ(handed, row.runs ? 3 : 0);
    }
}

TEST_F(ScrollRunTasksTest, AnswersFromWorkersGoToDiscardOnceTheOwnerEnded)
{
    for (const bool ends : { false, true }) {
        SCOPED_TRACE(ends ? "owner ended before the answer" : "owner alive");
        auto tasks = makeTasks();
        std::vector<std::string> seen;
        // Worker answers do not depend on the run: a stopped run still hears them.
        tasks->startRun();
        tasks->offMain<std::string>([] { return std::string("strip"); },
            [&seen](std::string result) { seen.push_back("answer " + result); },
            [&seen](std::string result) { seen.push_back("discard " + result); });
        tasks->stopRun();
        runWorkers();
        if (ends) {
            tasks->end();
        }
        mainThread.runPending();
        EXPECT_EQ(seen, std::vector<std::string> { ends ? "discard strip" : "answer strip" });
        // A guarded callback follows the owner's life, not the run's.
        int alive = 0;
        tasks->whileAlive([&alive] { ++alive; })();
        EXPECT_EQ(alive, ends ? 0 : 1);
    }
}

TEST_F(ScrollRunTasksTest, RemovesFilesAndTheFolderOnAWorker)
{
    quillarbor::testing::TemporaryDirectory temporary;
    auto folder = ScrollTileFolder::create(temporary.path());
    ASSERT_TRUE(folder);
    const std::filesystem::path root = folder->path();
    const std::filesystem::path strip = root / "strip.png";
    quillarbor::testing::writeFile(strip, "png");

    auto tasks = makeTasks();
    tasks->remove({ strip }, std::move(*folder));
    EXPECT_TRUE(std::filesystem::exists(strip)) << "nothing is removed on the calling thread";
    ASSERT_EQ(workers.size(), 1u);
    runWorkers();
    EXPECT_FALSE(std::filesystem::exists(root));

    // Removal work dropped unrun still takes the folder with it.
    auto second = ScrollTileFolder::create(temporary.path());
    ASSERT_TRUE(second);
    const std::filesystem::path secondRoot = second->path();
    tasks->remove({}, std::move(*second));
    workers.clear();
    EXPECT_FALSE(std::filesystem::exists(secondRoot));
}

} // namespace
} // namespace quillarbor
