#include "app/screenshot/previews/ShotDragFolder.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <thread>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

// The run's purge as the application starts it: handed to a worker, never done in the call,
// and only once however often it is started.
TEST(StaleDragFilePurge, RunsOnTheWorkerOncePerRun)
{
    testing::TemporaryDirectory root;
    auto folder = std::make_shared<ShotDragFolder>(root.path());
    const std::filesystem::path shared = *folder->current();
    testing::writeFile(shared / "A-1" / "Screenshot.png", "png");
    testing::writeFile(shared / "B-2" / "Screenshot.png", "png");
    const auto created = std::chrono::system_clock::now();

    std::vector<std::function<void()>> jobs;
    const auto background = [&](std::function<void()> job) { jobs.push_back(std::move(job)); };
    std::thread::id ranOn;
    startStaleDragFilePurge(folder, background, [&] {
        ranOn = std::this_thread::get_id();
        return created + 49h;
    });
    ASSERT_EQ(jobs.size(), 1U);
    EXPECT_EQ(testing::namesIn(shared), (std::vector<std::string> { "A-1", "B-2" })) << "nothing in the call";
    std::thread worker(jobs.front());
    worker.join();
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(testing::namesIn(shared).empty());

    // Later starts in the same run leave even old files alone.
    testing::writeFile(shared / "C-3" / "Screenshot.png", "png");
    jobs.clear();
    startStaleDragFilePurge(folder, background, [&] { return created + 100h; });
    for (auto& job : jobs) {
        job();
    }
    EXPECT_EQ(testing::namesIn(shared), std::vector<std::string> { "C-3" });
    EXPECT_FALSE(folder->purgeStaleOnce(created + 100h));
}

// The purge makes no folder where there is none and reaches nothing through one it refuses.
TEST(StaleDragFilePurge, LeavesAMissingOrRefusedFolderAlone)
{
    {
        testing::TemporaryDirectory root;
        ShotDragFolder folder(root.path());
        EXPECT_TRUE(folder.purgeStaleOnce(std::chrono::system_clock::now() + 49h));
        EXPECT_FALSE(std::filesystem::exists(folder.sharedPath()));
    }
    testing::TemporaryDirectory root;
    const std::filesystem::path elsewhere = root / "elsewhere";
    testing::writeFile(elsewhere / "A-1" / "Screenshot.png", "someone else's");
    ShotDragFolder folder(root.path());
    std::filesystem::create_directory_symlink(elsewhere, folder.sharedPath());
    folder.purgeStale(std::chrono::system_clock::now() + 49h);
    EXPECT_EQ(testing::namesIn(elsewhere), std::vector<std::string> { "A-1" });
}

} // namespace
} // namespace quillarbor
