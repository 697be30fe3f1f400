#include "app/pasteboard/PasteboardWatcher.h"

#include "app/history/AssetStore.h"
#include "app/history/HistoryDatabase.h"
#include "app/history/HistoryStore.h"
#include "app/pasteboard/PasteboardWriter.h"
#include "base/Log.h"
#include "base/SerialQueue.h"
#include "base/Settings.h"
#include "base/Url.h"
#include "platform/fake/FakeMainThread.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/FakeSessionState.h"
#include "platform/fake/FakeWorkspace.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/support/ManualScheduler.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using platform::PasteboardFlavour;
using platform::SessionEvent;

const platform::RunningApplication kate { "Kate", "org.kde.kate", 42 };
const platform::RunningApplication bitwarden { "Bitwarden", "com.bitwarden.desktop", 43 };

// A watcher on fakes and a manual scheduler, recording into a real history store on a real
// database file, as the application wires it.
class PasteboardWatcherTest : public ::testing::Test {
protected:
    PasteboardWatcherTest()
    {
        pasteboard.copy({ { { PasteboardFlavour::text("public.utf8-plain-text", "there before launch") } } });
        workspace.setFrontmost(kate);
    }
    ~PasteboardWatcherTest() override
    {
        if (watcher) {
            watcher->stop();
        }
        queue.waitUntilIdle();
        mainThread.runPending();
    }

    PasteboardWatcher& makeWatcher(EntryBuildOptions options = {})
    {
        watcher.reset();
        watcher = std::make_unique<PasteboardWatcher>(
            PasteboardWatcher::Dependencies { pasteboard, workspace, session, mainThread, scheduler, queue,
                assets, settings, std::move(options) },
            [this](ClipboardEntry entry, std::optional<EncodedEntry> encoded,
                PasteboardWatcher::CaptureStored stored) {
                captured.push_back(entry);
                const bool kept = store.record(std::move(entry), std::move(encoded)).stored;
                if (stored) {
                    stored(kept);
                }
            },
            [this] { return t0 + (scheduler.now() - base::Scheduler::TimePoint {}); });
        return *watcher;
    }

    // Lets time pass in small steps, finishing the queue's work and delivering it after each,
    // as the main loop would.
    void run(base::Scheduler::Duration duration)
    {
        for (auto passed = 0ms; passed < duration; passed += 10ms) {
            scheduler.advance(10ms);
            queue.waitUntilIdle();
            mainThread.runPending();
        }
    }

    void copyText(std::string text)
    {
        pasteboard.copy({ { { PasteboardFlavour::text("public.utf8-plain-text", std::move(text)) } } });
    }
    std::vector<std::string> capturedTexts() const
    {
        std::vector<std::string> texts;
        for (const ClipboardEntry& entry : captured) {
            texts.push_back(entry.items.at(0).representations.at(0).inlineText.value_or("<none>"));
        }
        return texts;
    }

    const Date t0 = Date(1'750'000'000s);
    testing::TemporaryDirectory folder;
    AssetStore assets = AssetStore::create(folder.path()).value();
    HistoryDatabase database = HistoryDatabase::open(folder / "Database" / "history.sqlite").value();
    base::Settings settings;
    HistoryStore store { database, assets, settings,
        { .now = [this] { return t0; }, .remoteClipboard = {} } };
    platform::FakePasteboard pasteboard;
    platform::FakeWorkspace workspace;
    platform::FakeSessionState session;
    platform::FakeMainThread mainThread;
    testing::ManualScheduler scheduler;
    base::SerialQueue queue { PasteboardWatcher::processingQueueLabel, base::LogCategory::Capture };
    std::vector<ClipboardEntry> captured;
    std::unique_ptr<PasteboardWatcher> watcher;
};

TEST_F(PasteboardWatcherTest, ASettledChangeBecomesOneStoredEntry)
{
    base::ScopedLogCapture logs(base::LogLevel::info);
    makeWatcher().start();
    run(3s);
    EXPECT_TRUE(captured.empty()) << "what was there at launch is never recorded";

    // Written in several steps faster than the settle time: one capture of the last state,
    // attributed to the application in front when that state was first seen.
    for (int step = 0; step < 5; ++step) {
        copyText("draft " + std::to_string(step));
        run(60ms);
    }
    workspace.setFrontmost(bitwarden); // too late to count as the source
    run(400ms);
    ASSERT_EQ(capturedTexts(), std::vector<std::string> { "draft 4" });
    ASSERT_TRUE(captured[0].sourceApplication);
    EXPECT_EQ(captured[0].sourceApplication->bundleIdentifier, kate.identifier);

    // The entry reached the database file, not only the store in memory.
    auto reopened = HistoryDatabase::open(folder / "Database" / "history.sqlite").value();
    auto stored = reopened.loadEntries().value();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].fingerprint, captured[0].fingerprint);
    EXPECT_EQ(store.entries().size(), 1u);
    const std::vector<base::CaptureLogSink::Record> logged { { base::LogCategory::Capture,
        base::LogLevel::info, "Captured item kind=text representations=1" } };
    EXPECT_EQ(logs.records(), logged) << "logged once stored";

    // Quiet again: nothing more, however long.
    run(5s);
    EXPECT_EQ(captured.size(), 1u);
    EXPECT_GE(watcher->pollState().unchangedPollCount(), PasteboardPollState::calmAfterPolls);
}

TEST_F(PasteboardWatcherTest, PollingSlowsDownWhenQuietAndCatchesUpOnAChange)
{
    // Each poll timer carries its slack: a fifth of the interval, at most 0.1 s.
    makeWatcher().start();
    EXPECT_EQ(scheduler.nextDelay(), 250ms);
    EXPECT_EQ(scheduler.nextTolerance(), 50ms);
    run(30s);
    EXPECT_EQ(watcher->pollState().adaptiveInterval(), PasteboardPollState::idleInterval);
    ASSERT_TRUE(scheduler.nextDelay());
    EXPECT_LE(*scheduler.nextDelay(), PasteboardPollState::idleInterval);
    EXPECT_EQ(scheduler.nextTolerance(), 100ms);
    copyText("after a long pause");
    run(1100ms);
    EXPECT_EQ(capturedTexts(), std::vector<std::string> { "after a long pause" });
    EXPECT_EQ(scheduler.pendingCount(), 1u) << "exactly one poll timer";
}

TEST_F(PasteboardWatcherTest, TheApplicationsOwnWritesAreNotRecorded)
{
    makeWatcher().start();
    PasteboardWriter writer;
    auto prepared = writer.prepareWrite({ testing::textEntry("from the history") }, false, false);
    ASSERT_TRUE(prepared && *prepared);
    auto written = writer.write(pasteboard, **prepared, t0);
    ASSERT_TRUE(written);
    watcher->pendingSelfWrites().record(*written, t0);
    run(1s);
    EXPECT_TRUE(captured.empty());

    copyText("someone else's");
    run(1s);
    EXPECT_EQ(capturedTexts(), std::vector<std::string> { "someone else's" });
}

// The application republishes a history image with its bytes promised, as the Origin Link
// tagger does for an agent; the first request for them is taken as the agent's paste, so the
// watcher must never be the one asking.
TEST_F(PasteboardWatcherTest, PromisedDataOfOwnWritesIsNeverRequested)
{
    const std::string png = testing::encodeImage(
        testing::solidPixels(2, 2, { 200, 40, 40, 255 }), testing::TestImageFormat::png);
    int requests = 0;
    auto promisedImage = [&] {
        return PasteboardFlavour::lazy("public.png", [&] {
            ++requests;
            return std::optional(png);
        });
    };
    struct Case {
        const char* name;
        bool marked;
    };
    const std::vector<Case> cases {
        { "with the operation identifier", true },
        { "known by the change count of the recorded write", false },
    };
    makeWatcher().start();
    run(1s);
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const Uuid operationID = Uuid::random();
        std::vector<PasteboardFlavour> flavours { promisedImage() };
        if (testCase.marked) {
            flavours.push_back(
                PasteboardFlavour::text("com.quillarbor.operation-id", operationID.upperString()));
        }
        std::optional<std::int64_t> count = pasteboard.write({ { std::move(flavours) } });
        ASSERT_TRUE(count);
        const Date now = t0 + (scheduler.now() - base::Scheduler::TimePoint {});
        watcher->pendingSelfWrites().record({ *count, operationID, "fingerprint of the snapshot", now }, now);
        run(3s);
        EXPECT_EQ(requests, 0);
        EXPECT_TRUE(captured.empty());
    }

    // Another application's promise is asked for once the change has settled, and recorded.
    pasteboard.copy({ { { promisedImage() } } });
    run(1s);
    EXPECT_EQ(requests, 1);
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].primaryKind, ClipboardKind::image);
}

TEST_F(PasteboardWatcherTest, ThePolicyKeepsChangesOut)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases {
        { "capture disabled", [this] { ASSERT_TRUE(settings.setBoolean("captureEnabled", false)); } },
        { "capture paused for a while",
            [this] {
                ASSERT_TRUE(settings.setReal("capturePausedUntil",
                    std::chrono::duration<double>((t0 + 1h).time_since_epoch()).count()));
            } },
        { "excluded application in front",
            [this] { ASSERT_TRUE(settings.setTextList("excludedBundleIdentifiers", { "org.kde.kate" })); } },
        { "password manager in front", [this] { workspace.setFrontmost(bitwarden); } },
    };
    // The same rules hold where each change is told as it happens.
    for (const bool notifies : { false, true }) {
        for (const Case& testCase : cases) {
            SCOPED_TRACE(testCase.name + std::string(notifies ? ", told of changes" : ", polling"));
            pasteboard.setNotifiesChanges(notifies);
            for (const std::string& key : settings.keys()) {
                ASSERT_TRUE(settings.remove(key));
            }
            workspace.setFrontmost(kate);
            captured.clear();
            makeWatcher().start();
            testCase.arrange();
            copyText(std::string("refused: ") + testCase.name);
            run(2s);
            EXPECT_TRUE(captured.empty());

            // Lifting the refusal does not bring back the change it kept out.
            for (const std::string& key : settings.keys()) {
                ASSERT_TRUE(settings.remove(key));
            }
            workspace.setFrontmost(kate);
            run(2s);
            EXPECT_TRUE(captured.empty());
            copyText(std::string("allowed after: ") + testCase.name);
            run(2s);
            EXPECT_EQ(
                capturedTexts(), std::vector<std::string> { std::string("allowed after: ") + testCase.name });
            watcher->stop();
        }
    }
}

TEST_F(PasteboardWatcherTest, SleepAndScreenLockPausePolling)
{
    struct Case {
        const char* name;
        std::optional<bool> pauseWhenLocked;
        std::vector<SessionEvent> before; // sent before the copy
        std::vector<SessionEvent> after; // sent after it, while still expected paused
        std::vector<SessionEvent> resume; // the events that end the pause
        bool recordedWhilePaused;
    };
    const std::vector<Case> cases {
        { "lock, then unlock", {}, { SessionEvent::screenLocked }, {}, { SessionEvent::screenUnlocked },
            false },
        { "a wake before the unlock keeps the lock", {},
            { SessionEvent::willSleep, SessionEvent::screenLocked }, { SessionEvent::didWake },
            { SessionEvent::screenUnlocked }, false },
        { "a wake with the screen locked all along", {},
            { SessionEvent::screenLocked, SessionEvent::willSleep }, { SessionEvent::didWake },
            { SessionEvent::screenUnlocked }, false },
        { "an unlock before the wake keeps the sleep", {},
            { SessionEvent::screenLocked, SessionEvent::willSleep }, { SessionEvent::screenUnlocked },
            { SessionEvent::didWake }, false },
        { "pauseWhenLocked false ignores the lock", false, { SessionEvent::screenLocked }, {},
            { SessionEvent::screenUnlocked }, true },
        { "pauseWhenLocked true", true, { SessionEvent::screenLocked }, {}, { SessionEvent::screenUnlocked },
            false },
    };
    for (const bool notifies : { false, true }) {
        for (const Case& testCase : cases) {
            SCOPED_TRACE(testCase.name + std::string(notifies ? ", told of changes" : ", polling"));
            pasteboard.setNotifiesChanges(notifies);
            if (testCase.pauseWhenLocked) {
                ASSERT_TRUE(settings.setBoolean("pauseWhenLocked", *testCase.pauseWhenLocked));
            } else {
                ASSERT_TRUE(settings.remove("pauseWhenLocked"));
            }
            captured.clear();
            makeWatcher().start();
            run(1s);
            for (SessionEvent event : testCase.before) {
                session.send(event);
            }
            copyText(std::string("behind: ") + testCase.name);
            run(2s);
            for (SessionEvent event : testCase.after) {
                session.send(event);
            }
            run(2s);
            if (testCase.recordedWhilePaused) {
                EXPECT_EQ(captured.size(), 1u);
                watcher->stop();
                continue;
            }
            EXPECT_TRUE(captured.empty());
            EXPECT_EQ(scheduler.pendingCount(), 0u) << "no timer runs while paused";
            for (SessionEvent event : testCase.resume) {
                session.send(event);
            }
            run(1s);
            EXPECT_EQ(capturedTexts(), std::vector<std::string> { std::string("behind: ") + testCase.name })
                << "the change made meanwhile is recorded after the pause";
            watcher->stop();
        }
    }
}

TEST_F(PasteboardWatcherTest, APasteboardThatTellsOfChangesIsReadAtOnceOnEachOne)
{
    pasteboard.setNotifiesChanges(true);
    makeWatcher().start();
    // Owners that follow each other faster than any settle wait: each is read when told, in
    // order, with no timer in between.
    for (int copy = 0; copy < 5; ++copy) {
        copyText("burst " + std::to_string(copy));
    }
    queue.waitUntilIdle();
    mainThread.runPending();
    EXPECT_EQ(capturedTexts(),
        (std::vector<std::string> { "burst 0", "burst 1", "burst 2", "burst 3", "burst 4" }));
    EXPECT_EQ(scheduler.pendingCount(), 1u) << "polling goes on beside, with one timer";
    EXPECT_EQ(scheduler.nextDelay(), PasteboardPollState::quickInterval);

    // A stopped watcher is told nothing.
    watcher->stop();
    copyText("after stop");
    queue.waitUntilIdle();
    mainThread.runPending();
    EXPECT_EQ(captured.size(), 5u);
}

TEST_F(PasteboardWatcherTest, StopEndsPollingButDeliversWhatIsUnderWay)
{
    makeWatcher().start();
    watcher->start(); // a second start adds no second timer
    EXPECT_EQ(scheduler.pendingCount(), 1u);

    copyText("in flight");
    // Settle it without delivering: the entry is built, the delivery still queued.
    for (int step = 0; step < 40 && captured.empty() && mainThread.pendingCount() == 0; ++step) {
        scheduler.advance(10ms);
        queue.waitUntilIdle();
    }
    ASSERT_EQ(mainThread.pendingCount(), 1u);
    watcher->stop();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    mainThread.runPending();
    EXPECT_EQ(capturedTexts(), std::vector<std::string> { "in flight" });

    copyText("while stopped");
    run(3s);
    EXPECT_EQ(captured.size(), 1u);

    // Started again, the change made while stopped is new to it and is recorded.
    watcher->start();
    run(1s);
    EXPECT_EQ(capturedTexts(), (std::vector<std::string> { "in flight", "while stopped" }));
}

TEST_F(PasteboardWatcherTest, ARemoteFileIsAwaitedWhileItFills)
{
    EntryBuildOptions options;
    // The file counts as old enough to be whole as soon as it has content.
    options.now = [] { return std::chrono::system_clock::now() + 1h; };
    makeWatcher(options).start();

    auto file = folder / "com.netease.uuremote/Clipboard/.uuremote_1";
    testing::writeFile(file, "");
    pasteboard.copy(
        { { { PasteboardFlavour::text("public.file-url", base::fileUrlFromPath(file.string())) } } });
    run(2s);
    EXPECT_TRUE(captured.empty());
    EXPECT_TRUE(watcher->isAwaitingRemoteFile());
    testing::writeFile(file, "filled");
    run(600ms);
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].sourceApplication->bundleIdentifier, "com.netease.uuremote");
    EXPECT_FALSE(watcher->isAwaitingRemoteFile());

    // One that stays empty is given up after the wait's time limit; a new copy ends a wait.
    auto second = folder / "com.netease.uuremote/Clipboard/.uuremote_2";
    testing::writeFile(second, "");
    pasteboard.copy(
        { { { PasteboardFlavour::text("public.file-url", base::fileUrlFromPath(second.string())) } } });
    run(31s);
    EXPECT_FALSE(watcher->isAwaitingRemoteFile());
    testing::writeFile(second, "filled too late");
    run(2s);
    EXPECT_EQ(captured.size(), 1u);

    auto third = folder / "com.netease.uuremote/Clipboard/.uuremote_3";
    testing::writeFile(third, "");
    pasteboard.copy(
        { { { PasteboardFlavour::text("public.file-url", base::fileUrlFromPath(third.string())) } } });
    run(1s);
    EXPECT_TRUE(watcher->isAwaitingRemoteFile());
    copyText("a new copy");
    run(1s);
    testing::writeFile(third, "filled after the new copy");
    run(2s);
    ASSERT_EQ(captured.size(), 2u);
    EXPECT_EQ(capturedTexts()[1], "a new copy");
}

} // namespace
} // namespace quillarbor
