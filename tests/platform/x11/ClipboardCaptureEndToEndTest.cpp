#include "app/core/AssetStore.h"
#include "app/core/HistoryDatabase.h"
#include "app/core/HistoryStore.h"
#include "app/core/PasteboardPayload.h"
#include "app/core/PasteboardWatcher.h"
#include "app/core/PasteboardWriter.h"
#include "base/SerialQueue.h"
#include "base/Settings.h"
#include "base/Sha256.h"
#include "base/TypeIdentifiers.h"
#include "base/Url.h"
#include "platform/fake/FakeSessionState.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "platform/x11/X11Pasteboard.h"
#include "platform/x11/X11Workspace.h"
#include "tests/platform/x11/TestSelectionOwner.h"
#include "tests/platform/x11/TestWindows.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

// The application's capture path wired as the application wires it, on the private display:
// the X11 clipboard and desktop, Qt's main loop and timers, the real processing queue, and a
// history store on a database file. Another X client plays the user's applications.
class ClipboardCaptureEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
        pasteboard.emplace();
        ASSERT_TRUE(pasteboard->watchesOwnerChanges());
        workspace.emplace();
        database.emplace(HistoryDatabase::open(folder / "Database" / "history.sqlite").value());
        store.emplace(*database, assets, settings);
        watcher.emplace(PasteboardWatcher::Dependencies { *pasteboard, *workspace, session, mainThread,
                            scheduler, queue, assets, settings },
            [this](ClipboardEntry entry) { store->insert(std::move(entry)); });
        watcher->start();
    }

    void TearDown() override
    {
        if (watcher) {
            watcher->stop();
        }
        queue.waitUntilIdle();
        // Work the queue handed back to the main loop finds the watcher stopped.
        platform::x11test::waitUntil([] { return false; }, 20ms);
    }

    static void copyWithXclip(const std::string& target, const std::string& bytes)
    {
        std::optional<platform::x11test::ProcessResult> result = platform::x11test::runProgram(
            "xclip", { "-selection", "clipboard", "-i", "-t", target }, bytes);
        ASSERT_TRUE(result) << "xclip did not finish";
        ASSERT_EQ(result->exitCode, 0);
    }

    // Runs the main loop until the history holds `count` entries; the capture goes through
    // settle timers, the processing queue and a post back to the main thread.
    bool waitForEntries(std::size_t count)
    {
        return platform::x11test::waitUntil([&] { return store->entries().size() >= count; }, 10s);
    }

    // The watcher has taken a settled change: its entry is built on the queue and comes back
    // through the main loop, behind which this marker queues up.
    void settleDelivery()
    {
        queue.waitUntilIdle();
        bool delivered = false;
        mainThread.post([&] { delivered = true; });
        ASSERT_TRUE(platform::x11test::waitUntil([&] { return delivered; }));
    }

    static std::string describe(const ClipboardEntry& entry)
    {
        std::string text;
        for (const ClipboardItem& item : entry.items) {
            for (const ClipboardRepresentation& representation : item.representations) {
                text += representation.uti + " = "
                    + representation.inlineText.value_or(representation.sha256.value_or("<nothing>")) + "\n";
            }
        }
        return text;
    }

    testing::TemporaryDirectory folder;
    AssetStore assets = AssetStore::create(folder.path()).value();
    base::Settings settings;
    std::optional<HistoryDatabase> database;
    std::optional<HistoryStore> store;
    std::optional<platform::X11Pasteboard> pasteboard;
    std::optional<platform::X11Workspace> workspace;
    platform::FakeSessionState session;
    platform::QtMainThread mainThread;
    platform::QtScheduler scheduler;
    base::SerialQueue queue { PasteboardWatcher::processingQueueLabel, base::LogCategory::Capture };
    std::optional<PasteboardWatcher> watcher;
};

TEST_F(ClipboardCaptureEndToEndTest, CopiesOfOtherClientsBecomeStoredEntriesAndOwnWritesDoNot)
{
    const std::string png
        = testing::encodeImage(testing::patternPixels(24, 16, 4), testing::TestImageFormat::png);
    const std::filesystem::path file = folder / "report.txt";
    const std::string report = "quarterly figures\n";
    std::ofstream(file) << report;
    const std::string fileUrl = base::fileUrlFromPath(file.string());

    struct Copy {
        std::string name;
        std::string target;
        std::string bytes;
        ClipboardKind kind;
        std::vector<std::string> parts; // of the fingerprint
    };
    const std::vector<Copy> copies {
        { "plain text", "UTF8_STRING", "Grüße aus dem Hafen", ClipboardKind::text,
            { fingerprintPart(0, "public.utf8-plain-text", base::sha256HexString("Grüße aus dem Hafen")) } },
        { "PNG image", "image/png", png, ClipboardKind::image,
            { fingerprintPart(0, "public.png", base::sha256HexString(png)) } },
        // A URI list ends its lines with CR LF; the entry holds the bare URL, as our own
        // writes do, and the file it names.
        { "file list", "text/uri-list", fileUrl + "\r\n", ClipboardKind::file,
            { fingerprintPart(0, "public.file-url", base::sha256HexString(fileUrl)),
                fingerprintPart(0, base::typeIdentifierForFileExtension("txt")->identifier,
                    base::sha256HexString(report)) } },
    };

    // Every flavour stands in the fingerprint by the SHA-256 of the bytes the other client
    // offered, text included, so a duplicate copied later matches whatever its owner.
    std::size_t expected = 0;
    for (const Copy& copy : copies) {
        SCOPED_TRACE(copy.name);
        copyWithXclip(copy.target, copy.bytes);
        ASSERT_TRUE(waitForEntries(++expected)) << "no entry was recorded";
        const ClipboardEntry& entry = store->entries()[0];
        EXPECT_EQ(entry.primaryKind, copy.kind) << describe(entry);
        EXPECT_EQ(entry.fingerprint, contentFingerprint(copy.parts)) << describe(entry);
    }
    ASSERT_FALSE(store->storageError()) << *store->storageError();

    // The application puts a copy back on the clipboard: once the watcher has seen it settle,
    // nothing new is recorded; another client's copy after it still is.
    PasteboardWriter writer;
    const Date now = std::chrono::system_clock::now();
    std::optional<PasteboardWriteResult> written
        = writer.writeString("written by us", Uuid::random(), false, *pasteboard, now);
    ASSERT_TRUE(written);
    watcher->pendingSelfWrites().record(*written, now);
    ASSERT_TRUE(platform::x11test::waitUntil([&] {
        return watcher->pollState().lastChangeCount() >= written->changeCount
            && !watcher->pollState().hasPendingChange();
    }));
    settleDelivery();
    EXPECT_EQ(store->entries().size(), copies.size()) << describe(store->entries()[0]);
    copyWithXclip("UTF8_STRING", "after our own write");
    ASSERT_TRUE(waitForEntries(++expected));
    EXPECT_EQ(store->entries()[0].fingerprint,
        contentFingerprint(
            { fingerprintPart(0, "public.utf8-plain-text", base::sha256HexString("after our own write")) }))
        << describe(store->entries()[0]);
    EXPECT_EQ(store->entries().size(), copies.size() + 1) << describe(store->entries()[1]);

    // Everything reached the database file, not only the store in memory.
    HistoryDatabase reopened = HistoryDatabase::open(folder / "Database" / "history.sqlite").value();
    EXPECT_EQ(reopened.loadEntries().value().size(), copies.size() + 1);
}

TEST_F(ClipboardCaptureEndToEndTest, ARichTextCopyIsStoredWithTheFrontmostApplicationAsItsSource)
{
    // The application whose window is active when the clipboard changes; it has no desktop
    // file, so its window class names it.
    platform::x11test::TestWindows windows;
    windows.setActiveWindow(windows.create({ "tidewriter", "Tidewriter" }, 4242, true));

    const std::string html = "<p>High water at <b>06:12</b></p>";
    const std::string text = "High water at 06:12";
    platform::x11test::TestSelectionOwner owner({ { "text/html", html }, { "UTF8_STRING", text } });
    ASSERT_TRUE(owner.owns());
    ASSERT_TRUE(waitForEntries(1)) << "no entry was recorded";

    const ClipboardEntry entry = store->entries()[0];
    EXPECT_EQ(entry.primaryKind, ClipboardKind::richText) << describe(entry);
    EXPECT_EQ(entry.fingerprint,
        contentFingerprint({ fingerprintPart(0, "public.html", base::sha256HexString(html)),
            fingerprintPart(0, "public.utf8-plain-text", base::sha256HexString(text)) }))
        << describe(entry);
    const SourceApplication expectedSource { "Tidewriter", "Tidewriter", 4242,
        SourceApplication::Attribution::foreground };
    EXPECT_EQ(entry.sourceApplication, expectedSource);

    // The same copy made again is the same entry, not a second one.
    owner.quit();
    platform::x11test::TestSelectionOwner again({ { "text/html", html }, { "UTF8_STRING", text } });
    ASSERT_TRUE(again.owns());
    const std::int64_t changeCount = pasteboard->changeCount();
    ASSERT_TRUE(platform::x11test::waitUntil([&] {
        return watcher->pollState().lastChangeCount() >= changeCount
            && !watcher->pollState().hasPendingChange();
    }));
    settleDelivery();
    EXPECT_EQ(store->entries().size(), 1u);

    // What the history database holds, read back from the file.
    HistoryDatabase reopened = HistoryDatabase::open(folder / "Database" / "history.sqlite").value();
    std::vector<ClipboardEntry> stored = reopened.loadEntries().value();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].primaryKind, ClipboardKind::richText);
    EXPECT_EQ(stored[0].fingerprint, entry.fingerprint);
    EXPECT_EQ(stored[0].sourceApplication, expectedSource);
}

} // namespace
} // namespace quillarbor
