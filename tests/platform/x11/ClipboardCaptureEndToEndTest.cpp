#include "app/entry/EntryPresentation.h"
#include "app/history/AssetStore.h"
#include "app/history/HistoryDatabase.h"
#include "app/history/HistoryStore.h"
#include "app/pasteboard/PasteboardPayload.h"
#include "app/pasteboard/PasteboardWatcher.h"
#include "app/pasteboard/PasteboardWriter.h"
#include "base/Log.h"
#include "base/Memory.h"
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
#include "tests/platform/x11/MainThreadHeartbeat.h"
#include "tests/platform/x11/TestSelectionOwner.h"
#include "tests/platform/x11/TestWindows.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/ProcessMemory.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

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
        watchInto(folder / "Database" / "history.sqlite");
    }

    // Starts over with the history in this database file.
    void watchInto(const std::filesystem::path& databaseFile)
    {
        if (watcher) {
            watcher->stop();
            queue.waitUntilIdle();
            platform::x11test::waitUntil([] { return false; }, 20ms);
        }
        watcher.reset();
        store.reset();
        database.reset();
        database.emplace(HistoryDatabase::open(databaseFile).value());
        // Large copies are written by the store's writer queue, as in the application.
        HistoryStoreOptions options;
        options.storeThread = &mainThread;
        store.emplace(*database, assets, settings, options);
        watcher.emplace(PasteboardWatcher::Dependencies { *pasteboard, *workspace, session, mainThread,
                            scheduler, queue, assets, settings },
            [this](ClipboardEntry entry, std::optional<EncodedEntry> encoded,
                PasteboardWatcher::CaptureStored stored) {
                store->recordInOrder(std::move(entry), std::move(encoded),
                    [stored](HistoryStore::InsertResult result) { stored(result.stored); });
            });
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
                text += representation.uti.str() + " = "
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

// Some applications offer a copy as HTML alone, and a Tk or plain Xlib window names no process.
// The entry reads by the document's text (title, plain paste), keeps the original as it came,
// is named by the window's class, and an exclusion of that class keeps the window's copies out.
TEST_F(ClipboardCaptureEndToEndTest, AnHtmlOnlyCopyFromAWindowWithoutAProcessReadsByItsTextAndItsClass)
{
    platform::x11test::TestWindows windows;
    windows.setActiveWindow(windows.create({ "qbtarget", "qbTarget" }, 0, true));

    const std::string html = "<html><body><p>alpha <b>one</b></p><p>second &amp; last</p></body></html>";
    const std::string text = "alpha one\n\nsecond & last";
    std::optional<platform::x11test::TestSelectionOwner> owner;
    owner.emplace(std::vector<std::pair<std::string, std::string>> { { "text/html", html } });
    ASSERT_TRUE(owner->owns());
    ASSERT_TRUE(waitForEntries(1)) << "no entry was recorded";

    const ClipboardEntry entry = store->entries()[0];
    EXPECT_EQ(entry.primaryKind, ClipboardKind::richText) << describe(entry);
    EXPECT_EQ(entry.fingerprint,
        contentFingerprint({ fingerprintPart(0, "public.html", base::sha256HexString(html)) }))
        << "the text is derived from the document: the identity is the document's";
    EXPECT_EQ(entryTitle(entry), text);
    const SourceApplication expectedSource { "qbTarget", "qbTarget", std::nullopt,
        SourceApplication::Attribution::foreground };
    EXPECT_EQ(entry.sourceApplication, expectedSource);

    PasteboardWriter writer;
    auto plain = writer.prepareWrite({ entry }, true, false);
    ASSERT_TRUE(plain && *plain);
    ASSERT_EQ((*plain)->items.size(), 1u);
    EXPECT_EQ((*plain)->items[0][0].payload.value, text);
    auto original = writer.prepareWrite({ entry }, false, false);
    ASSERT_TRUE(original && *original);
    ASSERT_EQ((*original)->items.size(), 1u);
    ASSERT_EQ((*original)->items[0].size(), 1u) << "the original alone, as it came";
    EXPECT_EQ((*original)->items[0][0].payload.uti, "public.html");
    EXPECT_EQ((*original)->items[0][0].payload.value, html);

    // As the history database holds it, read back from the file.
    {
        HistoryDatabase reopened = HistoryDatabase::open(folder / "Database" / "history.sqlite").value();
        std::vector<ClipboardEntry> stored = reopened.loadEntries().value();
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(entryTitle(stored[0]), text);
        EXPECT_EQ(stored[0].sourceApplication, expectedSource);
        EXPECT_EQ(stored[0].fingerprint, entry.fingerprint);
    }

    // The window's class is what an exclusion names.
    ASSERT_TRUE(settings.setTextList("excludedBundleIdentifiers", { "qbTarget" }));
    owner.reset();
    platform::x11test::TestSelectionOwner excluded(
        std::vector<std::pair<std::string, std::string>> { { "text/html", "<p>kept out</p>" } });
    ASSERT_TRUE(excluded.owns());
    const std::int64_t changeCount = pasteboard->changeCount();
    ASSERT_TRUE(platform::x11test::waitUntil([&] {
        return watcher->pollState().lastChangeCount() >= changeCount
            && !watcher->pollState().hasPendingChange();
    }));
    settleDelivery();
    EXPECT_EQ(store->entries().size(), 1u) << describe(store->entries()[0]);
}

// Short-lived owners one after another, 20 a second, as a user copying quickly with a tool
// that quits once it loses the clipboard: each owner is gone soon after the next one comes,
// so a change not read when it is told is lost for good. Texts and images alternate.
TEST_F(ClipboardCaptureEndToEndTest, ABurstOfShortLivedOwnersIsRecordedWholeAndInOrder)
{
    constexpr int copies = 20;
    constexpr auto spacing = 50ms;
    struct Copy {
        std::string target;
        std::string bytes;
        std::string fingerprint;
    };
    std::vector<Copy> burst;
    for (int copy = 0; copy < copies; ++copy) {
        if (copy % 2 == 0) {
            std::string text = "burst copy " + std::to_string(copy);
            burst.push_back({ "UTF8_STRING", text,
                contentFingerprint(
                    { fingerprintPart(0, "public.utf8-plain-text", base::sha256HexString(text)) }) });
        } else {
            std::string png = testing::encodeImage(
                testing::patternPixels(16 + copy, 12, 4), testing::TestImageFormat::png);
            burst.push_back({ "image/png", png,
                contentFingerprint({ fingerprintPart(0, "public.png", base::sha256HexString(png)) }) });
        }
    }

    // xclip takes the clipboard from the child it leaves behind, so the next one starts only
    // once the server has named the owner before it; otherwise two could swap places.
    std::vector<std::unique_ptr<QProcess>> owners;
    const auto start = std::chrono::steady_clock::now();
    for (int copy = 0; copy < copies; ++copy) {
        platform::x11test::waitUntil(
            [&] { return std::chrono::steady_clock::now() >= start + copy * spacing; }, spacing * 2);
        const std::int64_t before = pasteboard->changeCount();
        auto& xclip = owners.emplace_back(std::make_unique<QProcess>());
        xclip->start(QStringLiteral("xclip"),
            { QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i"),
                QStringLiteral("-t"), QString::fromStdString(burst[copy].target) });
        xclip->write(burst[copy].bytes.data(), static_cast<qint64>(burst[copy].bytes.size()));
        xclip->closeWriteChannel();
        ASSERT_TRUE(platform::x11test::waitUntil([&] { return pasteboard->changeCount() > before; }, 5s))
            << "xclip did not take the clipboard";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool allRecorded = waitForEntries(copies);
    settleDelivery();
    std::string missing;
    for (int copy = 0; copy < copies; ++copy) {
        if (std::ranges::none_of(store->entries(),
                [&](const ClipboardEntry& entry) { return entry.fingerprint == burst[copy].fingerprint; })) {
            missing += " " + std::to_string(copy);
        }
    }
    std::cout << "[ figures  ] " << copies << " owners in " << seconds << " s (" << copies / seconds
              << " copies/s); " << store->entries().size() << " recorded\n";
    ASSERT_TRUE(allRecorded) << store->entries().size() << " of " << copies
                             << " copies were recorded; missing:" << missing;

    // Newest first in the history: the burst in reverse.
    std::vector<std::string> recorded;
    std::string unexpected;
    for (const ClipboardEntry& entry : store->entries()) {
        recorded.insert(recorded.begin(), entry.fingerprint.str());
        if (std::ranges::none_of(
                burst, [&](const Copy& copy) { return copy.fingerprint == entry.fingerprint.str(); })) {
            unexpected += describe(entry);
        }
    }
    std::vector<std::string> expected;
    for (const Copy& copy : burst) {
        expected.push_back(copy.fingerprint);
    }
    EXPECT_EQ(recorded, expected) << "recorded as no copy of the burst was:\n" << unexpected;
    EXPECT_FALSE(store->storageError());
    for (auto& xclip : owners) {
        xclip->waitForFinished(2000);
    }
}

// The history on a file system that fills up: a copy that cannot be stored sets the storage
// error, is logged as failed and never as captured, and is not shown (a restart would not
// bring it back). Once space returns, copies are stored again and the history matches the file.
TEST_F(ClipboardCaptureEndToEndTest, ACopyThatCannotBeStoredIsReportedAndNotShown)
{
    const std::filesystem::path small = folder / "small";
    std::filesystem::create_directories(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=4m,mode=0700") != 0) {
        GTEST_SKIP() << "no small file system can be mounted here: " << std::strerror(errno);
    }
    struct Unmount {
        std::filesystem::path path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount { small };
    watchInto(small / "history.sqlite");

    copyWithXclip("UTF8_STRING", "stored before the disk filled");
    ASSERT_TRUE(waitForEntries(1));

    const std::filesystem::path filler = small / "filler";
    {
        std::ofstream fill(filler, std::ios::binary);
        const std::string block(64 * 1024, 'f');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) { }
    }
    struct statvfs space { };
    ASSERT_EQ(::statvfs(small.c_str(), &space), 0);
    ASSERT_LT(space.f_bavail * space.f_frsize, 64u * 1024u) << "the file system did not fill";

    base::ScopedLogCapture log(base::LogLevel::info);
    // Far more than the database file has room for in pages it already holds.
    std::string large = "did not fit ";
    large.resize(512 * 1024, 'x');
    copyWithXclip("UTF8_STRING", large);
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return store->storageError().has_value(); }, 10s));
    settleDelivery();
    std::cout << "[ figures  ] storage error: " << *store->storageError() << "\n";
    EXPECT_EQ(store->entries().size(), 1u);
    const auto records = log.records();
    EXPECT_TRUE(std::ranges::none_of(records, [](const base::CaptureLogSink::Record& record) {
        return record.message.starts_with("Captured item");
    }));
    EXPECT_TRUE(std::ranges::any_of(records, [](const base::CaptureLogSink::Record& record) {
        return record.level == base::LogLevel::error && record.category == base::LogCategory::Capture;
    }));

    std::filesystem::remove(filler);
    log.clear();
    copyWithXclip("UTF8_STRING", "stored after space returned");
    ASSERT_TRUE(waitForEntries(2));
    EXPECT_FALSE(store->storageError());
    EXPECT_TRUE(std::ranges::any_of(log.records(), [](const base::CaptureLogSink::Record& record) {
        return record.message.starts_with("Captured item kind=text");
    }));

    // What the history shows is what a restart reads.
    std::vector<std::string> shown;
    for (const ClipboardEntry& entry : store->entries()) {
        shown.push_back(entry.id.upperString());
    }
    HistoryDatabase reopened = HistoryDatabase::open(small / "history.sqlite").value();
    const std::vector<ClipboardEntry> reloaded = reopened.loadEntries().value();
    std::vector<std::string> stored;
    for (const ClipboardEntry& entry : reloaded) {
        stored.push_back(entry.id.upperString());
    }
    EXPECT_EQ(shown, stored);
}

// A 200 MB text: held once on its way in, its search rows fed only its start, memory handed
// back once it is stored. The figures (peak growth of the resident set over the idle one, the
// longest wait of the event loop, the X11 transfer included) go to the output.
TEST_F(ClipboardCaptureEndToEndTest, AHugeTextIsStoredWithBoundedMemoryAndSearchableByItsStart)
{
    constexpr std::size_t size = 200u * 1024 * 1024;
    std::string text = "Hafenkante opening words ";
    text.resize(size, 'w');
    for (std::size_t at = 61; at < size; at += 61) {
        text[at] = '\n';
    }
    const std::string fingerprint
        = contentFingerprint({ fingerprintPart(0, "public.utf8-plain-text", base::sha256HexString(text)) });

    platform::x11test::MainThreadHeartbeat heartbeat;

    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
        { QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i"),
            QStringLiteral("-t"), QStringLiteral("UTF8_STRING") });
    xclip.write(text.data(), static_cast<qint64>(text.size()));
    xclip.closeWriteChannel();
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return xclip.state() == QProcess::NotRunning; }, 60s));
    std::string().swap(text);
    platform::x11test::waitUntil([] { return false; }, 100ms);
    base::releaseFreeMemory();
    const std::int64_t idle = testing::processStatusBytes("VmRSS");
    testing::resetPeakResidentSet();
    heartbeat.restart();

    // The owner is there: from here on the watcher reads, builds and stores.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return !store->entries().empty(); }, 120s));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::int64_t peak = testing::processStatusBytes("VmHWM");
    platform::x11test::waitUntil([] { return false; }, 200ms);
    const std::int64_t after = testing::processStatusBytes("VmRSS");
    heartbeat.stop();
    std::cout << "[ figures  ] 200 MB text: stored in " << seconds << " s; longest event-loop wait "
              << heartbeat.longestGapSeconds() * 1000 << " ms; resident set " << idle / 1'000'000
              << " MB idle, peak +" << (peak - idle) / 1'000'000 << " MB, after +"
              << (after - idle) / 1'000'000 << " MB\n";

    const ClipboardEntry& entry = store->entries()[0];
    EXPECT_EQ(entry.fingerprint, fingerprint);
    ASSERT_EQ(entry.items.size(), 1u);
    EXPECT_EQ(entry.items[0].representations.at(0).byteCount, static_cast<std::int64_t>(size));
    EXPECT_EQ(store->search("Hafenkante", LibraryFilter::all).size(), 1u);
    // The fault this guards against took 2.8 GB; far above what it takes now, so a loaded
    // machine does not fail it.
    EXPECT_LT(peak - idle, static_cast<std::int64_t>(5 * size));
    xclip.waitForFinished(1000);
}

// A large copy and a small one right behind it: the large one is transferred, built and
// written off the main thread, and the history takes both whole, in the order they were made.
// (How long the event loop waits meanwhile is the stall benchmark's figure.)
TEST_F(ClipboardCaptureEndToEndTest, ASmallCopyRightAfterALargeOneIsRecordedAfterIt)
{
    constexpr std::size_t size = 24u * 1024 * 1024;
    std::string large = "Ankerplatz opening words ";
    large.resize(size, 'l');
    const std::string largeFingerprint
        = contentFingerprint({ fingerprintPart(0, "public.utf8-plain-text", base::sha256HexString(large)) });
    const std::string small = "the small copy right after";
    const std::string smallFingerprint
        = contentFingerprint({ fingerprintPart(0, "public.utf8-plain-text", base::sha256HexString(small)) });

    const std::int64_t before = pasteboard->changeCount();
    copyWithXclip("UTF8_STRING", large);
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return pasteboard->changeCount() > before; }, 5s));
    std::string().swap(large);
    // The watcher is told of the owner change from the event loop; the small copy follows
    // as soon as it has started on the large one.
    ASSERT_TRUE(platform::x11test::waitUntil(
        [&] { return watcher->pollState().lastChangeCount() > before || store->isRecordingInBackground(); },
        5s));
    copyWithXclip("UTF8_STRING", small);

    // Generous for a loaded machine: the large copy is transferred, hashed and written first.
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return store->entries().size() >= 2; }, 90s))
        << store->entries().size() << " of 2 copies were recorded";
    settleDelivery();
    ASSERT_EQ(store->entries().size(), 2u);
    EXPECT_EQ(store->entries()[0].fingerprint, smallFingerprint);
    EXPECT_EQ(store->entries()[1].fingerprint, largeFingerprint);
    EXPECT_EQ(
        store->entries()[1].items.at(0).representations.at(0).byteCount, static_cast<std::int64_t>(size));
    EXPECT_FALSE(store->storageError());
    HistoryDatabase reopened = HistoryDatabase::open(folder / "Database" / "history.sqlite").value();
    EXPECT_EQ(reopened.loadEntries().value().size(), 2u);
}

// A file manager's copy of 100,000 files (3.2 MB of text/uri-list): recorded whole, with the
// longest wait of the event loop and the growth of the resident set in the output.
TEST_F(ClipboardCaptureEndToEndTest, AHundredThousandFileListIsRecorded)
{
    constexpr int files = 100'000;
    const std::filesystem::path real = folder / "first file.txt";
    std::ofstream(real) << "the one file that exists\n";
    std::string list = base::fileUrlFromPath(real.string()) + "\r\n";
    for (int file = 1; file < files; ++file) {
        list += "file:///srv/archive/scan-" + std::to_string(1'000'000 + file) + ".tif\r\n";
    }

    platform::x11test::MainThreadHeartbeat heartbeat;
    base::releaseFreeMemory();
    const std::int64_t idle = testing::processStatusBytes("VmRSS");
    testing::resetPeakResidentSet();
    const auto start = std::chrono::steady_clock::now();
    copyWithXclip("text/uri-list", list);
    heartbeat.restart();
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return !store->entries().empty(); }, 120s));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::int64_t peak = testing::processStatusBytes("VmHWM");
    platform::x11test::waitUntil([] { return false; }, 200ms);
    heartbeat.stop();
    std::cout << "[ figures  ] " << files << " files (" << list.size() / 1000 << " kB): stored in " << seconds
              << " s; longest event-loop wait " << heartbeat.longestGapSeconds() * 1000
              << " ms; resident set peak +" << (peak - idle) / 1'000'000 << " MB, after +"
              << (testing::processStatusBytes("VmRSS") - idle) / 1'000'000 << " MB\n";

    const ClipboardEntry& entry = store->entries()[0];
    EXPECT_EQ(entry.primaryKind, ClipboardKind::file);
    EXPECT_EQ(entry.items.size(), static_cast<std::size_t>(files));
}

} // namespace
} // namespace quillarbor
