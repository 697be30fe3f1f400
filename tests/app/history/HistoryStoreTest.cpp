#include "app/history/HistoryStore.h"

#include "app/entry/EntryPresentation.h"
#include "app/history/HistoryRepairs.h"
#include "base/Settings.h"
#include "base/Sha256.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/history/RawConnection.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const Date startTime = Date(std::chrono::seconds(1'750'000'000));

using testing::RawConnection;

const std::string refuseWrites = "CREATE TRIGGER refuse_writes BEFORE INSERT ON clipboard_entries "
                                 "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;";
const std::string refuseDeletes = "CREATE TRIGGER refuse_deletes BEFORE DELETE ON clipboard_entries "
                                  "BEGIN SELECT RAISE(ABORT, 'kept by the test'); END;";
const std::string refusedDescription = "Could not update history database: refused by the test";

// A copied text as the capture side builds it: the fingerprint stands for the exact bytes.
ClipboardEntry copiedText(const std::string& text, Date at, const std::string& source = "Editor")
{
    ClipboardEntry entry = testing::textEntry(text);
    entry.createdAt = at;
    entry.fingerprint = base::sha256HexString(text);
    entry.sourceApplication
        = SourceApplication { source, "org.example." + source, std::nullopt, std::nullopt };
    return entry;
}

// The stored form of each entry, in a fixed order: what a launch would load, compared at the
// precision the database keeps.
std::vector<std::string> rows(const auto& entries)
{
    std::vector<std::string> result;
    for (const ClipboardEntry& entry : entries) {
        result.push_back(toJson(entry).dump());
    }
    std::ranges::sort(result);
    return result;
}

ClipboardEntry withFiles(ClipboardEntry entry, const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        ClipboardRepresentation representation;
        representation.id = Uuid::random();
        representation.uti = "public.png";
        representation.byteCount = 1;
        representation.setStoragePath(path);
        entry.items.front().representations.push_back(representation);
    }
    return entry;
}

class HistoryStoreTest : public ::testing::Test {
protected:
    HistoryStoreTest()
    {
        reopenDatabase();
        assets.emplace(AssetStore::create(folder.path()).value());
    }

    fs::path databaseFile() const { return folder / "Database" / "history.sqlite"; }

    // A stored original of `bytes` (sparse) under the asset folder, as a capture leaves one.
    fs::path originalOf(const std::string& name, std::uintmax_t bytes) const
    {
        const fs::path file = folder / "Assets" / "originals" / "ee" / name;
        testing::writeFile(file, "");
        fs::resize_file(file, bytes);
        return file;
    }

    // What the library lists and counts under each filter is what the entries themselves say.
    void expectFiltersAgreeWithEntries()
    {
        const HistoryStore::FilterCounts& counts = store->filterCounts();
        for (LibraryFilter filter : allLibraryFilters) {
            std::vector<Uuid> expected;
            for (const ClipboardEntry& entry : store->entries()) {
                if (matches(filter, entry)) {
                    expected.push_back(entry.id);
                }
            }
            std::vector<Uuid> listed;
            for (const ClipboardEntry* entry : store->search("", filter)) {
                listed.push_back(entry->id);
            }
            EXPECT_EQ(listed, expected) << rawValue(filter);
            EXPECT_EQ(counts[static_cast<std::size_t>(filter)], static_cast<std::int64_t>(expected.size()))
                << rawValue(filter);
        }
    }

    void reopenDatabase()
    {
        store.reset();
        database.reset();
        HistoryDatabaseOptions options;
        options.now = [this] { return now; };
        database.emplace(HistoryDatabase::open(databaseFile(), options).value());
    }

    HistoryStore& openStore(RemoteClipboardRules rules = {})
    {
        store.reset();
        HistoryStoreOptions options;
        options.now = [this] { return now; };
        options.remoteClipboard = std::move(rules);
        store = std::make_unique<HistoryStore>(*database, *assets, settings, options);
        return *store;
    }

    // A store whose writer queue hands its results back through `storeThread`, which the test
    // runs by hand.
    HistoryStore& openBackgroundStore(
        std::size_t backgroundWriteBytes = HistoryStoreOptions {}.backgroundWriteBytes)
    {
        store.reset();
        HistoryStoreOptions options;
        options.now = [this] { return now; };
        options.storeThread = &storeThread;
        options.backgroundWriteBytes = backgroundWriteBytes;
        store = std::make_unique<HistoryStore>(*database, *assets, settings, options);
        return *store;
    }

    // Runs the writer queue's next result once it has come back through the store's thread.
    void awaitWriter()
    {
        for (int waited = 0; storeThread.pendingCount() == 0 && waited < 10'000; ++waited) {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(storeThread.runPending(), 1u);
    }

    // Runs what comes back from the writer queue until nothing of the store's is left there.
    void awaitWriterIdle()
    {
        for (int waited = 0; store->isWritingInBackground() && waited < 10'000; ++waited) {
            if (storeThread.runPending() == 0) {
                std::this_thread::sleep_for(1ms);
            }
        }
        ASSERT_FALSE(store->isWritingInBackground());
    }

    // Records at the capture's own time, as the watcher does.
    bool record(const ClipboardEntry& capture)
    {
        now = capture.createdAt;
        return store->insert(capture);
    }

    const ClipboardEntry* find(const Uuid& id) const
    {
        auto found = std::ranges::find(store->entries(), id, &ClipboardEntry::id);
        return found == store->entries().end() ? nullptr : &*found;
    }

    std::vector<const ClipboardEntry*> live() const
    {
        std::vector<const ClipboardEntry*> result;
        for (const ClipboardEntry& entry : store->entries()) {
            if (!entry.isInTrash()) {
                result.push_back(&entry);
            }
        }
        return result;
    }

    // The connection finds out about another connection's schema change with its next
    // statement (which then ends without rows); only the statements after it fail to prepare.
    void noticeSchemaChange() { (void)database->loadEntries(); }

    void expectStoredAsInMemory()
    {
        EXPECT_EQ(rows(database->loadEntries().value()), rows(store->entries()));
    }

    fs::path storeAsset(std::string_view bytes) { return assets->store(bytes, "public.png").value().url; }

    testing::TemporaryDirectory folder;
    Date now = startTime;
    base::Settings settings;
    std::optional<HistoryDatabase> database;
    std::optional<AssetStore> assets;
    platform::FakeMainThread storeThread;
    std::unique_ptr<HistoryStore> store;
};

// The duplicate rules of recording, one copy after the other. Each row records its earlier
// copies, then the capture, and says which entry carries the result.
TEST_F(HistoryStoreTest, RecordingFollowsTheDuplicateAndMergeRules)
{
    struct Copy {
        std::string text;
        std::chrono::milliseconds at;
        std::string source = "Editor";
        bool withHTML = false;
        bool pinned = false;
        std::int64_t useCount = 0;
        bool trashed = false;
    };
    struct Case {
        std::string name;
        std::vector<Copy> earlier;
        Copy capture;
        bool countsAsNew;
        std::size_t liveCount;
        std::size_t trashCount;
        int carrier; // index of the earlier copy whose id the result keeps; -1: the capture's
        std::chrono::milliseconds carrierCreatedAt;
        std::string carrierSource;
        bool carrierPinned = false;
        std::int64_t carrierUseCount = 0;
    };
    const std::vector<Case> cases {
        { "first capture of an empty history", {}, { "alpha", 0ms }, true, 1, 0, -1, 0ms, "Editor" },
        { "same text again 3 s later", { { "alpha", 0ms, "Editor", false, true, 4 } },
            { "alpha", 3s, "Terminal" }, false, 1, 0, 0, 3s, "Editor", true, 4 },
        { "same text 5 min later while still the newest", { { "alpha", 0ms } }, { "alpha", 300s, "Terminal" },
            false, 1, 0, 0, 300s, "Editor" },
        { "A, B, then A again 5 min later", { { "alpha", 0ms, "Editor", false, true, 2 }, { "beta", 1s } },
            { "alpha", 300s, "Terminal" }, true, 2, 0, 0, 300s, "Terminal", true, 2 },
        { "same text with other line endings 2 s apart", { { "one\r\ntwo", 0ms } },
            { "one\ntwo", 2s, "Terminal" }, false, 1, 1, -1, 2s, "Editor" },
        { "earlier copy with HTML survives the merge", { { "one\r\ntwo", 0ms, "Browser", true } },
            { "one\ntwo", 2s, "Terminal" }, false, 1, 1, 0, 2s, "Browser" },
        { "merge keeps favourite and the largest use count",
            { { "one\r\ntwo", 0ms, "Editor", false, true, 4 } },
            { "one\ntwo", 2s, "Terminal", false, false, 3 }, false, 1, 1, -1, 2s, "Editor", true, 4 },
        { "content only in the trash makes a new entry",
            { { "alpha", 0ms, "Editor", false, false, 0, true } }, { "alpha", 60s }, true, 1, 1, -1, 60s,
            "Editor" },
        { "10.0 s after an older same copy: a duplicate", { { "alpha", 0ms }, { "beta", 5s } },
            { "alpha", 10s, "Terminal" }, false, 2, 0, 0, 10s, "Editor" },
        { "10.001 s after: taken over but new", { { "alpha", 0ms }, { "beta", 5s } },
            { "alpha", 10'001ms, "Terminal" }, true, 2, 0, 0, 10'001ms, "Terminal" },
    };

    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        std::error_code ignored;
        store.reset();
        database.reset();
        fs::remove_all(folder / "Database", ignored);
        reopenDatabase();
        openStore();

        auto make = [](const Copy& copy) {
            ClipboardEntry entry = copiedText(copy.text, startTime + copy.at, copy.source);
            if (copy.withHTML) {
                entry.primaryKind = ClipboardKind::richText;
                entry.items.front().representations.push_back(
                    testing::textRepresentation("<p>" + copy.text + "</p>", "public.html"));
                entry.fingerprint = base::sha256HexString("html" + copy.text);
            }
            entry.useCount = copy.useCount;
            return entry;
        };
        std::vector<Uuid> earlierIds;
        for (const Copy& copy : row.earlier) {
            ClipboardEntry entry = make(copy);
            earlierIds.push_back(entry.id);
            record(entry);
            if (copy.pinned) {
                store->setPinned(true, { entry.id });
            }
            if (copy.trashed) {
                store->moveToTrash({ entry.id });
            }
        }
        ClipboardEntry capture = make(row.capture);
        EXPECT_EQ(record(capture), row.countsAsNew);

        EXPECT_EQ(live().size(), row.liveCount);
        EXPECT_EQ(store->entries().size() - live().size(), row.trashCount);
        Uuid carrierId = row.carrier < 0 ? capture.id : earlierIds.at(static_cast<std::size_t>(row.carrier));
        const ClipboardEntry* carrier = find(carrierId);
        ASSERT_NE(carrier, nullptr);
        EXPECT_FALSE(carrier->isInTrash());
        EXPECT_EQ(store->entries().front().id, carrierId);
        EXPECT_EQ(carrier->createdAt, startTime + row.carrierCreatedAt);
        ASSERT_TRUE(carrier->sourceApplication);
        EXPECT_EQ(carrier->sourceApplication->name, row.carrierSource);
        EXPECT_EQ(carrier->isPinned, row.carrierPinned);
        EXPECT_EQ(carrier->useCount, row.carrierUseCount);
        EXPECT_FALSE(store->storageError());
        // What the store holds is what the next launch loads.
        expectStoredAsInMemory();
    }
}

TEST_F(HistoryStoreTest, ACopyOfAScreenshotsCurrentImageMovesTheScreenshotUp)
{
    openStore();
    ClipboardEntry screenshot = testing::entryWithItems(
        ClipboardKind::image, { { testing::imageRepresentation("public.png", 40, 30) } });
    screenshot.createdAt = startTime;
    ScreenshotRecord document;
    document.documentID = Uuid::random();
    document.isCapture = true;
    document.currentImage = testing::imageRepresentation("public.png", 40, 30);
    document.currentImage->sha256 = std::string(64, 'c');
    document.documentRevision = 2;
    document.currentRevision = 2;
    screenshot.screenshot = document;
    ASSERT_TRUE(store->save(screenshot));
    ClipboardEntry other = copiedText("other", startTime + 30s);
    record(other);

    auto imageCopy = [&](Date at) {
        ClipboardEntry copy = testing::entryWithItems(
            ClipboardKind::image, { { testing::imageRepresentation("public.tiff", 40, 30) } });
        copy.items[0].representations[0].sha256 = std::string(64, 'c');
        copy.fingerprint = std::string(64, 'e');
        copy.createdAt = at;
        return copy;
    };
    EXPECT_TRUE(record(imageCopy(startTime + 60s)));
    EXPECT_EQ(store->entries().size(), 2u);
    EXPECT_EQ(store->entries().front().id, screenshot.id);
    EXPECT_EQ(store->entries().front().createdAt, startTime + 60s);

    // Already the newest: it moves in time but the copy is not news.
    EXPECT_FALSE(record(imageCopy(startTime + 600s)));
    EXPECT_EQ(store->entries().size(), 2u);

    // An image that no longer shows the document is never matched.
    ClipboardEntry stale = store->entries().front();
    stale.screenshot->currentRevision = 3;
    ASSERT_TRUE(store->save(stale));
    EXPECT_TRUE(record(imageCopy(startTime + 900s)));
    EXPECT_EQ(store->entries().size(), 3u);
}

TEST_F(HistoryStoreTest, RepairsRunOncePerDatabase)
{
    // Three copies of one text with no gap above 10 s, and one more a minute later.
    std::vector<ClipboardEntry> stored { copiedText("one\r\ntwo", startTime + 76s),
        copiedText("one\ntwo", startTime + 16s, "Newest"), copiedText("one\rtwo", startTime + 8s),
        copiedText("one\ntwo\n", startTime + 5s), copiedText("one\r\ntwo", startTime + 0s, "Oldest") };
    stored[0].fingerprint = base::sha256HexString("later");
    stored[4].useCount = 7;
    stored[4].isPinned = true;
    ASSERT_TRUE(database->saveEntries(stored));
    now = startTime + 100s;

    openStore();
    EXPECT_FALSE(store->storageError());
    std::vector<const ClipboardEntry*> kept = live();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0]->id, stored[0].id);
    // Of equally rich copies the newest survives, with the standing of the whole run.
    EXPECT_EQ(kept[1]->id, stored[1].id);
    EXPECT_EQ(kept[1]->createdAt, startTime + 16s);
    EXPECT_TRUE(kept[1]->isPinned);
    EXPECT_EQ(kept[1]->useCount, 7);
    EXPECT_EQ(kept[2]->id, stored[3].id); // a trailing line break is other content
    EXPECT_TRUE(find(stored[2].id)->isInTrash());
    EXPECT_TRUE(find(stored[4].id)->isInTrash());
    expectStoredAsInMemory();
    for (int number : { HistoryRepairs::searchIndexRebuild, HistoryRepairs::duplicateContentMerge,
             HistoryRepairs::richDocumentMerge }) {
        EXPECT_TRUE(database->isMigrationRecorded(number)) << number;
    }
    // Without the remote-clipboard rules those repairs wait for a launch that has them.
    EXPECT_FALSE(database->isMigrationRecorded(HistoryRepairs::emptyPlaceholderTrash));
    EXPECT_FALSE(database->isMigrationRecorded(HistoryRepairs::remoteSourceRepair));
    // Done once per database: the repairs run again do none, waiting ones included.
    HistoryRepairs rerun(*store);
    ASSERT_TRUE(rerun.run());
    EXPECT_FALSE(rerun.repaired());

    // New duplicates written behind the store's back stay apart at the next launch.
    ClipboardEntry again = copiedText("one\r\ntwo", startTime + 90s);
    ClipboardEntry andAgain = copiedText("one\ntwo", startTime + 91s);
    ASSERT_TRUE(database->saveEntries({ again, andAgain }));
    RemoteClipboardRules rules;
    rules.isEmptyPlaceholder = [](const ClipboardEntry& entry) { return entry.fingerprint == "placeholder"; };
    rules.remoteClipboardSource
        = [](const std::vector<base::UrlComponents>&, bool) { return std::optional<SourceApplication>(); };
    reopenDatabase();
    openStore(rules);
    EXPECT_FALSE(find(again.id)->isInTrash());
    EXPECT_FALSE(find(andAgain.id)->isInTrash());
    EXPECT_EQ(live().size(), 5u);
    for (int number : { HistoryRepairs::emptyPlaceholderTrash, HistoryRepairs::serverPlaceholderTrash,
             HistoryRepairs::remoteSourceRepair }) {
        EXPECT_TRUE(database->isMigrationRecorded(number)) << number;
    }
}

TEST_F(HistoryStoreTest, RemoteClipboardRepairsAndPlaceholdersFollowTheGivenRules)
{
    auto fileEntry = [](const std::string& path, Date at) {
        ClipboardEntry entry = testing::entryWithItems(
            ClipboardKind::file, { { testing::fileUrlRepresentation("file://" + path) } });
        entry.createdAt = at;
        entry.fingerprint = base::sha256HexString(path);
        return entry;
    };
    ClipboardEntry clientPlaceholder = fileEntry("/tmp/com.netease.uuremote/Clipboard/empty.png", startTime);
    ClipboardEntry serverPlaceholder
        = fileEntry("/tmp/com.netease.uuremote.server/Clipboard/empty.png", startTime + 1s);
    ClipboardEntry remote = fileEntry("/tmp/com.netease.uuremote/Clipboard/full.png", startTime + 2s);
    ClipboardEntry trashedRemote = fileEntry("/tmp/com.netease.uuremote/Clipboard/old.png", startTime + 3s);
    trashedRemote.deletedAt = startTime + 4s;
    ASSERT_TRUE(database->saveEntries({ clientPlaceholder, serverPlaceholder, remote, trashedRemote }));

    const SourceApplication tool { "UU Remote", "com.netease.uuremote", std::nullopt,
        SourceApplication::Attribution::synchronization };
    RemoteClipboardRules rules;
    rules.isEmptyPlaceholder = [](const ClipboardEntry& entry) {
        std::vector<std::string> paths = entryFilePaths(entry);
        return paths.size() == 1 && paths[0].ends_with("empty.png");
    };
    rules.remoteClipboardSource = [&](const std::vector<base::UrlComponents>& urls, bool) {
        return urls.size() == 1 && urls[0].path.starts_with("/tmp/com.netease.uuremote") ? std::optional(tool)
                                                                                         : std::nullopt;
    };
    now = startTime + 60s;
    openStore(rules);
    EXPECT_FALSE(store->storageError());
    EXPECT_EQ(find(clientPlaceholder.id)->deletedAt, now);
    EXPECT_EQ(find(serverPlaceholder.id)->deletedAt, now);
    EXPECT_FALSE(find(remote.id)->isInTrash());
    EXPECT_EQ(find(remote.id)->sourceApplication, tool);
    // Trashed entries are not trashed again, but their source is still corrected.
    EXPECT_EQ(find(trashedRemote.id)->deletedAt, startTime + 4s);
    EXPECT_EQ(find(trashedRemote.id)->sourceApplication, tool);
    expectStoredAsInMemory();

    // A placeholder that is still empty is never recorded.
    EXPECT_FALSE(record(fileEntry("/tmp/com.netease.uuremote/Clipboard/empty.png", startTime + 70s)));
    EXPECT_EQ(store->entries().size(), 4u);
}

TEST_F(HistoryStoreTest, RichDocumentCopiesMergeWhenNothingCameBetween)
{
    auto document = [](Date at, const std::string& source) {
        ClipboardEntry entry = testing::entryWithItems(ClipboardKind::richText,
            { { testing::textRepresentation("<h1>Plan</h1><img src=x>", "public.html") } });
        entry.createdAt = at;
        entry.fingerprint = base::sha256HexString(source);
        entry.sourceApplication = SourceApplication { source, std::nullopt, std::nullopt, std::nullopt };
        return entry;
    };
    // An hour apart with nothing between: one copy. Another pair with a text between: two.
    ClipboardEntry first = document(startTime, "First");
    ClipboardEntry second = document(startTime + 1h, "Second");
    ClipboardEntry third = document(startTime + 3h, "Third");
    ClipboardEntry between = copiedText("between", startTime + 2h);
    ASSERT_TRUE(database->saveEntries({ first, second, between, third }));
    now = startTime + 4h;

    openStore();
    EXPECT_TRUE(find(first.id)->isInTrash());
    const ClipboardEntry* survivor = find(second.id);
    ASSERT_FALSE(survivor->isInTrash());
    EXPECT_EQ(survivor->createdAt, startTime + 1h);
    EXPECT_EQ(survivor->sourceApplication->name, "First");
    EXPECT_FALSE(find(third.id)->isInTrash());
    EXPECT_EQ(live().size(), 3u);
}

TEST_F(HistoryStoreTest, RestoredEntriesComeBackFirstWithOneTime)
{
    openStore();
    ClipboardEntry a = copiedText("a", startTime);
    ClipboardEntry b = copiedText("b", startTime + 1s);
    ClipboardEntry c = copiedText("c", startTime + 2s);
    for (const ClipboardEntry& entry : { a, b, c }) {
        record(entry);
    }
    store->moveToTrash({ a.id, c.id });
    EXPECT_TRUE(find(a.id)->isInTrash());

    now = startTime + 3600s;
    store->restore({ a.id, c.id });
    const auto& entries = store->entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].id, c.id);
    EXPECT_EQ(entries[1].id, a.id);
    EXPECT_EQ(entries[2].id, b.id);
    for (std::size_t i : { 0u, 1u }) {
        EXPECT_EQ(entries[i].createdAt, now);
        EXPECT_FALSE(entries[i].isInTrash());
    }
    expectStoredAsInMemory();
}

TEST_F(HistoryStoreTest, DeletingRemovesOnlyFilesNoOtherEntryUses)
{
    openStore();
    fs::path own = storeAsset("own bytes");
    fs::path shared = storeAsset("shared bytes");
    fs::path outside = folder / "Documents" / "report.png";
    testing::writeFile(outside, "not ours");

    ClipboardEntry leaving = withFiles(copiedText("leaving", startTime), { own, shared, outside });
    ClipboardEntry staying = withFiles(copiedText("staying", startTime + 1s), { shared });
    ClipboardEntry trashed = withFiles(copiedText("trashed", startTime + 2s), { shared });
    for (const ClipboardEntry& entry : { leaving, staying, trashed }) {
        record(entry);
    }
    store->moveToTrash({ trashed.id });

    store->deletePermanently({ leaving.id, staying.id });
    EXPECT_EQ(find(leaving.id), nullptr);
    EXPECT_FALSE(fs::exists(own));
    // A trashed entry still needs it; a payload path outside the asset folders is not ours.
    EXPECT_TRUE(fs::exists(shared));
    EXPECT_TRUE(fs::exists(outside));

    // A capture being built with the same bytes keeps the file it was handed.
    fs::path again = storeAsset("shared bytes");
    ASSERT_EQ(again, shared);
    store->emptyTrash();
    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(fs::exists(shared));
    record(withFiles(copiedText("rebuilt", startTime + 3s), { again }));
    store->emptyTrash();
    store->clearNonFavorites();
    store->emptyTrash();
    EXPECT_FALSE(fs::exists(shared));
    EXPECT_TRUE(database->loadEntries().value().empty());
}

// Every place an entry can name a stored file from. The store measures such a file once and
// remembers its size while some entry names it, found by any string of its path; once the last
// entry that names it is gone, the file is measured afresh.
TEST_F(HistoryStoreTest, StoredFilesAreFoundByPathAndRememberedWhileAnEntryNamesThem)
{
    struct Case {
        std::string_view name;
        std::function<void(ClipboardEntry&, const std::string&)> nameFile;
        std::int64_t fallback;
    };
    const std::vector<Case> cases {
        { "data file",
            [](ClipboardEntry& entry, const std::string& path) { entry = withFiles(entry, { path }); }, 1 },
        { "thumbnail",
            [](ClipboardEntry& entry, const std::string& path) {
                ClipboardRepresentation image = testing::imageRepresentation("public.png", 4, 4);
                image.setStoragePath(std::nullopt);
                image.setThumbnailPath(path);
                entry.items.front().representations.push_back(image);
            },
            0 },
        { "screenshot image",
            [](ClipboardEntry& entry, const std::string& path) {
                ScreenshotRecord document;
                document.documentID = Uuid::random();
                document.isCapture = true;
                ClipboardRepresentation image = testing::imageRepresentation("public.png", 4, 4);
                image.setStoragePath(path);
                image.setThumbnailPath(std::nullopt);
                document.currentImage = image;
                entry.screenshot = document;
            },
            1000 },
    };
    openStore();
    int round = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ++round;
        // Outside the asset folders, so that removing the entries leaves the file in place.
        const std::string path
            = (folder / "Documents" / ("picture-" + std::to_string(round) + ".png")).string();
        testing::writeFile(path, "four");
        ClipboardEntry first = copiedText("first " + std::to_string(round), now + 1s);
        ClipboardEntry second = copiedText("second " + std::to_string(round), now + 2s);
        test.nameFile(first, path);
        test.nameFile(second, path);
        ASSERT_TRUE(store->save(first));
        ASSERT_TRUE(store->save(second));

        // Measured once: a later change on disk does not show while entries name the file.
        EXPECT_EQ(store->fileSize(std::string(path), test.fallback), 4);
        testing::writeFile(path, "eight by");
        EXPECT_EQ(store->fileSize(std::string(path), test.fallback), 4);
        EXPECT_EQ(
            store->storedFileSizes(first), (std::unordered_map<std::string, std::int64_t> { { path, 4 } }));

        // One entry gone, the other still names the file and finds it by its path.
        store->deletePermanently({ first.id });
        EXPECT_EQ(store->fileSize(std::string(path), test.fallback), 4);
        store->moveToTrash({ second.id });
        EXPECT_EQ(store->fileSize(std::string(path), test.fallback), 4) << "a trashed entry still names it";

        store->deletePermanently({ second.id });
        EXPECT_TRUE(fs::exists(path));
        EXPECT_EQ(store->fileSize(std::string(path), test.fallback), 8);
        fs::remove(path);
        EXPECT_EQ(store->fileSize(std::string(path), test.fallback), test.fallback);
    }
    EXPECT_TRUE(store->entries().empty());
}

TEST_F(HistoryStoreTest, DatabaseFailuresBecomeStorageErrorAndTheHistoryMatchesTheFile)
{
    openStore();
    std::vector<HistoryStore::Change> changes;
    store->observe([&](HistoryStore::Change change) { changes.push_back(change); });
    ClipboardEntry first = copiedText("first", startTime);
    EXPECT_TRUE(record(first));

    RawConnection raw(databaseFile());
    raw.execute(refuseWrites);
    ClipboardEntry second = copiedText("second", startTime + 1s);
    changes.clear();
    const HistoryStore::InsertResult refused = store->record(second);
    EXPECT_FALSE(refused.isNew);
    EXPECT_FALSE(refused.stored);
    ASSERT_TRUE(refused.failure) << "the refusal goes to the caller, who says why";
    EXPECT_EQ(refused.failure->description(), refusedDescription);
    // A capture the file did not take is not shown: a restart would not bring it back.
    EXPECT_EQ(find(second.id), nullptr);
    EXPECT_EQ(store->entries().front().id, first.id);
    EXPECT_EQ(store->storageError(), refusedDescription);
    EXPECT_EQ(std::ranges::count(changes, HistoryStore::Change::storageError), 1);
    // One that would take over an older entry leaves that entry as it was.
    EXPECT_FALSE(store->record(copiedText("first", startTime + 2s)).stored);
    ASSERT_EQ(store->entries().size(), 1u);
    EXPECT_EQ(store->entries().front().id, first.id);
    EXPECT_EQ(store->entries().front().createdAt, first.createdAt);

    store->markUsed(first.id);
    EXPECT_EQ(find(first.id)->useCount, 1);
    store->setPinned(true, { first.id });
    EXPECT_TRUE(find(first.id)->isPinned);
    store->moveToTrash({ first.id });
    EXPECT_TRUE(find(first.id)->isInTrash());

    // save() alone reports the failure, and changes nothing.
    ClipboardEntry screenshot = copiedText("screenshot", startTime + 2s);
    HistoryDatabaseResult<void> saved = store->save(screenshot);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().description(), refusedDescription);
    EXPECT_EQ(find(screenshot.id), nullptr);

    raw.execute(refuseDeletes);
    store->deletePermanently({ first.id });
    EXPECT_EQ(store->storageError(), "Could not update history database: kept by the test");
    EXPECT_NE(find(first.id), nullptr);

    // Once writes go through again, captures are stored and the error is gone.
    raw.execute("DROP TRIGGER refuse_writes; DROP TRIGGER refuse_deletes;");
    const HistoryStore::InsertResult third = store->record(copiedText("third", startTime + 3s));
    EXPECT_TRUE(third.isNew);
    EXPECT_TRUE(third.stored);
    EXPECT_FALSE(store->storageError());
    EXPECT_EQ(store->entries().size(), 2u);
    EXPECT_EQ(database->loadEntries().value().size(), 2u);
}

// An error stands until a write that could have failed the same way succeeds: moving nothing
// to the trash writes nothing, and a deletion saves no entry, so neither may clear it; a trash
// move that saves entries does.
TEST_F(HistoryStoreTest, AStandingStorageErrorOutlivesWhatSavesNoEntry)
{
    openStore();
    ClipboardEntry kept = copiedText("kept", startTime);
    ClipboardEntry deleted = copiedText("deleted", startTime + 1s);
    ASSERT_TRUE(record(kept));
    ASSERT_TRUE(record(deleted));
    RawConnection raw(databaseFile());
    raw.execute(refuseWrites);
    ASSERT_FALSE(store->record(copiedText("refused", startTime + 2s)).stored);
    ASSERT_EQ(store->storageError(), refusedDescription);
    std::vector<HistoryStore::Change> changes;
    store->observe([&](HistoryStore::Change change) { changes.push_back(change); });

    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Case> keeping {
        { "an empty set to the trash", [&] { store->moveToTrash({}); } },
        { "unknown ids to the trash",
            [&] {
                store->moveToTrash({ Uuid::random(), Uuid::random() });
            } },
        { "a permanent deletion", [&] { store->deletePermanently({ deleted.id }); } },
        { "a permanent deletion of unknown ids", [&] { store->deletePermanently({ Uuid::random() }); } },
    };
    for (const Case& test : keeping) {
        SCOPED_TRACE(test.name);
        test.act();
        EXPECT_EQ(store->storageError(), refusedDescription);
    }
    EXPECT_EQ(std::ranges::count(changes, HistoryStore::Change::storageError), 0);
    EXPECT_EQ(find(deleted.id), nullptr) << "the deletion itself went through";
    ASSERT_EQ(database->loadEntries().value().size(), 1u);

    store->moveToTrash({ kept.id });
    EXPECT_FALSE(store->storageError());
    EXPECT_TRUE(database->loadEntries().value().front().isInTrash());
}

// The capture side encodes a capture's row ahead of its write. The row written must always be
// the entry the history shows: the ready payload serves only the capture it was made from.
TEST_F(HistoryStoreTest, APayloadEncodedAheadIsWrittenOnlyForTheEntryItWasMadeFrom)
{
    openStore();
    ClipboardEntry first = copiedText("first", startTime);
    now = first.createdAt;
    EXPECT_TRUE(store->record(first, HistoryDatabase::encode(first).value()).stored);
    expectStoredAsInMemory();

    // A payload of another entry is not written under this one's row.
    ClipboardEntry second = copiedText("second", startTime + 1s);
    now = second.createdAt;
    EXPECT_TRUE(store->record(second, HistoryDatabase::encode(first).value()).stored);
    expectStoredAsInMemory();
    EXPECT_EQ(store->search("second", LibraryFilter::all).size(), 1u);
    EXPECT_EQ(store->search("first", LibraryFilter::all).size(), 1u);

    // A copy of the first text again takes over the first entry: the row written is that
    // entry, moved up, not the capture the payload was made from.
    ClipboardEntry again = copiedText("first", startTime + 2s);
    now = again.createdAt;
    EXPECT_TRUE(store->record(again, HistoryDatabase::encode(again).value()).stored);
    ASSERT_EQ(store->entries().size(), 2u);
    EXPECT_EQ(store->entries().front().id, first.id);
    expectStoredAsInMemory();

    // A refused write leaves nothing behind, as without a ready payload.
    RawConnection raw(databaseFile());
    raw.execute(refuseWrites);
    ClipboardEntry third = copiedText("third", startTime + 3s);
    now = third.createdAt;
    EXPECT_FALSE(store->record(third, HistoryDatabase::encode(third).value()).stored);
    EXPECT_EQ(find(third.id), nullptr);
    EXPECT_EQ(store->storageError(), refusedDescription);
    expectStoredAsInMemory();
}

// Captures recorded in order, the large ones written by the store's writer queue over a
// connection of its own: the history shows an entry once its row has committed, a later small
// capture waits behind a large one, and a refused background write leaves the history as
// the file has it.
TEST_F(HistoryStoreTest, LargeCapturesAreWrittenInTheBackgroundAndRecordedInOrder)
{
    openBackgroundStore(64 * 1024);
    std::vector<std::pair<std::string, HistoryStore::InsertResult>> completed;
    auto recordInOrder = [&](const ClipboardEntry& capture, const std::string& name, bool encodeAhead) {
        now = capture.createdAt;
        store->recordInOrder(capture,
            encodeAhead ? std::optional(HistoryDatabase::encode(capture).value()) : std::nullopt,
            [&completed, name](HistoryStore::InsertResult result) { completed.emplace_back(name, result); });
    };

    ClipboardEntry small = copiedText("small before", startTime);
    recordInOrder(small, "small before", true);
    ASSERT_EQ(completed.size(), 1u) << "a small capture is written at once";
    EXPECT_EQ(store->entries().front().id, small.id);

    ClipboardEntry large = copiedText(std::string(256 * 1024, 'L'), startTime + 1s);
    ClipboardEntry after = copiedText("small after", startTime + 2s);
    recordInOrder(large, "large", true);
    recordInOrder(after, "small after", false);
    EXPECT_TRUE(store->isRecordingInBackground());
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(store->entries().size(), 1u) << "nothing shown before its row is in the file";

    awaitWriter();
    ASSERT_EQ(completed.size(), 3u);
    EXPECT_EQ(completed[1].first, "large");
    EXPECT_EQ(completed[2].first, "small after");
    EXPECT_TRUE(completed[1].second.isNew && completed[1].second.stored);
    EXPECT_TRUE(completed[2].second.isNew && completed[2].second.stored);
    ASSERT_EQ(store->entries().size(), 3u);
    EXPECT_EQ(store->entries()[0].id, after.id);
    EXPECT_EQ(store->entries()[1].id, large.id);
    EXPECT_FALSE(store->isRecordingInBackground());
    expectStoredAsInMemory();

    // The same large text again, 5 minutes later with another entry newest, takes its entry
    // over in the background: until the write commits the entry stays as it was.
    ClipboardEntry again = copiedText(std::string(256 * 1024, 'L'), startTime + 5min);
    recordInOrder(again, "large again", false);
    EXPECT_EQ(store->entries()[1].createdAt, large.createdAt);
    awaitWriter();
    ASSERT_EQ(completed.size(), 4u);
    EXPECT_TRUE(completed[3].second.isNew);
    ASSERT_EQ(store->entries().size(), 3u);
    EXPECT_EQ(store->entries().front().id, large.id);
    EXPECT_EQ(store->entries().front().createdAt, again.createdAt);
    expectStoredAsInMemory();

    // A refused background write sets the error and shows nothing of the capture; the next
    // stored capture clears the error.
    RawConnection raw(databaseFile());
    raw.execute(refuseWrites);
    ClipboardEntry refused = copiedText(std::string(300 * 1024, 'R'), startTime + 6min);
    recordInOrder(refused, "refused", true);
    awaitWriter();
    ASSERT_EQ(completed.size(), 5u);
    EXPECT_FALSE(completed[4].second.stored);
    EXPECT_FALSE(completed[4].second.isNew);
    EXPECT_EQ(find(refused.id), nullptr);
    EXPECT_EQ(store->storageError(), refusedDescription);
    noticeSchemaChange();
    expectStoredAsInMemory();

    raw.execute("DROP TRIGGER refuse_writes;");
    ClipboardEntry last = copiedText(std::string(300 * 1024, 'Z'), startTime + 7min);
    recordInOrder(last, "last", true);
    awaitWriter();
    EXPECT_TRUE(completed.back().second.stored);
    EXPECT_FALSE(store->storageError());
    EXPECT_EQ(store->entries().front().id, last.id);
    expectStoredAsInMemory();

    // After a huge row the writer goes on over a fresh connection, which writes alike.
    ClipboardEntry huge = copiedText(std::string(9 * 1024 * 1024, 'H'), startTime + 8min);
    ClipboardEntry next = copiedText(std::string(300 * 1024, 'N'), startTime + 9min);
    recordInOrder(huge, "huge", true);
    awaitWriter();
    recordInOrder(next, "next", false);
    awaitWriter();
    ASSERT_EQ(completed.size(), 8u);
    EXPECT_TRUE(completed[6].second.stored && completed[7].second.stored);
    EXPECT_EQ(store->entries()[0].id, next.id);
    EXPECT_EQ(store->entries()[1].id, huge.id);
    expectStoredAsInMemory();
}

// A huge text copied is held in memory only until its row has committed; from then on the
// history reads it back from the row, whole and byte for byte, through uses, a restart and
// the duplicate rules, which compare it with the next copy without reading it back when
// their starts differ.
TEST_F(HistoryStoreTest, AHugeCaptureIsReadBackFromItsRowOnceWritten)
{
    openBackgroundStore();
    std::string text = "first line\r\n";
    while (text.size() < 2 * 1024 * 1024) {
        text += "a \"line\" of caf\u00e9 \U0001F600 and \\ \t\x02 " + std::to_string(text.size()) + "\r\n";
    }
    std::vector<HistoryStore::InsertResult> results;
    auto recordInOrder = [&](const ClipboardEntry& capture) {
        now = capture.createdAt;
        store->recordInOrder(capture, HistoryDatabase::encode(capture).value(),
            [&results](HistoryStore::InsertResult result) { results.push_back(result); });
        awaitWriterIdle();
    };
    const ClipboardEntry capture = copiedText(text, startTime);
    recordInOrder(capture);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].isNew && results[0].stored);
    const base::CompactText& kept = store->entries().front().items[0].representations[0].inlineText;
    EXPECT_TRUE(kept.isInSource());
    EXPECT_TRUE(kept.value() == text);
    // Titled by the start it keeps, without reading the rest back.
    const std::string title = entryTitle(store->entries().front());
    EXPECT_TRUE(title.starts_with("first line\r\na \"line\""));
    EXPECT_LE(title.size(), 64u * 1024u);

    store->markUsed(capture.id);
    EXPECT_TRUE(store->entries().front().items[0].representations[0].inlineText.value() == text);
    expectStoredAsInMemory();

    // The same text with line feeds only, from another application: a duplicate, merged.
    std::string lineFeeds = text;
    std::erase(lineFeeds, '\r');
    recordInOrder(copiedText(lineFeeds, startTime + 3s, "Terminal"));
    ASSERT_EQ(live().size(), 1u);
    // Another huge text that starts alike is no duplicate.
    recordInOrder(copiedText(text + "and a different end", startTime + 5s));
    EXPECT_EQ(live().size(), 2u);

    reopenDatabase();
    openStore();
    const auto& entries = store->entries();
    ASSERT_EQ(entries.size(), 3u);
    for (const ClipboardEntry& entry : entries) {
        EXPECT_TRUE(entry.items[0].representations[0].inlineText.isInSource());
    }
    const ClipboardEntry* first = find(capture.id);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->useCount, 1);
    EXPECT_TRUE(first->items[0].representations[0].inlineText.value() == text);
}

// Clearing the history and emptying the trash are one transaction each, written on the
// writer queue: the history changes once, when the file has it, with the rules of one entry at
// a time (favourites stay, trashed entries keep their time, files still used stay), and a
// restart shows the same history.
TEST_F(HistoryStoreTest, ClearingAndEmptyingAreOneBackgroundTransactionWithTheEntryRules)
{
    openBackgroundStore();
    fs::path own = storeAsset("own bytes");
    fs::path shared = storeAsset("shared bytes");
    fs::path trashedOwn = storeAsset("trashed bytes");
    fs::path outside = folder / "Documents" / "report.png";
    testing::writeFile(outside, "not ours");

    ClipboardEntry plain = withFiles(copiedText("plain words", startTime), { own, outside });
    ClipboardEntry favourite = withFiles(copiedText("favourite words", startTime + 1s), { shared });
    ClipboardEntry sharing = withFiles(copiedText("sharing words", startTime + 2s), { shared });
    ClipboardEntry trashed = withFiles(copiedText("trashed words", startTime + 3s), { trashedOwn });
    for (const ClipboardEntry& entry : { plain, favourite, sharing, trashed }) {
        record(entry);
    }
    store->setPinned(true, { favourite.id });
    store->moveToTrash({ trashed.id });
    const Date trashedAt = now;
    int changes = 0;
    store->observe([&](HistoryStore::Change change) { changes += change == HistoryStore::Change::entries; });

    now = startTime + 1h;
    store->clearNonFavorites();
    EXPECT_TRUE(store->isChangingInBackground());
    EXPECT_FALSE(find(plain.id)->isInTrash()) << "nothing shown before the file has it";
    // A capture meanwhile waits behind the clear, so it is not cleared with the rest.
    ClipboardEntry later = copiedText("later words", startTime + 2h);
    std::optional<HistoryStore::InsertResult> laterResult;
    store->recordInOrder(
        later, std::nullopt, [&](HistoryStore::InsertResult result) { laterResult = result; });
    EXPECT_FALSE(laterResult);
    awaitWriter();
    EXPECT_FALSE(store->isChangingInBackground());
    ASSERT_TRUE(laterResult && laterResult->stored);
    EXPECT_FALSE(find(later.id)->isInTrash());
    EXPECT_EQ(find(plain.id)->deletedAt, startTime + 1h);
    EXPECT_EQ(find(sharing.id)->deletedAt, startTime + 1h);
    EXPECT_FALSE(find(favourite.id)->isInTrash());
    EXPECT_EQ(find(trashed.id)->deletedAt, trashedAt);
    EXPECT_EQ(changes, 2) << "the clear once, then the capture";
    EXPECT_FALSE(store->storageError());
    expectStoredAsInMemory();
    // Trashed entries are still found, as Recently Deleted lists them.
    EXPECT_EQ(store->search("plain", LibraryFilter::recentlyDeleted).size(), 1u);

    // A restart shows the same history.
    std::vector<std::string> before = rows(store->entries());
    reopenDatabase();
    openBackgroundStore();
    EXPECT_EQ(rows(store->entries()), before);

    changes = 0;
    store->observe([&](HistoryStore::Change change) { changes += change == HistoryStore::Change::entries; });
    store->emptyTrash();
    EXPECT_EQ(store->entries().size(), 5u);
    awaitWriter();
    EXPECT_EQ(changes, 1);
    std::vector<Uuid> left;
    for (const ClipboardEntry& entry : store->entries()) {
        left.push_back(entry.id);
    }
    EXPECT_EQ(left, (std::vector { later.id, favourite.id }));
    expectStoredAsInMemory();
    RawConnection raw(databaseFile());
    EXPECT_EQ(raw.value("SELECT count(*) FROM clipboard_search_content;"), "2");
    if (database->usesFTS5()) {
        EXPECT_EQ(raw.value("SELECT count(*) FROM clipboard_search_trigram;"), "2");
    }
    EXPECT_TRUE(store->search("plain", LibraryFilter::recentlyDeleted).empty());
    EXPECT_EQ(store->search("favourite", LibraryFilter::all).size(), 1u);

    // Closing the store waits for the files handed to the writer queue.
    before = rows(store->entries());
    reopenDatabase();
    openBackgroundStore();
    EXPECT_EQ(rows(store->entries()), before);
    EXPECT_FALSE(fs::exists(own));
    EXPECT_FALSE(fs::exists(trashedOwn));
    EXPECT_TRUE(fs::exists(shared)) << "the favourite still uses it";
    EXPECT_TRUE(fs::exists(outside)) << "not in the asset folders";
}

// A bulk change the file refuses part-way leaves both the file and the history as they were,
// and says why.
TEST_F(HistoryStoreTest, ARefusedBulkChangeRollsBackAndLeavesTheHistoryAlone)
{
    openBackgroundStore();
    fs::path file = storeAsset("trashed bytes");
    std::vector<ClipboardEntry> entries;
    for (int i = 0; i < 20; ++i) {
        entries.push_back(copiedText("entry " + std::to_string(i), startTime + std::chrono::seconds(i)));
        record(entries.back());
    }
    ClipboardEntry trashed = withFiles(copiedText("trashed", startTime + 30s), { file });
    record(trashed);
    store->moveToTrash({ trashed.id });
    const std::vector<std::string> before = rows(store->entries());

    // The live row the statement reaches last refuses, after the others were written.
    RawConnection raw(databaseFile());
    const std::string last
        = raw.value("SELECT id FROM clipboard_entries WHERE deleted_at IS NULL ORDER BY id DESC LIMIT 1;");
    struct Case {
        std::string name;
        std::string trigger;
        std::function<void()> change;
    };
    const std::vector<Case> cases {
        { "clear",
            "CREATE TRIGGER refuse BEFORE UPDATE ON clipboard_entries WHEN OLD.id = '" + last
                + "' BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;",
            [&] { store->clearNonFavorites(); } },
        { "empty",
            "CREATE TRIGGER refuse BEFORE DELETE ON clipboard_entries BEGIN SELECT RAISE(ABORT, "
            "'refused by the test'); END;",
            [&] { store->emptyTrash(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raw.execute(c.trigger);
        int changes = 0;
        HistoryStore::ObserverToken token = store->observe(
            [&](HistoryStore::Change change) { changes += change == HistoryStore::Change::entries; });
        c.change();
        ASSERT_NO_FATAL_FAILURE(awaitWriter());
        store->removeObserver(token);
        EXPECT_EQ(store->storageError(), refusedDescription);
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(rows(store->entries()), before);
        noticeSchemaChange();
        expectStoredAsInMemory();
        EXPECT_TRUE(fs::exists(file));
        raw.execute("DROP TRIGGER refuse;");
    }

    // Once the file takes writes again, the same clear goes through and clears the error.
    store->clearNonFavorites();
    ASSERT_NO_FATAL_FAILURE(awaitWriter());
    EXPECT_FALSE(store->storageError());
    EXPECT_TRUE(std::ranges::all_of(store->entries(), &ClipboardEntry::isInTrash));
    expectStoredAsInMemory();
}

// While a large capture's write waits for the file's lock, trashing, favouring, a use and a
// deletion change the history at once and reach the file behind it, in order; the store's
// thread never waits for the lock, and nothing is lost.
TEST_F(HistoryStoreTest, ChangesDuringABackgroundWriteReturnAtOnceAndLandBehindIt)
{
    store.reset();
    database.reset();
    HistoryDatabaseOptions databaseOptions;
    databaseOptions.now = [this] { return now; };
    // Long enough that a write of the store's thread waiting for the lock fails the test.
    databaseOptions.busyTimeout = 20s;
    database.emplace(HistoryDatabase::open(databaseFile(), databaseOptions).value());
    openBackgroundStore(64 * 1024);

    const ClipboardEntry trashed = copiedText("trashed", startTime);
    const ClipboardEntry favoured = copiedText("favoured", startTime + 1s);
    const ClipboardEntry used = copiedText("used", startTime + 2s);
    const ClipboardEntry deleted = copiedText("deleted", startTime + 3s);
    const ClipboardEntry restored = copiedText("restored", startTime + 4s);
    for (const ClipboardEntry& entry : { trashed, favoured, used, deleted, restored }) {
        ASSERT_TRUE(record(entry));
    }
    store->moveToTrash({ restored.id });

    // Another connection holds the write lock: the large capture's write waits for it.
    RawConnection raw(databaseFile());
    raw.execute("BEGIN IMMEDIATE;");
    const ClipboardEntry large = copiedText(std::string(256 * 1024, 'L'), startTime + 1min);
    now = large.createdAt;
    std::optional<HistoryStore::InsertResult> recorded;
    store->recordInOrder(large, HistoryDatabase::encode(large).value(),
        [&](HistoryStore::InsertResult result) { recorded = result; });
    ASSERT_TRUE(store->isRecordingInBackground());

    const auto before = std::chrono::steady_clock::now();
    now = startTime + 2min;
    store->moveToTrash({ trashed.id });
    store->setPinned(true, { favoured.id });
    store->markUsed(used.id);
    store->deletePermanently({ deleted.id });
    store->restore({ restored.id });
    store->moveToTrash({ used.id });
    const auto waited = std::chrono::steady_clock::now() - before;
    std::cout << "[ figures  ] six changes during a locked background write returned in "
              << std::chrono::duration<double, std::milli>(waited).count() << " ms\n";
    EXPECT_FALSE(store->storageError()) << *store->storageError();
    EXPECT_TRUE(store->isWritingInBackground());
    EXPECT_TRUE(find(trashed.id)->isInTrash());
    EXPECT_TRUE(find(favoured.id)->isPinned);
    EXPECT_EQ(find(used.id)->useCount, 1);
    EXPECT_EQ(find(deleted.id), nullptr);
    EXPECT_FALSE(find(restored.id)->isInTrash());
    EXPECT_EQ(find(large.id), nullptr) << "not shown before its row is in the file";

    raw.execute("COMMIT;");
    for (int waited = 0; store->isWritingInBackground() && waited < 20'000; ++waited) {
        if (storeThread.runPending() == 0) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ASSERT_FALSE(store->isWritingInBackground());
    ASSERT_TRUE(recorded);
    EXPECT_TRUE(recorded->stored && recorded->isNew);
    EXPECT_FALSE(store->storageError()) << *store->storageError();
    EXPECT_EQ(store->entries().front().id, large.id);
    EXPECT_TRUE(find(used.id)->isInTrash());
    EXPECT_EQ(find(used.id)->useCount, 1);
    expectStoredAsInMemory();

    // With the writer idle again, changes are written here at once.
    store->setPinned(true, { large.id });
    EXPECT_FALSE(store->isWritingInBackground());
    expectStoredAsInMemory();
}

// An editor's saves change the history at once and reach the file on the writer queue, in the
// order they were made and before changes made after them; the files only an older version named
// go once a newer row is in the file, and a refused row keeps them.
TEST_F(HistoryStoreTest, SavesMadeSoonShowAtOnceAndReachTheFileInOrder)
{
    openBackgroundStore();
    const fs::path first = storeAsset("first rendering");
    const fs::path second = storeAsset("second rendering");
    const fs::path third = storeAsset("third rendering");
    const ClipboardEntry older = copiedText("older", startTime);
    ClipboardEntry document = withFiles(copiedText("document", startTime + 1s), { first });
    ASSERT_TRUE(record(older));
    ASSERT_TRUE(record(document));

    std::vector<std::string> results;
    const auto note = [&](const std::string& name) {
        return [&results, name](const HistoryDatabaseResult<void>& written) {
            results.push_back(name + (written ? " written" : " refused: " + written.error().description()));
        };
    };
    // Another connection holds the write lock, so both saves are still waiting when the second
    // is made.
    {
        RawConnection raw(databaseFile());
        raw.execute("BEGIN IMMEDIATE;");
        ClipboardEntry revised = withFiles(copiedText("document", startTime + 1s), { second });
        revised.id = document.id;
        store->saveSoon(revised, note("second"));
        ClipboardEntry latest = withFiles(copiedText("document", startTime + 1s), { third });
        latest.id = document.id;
        latest.fingerprint = "latest";
        store->saveSoon(latest, note("third"));
        store->markUsed(document.id);
        // The history shows the latest version in its place, used once, before the file has any.
        ASSERT_EQ(store->entries().size(), 2u);
        EXPECT_EQ(store->entries()[0].id, document.id);
        EXPECT_EQ(store->entries()[0].fingerprint, "latest");
        EXPECT_EQ(store->entries()[0].useCount, 1);
        EXPECT_TRUE(store->isWritingInBackground());
        EXPECT_TRUE(fs::exists(first)) << "the file still names it";
        raw.execute("COMMIT;");
    }
    awaitWriterIdle();
    EXPECT_EQ(results, (std::vector<std::string> { "second written", "third written" }));
    EXPECT_FALSE(store->storageError());
    expectStoredAsInMemory();
    // Removing files is queued behind the rows; closing the store waits for it.
    store.reset();
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(fs::exists(third));

    // A refused row is told to the caller and kept as the store's error; the history keeps the
    // change, and the file, which still has the older version, keeps that version's files.
    openBackgroundStore();
    RawConnection raw(databaseFile());
    raw.execute(refuseWrites);
    noticeSchemaChange();
    const fs::path unkept = storeAsset("refused rendering");
    ClipboardEntry refused = withFiles(copiedText("document", startTime + 1s), { unkept });
    refused.id = document.id;
    refused.fingerprint = "refused";
    results.clear();
    store->saveSoon(refused, note("refused"));
    EXPECT_EQ(find(document.id)->fingerprint, "refused");
    awaitWriter();
    EXPECT_EQ(results, (std::vector<std::string> { "refused refused: " + refusedDescription }));
    EXPECT_EQ(store->storageError(), refusedDescription);
    store.reset();
    EXPECT_TRUE(fs::exists(third));

    // Closing the store right after a save still writes it: a new entry, here.
    raw.execute("DROP TRIGGER refuse_writes;");
    openBackgroundStore();
    const ClipboardEntry added = copiedText("added", startTime + 2s);
    store->saveSoon(added);
    EXPECT_EQ(store->entries().front().id, added.id);
    store.reset();
    reopenDatabase();
    openStore();
    ASSERT_EQ(store->entries().size(), 3u);
    EXPECT_EQ(store->entries()[0].id, added.id);
    EXPECT_EQ(store->entries()[1].fingerprint, "latest");
    EXPECT_EQ(store->entries()[1].useCount, 1);
    EXPECT_EQ(store->entries()[2].id, older.id);
}

// A launch hands the store entries still being read. The store holds nothing until they are
// in; it takes them over on its own thread and tells its observers then. A capture recorded
// meanwhile waits for them, so that it is compared with the whole history.
TEST_F(HistoryStoreTest, EntriesStillBeingReadAreTakenOverOnTheStoresThread)
{
    const ClipboardEntry old = copiedText("copied twice", startTime);
    ASSERT_TRUE(database->saveEntries({ old, copiedText("other", startTime + 1min) }));
    // As after any earlier launch: the search tables need no rebuild, which reads at once.
    ASSERT_TRUE(database->rebuildSearchIndexIfNeeded(database->loadEntries().value()));
    auto pending = std::make_shared<HistoryStore::PendingLoad>();
    HistoryStore::LoadRest read = HistoryStore::prepareLoad(*database, settings);
    HistoryStoreOptions options;
    options.now = [this] { return now; };
    options.storeThread = &storeThread;
    store = std::make_unique<HistoryStore>(pending, *database, *assets, settings, options);
    int told = 0;
    store->observe([&](HistoryStore::Change change) { told += change == HistoryStore::Change::entries; });
    EXPECT_FALSE(store->hasEntries());

    now = startTime + 2min;
    std::optional<HistoryStore::InsertResult> recorded;
    store->recordInOrder(copiedText("copied twice", now), std::nullopt,
        [&](HistoryStore::InsertResult result) { recorded = result; });
    EXPECT_FALSE(recorded) << "the capture waits for the entries";

    std::jthread reading([&] {
        if (pending->awaitAsked()) {
            pending->finish(read());
        }
    });
    store->readPendingEntries();
    reading.join();
    EXPECT_FALSE(store->hasEntries()) << "taken over on the store's thread, not the reading one";
    EXPECT_EQ(told, 0);

    storeThread.runPending();
    ASSERT_TRUE(store->hasEntries());
    EXPECT_GE(told, 1);
    ASSERT_TRUE(recorded);
    ASSERT_EQ(live().size(), 2U);
    EXPECT_EQ(live().front()->id, old.id) << "the copy takes over the stored entry";
    expectStoredAsInMemory();
}

// A call that needs the entries before the store's thread took them over reads and waits for
// them; observers hear of the change on a later turn, not inside that call. A reading nobody
// asks for is given up.
TEST_F(HistoryStoreTest, ACallThatNeedsEntriesStillBeingReadWaitsForThem)
{
    ASSERT_TRUE(database->saveEntries({ copiedText("stored", startTime) }));
    ASSERT_TRUE(database->rebuildSearchIndexIfNeeded(database->loadEntries().value()));
    auto pending = std::make_shared<HistoryStore::PendingLoad>();
    HistoryStore::LoadRest read = HistoryStore::prepareLoad(*database, settings);
    std::jthread reading([&] {
        if (pending->awaitAsked()) {
            pending->finish(read());
        }
    });
    HistoryStoreOptions options;
    options.storeThread = &storeThread;
    store = std::make_unique<HistoryStore>(pending, *database, *assets, settings, options);
    int told = 0;
    store->observe([&](HistoryStore::Change change) { told += change == HistoryStore::Change::entries; });

    EXPECT_EQ(store->entries().size(), 1U);
    EXPECT_EQ(told, 0);
    storeThread.runPending();
    EXPECT_GE(told, 1);

    auto abandoned = std::make_shared<HistoryStore::PendingLoad>();
    abandoned->abandon();
    EXPECT_FALSE(abandoned->awaitAsked());
}

TEST_F(HistoryStoreTest, LoadingFailureLeavesAnEmptyStoreWithTheError)
{
    ASSERT_TRUE(database->saveEntries({ copiedText("kept", startTime) }));
    RawConnection raw(databaseFile());
    raw.execute("ALTER TABLE clipboard_entries RENAME TO moved_away;");
    noticeSchemaChange();
    openStore();
    EXPECT_TRUE(store->entries().empty());
    ASSERT_TRUE(store->storageError());
    EXPECT_TRUE(store->storageError()->starts_with("Could not prepare history database operation: "))
        << *store->storageError();
    EXPECT_FALSE(database->isMigrationRecorded(HistoryRepairs::duplicateContentMerge));
}

TEST_F(HistoryStoreTest, LimitSettingsOfTheWrongKindApplyTheirDefaults)
{
    struct Case {
        std::string name;
        std::function<void(base::Settings&)> set;
        std::size_t liveAfterwards;
    };
    // Five entries: four of today, one 40 days old.
    const std::vector<Case> cases {
        { "nothing stored", [](base::Settings&) {}, 4 },
        { "count as text", [](base::Settings& s) { ASSERT_TRUE(s.setText("maximumHistoryCount", "abc")); },
            4 },
        { "count as fraction", [](base::Settings& s) { ASSERT_TRUE(s.setReal("maximumHistoryCount", 2.5)); },
            4 },
        { "count as boolean",
            [](base::Settings& s) { ASSERT_TRUE(s.setBoolean("maximumHistoryCount", true)); }, 4 },
        { "count 0 keeps the newest",
            [](base::Settings& s) { ASSERT_TRUE(s.setInteger("maximumHistoryCount", 0)); }, 1 },
        { "age limit as text", [](base::Settings& s) { ASSERT_TRUE(s.setText("retentionDays", "0")); }, 4 },
        { "age limit off", [](base::Settings& s) { ASSERT_TRUE(s.setInteger("retentionDays", 0)); }, 5 },
        { "storage limit as text", [](base::Settings& s) { ASSERT_TRUE(s.setText("maximumStorageMB", "1")); },
            4 },
        // 1,400 KiB over a limit of 1,024 KiB: the oldest of today goes, and its file with it.
        { "storage limit of 1 MiB",
            [](base::Settings& s) { ASSERT_TRUE(s.setInteger("maximumStorageMB", 1)); }, 3 },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        for (const std::string& key : settings.keys()) {
            ASSERT_TRUE(settings.remove(key));
        }
        std::error_code ignored;
        store.reset();
        database.reset();
        fs::remove_all(folder / "Database", ignored);
        reopenDatabase();
        now = startTime + std::chrono::days(40);
        std::vector<ClipboardEntry> stored { copiedText("old", startTime) };
        for (int i = 0; i < 4; ++i) {
            stored.push_back(copiedText("new " + std::to_string(i), now - std::chrono::minutes(10 - i)));
        }
        // Each of the two oldest of today holds 700 KiB of its own.
        fs::path big = folder / "Assets" / "originals" / "bb" / ("big" + std::to_string(stored.size()));
        for (int i : { 1, 2 }) {
            fs::path file = big.string() + "-" + std::to_string(i);
            testing::writeFile(file, "");
            fs::resize_file(file, 700 * 1024);
            stored[static_cast<std::size_t>(i)]
                = withFiles(stored[static_cast<std::size_t>(i)], { file.string() });
        }
        ASSERT_TRUE(database->saveEntries(stored));
        row.set(settings);
        openStore();
        EXPECT_EQ(live().size(), row.liveAfterwards);
        EXPECT_FALSE(store->storageError());
    }
}

TEST_F(HistoryStoreTest, StorageLimitCountsSharedFilesOnceAndSparesFavourites)
{
    ASSERT_TRUE(settings.setInteger("maximumStorageMB", 5));
    openStore();
    fs::path shared = folder / "Assets" / "originals" / "cc" / "shared.png";
    testing::writeFile(shared, "");
    fs::resize_file(shared, 10 * 1024 * 1024);
    fs::path pinnedFile = folder / "Assets" / "originals" / "dd" / "pinned.png";
    testing::writeFile(pinnedFile, "");
    fs::resize_file(pinnedFile, 8 * 1024 * 1024);

    ClipboardEntry favourite = withFiles(copiedText("favourite", startTime), { pinnedFile });
    favourite.isPinned = true;
    ASSERT_TRUE(store->save(favourite));
    ClipboardEntry sharesWithFavourite = withFiles(copiedText("shares", startTime + 1s), { pinnedFile });
    record(sharesWithFavourite);
    ClipboardEntry plain = copiedText("plain", startTime + 2s);
    record(plain);
    EXPECT_EQ(live().size(), 3u);

    // Two entries hold one 10 MiB file: both must go before the total falls under 5 MiB, and
    // everything older goes with them.
    ClipboardEntry older = withFiles(copiedText("older", startTime + 3s), { shared });
    ClipboardEntry newer = withFiles(copiedText("newer", startTime + 4s), { shared });
    record(older);
    record(newer);
    std::vector<const ClipboardEntry*> kept = live();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->id, favourite.id);

    HistoryStore::StorageUsage usage = store->storageUsage();
    EXPECT_EQ(usage.pinnedBytes, 8 * 1024 * 1024);
    EXPECT_EQ(usage.unpinnedBytes, 0);
    EXPECT_EQ(usage.trashBytes, 10 * 1024 * 1024);

    // Trashed entries expire after the trash period, favourites with them.
    store->moveToTrash({ favourite.id });
    now += std::chrono::days(8);
    store->applyRetention();
    EXPECT_TRUE(store->entries().empty());
    EXPECT_FALSE(fs::exists(shared));
}

// A save that brings a larger file takes the history over the storage limit at once, as a
// capture would; one that changes only its record (a revision) keeps every entry.
TEST_F(HistoryStoreTest, ASaveSoonWithLargerFilesAppliesTheStorageLimit)
{
    ASSERT_TRUE(settings.setInteger("maximumStorageMB", 5));
    openBackgroundStore();
    const ClipboardEntry older
        = withFiles(copiedText("older", startTime), { originalOf("older.png", 3 << 20) });
    ClipboardEntry document
        = withFiles(copiedText("document", startTime + 1s), { originalOf("small.png", 1 << 20) });
    ASSERT_TRUE(record(older));
    ASSERT_TRUE(record(document));

    document.fingerprint = "revised";
    store->saveSoon(document);
    EXPECT_EQ(live().size(), 2u);
    awaitWriter();

    ClipboardEntry larger
        = withFiles(copiedText("document", startTime + 1s), { originalOf("large.png", 3 << 20) });
    larger.id = document.id;
    store->saveSoon(larger);
    ASSERT_EQ(live().size(), 1u);
    EXPECT_EQ(live().front()->id, document.id);
    EXPECT_TRUE(find(older.id)->isInTrash());
    awaitWriterIdle();
    expectStoredAsInMemory();
}

// A save that changes only an entry's record or files still leaves the history as the limits
// want it when something is due: each case is a fresh history of an older entry and a
// document, changed as it says, then the document saved.
TEST_F(HistoryStoreTest, ASaveSoonStillAppliesTheLimitsWhenSomethingIsDue)
{
    struct Case {
        std::string name;
        std::function<void(const ClipboardEntry& older)> before;
        std::uintmax_t newFileBytes; // 0: the save keeps the document's files
        bool olderLive;
        bool olderKept;
    };
    const std::vector<Case> cases {
        { "nothing due", [](const ClipboardEntry&) {}, 1 << 20, true, true },
        { "new files over the storage limit", [](const ClipboardEntry&) {}, 3 << 20, false, true },
        { "the older entry aged past the retention days",
            [this](const ClipboardEntry&) { now += std::chrono::days(31); }, 0, false, true },
        { "a trashed entry past the trash period",
            [this](const ClipboardEntry& older) {
                store->moveToTrash({ older.id });
                // Trashed before the limits last ran, so only the time since makes it due.
                store->applyRetention();
                now += std::chrono::days(8);
            },
            0, false, false },
    };
    ASSERT_TRUE(settings.setInteger("maximumStorageMB", 5));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        store.reset();
        database.reset();
        for (const char* suffix : { "", "-wal", "-shm" }) {
            fs::remove(databaseFile().string() + suffix);
        }
        reopenDatabase();
        now = startTime;
        openBackgroundStore();
        const ClipboardEntry older
            = withFiles(copiedText("older", startTime), { originalOf("older.png", 3 << 20) });
        ClipboardEntry document
            = withFiles(copiedText("document", startTime + 1s), { originalOf("document.png", 1 << 20) });
        ASSERT_TRUE(record(older));
        ASSERT_TRUE(record(document));
        test.before(older);
        awaitWriterIdle();

        document.fingerprint = "saved";
        if (test.newFileBytes > 0) {
            const Uuid id = document.id;
            document = withFiles(
                copiedText("document", startTime + 1s), { originalOf("new.png", test.newFileBytes) });
            document.id = id;
        }
        store->saveSoon(document);
        const ClipboardEntry* kept = find(older.id);
        EXPECT_EQ(kept != nullptr, test.olderKept);
        EXPECT_EQ(kept != nullptr && !kept->isInTrash(), test.olderLive);
        awaitWriterIdle();
        expectStoredAsInMemory();
    }
}

// At launch the files of a large history are measured on several threads before the limits
// run; the outcome is that of measuring them one by one: files that are gone count their
// recorded size.
TEST_F(HistoryStoreTest, LaunchAppliesTheStorageLimitWithEveryFileOfALargeHistoryMeasured)
{
    ASSERT_TRUE(settings.setInteger("maximumStorageMB", 1));
    constexpr int count = 1500;
    constexpr std::int64_t fileBytes = 4096;
    std::vector<ClipboardEntry> saved;
    std::vector<std::int64_t> sizes; // newest first
    for (int i = 0; i < count; ++i) {
        const fs::path file = folder / "Assets" / "originals" / "ee" / (std::to_string(i) + ".png");
        const bool gone = i % 10 == 9;
        if (!gone) {
            testing::writeFile(file, std::string(static_cast<std::size_t>(fileBytes), 'x'));
        }
        ClipboardEntry entry = withFiles(
            copiedText("entry " + std::to_string(i), startTime - std::chrono::seconds(i)), { file });
        entry.items.front().representations.back().byteCount = 100;
        saved.push_back(entry);
        sizes.push_back(gone ? 100 : fileBytes);
    }
    ASSERT_TRUE(database->saveEntries(saved));

    std::size_t expectedKept = 0;
    for (std::int64_t total = 0; expectedKept < sizes.size(); ++expectedKept) {
        total += sizes[expectedKept];
        if (total > 1024 * 1024) {
            break;
        }
    }
    ASSERT_GT(expectedKept, 200u);
    ASSERT_LT(expectedKept, static_cast<std::size_t>(count));

    openStore();
    std::vector<const ClipboardEntry*> kept = live();
    ASSERT_EQ(kept.size(), expectedKept);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i]->id, saved[i].id) << i;
    }
    EXPECT_FALSE(store->storageError());
}

TEST_F(HistoryStoreTest, SearchFiltersInListOrderAndReportsFailures)
{
    openStore();
    ClipboardEntry apple = copiedText("apple pie", startTime);
    ClipboardEntry link = copiedText("https://example.com/apple", startTime + 1s);
    ClipboardEntry gone = copiedText("apple gone", startTime + 2s);
    for (const ClipboardEntry& entry : { apple, link, gone }) {
        record(entry);
    }
    store->moveToTrash({ gone.id });

    auto ids = [](const std::vector<const ClipboardEntry*>& found) {
        std::vector<Uuid> result;
        for (const ClipboardEntry* entry : found) {
            result.push_back(entry->id);
        }
        return result;
    };
    EXPECT_EQ(ids(store->search(" \n ", LibraryFilter::all)), (std::vector { link.id, apple.id }));
    EXPECT_EQ(ids(store->search("app", LibraryFilter::all)), (std::vector { link.id, apple.id }));
    EXPECT_EQ(ids(store->search("app", LibraryFilter::links)), std::vector { link.id });
    EXPECT_EQ(ids(store->search("app", LibraryFilter::recentlyDeleted)), std::vector { gone.id });
    EXPECT_EQ(ids(store->search("pie", LibraryFilter::all)), std::vector { apple.id });

    // The store remembers each entry's kind; its lists must stay those of the filters.
    ClipboardEntry image = testing::entryWithItems(
        ClipboardKind::image, { { testing::imageRepresentation("public.png", 20, 10) } });
    image.createdAt = startTime + 3s;
    image.fingerprint = std::string(64, 'b');
    ClipboardEntry favourite = copiedText("favourite", startTime + 4s);
    record(image);
    record(favourite);
    store->setPinned(true, { favourite.id });
    for (LibraryFilter filter : allLibraryFilters) {
        std::vector<Uuid> expected;
        for (const ClipboardEntry& entry : store->entries()) {
            if (matches(filter, entry)) {
                expected.push_back(entry.id);
            }
        }
        EXPECT_EQ(ids(store->search("", filter)), expected) << rawValue(filter);
    }

    RawConnection raw(databaseFile());
    raw.execute("ALTER TABLE clipboard_search_content RENAME TO moved_away;");
    raw.execute("DROP TABLE IF EXISTS clipboard_search_trigram;");
    noticeSchemaChange();
    EXPECT_TRUE(store->search("pie", LibraryFilter::all).empty());
    EXPECT_TRUE(store->storageError());
    // A blank query does not touch the database and leaves the error alone.
    EXPECT_EQ(store->search("", LibraryFilter::all).size(), 4u);
    EXPECT_TRUE(store->storageError());
}

// The store keeps what it worked out about each entry (the kind it is filtered on) beside the
// entry, in the room the entry's last member leaves: whatever changes an entry, loaded or
// recorded, the filters must list and count what the entries themselves say.
TEST_F(HistoryStoreTest, FiltersFollowTheEntriesThroughEveryChange)
{
    openStore();
    std::vector<ClipboardEntry> made {
        testing::textEntry("plain words"),
        testing::textEntry("https://example.com/page"),
        testing::entryWithItems(
            ClipboardKind::image, { { testing::imageRepresentation("public.png", 20, 10) } }),
        testing::entryWithItems(
            ClipboardKind::file, { { testing::fileUrlRepresentation("file:///tmp/notes.txt") } }),
        testing::entryWithItems(
            ClipboardKind::richText, { { testing::textRepresentation("<b>bold</b>", "public.html") } }),
        testing::entryWithItems(
            ClipboardKind::other, { { testing::textRepresentation("x", "com.example.custom") } }),
    };
    for (std::size_t i = 0; i < made.size(); ++i) {
        made[i].createdAt = startTime + std::chrono::seconds(i);
        // Digests and other texts alike, as the fingerprint's form decides what its end holds.
        made[i].fingerprint
            = i % 2 == 0 ? base::sha256HexString(std::to_string(i)) : "fingerprint " + std::to_string(i);
        record(made[i]);
    }

    auto expectFiltersAgree = [&](const char* after) {
        SCOPED_TRACE(after);
        expectFiltersAgreeWithEntries();
    };
    expectFiltersAgree("recording");
    store->setPinned(true, { made[1].id, made[2].id });
    expectFiltersAgree("favouring");
    store->markUsed(made[3].id);
    expectFiltersAgree("a use");
    store->moveToTrash({ made[0].id, made[2].id, made[4].id });
    expectFiltersAgree("trashing");
    store->restore({ made[4].id });
    expectFiltersAgree("restoring");
    ClipboardEntry changed = *find(made[5].id);
    changed.fingerprint = std::string(64, 'c');
    changed.isPinned = true;
    ASSERT_TRUE(store->save(changed));
    expectFiltersAgree("a save");
    openStore();
    expectFiltersAgree("loading");
    store->setPinned(false, { made[1].id });
    expectFiltersAgree("loading, then a change");
}

TEST_F(HistoryStoreTest, AHistoryReadFromTheFileCountsEachEntryUnderTheKindItsContentGives)
{
    openStore();
    const std::string longLink = "https://example.com/" + std::string(400, 'a');
    const std::string longText = "notes " + std::string(400, 'b') + " https://example.com/";
    struct Copy {
        std::string text;
        bool trashed = false;
    };
    // Texts from 256 bytes on are kept compressed: a link among them is found only in the whole
    // text, and a text that starts with a link is no link.
    const std::vector<Copy> copies {
        { "plain words" },
        { "  https://example.com/short\n" },
        { longLink },
        { longText },
        { "https://example.com/" + std::string(300, 'c'), true },
        { "https://example.com/then words" },
    };
    std::optional<Uuid> trashed;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        ClipboardEntry entry = copiedText(copies[i].text, startTime + std::chrono::seconds(i));
        record(entry);
        if (copies[i].trashed) {
            trashed = entry.id;
        }
    }
    ClipboardEntry image = testing::entryWithItems(
        ClipboardKind::image, { { testing::imageRepresentation("public.png", 20, 10) } });
    image.createdAt = startTime + 10s;
    image.fingerprint = std::string(64, 'b');
    record(image);
    store->moveToTrash({ *trashed });

    reopenDatabase();
    openStore();
    ASSERT_EQ(store->entries().size(), copies.size() + 1);
    expectFiltersAgreeWithEntries();
    const HistoryStore::FilterCounts& counts = store->filterCounts();
    // The link filter's own answer, not only agreement with it.
    EXPECT_EQ(counts[static_cast<std::size_t>(LibraryFilter::links)], 2u);
    EXPECT_EQ(counts[static_cast<std::size_t>(LibraryFilter::text)], 3u);
    EXPECT_EQ(counts[static_cast<std::size_t>(LibraryFilter::images)], 1u);
    EXPECT_EQ(counts[static_cast<std::size_t>(LibraryFilter::recentlyDeleted)], 1u);
}

} // namespace
} // namespace quillarbor
