#include "app/screenshot/workspace/ScreenshotCaptureReceiver.h"

#include "app/screenshot/document/ScreenshotAfterCaptureActions.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/workspace/ScreenshotPresetStore.h"
#include "tests/app/screenshot/workspace/WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace quillarbor {
namespace {

class ScreenshotCaptureReceiverTest : public testing::WorkspaceFixture {
protected:
    std::unique_ptr<ScreenshotCaptureReceiver> makeReceiver()
    {
        return std::make_unique<ScreenshotCaptureReceiver>(
            ScreenshotCaptureReceiver::Services { .model = *model,
                .capture = coordinator,
                .handoff = animator,
                .repository = repository,
                .presets = presets,
                .background = [this](std::function<void()> work) { workers.push_back(std::move(work)); },
                .uptime = [this] { return uptime; },
                .keyboardModifiers = [this] { return modifiers; },
                .compose = [this](std::vector<ClipboardEntry>, QImage,
                               ScreenshotCapturePipeline::Composed) { ++composed; },
                .failed = [this](const QString& message) { alerts.push_back(message); },
                .shelf = [] { return nullptr; },
                .window = [](const base::Uuid&) { return nullptr; } });
    }

    // Runs the background work and the replies it posts until none is left.
    void runHandedOffWork()
    {
        for (int turn = 0; turn < 200 && (!workers.empty() || env.mainThread.pendingCount() > 0); ++turn) {
            while (!workers.empty()) {
                std::function<void()> work = std::move(workers.front());
                workers.pop_front();
                work();
            }
            repository.waitUntilIdle();
            env.mainThread.runPending();
            awaitHistoryWrites();
        }
    }

    ScreenshotRepositoryActor repository { model->baseURL() / "Screenshots", model->mainThread() };
    ScreenshotPresetStore presets { repository, model->settings() };
    int composed = 0;
};

// The coordinator's reports are the receiver's from its making to its end: a committed region
// lifts the card with the image's size and the Shift key's state, and the finished capture
// holds the shelf's stack and its countdowns until its session ends. Once the receiver is gone
// the coordinator holds nothing for an editor and shows no committed capture, and neither a
// new capture nor the work the last one handed off reaches anybody.
TEST_F(ScreenshotCaptureReceiverTest, TheCoordinatorsReportsAreItsOwnUntilItGoes)
{
    // A capture bound for the editor is handed off inside its session.
    ASSERT_TRUE(env.settings.setInteger(afterCaptureActionsKey, afterCaptureAction::openEditor));
    std::unique_ptr<ScreenshotCaptureReceiver> receiver = makeReceiver();
    EXPECT_TRUE(coordinator.holdsForEditor);
    EXPECT_FALSE(receiver->holdsStack());

    modifiers = Qt::ShiftModifier;
    uptime = 1234;
    captureRegion();
    EXPECT_EQ(receiver->handoffStarted(), std::optional(1234.0));
    ASSERT_TRUE(receiver->handoffLiftedPixels().has_value());
    EXPECT_FALSE(receiver->handoffLiftedPixels()->isEmpty());
    EXPECT_TRUE(receiver->captureSkipsAutoStyle());
    EXPECT_TRUE(coordinator.showsCommittedCapture()) << "the card is up";
    ASSERT_EQ(receiver->editorHandoffs().size(), 1u) << "the result arrived inside its session";
    EXPECT_TRUE(receiver->holdsStack());
    EXPECT_TRUE(receiver->holdsCountdowns());

    coordinator.endSession();
    EXPECT_TRUE(receiver->editorHandoffs().empty());
    EXPECT_FALSE(receiver->holdsStack());
    EXPECT_FALSE(receiver->holdsCountdowns());
    ASSERT_FALSE(workers.empty()) << "the capture's files are written off the main thread";

    receiver.reset();
    EXPECT_FALSE(coordinator.holdsForEditor);
    EXPECT_FALSE(coordinator.showsCommittedCapture());
    EXPECT_FALSE(coordinator.onCommit);
    EXPECT_FALSE(coordinator.onCapture);
    runHandedOffWork();
    captureRegion();
    coordinator.endSession();
    runHandedOffWork();
    EXPECT_EQ(composed, 0);
    EXPECT_TRUE(alerts.empty());
}

} // namespace
} // namespace quillarbor
