#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/app/screenshot/document/CaptureDocuments.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::captureDocument;

const base::Date actorClockNow = base::decodeDate(800'000'000, base::DateEncoding::secondsSince2001);

class ScreenshotRepositoryActorTest : public ::testing::Test {
protected:
    testing::TemporaryDirectory folder;
    fs::path root = folder.path() / "Screenshots";
    platform::FakeMainThread mainThread;
    const std::thread::id mainThreadId = std::this_thread::get_id();
};

TEST_F(ScreenshotRepositoryActorTest, RunsInOrderOffTheMainThreadAndRepliesOnIt)
{
    ScreenshotRepositoryActor actor(root, mainThread, [] { return actorClockNow; });
    EXPECT_EQ(actor.root(), root);

    std::thread::id workerId;
    const ScreenshotDocument older = captureDocument(actorClockNow - 2h);
    const ScreenshotDocument newer = captureDocument(actorClockNow - 1h);
    std::vector<std::string> replies;
    actor.save(older, [&](ScreenshotRepository::Result<void> result) {
        EXPECT_TRUE(result.has_value());
        EXPECT_EQ(std::this_thread::get_id(), mainThreadId);
        replies.push_back("saved older");
    });
    actor.save(newer);
    actor.perform(
        [&](ScreenshotRepository& repository) {
            workerId = std::this_thread::get_id();
            return fs::exists(repository.root() / (newer.id.upperString() + ".json"));
        },
        std::function<void(bool)>([&](bool written) {
            // Asked for after both saves, so it sees both on disk.
            EXPECT_TRUE(written);
            replies.push_back("checked");
        }));
    actor.recentCaptures([&](const ScreenshotRepository::Result<std::vector<ScreenshotDocument>>& captures) {
        ASSERT_TRUE(captures.has_value());
        ASSERT_EQ(captures->size(), 2u);
        EXPECT_EQ((*captures)[0].id, newer.id);
        EXPECT_EQ((*captures)[1].id, older.id);
        replies.push_back("listed");
    });

    actor.waitUntilIdle();
    // Nothing reaches the caller until the main thread runs its queue.
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(mainThread.runPending(), 3u);
    EXPECT_EQ(replies, (std::vector<std::string> { "saved older", "checked", "listed" }));
    EXPECT_NE(workerId, std::thread::id());
    EXPECT_NE(workerId, mainThreadId);
}

TEST_F(ScreenshotRepositoryActorTest, ErrorsComeBackAsReplies)
{
    ScreenshotRepositoryActor actor(root, mainThread, [] { return actorClockNow; });
    ScreenshotDocument invalid = captureDocument(actorClockNow);
    invalid.canvasSize = QSizeF(-1, 10);
    std::optional<ScreenshotRepository::Result<void>> reply;
    actor.save(invalid, [&](ScreenshotRepository::Result<void> result) { reply = std::move(result); });
    actor.waitUntilIdle();
    mainThread.runPending();
    ASSERT_TRUE(reply.has_value());
    ASSERT_FALSE(reply->has_value());
    EXPECT_EQ(describe(reply->error()), describe(ScreenshotRepository::Error(ShotError::invalidDocument)));
}

TEST_F(ScreenshotRepositoryActorTest, ClosingFinishesWritesButDropsReplies)
{
    const ScreenshotDocument document = captureDocument(actorClockNow - 1h);
    bool replied = false;
    {
        ScreenshotRepositoryActor actor(root, mainThread, [] { return actorClockNow; });
        actor.save(document, [&](ScreenshotRepository::Result<void>) { replied = true; });
        actor.storeAsset("bytes",
            [&](ScreenshotRepository::Result<ScreenshotRepository::StoredAsset>) { replied = true; });
    }
    EXPECT_TRUE(fs::exists(root / (document.id.upperString() + ".json")));
    mainThread.runPending();
    EXPECT_FALSE(replied);
}

TEST_F(ScreenshotRepositoryActorTest, BackgroundTasksCanWait)
{
    ScreenshotRepositoryActor actor(root, mainThread, [] { return actorClockNow; });
    std::optional<ScreenshotRepository::Result<ScreenshotRepository::StoredAsset>> stored;
    std::thread task([&] {
        stored = actor.performAndWait(
            [](ScreenshotRepository& repository) { return repository.storeAsset("png"); });
    });
    task.join();
    ASSERT_TRUE(stored.has_value() && stored->has_value());
    EXPECT_TRUE(fs::exists((*stored)->path));
    EXPECT_EQ((*stored)->path.parent_path(), actor.root() / "Materials");
    EXPECT_EQ(mainThread.pendingCount(), 0u);
}

} // namespace
} // namespace quillarbor
