#include "app/history/HistoryDatabase.h"

#include "app/history/SearchIndexFiller.h"

#include "app/entry/EntryPresentation.h"
#include "app/entry/TextFolding.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/app/entry/RepresentationChecks.h"
#include "tests/app/history/RawConnection.h"
#include "tests/support/TemporaryDirectory.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// 2025-06-15 15:06:40.5 UTC: a fraction that a seconds column must keep.
const Date fixedNow = Date(std::chrono::milliseconds(1'750'000'000'500));

Date secondsAfter1970(double seconds)
{
    return Date(std::chrono::duration_cast<Date::duration>(std::chrono::duration<double>(seconds)));
}

ClipboardEntry datedTextEntry(std::string text, Date createdAt = fixedNow)
{
    ClipboardRepresentation representation;
    representation.id = Uuid::random();
    representation.uti = "public.utf8-plain-text";
    representation.byteCount = static_cast<std::int64_t>(text.size());
    representation.inlineText = std::move(text);

    ClipboardEntry entry;
    entry.id = Uuid::random();
    entry.createdAt = createdAt;
    entry.primaryKind = ClipboardKind::text;
    entry.fingerprint = std::string(64, 'f');
    entry.items.push_back(ClipboardItem { Uuid::random(), 0, { std::move(representation) } });
    return entry;
}

std::string hexOf(std::string_view bytes)
{
    std::string hex;
    for (unsigned char c : bytes) {
        hex += "0123456789abcdef"[c >> 4];
        hex += "0123456789abcdef"[c & 15];
    }
    return hex;
}

void setText(ClipboardEntry& entry, std::string text)
{
    entry.items.at(0).representations.at(0).inlineText = std::move(text);
}

using testing::RawConnection;

class HistoryDatabaseTest : public ::testing::Test {
protected:
    fs::path file() const { return folder / "Database" / "history.sqlite"; }

    static HistoryDatabaseOptions options(bool fullTextSearch = true)
    {
        HistoryDatabaseOptions options;
        options.fullTextSearch = fullTextSearch;
        options.busyTimeout = std::chrono::milliseconds(0);
        options.now = [] { return fixedNow; };
        return options;
    }

    HistoryDatabase open(HistoryDatabaseOptions openOptions = options())
    {
        HistoryDatabaseResult<HistoryDatabase> database
            = HistoryDatabase::open(file(), std::move(openOptions));
        if (!database) {
            ADD_FAILURE() << database.error().description();
        }
        return std::move(database.value());
    }

    static std::set<Uuid> search(HistoryDatabase& database, std::string_view query)
    {
        HistoryDatabaseResult<std::unordered_set<Uuid>> found = database.searchEntryIDs(query);
        EXPECT_TRUE(found) << query << ": " << found.error().description();
        return found ? std::set<Uuid>(found->begin(), found->end()) : std::set<Uuid>();
    }

    static std::vector<Uuid> idsOf(const std::vector<ClipboardEntry>& entries)
    {
        std::vector<Uuid> ids;
        for (const ClipboardEntry& entry : entries) {
            ids.push_back(entry.id);
        }
        return ids;
    }

    // The stored text of the entry encoded whole, at once.
    static std::string wholePayload(const ClipboardEntry& entry)
    {
        return base::serializeJson(toJson(entry, base::JsonCoding::history()), base::JsonCoding::history())
            .value();
    }

    // A change made to an entry after it was encoded, and whether its write is given that
    // encoding or encodes the entry itself.
    struct RewriteCase {
        const char* name;
        std::function<void(ClipboardEntry&)> change;
        bool withEncoding;
    };

    // Writes `entry` over its row with and without its encoding, then each case's version in
    // turn, then `entry` again over the last: the row must hold exactly what encoding the whole
    // entry at once gives, and read back as the entry written.
    void expectRowsAsEncodedWhole(HistoryDatabase& database, const ClipboardEntry& entry,
        const EncodedEntry& encoded, const std::vector<RewriteCase>& changes)
    {
        EXPECT_EQ(encoded.payloadBytes(), wholePayload(entry).size());
        std::vector<RewriteCase> cases { { "Encoded ahead", [](ClipboardEntry&) {}, true },
            { "Encoded while written", [](ClipboardEntry&) {}, false } };
        cases.insert(cases.end(), changes.begin(), changes.end());
        cases.push_back({ "Whole again over the changed row", [](ClipboardEntry&) {}, true });
        for (const RewriteCase& c : cases) {
            ClipboardEntry written = entry;
            c.change(written);
            HistoryDatabaseResult<void> stored
                = c.withEncoding ? database.upsert(written, encoded) : database.upsert(written);
            ASSERT_TRUE(stored) << c.name << ": " << stored.error().description();
            const std::string row = RawConnection(file()).value(
                "SELECT payload FROM clipboard_entries WHERE id = ?;", { written.id.upperString() });
            EXPECT_TRUE(row == wholePayload(written)) << c.name;
            std::vector<ClipboardEntry> loaded = database.loadEntries().value();
            ASSERT_EQ(loaded.size(), 1u) << c.name;
            EXPECT_TRUE(loaded[0] == written) << c.name;
        }
    }

    testing::TemporaryDirectory folder;
};

TEST_F(HistoryDatabaseTest, OpensInWalModeUnderAnOwnerOnlyFolderWithTheWholeSchema)
{
    HistoryDatabase database = open();
    EXPECT_TRUE(database.usesFTS5());

    struct stat info { };
    ASSERT_EQ(::stat(file().parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    RawConnection raw(file());
    EXPECT_EQ(raw.value("PRAGMA journal_mode;"), "wal");
    std::vector<std::string> names
        = raw.column("SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' AND name NOT LIKE "
                     "'clipboard_search_trigram_%' ORDER BY name;");
    EXPECT_THAT(names,
        ::testing::IsSupersetOf({ "schema_migrations", "clipboard_entries", "idx_entries_created",
            "idx_entries_fingerprint", "idx_entries_deleted", "clipboard_search_content", "clipboard_items",
            "clipboard_representations", "image_metadata", "handoff_tickets", "agent_registrations",
            "materialized_assets", "origin_audit_events", "idx_origin_audit_created",
            "clipboard_search_trigram" }));
}

// The history is private: its database and journal files are owner-only whatever the umask,
// and those left open to others by an earlier run are tightened on open.
TEST_F(HistoryDatabaseTest, DatabaseAndJournalFilesAreOwnerOnlyNewOrFromAnEarlierRun)
{
    const mode_t previousMask = ::umask(022);
    auto modeOf = [](const fs::path& path) {
        struct stat info { };
        return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
    };
    auto journalFiles = [&] {
        std::vector<fs::path> files;
        for (const char* suffix : { "", "-wal", "-shm" }) {
            fs::path path = file();
            path += suffix;
            files.push_back(path);
        }
        return files;
    };
    {
        HistoryDatabase database = open();
        ASSERT_TRUE(database.saveEntries({ datedTextEntry("private", secondsAfter1970(1'700'000'000.0)) }));
        for (const fs::path& path : journalFiles()) {
            EXPECT_EQ(modeOf(path), 0600u) << path;
            ::chmod(path.c_str(), 0644);
        }
    }
    {
        HistoryDatabase database = open();
        for (const fs::path& path : journalFiles()) {
            EXPECT_EQ(modeOf(path), 0600u) << path << " after a reopen";
        }
        HistoryDatabaseResult<std::vector<ClipboardEntry>> loaded = database.loadEntries();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->size(), 1u);
    }
    ::umask(previousMask);
}

TEST_F(HistoryDatabaseTest, FilesThatCannotServeAsTheDatabaseFailToOpen)
{
    struct Case {
        const char* name;
        std::function<fs::path()> prepare;
        HistoryDatabaseError::Kind kind;
        std::string descriptionStart;
    };
    const std::vector<Case> cases {
        { "A folder in place of the file",
            [&] {
                fs::create_directories(folder / "folder.sqlite");
                return folder / "folder.sqlite";
            },
            HistoryDatabaseError::Kind::open, "Could not open history database: " },
        { "A file in place of the folder",
            [&] {
                testing::writeFile(folder / "plain", "x");
                return folder / "plain" / "history.sqlite";
            },
            HistoryDatabaseError::Kind::fileSystem, "" },
        { "A file that is not a database",
            [&] {
                testing::writeFile(folder / "garbage.sqlite", std::string(4096, 'g'));
                return folder / "garbage.sqlite";
            },
            HistoryDatabaseError::Kind::execute,
            "Could not update history database: file is not a database" },
    };
    for (const Case& c : cases) {
        HistoryDatabaseResult<HistoryDatabase> database = HistoryDatabase::open(c.prepare(), options());
        ASSERT_FALSE(database) << c.name;
        EXPECT_EQ(database.error().kind, c.kind) << c.name;
        EXPECT_THAT(database.error().description(), StartsWith(c.descriptionStart)) << c.name;
        EXPECT_FALSE(database.error().message.empty()) << c.name;
    }
}

TEST_F(HistoryDatabaseTest, StoresEachEntryAsOneRowAndLoadsThemNewestFirst)
{
    ClipboardEntry old = datedTextEntry("old", secondsAfter1970(1'700'000'000.5));
    ClipboardEntry newest = datedTextEntry("newest", secondsAfter1970(1'760'000'000.0));
    ClipboardEntry trashed = datedTextEntry("trashed", secondsAfter1970(1'730'000'000.5));
    trashed.primaryKind = ClipboardKind::richText;
    trashed.isPinned = true;
    trashed.deletedAt = secondsAfter1970(1'740'000'000.5);
    trashed.sourceApplication = SourceApplication { "Editor", "org.example.Editor", 42, std::nullopt };

    HistoryDatabase database = open();
    ASSERT_TRUE(database.saveEntries({ old, newest, trashed }));

    HistoryDatabaseResult<std::vector<ClipboardEntry>> loaded = database.loadEntries();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, (std::vector<ClipboardEntry> { newest, trashed, old }));

    RawConnection raw(file());
    std::string id = trashed.id.upperString();
    EXPECT_EQ(raw.value("SELECT id FROM clipboard_entries WHERE id = ?;", { id }), id);
    EXPECT_EQ(raw.value("SELECT printf('%.3f', created_at) FROM clipboard_entries WHERE id = ?;", { id }),
        "1730000000.500");
    EXPECT_EQ(raw.value("SELECT primary_kind || ',' || is_pinned || ',' || printf('%.2f', deleted_at) FROM "
                        "clipboard_entries WHERE id = ?;",
                  { id }),
        "richText,1,1740000000.50");
    EXPECT_EQ(raw.value("SELECT typeof(deleted_at) || typeof(payload) FROM clipboard_entries WHERE id = ?;",
                  { old.id.upperString() }),
        "nullblob");
    // Payload dates count milliseconds while the columns count seconds.
    auto payload = clipboardEntryFromJson(
        raw.value("SELECT CAST(payload AS TEXT) FROM clipboard_entries WHERE id = ?;", { id }));
    ASSERT_TRUE(payload);
    EXPECT_EQ(*payload, trashed);
    EXPECT_THAT(raw.value("SELECT CAST(payload AS TEXT) FROM clipboard_entries WHERE id = ?;", { id }),
        HasSubstr("1730000000500"));
}

TEST_F(HistoryDatabaseTest, EveryRepresentationMemberIsStoredAndLoadedBack)
{
    ImageMetadata metadata;
    metadata.pixelWidth = 1920;
    metadata.pixelHeight = 1080;
    metadata.pixelHash = std::string(64, 'c');
    metadata.profileName = "sRGB IEC61966-2.1";
    metadata.originalUTI = "public.png";
    metadata.isBitExact = true;
    struct Case {
        const char* name;
        std::function<void(ClipboardRepresentation&)> fill;
    };
    const std::vector<Case> cases {
        { "text alone", [](ClipboardRepresentation&) {} },
        { "not the original", [](ClipboardRepresentation& r) { r.isOriginalRepresentation = false; } },
        { "stored file", [](ClipboardRepresentation& r) { r.setStoragePath("/assets/originals/ab/f.pdf"); } },
        { "original file name",
            [](ClipboardRepresentation& r) { r.setOriginalFilename("Über \"Q3\".pdf"); } },
        { "image facts", [&](ClipboardRepresentation& r) { r.setImageMetadata(metadata); } },
        { "thumbnail", [](ClipboardRepresentation& r) { r.setThumbnailPath("/assets/Thumbnails/ab.png"); } },
        { "all",
            [&](ClipboardRepresentation& r) {
                r.isOriginalRepresentation = false;
                r.setStoragePath("/assets/originals/ab/f.png");
                r.setOriginalFilename("f.png");
                r.setImageMetadata(metadata);
                r.setThumbnailPath("/assets/Thumbnails/f.png");
            } },
    };
    std::vector<ClipboardEntry> saved;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ClipboardEntry entry = datedTextEntry(cases[i].name, secondsAfter1970(1'700'000'000.0 + double(i)));
        ClipboardRepresentation& representation = entry.items[0].representations[0];
        representation.sha256 = std::string(64, 'a');
        cases[i].fill(representation);
        // A second item with nothing rare in it, behind one with everything.
        entry.items.push_back(
            ClipboardItem { Uuid::random(), 1, { datedTextEntry("plain").items[0].representations[0] } });
        saved.insert(saved.begin(), entry);
    }
    {
        HistoryDatabase database = open();
        ASSERT_TRUE(database.saveEntries(saved));
    }
    HistoryDatabase reopened = open();
    std::vector<ClipboardEntry> loaded = reopened.loadEntries().value();
    ASSERT_EQ(loaded.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(cases[cases.size() - 1 - i].name);
        const ClipboardRepresentation& expected = saved[i].items[0].representations[0];
        const ClipboardRepresentation& actual = loaded[i].items[0].representations[0];
        EXPECT_EQ(*actual.sha256, std::string(64, 'a'));
        testing::expectSameMembers(actual, expected);
        EXPECT_EQ(loaded[i], saved[i]);
        // The stored text is what encoding the entry whole gives, key for key.
        EXPECT_EQ(
            RawConnection(file()).value("SELECT CAST(payload AS TEXT) FROM clipboard_entries WHERE id = ?;",
                { saved[i].id.upperString() }),
            wholePayload(saved[i]));
    }
}

TEST_F(HistoryDatabaseTest, UpsertingAgainReplacesTheRowAndItsSearchRows)
{
    HistoryDatabase database = open();
    ClipboardEntry entry = datedTextEntry("first version");
    ASSERT_TRUE(database.upsert(entry));
    setText(entry, "second edition");
    entry.isPinned = true;
    ASSERT_TRUE(database.upsert(entry));

    RawConnection raw(file());
    EXPECT_EQ(raw.value("SELECT count(*) FROM clipboard_entries;"), "1");
    EXPECT_EQ(raw.count("clipboard_search_content", entry.id), 1);
    EXPECT_EQ(raw.count("clipboard_search_trigram", entry.id), 1);
    EXPECT_EQ(search(database, "version"), std::set<Uuid>());
    EXPECT_EQ(search(database, "edition"), std::set<Uuid> { entry.id });
    EXPECT_EQ(database.loadEntries().value(), std::vector<ClipboardEntry> { entry });
}

// Long texts are held compressed in memory: what is stored, searched and read back must be
// their exact bytes, escapes and characters across the compressor's blocks included.
TEST_F(HistoryDatabaseTest, CompressedTextsAreStoredSearchedAndReadBackExactly)
{
    const std::string sample = "\"quoted\" back\\slash\n\t\x01 caf\u00e9 \u65e5 \U0001F600 findme ";
    std::vector<ClipboardEntry> entries;
    for (std::size_t length : { std::size_t { 200 }, std::size_t { 5000 }, std::size_t { 900 * 1024 } }) {
        std::string text;
        while (text.size() < length) {
            text += sample;
        }
        entries.push_back(datedTextEntry(text, fixedNow - std::chrono::seconds(entries.size())));
    }
    ASSERT_FALSE(entries[0].items[0].representations[0].inlineText.isCompressed());
    ASSERT_TRUE(entries[1].items[0].representations[0].inlineText.isCompressed());
    ASSERT_TRUE(entries[2].items[0].representations[0].inlineText.isCompressed());

    HistoryDatabase database = open();
    for (const ClipboardEntry& entry : entries) {
        ASSERT_TRUE(database.upsert(entry).has_value());
    }
    std::vector<ClipboardEntry> loaded = database.loadEntries().value();
    std::ranges::sort(loaded, std::ranges::greater {}, &ClipboardEntry::createdAt);
    ASSERT_EQ(loaded, entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_TRUE(loaded[i].items[0].representations[0].inlineText.value()
            == entries[i].items[0].representations[0].inlineText.value());
    }
    EXPECT_EQ(search(database, "findme").size(), entries.size());
}

// Texts of a MiB and more are streamed into their row instead of being copied into the
// payload: the row must hold exactly what encoding the whole entry gives, whichever way it is
// written, also when the entry changed after it was encoded or when the row is replaced.
TEST_F(HistoryDatabaseTest, HugeTextsAreStreamedIntoTheirRowsExactlyAsEncoded)
{
    // Every character the coder escapes, and characters of two to four bytes, also across
    // the pieces the streaming escapes at a time.
    const std::string sample
        = "\"quoted\" back\\slash /path\n\r\t\b\f\x01\x1f\x7f caf\u00e9 \u65e5 \U0001F600 ";
    std::string huge;
    while (huge.size() < 3 * 1024 * 1024 + 7) {
        huge += sample;
    }
    ClipboardEntry entry = datedTextEntry(huge);
    entry.items[0].representations.push_back(entry.items[0].representations[0]);
    entry.items[0].representations[1].id = Uuid::random();
    entry.items[0].representations[1].uti = "public.html";
    entry.items[0].representations[1].inlineText = std::string(1024 * 1024, 'h') + "</p>";
    entry.items.push_back(ClipboardItem { Uuid::random(), 1, { entry.items[0].representations[0] } });
    entry.items[1].representations[0].id = Uuid::random();
    entry.items[1].representations[0].inlineText = "a small text between";

    HistoryDatabase database = open();
    HistoryDatabaseResult<EncodedEntry> encoded = HistoryDatabase::encode(entry);
    ASSERT_TRUE(encoded) << encoded.error().description();
    EXPECT_EQ(encoded->splices.size(), 2u);
    EXPECT_LT(encoded->payload.size(), 1024u);

    const std::vector<RewriteCase> changes {
        { "Text grew after encoding",
            [](ClipboardEntry& e) {
                auto& text = e.items[0].representations[0].inlineText;
                text = text.value() + "more";
            },
            true },
        { "Text became small",
            [](ClipboardEntry& e) { e.items[0].representations[0].inlineText = "now short"; }, true },
    };
    expectRowsAsEncodedWhole(database, entry, *encoded, changes);
    EXPECT_EQ(search(database, "quoted"), std::set<Uuid> { entry.id });
}

// A row larger than the page cache its write may hold is built partly in the log and read back
// as the text streams over its zeros: its bytes must still be what encoding the whole entry
// gives, escapes across the pieces included, written ahead of time or not.
TEST_F(HistoryDatabaseTest, ARowLargerThanTheWritesPageCacheHoldsExactlyTheWholeEncoding)
{
    const std::string sample = "\"quoted\" back\\slash\n\r\t\x01 caf\u00e9 \U0001F600 plain words go on ";
    std::string huge;
    huge.reserve(18 * 1024 * 1024 + sample.size());
    while (huge.size() < 18 * 1024 * 1024) {
        huge += sample;
    }
    ClipboardEntry entry = datedTextEntry(huge);
    HistoryDatabase database = open();
    HistoryDatabaseResult<EncodedEntry> encoded = HistoryDatabase::encode(entry);
    ASSERT_TRUE(encoded) << encoded.error().description();
    ASSERT_EQ(encoded->splices.size(), 1u);
    expectRowsAsEncodedWhole(database, entry, *encoded, {});
}

// Once its row is committed, an entry's huge texts are read back from the row when needed
// instead of held in memory: byte for byte, as a paste or an agent needs them, also after the
// row was written anew from the texts in the row (a use, a favourite), trashed by the file's
// own statement, or loaded by a later start; a text whose row is gone reads as empty, never as
// another text.
TEST_F(HistoryDatabaseTest, HugeTextsAreReadBackFromTheirRowsByteForByte)
{
    const std::string sample
        = "\"quoted\" back\\slash /path\n\r\t\b\f\x01\x1f\x7f caf\u00e9 \u65e5 \U0001F600 \u2028 ";
    std::string huge;
    while (huge.size() < 3 * 1024 * 1024 + 5) {
        huge += sample;
    }
    const std::string html = "<p>" + std::string(2 * 1024 * 1024, 'h') + "</p>";
    ClipboardEntry entry = datedTextEntry(huge);
    entry.items[0].representations.push_back(entry.items[0].representations[0]);
    entry.items[0].representations[1].id = Uuid::random();
    entry.items[0].representations[1].uti = "public.html";
    entry.items[0].representations[1].inlineText = html;
    entry.items.push_back(ClipboardItem { Uuid::random(), 1, { entry.items[0].representations[0] } });
    entry.items[1].representations[0].id = Uuid::random();
    entry.items[1].representations[0].inlineText = "a small text between";

    HistoryDatabase database = open();
    ASSERT_TRUE(database.upsert(entry, HistoryDatabase::encode(entry).value()));
    ClipboardEntry kept = entry;
    database.readLargeTextsFromRow(kept);
    auto textOf = [](const ClipboardEntry& e, std::size_t item, std::size_t representation) -> const auto&
    {
        return e.items.at(item).representations.at(representation).inlineText;
    };
    ASSERT_TRUE(textOf(kept, 0, 0).isInSource());
    ASSERT_TRUE(textOf(kept, 0, 1).isInSource());
    EXPECT_FALSE(textOf(kept, 1, 0).isInSource()) << "a small text stays in memory";
    EXPECT_LE(textOf(kept, 0, 0).heldBytes(), 64u * 1024u) << "only its start is held";

    auto expectTextsExact = [&](const ClipboardEntry& e, const char* when) {
        EXPECT_EQ(textOf(e, 0, 0).size(), huge.size()) << when;
        EXPECT_TRUE(textOf(e, 0, 0).value() == huge) << when;
        EXPECT_TRUE(textOf(e, 0, 1).value() == html) << when;
        EXPECT_EQ(textOf(e, 1, 0).value(), "a small text between") << when;
        std::string buffer;
        EXPECT_EQ(textOf(e, 0, 0).prefix(buffer, 40), huge.substr(0, 40)) << when;
        EXPECT_EQ(textOf(e, 0, 0).prefix(buffer, 100'000), huge.substr(0, 100'000)) << when;
        EXPECT_EQ(textOf(e, 0, 0).glimpse(buffer), huge.substr(0, textOf(e, 0, 0).glimpse(buffer).size()))
            << when;
    };
    expectTextsExact(kept, "read back");
    EXPECT_TRUE(kept == entry) << "equal to the entry whose texts are held";

    // Written anew from the texts in the row: the row is what encoding the whole entry gives.
    kept.useCount = 3;
    kept.isPinned = true;
    ASSERT_TRUE(database.upsert(kept));
    ClipboardEntry expected = entry;
    expected.useCount = 3;
    expected.isPinned = true;
    const std::string row = RawConnection(file()).value(
        "SELECT payload FROM clipboard_entries WHERE id = ?;", { entry.id.upperString() });
    EXPECT_TRUE(row == wholePayload(expected));
    expectTextsExact(kept, "after a rewrite");

    ASSERT_TRUE(database.trashEntries({ entry.id }, fixedNow));
    expectTextsExact(kept, "after the trash");

    std::vector<ClipboardEntry> loaded = database.loadEntries().value();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_TRUE(textOf(loaded[0], 0, 0).isInSource()) << "a later start reads it back too";
    expectTextsExact(loaded[0], "loaded");

    ASSERT_TRUE(database.deleteEntries({ entry.id }));
    EXPECT_EQ(textOf(kept, 0, 0).value(), "");
}

// A list of thousands of files makes a payload of megabytes from small items; its items are
// written into the row one piece at a time rather than held as one text. The row must hold
// exactly what encoding the whole entry at once gives, also when the list changed between its
// encoding and its write.
TEST_F(HistoryDatabaseTest, LongListsAreWrittenIntoTheirRowsExactlyAsEncodedWhole)
{
    ClipboardEntry entry = datedTextEntry("the list's own text");
    entry.primaryKind = ClipboardKind::file;
    for (int index = 0; index < 12'000; ++index) {
        ClipboardRepresentation url;
        url.id = Uuid::random();
        url.uti = "public.file-url";
        url.inlineText = "file:///home/ada/caf%C3%A9/\"quoted\"\tdocument-" + std::to_string(index) + ".txt";
        entry.items.push_back(ClipboardItem { Uuid::random(), index + 1, { std::move(url) } });
    }
    auto urlOf = [](ClipboardEntry& e, std::size_t item) -> base::CompactText& {
        return e.items.at(item).representations.at(0).inlineText;
    };

    HistoryDatabase database = open();
    HistoryDatabaseResult<EncodedEntry> encoded = HistoryDatabase::encode(entry);
    ASSERT_TRUE(encoded) << encoded.error().description();
    ASSERT_TRUE(encoded->streamedItems.has_value());
    EXPECT_LE(encoded->payload.size(), 1024u * 1024u);
    EXPECT_GT(wholePayload(entry).size(), 2u * 1024u * 1024u);

    const std::vector<RewriteCase> changes {
        { "A file added after encoding",
            [](ClipboardEntry& e) {
                e.items.push_back(e.items.back());
                e.items.back().id = Uuid::random();
            },
            true },
        { "A late file renamed longer",
            [&](ClipboardEntry& e) { urlOf(e, 11'000) = "file:///a/longer/name.txt"; }, true },
        { "A late file renamed shorter", [&](ClipboardEntry& e) { urlOf(e, 11'000) = "file:///a"; }, true },
        { "Cut to a few files", [](ClipboardEntry& e) { e.items.resize(3); }, true },
    };
    expectRowsAsEncodedWhole(database, entry, *encoded, changes);
    EXPECT_EQ(search(database, "document-11999"), std::set<Uuid> { entry.id });
}

// Every search case runs on the trigram path and again on a run whose library lacks FTS5,
// where every query takes the LIKE path.
class HistorySearchTest : public HistoryDatabaseTest, public ::testing::WithParamInterface<bool> { };

TEST_P(HistorySearchTest, FindsContentRegardlessOfCaseAccentsWidthAndWildcards)
{
    const std::map<std::string, std::string> contents {
        { "cafe", "Café au lait" },
        { "fullwidth", "\uff26\uff55\uff4c\uff4c width \uff34\uff25\uff38\uff34" },
        { "street", "Gartenstraße 5" },
        { "percent", "now 50% off" },
        { "digits", "now 500 off" },
        { "snake", "snake_case name" },
        { "camel", "snakeXcase name" },
        { "windows", "C:\\temp\\notes" },
        { "unix", "C:temp/notes" },
        { "quoted", "she said \"hi\" twice" },
        { "unquoted", "she said hi twice" },
    };
    struct Case {
        const char* name;
        std::string query;
        std::set<std::string> expected;
    };
    const std::vector<Case> cases {
        { "Capitals and no accent", "CAFE", { "cafe" } },
        { "Accent typed", "café", { "cafe" } },
        { "Accent typed decomposed", "cafe\u0301 au", { "cafe" } },
        { "Full-width query", "\uff43\uff41\uff46\uff45", { "cafe" } },
        { "Plain query of full-width content", "full width text", { "fullwidth" } },
        { "Sharp s typed as ss", "STRASSE", { "street" } },
        { "Two characters", "ca", { "cafe", "snake", "camel" } },
        { "Percent matches only itself", "0%", { "percent" } },
        { "Lone percent", "%", { "percent" } },
        { "Underscore matches only itself", "e_c", { "snake" } },
        { "Lone underscore", "_", { "snake" } },
        { "Backslash matches only itself", ":\\t", { "windows" } },
        { "Quote inside a phrase", "\"hi\"", { "quoted" } },
        { "Unbalanced quote", "d \"h", { "quoted" } },
        { "White space around the query", " \n\t lait \u3000", { "cafe" } },
        { "Phrase across words", "said hi", { "unquoted" } },
        { "No match", "xyzzy", {} },
        { "Only white space", " \n\t ", {} },
        { "Empty", "", {} },
    };

    HistoryDatabase database = open(options(GetParam()));
    ASSERT_EQ(database.usesFTS5(), GetParam());
    std::map<Uuid, std::string> names;
    std::vector<ClipboardEntry> entries;
    for (const auto& [name, text] : contents) {
        entries.push_back(datedTextEntry(text));
        names[entries.back().id] = name;
    }
    ASSERT_TRUE(database.saveEntries(entries));

    // Every other entry as candidates: the lookup by keys finds those of them the search finds.
    std::vector<Uuid> candidates;
    for (std::size_t i = 0; i < entries.size(); i += 2) {
        candidates.push_back(entries[i].id);
    }
    for (const Case& c : cases) {
        std::set<std::string> found;
        for (const Uuid& id : search(database, c.query)) {
            found.insert(names.at(id));
        }
        EXPECT_EQ(found, c.expected) << c.name << ": " << c.query;

        std::set<std::string> expectedAmong;
        for (const Uuid& id : candidates) {
            if (c.expected.contains(names.at(id))) {
                expectedAmong.insert(names.at(id));
            }
        }
        HistoryDatabaseResult<std::unordered_set<Uuid>> among
            = database.searchEntryIDsAmong(c.query, candidates);
        ASSERT_TRUE(among) << c.name;
        std::set<std::string> foundAmong;
        for (const Uuid& id : *among) {
            foundAmong.insert(names.at(id));
        }
        EXPECT_EQ(foundAmong, expectedAmong) << c.name << " among candidates: " << c.query;
    }
}

TEST_P(HistorySearchTest, ASearchToldToStopEndsEarlyAndCandidatesComeInRunsOfKeys)
{
    HistoryDatabase database = open(options(GetParam()));
    std::vector<ClipboardEntry> entries;
    for (int i = 0; i < 3000; ++i) {
        entries.push_back(datedTextEntry("common words " + std::to_string(i)));
    }
    ASSERT_TRUE(database.saveEntries(entries));

    int asked = 0;
    HistoryDatabaseResult<std::unordered_set<Uuid>> stopped = database.searchEntryIDs("common", [&asked] {
        ++asked;
        return true;
    });
    ASSERT_TRUE(stopped);
    EXPECT_GT(asked, 0);
    EXPECT_LT(stopped->size(), entries.size());
    EXPECT_EQ(search(database, "common").size(), entries.size()) << "the handler was removed afterwards";
    EXPECT_EQ(database.searchEntryIDs("common", [] { return false; })->size(), entries.size());

    // More candidates than one statement takes, with a stranger among them.
    std::vector<Uuid> candidates;
    for (std::size_t i = 0; i < 700; ++i) {
        candidates.push_back(entries[i * 4].id);
    }
    candidates.push_back(Uuid::random());
    HistoryDatabaseResult<std::unordered_set<Uuid>> among
        = database.searchEntryIDsAmong("words 1", candidates);
    ASSERT_TRUE(among);
    std::set<Uuid> expected;
    for (std::size_t i = 0; i < 700; ++i) {
        if (std::to_string(i * 4).starts_with("1")) {
            expected.insert(entries[i * 4].id);
        }
    }
    EXPECT_EQ(std::set<Uuid>(among->begin(), among->end()), expected);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, HistorySearchTest, ::testing::Values(true, false),
    [](const auto& info) { return info.param ? "Trigram" : "LikeOnly"; });

TEST_F(HistoryDatabaseTest, QueriesOfThreeCharactersUseTheTrigramTableAndShorterOnesTheScan)
{
    // Rows whose text differs between the two tables show which one a query read.
    Uuid inTrigram = Uuid::random();
    Uuid inContent = Uuid::random();
    const std::string text = "zzq \U0001f1e9\U0001f1eax";
    {
        HistoryDatabase database = open();
        RawConnection raw(file());
        raw.insertSearchRows(inTrigram, "plain filler", text);
        raw.insertSearchRows(inContent, text, "trigram filler");

        EXPECT_EQ(search(database, "zzq"), std::set<Uuid> { inTrigram });
        EXPECT_EQ(search(database, "ZZQ "), std::set<Uuid> { inTrigram });
        EXPECT_EQ(search(database, "zz"), std::set<Uuid> { inContent });
        // Three code points but two characters: still too short for trigrams.
        EXPECT_EQ(search(database, "\U0001f1e9\U0001f1eax"), std::set<Uuid> { inContent });
    }
    HistoryDatabase withoutFts = open(options(false));
    EXPECT_EQ(search(withoutFts, "zzq"), std::set<Uuid> { inContent });
}

TEST_F(HistoryDatabaseTest, EmptyQueryAnswersWithoutTouchingTheDatabase)
{
    HistoryDatabase database = open();
    RawConnection raw(file());
    raw.execute("DROP TABLE clipboard_search_content; DROP TABLE clipboard_search_trigram;");
    // Any statement of the database's own connection makes it read the changed schema.
    EXPECT_FALSE(database.isMigrationRecorded(3));

    EXPECT_EQ(search(database, ""), std::set<Uuid>());
    EXPECT_EQ(search(database, " \r\n\t\u00a0"), std::set<Uuid>());

    HistoryDatabaseResult<std::unordered_set<Uuid>> failed = database.searchEntryIDs("ab");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind, HistoryDatabaseError::Kind::prepare);
    EXPECT_THAT(failed.error().description(),
        StartsWith("Could not prepare history database operation: no such table"));
}

TEST_F(HistoryDatabaseTest, ScanOverTheLimitLeavesOutTheOldestMatches)
{
    constexpr int rows = 50'001;
    std::vector<Uuid> ids;
    {
        HistoryDatabase database = open();
        RawConnection raw(file());
        raw.execute("BEGIN;");
        sqlite3_stmt* entry = nullptr;
        sqlite3_stmt* content = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw.handle(),
                      "INSERT INTO clipboard_entries (id, created_at, primary_kind, fingerprint, "
                      "payload) VALUES (?, ?, 'text', 'f', x'00');",
                      -1, &entry, nullptr),
            SQLITE_OK);
        ASSERT_EQ(sqlite3_prepare_v2(raw.handle(),
                      "INSERT INTO clipboard_search_content (entry_id, content) VALUES (?, 'match');", -1,
                      &content, nullptr),
            SQLITE_OK);
        // The oldest row comes first in the table, where an unordered scan meets it first.
        for (int i = 0; i < rows; ++i) {
            ids.push_back(Uuid::random());
            std::string id = ids.back().upperString();
            sqlite3_bind_text(entry, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(entry, 2, 1'600'000'000.0 + i);
            sqlite3_bind_text(content, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(entry), SQLITE_DONE);
            ASSERT_EQ(sqlite3_step(content), SQLITE_DONE);
            sqlite3_reset(entry);
            sqlite3_reset(content);
        }
        sqlite3_finalize(entry);
        sqlite3_finalize(content);
        raw.execute("COMMIT;");

        std::set<Uuid> found = search(database, "ma");
        EXPECT_EQ(found.size(), 50'000u);
        EXPECT_FALSE(found.contains(ids.front())) << "the oldest match must be the one left out";
        EXPECT_TRUE(found.contains(ids.back()));
    }
    HistoryDatabase withoutFts = open(options(false));
    std::set<Uuid> found = search(withoutFts, "match");
    EXPECT_EQ(found.size(), 50'000u);
    EXPECT_FALSE(found.contains(ids.front()));
    EXPECT_TRUE(found.contains(ids[1]));
}

TEST_F(HistoryDatabaseTest, RunWithFts5RefillsTheTrigramTableAfterARunWithoutIt)
{
    ClipboardEntry apple = datedTextEntry("alpha apple");
    ClipboardEntry banana = datedTextEntry("bravo banana");
    {
        HistoryDatabase database = open();
        ASSERT_TRUE(database.saveEntries({ apple }));
    }
    {
        HistoryDatabase database = open(options(false));
        ASSERT_FALSE(database.usesFTS5());
        ASSERT_TRUE(database.saveEntries({ banana }));
        ASSERT_TRUE(database.deleteEntries({ apple.id }));
        EXPECT_EQ(search(database, "banana"), std::set<Uuid> { banana.id });
    }
    HistoryDatabase database = open();
    EXPECT_EQ(search(database, "banana"), std::set<Uuid> { banana.id });
    EXPECT_EQ(search(database, "apple"), std::set<Uuid>());
    RawConnection raw(file());
    EXPECT_EQ(raw.value("SELECT count(*) FROM clipboard_search_trigram;"), "1");
}

TEST_F(HistoryDatabaseTest, TrigramTableIsRefilledOnlyWhenItMayHaveFallenBehind)
{
    Uuid id = Uuid::random();
    {
        HistoryDatabase database = open();
        RawConnection raw(file());
        raw.insertSearchRows(id, "plain words", "trigram words");
    }
    {
        // A database kept in sync by the previous run is not refilled.
        HistoryDatabase database = open();
        EXPECT_EQ(search(database, "trigram"), std::set<Uuid> { id });
        EXPECT_EQ(search(database, "plain"), std::set<Uuid>());
    }
    {
        // A database written before the mark existed is refilled once.
        RawConnection raw(file());
        raw.execute("DELETE FROM search_index_state;");
    }
    HistoryDatabase database = open();
    EXPECT_EQ(search(database, "trigram"), std::set<Uuid>());
    EXPECT_EQ(search(database, "plain"), std::set<Uuid> { id });
}

TEST_F(HistoryDatabaseTest, SearchIndexIsRebuiltOncePerDatabase)
{
    ClipboardEntry stored = datedTextEntry("stored only");
    ClipboardEntry given = datedTextEntry("given to rebuild");
    {
        HistoryDatabase database = open();
        ASSERT_TRUE(database.saveEntries({ stored }));
        ASSERT_FALSE(database.isMigrationRecorded(3));
        ASSERT_TRUE(database.rebuildSearchIndexIfNeeded({ given }));
        EXPECT_TRUE(database.isMigrationRecorded(3));
        EXPECT_EQ(search(database, "stored"), std::set<Uuid>());
        EXPECT_EQ(search(database, "rebuild"), std::set<Uuid> { given.id });
        EXPECT_EQ(search(database, "re"), std::set<Uuid> { given.id });
    }
    HistoryDatabase database = open();
    ASSERT_TRUE(database.rebuildSearchIndexIfNeeded({ stored }));
    EXPECT_EQ(search(database, "stored"), std::set<Uuid>());
    EXPECT_EQ(search(database, "rebuild"), std::set<Uuid> { given.id });
}

// The rebuild folds on helper threads in runs while it writes: every row, in whatever run
// and thread it was folded, holds exactly that entry's folded content.
TEST_F(HistoryDatabaseTest, RebuildOverManyRunsWritesEachEntrysOwnContent)
{
    std::vector<ClipboardEntry> entries;
    for (int i = 0; i < 1'500; ++i) {
        entries.push_back(datedTextEntry("Entry " + std::to_string(i) + " Grün CAFÉ 日本 "
                + std::string(static_cast<std::size_t>(i % 97), 'X'),
            fixedNow - std::chrono::seconds(i)));
    }
    {
        HistoryDatabase database = open();
        ASSERT_TRUE(database.saveEntries(entries));
        RawConnection raw(file());
        raw.execute("DELETE FROM schema_migrations WHERE version = 3; DELETE FROM clipboard_search_content;");
    }
    HistoryDatabase database = open();
    ASSERT_TRUE(database.rebuildSearchIndexIfNeeded(entries));
    RawConnection raw(file());
    EXPECT_EQ(raw.value("SELECT count(*) FROM clipboard_search_content;"), "1500");
    for (std::size_t i = 0; i < entries.size(); i += 7) {
        ASSERT_EQ(raw.value("SELECT content FROM clipboard_search_content WHERE entry_id = ?;",
                      { entries[i].id.upperString() }),
            foldForSearch(HistoryDatabase::searchContent(entries[i])))
            << i;
    }
    EXPECT_EQ(search(database, "entry 1499 grun cafe"), std::set<Uuid> { entries[1499].id });
}

TEST_F(HistoryDatabaseTest, LargeRebuildFillsTheTrigramTableStepByStepWhileSearchesScan)
{
    std::vector<ClipboardEntry> entries { datedTextEntry("alpha apple"), datedTextEntry("bravo banana"),
        datedTextEntry("charlie cherry"), datedTextEntry("delta date"), datedTextEntry("echo elderberry") };
    HistoryDatabaseOptions stepwise = options();
    stepwise.searchRowsIndexedAtOnce = 2;
    {
        HistoryDatabase database = open(stepwise);
        ASSERT_TRUE(database.saveEntries(entries));
        // Left by an earlier run: a trigram row whose entry is gone.
        RawConnection raw(file());
        raw.execute(
            "INSERT INTO clipboard_search_trigram (rowid, entry_id, content) VALUES (999, 'X', 'ghost');");
    }
    HistoryDatabase database = open(stepwise);
    ASSERT_TRUE(database.rebuildSearchIndexIfNeeded(entries));
    ASSERT_TRUE(database.searchIndexPending());
    EXPECT_EQ(search(database, "banana"), std::set<Uuid> { entries[1].id });
    {
        // A connection opened for searching elsewhere scans as well.
        HistoryDatabaseResult<HistoryDatabase> sibling = database.openSibling();
        ASSERT_TRUE(sibling);
        EXPECT_TRUE(sibling->searchIndexPending());
        EXPECT_EQ(search(*sibling, "banana"), std::set<Uuid> { entries[1].id });
    }

    HistoryDatabaseResult<bool> done = database.fillSearchIndexStep(2);
    ASSERT_TRUE(done);
    EXPECT_FALSE(*done);
    // Written and removed while the fill goes on.
    ClipboardEntry added = datedTextEntry("foxtrot fig");
    ASSERT_TRUE(database.upsert(added));
    ASSERT_TRUE(database.deleteEntries({ entries[0].id, entries[4].id }));
    EXPECT_EQ(search(database, "fig"), std::set<Uuid> { added.id });
    int steps = 1;
    while (done && !*done && steps < 20) {
        done = database.fillSearchIndexStep(2);
        ++steps;
    }
    ASSERT_TRUE(done && *done);
    EXPECT_FALSE(database.searchIndexPending());
    EXPECT_GE(steps, 3);

    for (const auto& [query, expected] : std::vector<std::pair<std::string, std::set<Uuid>>> {
             { "banana", { entries[1].id } }, { "fig", { added.id } }, { "apple", {} }, { "elderberry", {} },
             { "ghost", {} }, { "date", { entries[3].id } } }) {
        EXPECT_EQ(search(database, query), expected) << query;
    }
    RawConnection raw(file());
    EXPECT_EQ(raw.value("SELECT count(*) FROM clipboard_search_trigram;"), "4");
    EXPECT_EQ(raw.value("SELECT value FROM search_index_state WHERE name = 'trigram_in_sync';"), "1");
}

TEST_F(HistoryDatabaseTest, FillStoppedHalfWayIsTakenUpAgainByTheNextOpen)
{
    std::vector<ClipboardEntry> entries { datedTextEntry("alpha apple"), datedTextEntry("bravo banana"),
        datedTextEntry("charlie cherry") };
    HistoryDatabaseOptions stepwise = options();
    stepwise.searchRowsIndexedAtOnce = 1;
    {
        HistoryDatabase database = open(stepwise);
        ASSERT_TRUE(database.saveEntries(entries));
        ASSERT_TRUE(database.rebuildSearchIndexIfNeeded(entries));
        ASSERT_TRUE(database.fillSearchIndexStep(1));
        ASSERT_TRUE(database.searchIndexPending());
    }
    {
        HistoryDatabase database = open(stepwise);
        EXPECT_TRUE(database.searchIndexPending());
        EXPECT_EQ(search(database, "cherry"), std::set<Uuid> { entries[2].id });
    }
    // Small enough to be filled before open() returns.
    HistoryDatabase database = open();
    EXPECT_FALSE(database.searchIndexPending());
    EXPECT_EQ(search(database, "cherry"), std::set<Uuid> { entries[2].id });
    RawConnection raw(file());
    EXPECT_EQ(raw.value("SELECT count(*) FROM clipboard_search_trigram;"), "3");
}

// The fill on its own thread and connection, while the main connection writes and searches:
// once the main thread hears it is complete, searches read the trigram table and find the
// rows written meanwhile as well; a filler stopped half-way leaves the fill to the next one.
TEST_F(HistoryDatabaseTest, SearchIndexFilledOnAThreadOfItsOwnWhileTheMainConnectionWrites)
{
    std::vector<ClipboardEntry> entries;
    for (int i = 0; i < 3000; ++i) {
        entries.push_back(datedTextEntry(fmt::format("note {} {}", i, i % 7 == 0 ? "walnut" : "pebble")));
    }
    HistoryDatabaseOptions stepwise = options();
    stepwise.searchRowsIndexedAtOnce = 100;
    // As the application waits: a write meets the filler's step holding the lock.
    stepwise.busyTimeout = std::chrono::milliseconds(2000);
    {
        HistoryDatabase database = open(stepwise);
        ASSERT_TRUE(database.saveEntries(entries));
    }
    HistoryDatabase database = open(stepwise);
    ASSERT_TRUE(database.rebuildSearchIndexIfNeeded(entries));
    ASSERT_TRUE(database.searchIndexPending());
    platform::FakeMainThread mainThread;
    // Runs what the filler posts until the main connection hears the index is complete. The
    // fill runs on another thread, so this waits on it rather than on a timing rule.
    auto awaitComplete = [&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (database.searchIndexPending() && std::chrono::steady_clock::now() < deadline) {
            if (mainThread.runPending() == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        return !database.searchIndexPending();
    };

    {
        // Stopped at once: what it filled stays, the rest is left to the next filler.
        SearchIndexFiller stopped(database, mainThread, 16);
    }
    mainThread.runPending();
    EXPECT_TRUE(database.searchIndexPending());

    ClipboardEntry added;
    {
        SearchIndexFiller filler(database, mainThread, 64);
        // Written and removed on the main connection while the fill goes on.
        added = datedTextEntry("written meanwhile walnut");
        ASSERT_TRUE(database.upsert(added));
        ASSERT_TRUE(database.deleteEntries({ entries[0].id }));
        EXPECT_EQ(search(database, "meanwhile"), std::set<Uuid> { added.id });
        ASSERT_TRUE(awaitComplete());
    }
    std::set<Uuid> walnuts { added.id };
    for (std::size_t i = 7; i < entries.size(); i += 7) {
        walnuts.insert(entries[i].id);
    }
    EXPECT_EQ(search(database, "walnut"), walnuts);
    EXPECT_EQ(search(database, "note 0 "), std::set<Uuid> {});
    RawConnection raw(file());
    EXPECT_EQ(raw.value("SELECT count(*) FROM clipboard_search_trigram;"), std::to_string(entries.size()));
    EXPECT_EQ(raw.value("SELECT value FROM search_index_state WHERE name = 'trigram_in_sync';"), "1");
}

TEST_F(HistoryDatabaseTest, EmptyBatchesOpenNoTransactionButARepairRecordIsStillWritten)
{
    HistoryDatabase database = open();
    {
        // Another writer holds the lock: anything that begins a transaction fails at once.
        RawConnection writer(file());
        writer.execute("BEGIN IMMEDIATE TRANSACTION;");
        EXPECT_TRUE(database.saveEntries({}));
        EXPECT_TRUE(database.deleteEntries({}));
        HistoryDatabaseResult<void> locked = database.saveEntries({}, 6);
        ASSERT_FALSE(locked);
        EXPECT_EQ(locked.error().description(), "Could not update history database: database is locked");
        writer.execute("ROLLBACK;");
    }
    EXPECT_FALSE(database.isMigrationRecorded(6));
    ASSERT_TRUE(database.saveEntries({}, 6));
    EXPECT_TRUE(database.isMigrationRecorded(6));
    EXPECT_FALSE(database.isMigrationRecorded(7));

    RawConnection raw(file());
    EXPECT_EQ(raw.value("SELECT printf('%.3f', applied_at) FROM schema_migrations WHERE version = 6;"),
        "1750000000.500");
    // Repairs from 6 on are recorded once; 3 and 5 may be recorded over.
    EXPECT_FALSE(database.saveEntries({}, 6));
    EXPECT_TRUE(database.saveEntries({}, 5));
    EXPECT_TRUE(database.saveEntries({}, 5));
}

TEST_F(HistoryDatabaseTest, RepairRecordKeepsTheEntriesOfItsTransaction)
{
    HistoryDatabase database = open();
    ClipboardEntry entry = datedTextEntry("repaired entry");
    ASSERT_TRUE(database.saveEntries({ entry }, 8));
    EXPECT_TRUE(database.isMigrationRecorded(8));
    EXPECT_EQ(database.loadEntries().value(), std::vector<ClipboardEntry> { entry });

    // A repair already recorded fails as a whole, entries included.
    ClipboardEntry later = datedTextEntry("later entry");
    EXPECT_FALSE(database.saveEntries({ later }, 8));
    EXPECT_EQ(database.loadEntries().value(), std::vector<ClipboardEntry> { entry });
    EXPECT_EQ(search(database, "later"), std::set<Uuid>());
}

TEST_F(HistoryDatabaseTest, FailedWriteInABatchLeavesEveryRowAsItWas)
{
    HistoryDatabase database = open();
    std::vector<ClipboardEntry> before { datedTextEntry("apple one", secondsAfter1970(1'700'000'003)),
        datedTextEntry("berry one", secondsAfter1970(1'700'000'002)),
        datedTextEntry("cherry one", secondsAfter1970(1'700'000'001)) };
    ASSERT_TRUE(database.saveEntries(before));

    RawConnection raw(file());
    raw.execute("CREATE TRIGGER refuse_berry BEFORE INSERT ON clipboard_entries WHEN NEW.id = '"
        + before[1].id.upperString() + "' BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;");

    std::vector<ClipboardEntry> after = before;
    setText(after[0], "apple two");
    setText(after[1], "berry two");
    setText(after[2], "cherry two");
    HistoryDatabaseResult<void> saved = database.saveEntries(after);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().description(), "Could not update history database: refused by the test");
    EXPECT_EQ(database.loadEntries().value(), before);
    EXPECT_EQ(search(database, "two"), std::set<Uuid>());
    EXPECT_EQ(search(database, "apple one"), std::set<Uuid> { before[0].id });

    // Outside a batch a refused row leaves its search rows alone.
    EXPECT_FALSE(database.upsert(after[1]));
    EXPECT_EQ(search(database, "berry one"), std::set<Uuid> { before[1].id });
    EXPECT_EQ(raw.count("clipboard_search_trigram", before[1].id), 1);

    // Deleting runs in one transaction too.
    raw.execute("CREATE TRIGGER keep_cherry BEFORE DELETE ON clipboard_entries WHEN OLD.id = '"
        + before[2].id.upperString() + "' BEGIN SELECT RAISE(ABORT, 'kept by the test'); END;");
    EXPECT_FALSE(database.deleteEntries({ before[0].id, before[2].id }));
    EXPECT_EQ(database.loadEntries().value(), before);
}

TEST_F(HistoryDatabaseTest, DeletingRemovesRowsAndSearchRows)
{
    HistoryDatabase database = open();
    std::vector<ClipboardEntry> entries { datedTextEntry("shared one", secondsAfter1970(3)),
        datedTextEntry("shared two", secondsAfter1970(2)),
        datedTextEntry("shared three", secondsAfter1970(1)) };
    ASSERT_TRUE(database.saveEntries(entries));
    ASSERT_TRUE(database.deleteEntries({ entries[0].id, entries[2].id, Uuid::random() }));

    EXPECT_EQ(idsOf(database.loadEntries().value()), std::vector<Uuid> { entries[1].id });
    EXPECT_EQ(search(database, "shared"), std::set<Uuid> { entries[1].id });
    EXPECT_EQ(search(database, "sh"), std::set<Uuid> { entries[1].id });
    RawConnection raw(file());
    for (const ClipboardEntry& gone : { entries[0], entries[2] }) {
        EXPECT_EQ(raw.count("clipboard_search_content", gone.id), 0);
        EXPECT_EQ(raw.count("clipboard_search_trigram", gone.id), 0);
    }
}

// The trash date goes into each payload, spliced into a compact one and through SQLite's
// JSON functions into one written otherwise (white space, as another program may write
// it); either way the entry loads with the date, by ids and by the rule of clearing.
TEST_F(HistoryDatabaseTest, TrashedEntriesLoadWithTheirDateHoweverTheirPayloadWasWritten)
{
    for (const bool clearing : { false, true }) {
        SCOPED_TRACE(clearing ? "clearing" : "by ids");
        std::filesystem::remove_all(file().parent_path());
        HistoryDatabase database = open();
        ClipboardEntry compact = datedTextEntry("compact", secondsAfter1970(2));
        ClipboardEntry spaced = datedTextEntry("spaced", secondsAfter1970(1));
        ASSERT_TRUE(database.saveEntries({ compact, spaced }));
        {
            RawConnection raw(file());
            raw.execute("UPDATE clipboard_entries SET payload = x'" + hexOf(toJson(spaced).dump(2))
                + "' WHERE id = '" + spaced.id.upperString() + "';");
        }
        ASSERT_EQ(database.loadEntries().value(), (std::vector { compact, spaced }));

        const Date deletedAt = fixedNow;
        ASSERT_TRUE(database.trashEntries({ compact.id, spaced.id }, deletedAt, clearing));
        compact.deletedAt = deletedAt;
        spaced.deletedAt = deletedAt;
        EXPECT_EQ(database.loadEntries().value(), (std::vector { compact, spaced }));
        RawConnection raw(file());
        EXPECT_EQ(raw.value("SELECT count(*) FROM clipboard_entries WHERE deleted_at IS NOT NULL;"), "2");
    }
}

TEST_F(HistoryDatabaseTest, UndecodableRowsAreSkippedAndKept)
{
    HistoryDatabase database = open();
    ClipboardEntry entry = datedTextEntry("readable");
    ASSERT_TRUE(database.upsert(entry));

    ClipboardEntry unknownKind = datedTextEntry("future kind");
    std::string futurePayload = base::serializeJson(toJson(unknownKind)).value();
    futurePayload.replace(futurePayload.find("\"text\""), 6, "\"hologram\"");

    RawConnection raw(file());
    const std::vector<std::string> payloads { "", "not json",
        "{\"id\":\"" + Uuid::random().upperString() + "\"}", futurePayload };
    for (const std::string& payload : payloads) {
        raw.execute(
            "INSERT INTO clipboard_entries (id, created_at, primary_kind, fingerprint, payload) VALUES ('"
            + Uuid::random().upperString() + "', 1e10, 'text', 'f', x'" + hexOf(payload) + "');");
    }

    for (int load = 0; load < 2; ++load) {
        EXPECT_EQ(database.loadEntries().value(), std::vector<ClipboardEntry> { entry });
    }
    EXPECT_EQ(raw.value("SELECT count(*) FROM clipboard_entries;"), "5");
}

// Texts made a second apart, oldest first: enough of them spread a load over several threads.
std::vector<ClipboardEntry> oneASecond(int count)
{
    std::vector<ClipboardEntry> entries;
    for (int i = 0; i < count; ++i) {
        entries.push_back(
            datedTextEntry("entry " + std::to_string(i), secondsAfter1970(1'700'000'000.0 + i)));
    }
    return entries;
}

TEST_F(HistoryDatabaseTest, LargeHistoriesLoadWholeAndInOrderAroundBrokenRows)
{
    // Large enough that loading is spread over several decoding threads.
    HistoryDatabase database = open();
    const std::vector<ClipboardEntry> saved = oneASecond(3000);
    ASSERT_TRUE(database.saveEntries(saved));

    RawConnection raw(file());
    for (int i = 0; i < 40; ++i) {
        // Broken rows sit between good ones in load order, and one is empty.
        std::string payload = i == 0 ? std::string() : "{\"id\":\"broken " + std::to_string(i) + "\"}";
        raw.execute(
            "INSERT INTO clipboard_entries (id, created_at, primary_kind, fingerprint, payload) VALUES ('"
            + Uuid::random().upperString() + "', " + std::to_string(1'700'000'000 + i * 73)
            + ".5, 'text', 'f', x'" + hexOf(payload) + "');");
    }

    std::vector<ClipboardEntry> expected(saved.rbegin(), saved.rend());
    EXPECT_EQ(database.loadEntries().value(), expected);
    EXPECT_EQ(raw.value("SELECT count(*) FROM clipboard_entries;"), "3040");
}

// Rowids left free by deleted rows, and another program holding the file's write lock, each
// send the load down another path; the history loaded must be the same.
TEST_F(HistoryDatabaseTest, SparseRowsAndALockedFileLoadTheSameHistory)
{
    HistoryDatabase database = open();
    const std::vector<ClipboardEntry> saved = oneASecond(3000);
    ASSERT_TRUE(database.saveEntries(saved));
    std::vector<ClipboardEntry> expected(saved.rbegin(), saved.rend());
    RawConnection raw(file());

    raw.execute("BEGIN IMMEDIATE;");
    EXPECT_EQ(database.loadEntries().value(), expected);
    raw.execute("COMMIT;");

    // One row in fifty is left, spread over the whole range of rowids.
    raw.execute("DELETE FROM clipboard_entries WHERE rowid % 50 != 1;");
    std::erase_if(expected, [&](const ClipboardEntry& entry) {
        return raw.value("SELECT count(*) FROM clipboard_entries WHERE id = ?;", { entry.id.upperString() })
            == "0";
    });
    ASSERT_EQ(expected.size(), 60U);
    EXPECT_EQ(database.loadEntries().value(), expected);
}

// A launch takes a snapshot of the history and reads it on another thread while the
// connection goes on writing: the snapshot reads the file as it was when taken.
TEST_F(HistoryDatabaseTest, ASnapshotReadsTheHistoryAsTakenWhileTheConnectionWrites)
{
    HistoryDatabase database = open();
    const std::vector<ClipboardEntry> saved = oneASecond(3000);
    ASSERT_TRUE(database.saveEntries(saved));
    const std::vector<ClipboardEntry> expected(saved.rbegin(), saved.rend());

    HistoryDatabase::EntrySnapshot snapshot = database.snapshotEntries().value();
    // After the snapshot: a newer entry, a changed one and a deleted one.
    const ClipboardEntry later = datedTextEntry("later", secondsAfter1970(1'800'000'000.0));
    ASSERT_TRUE(database.upsert(later));
    ClipboardEntry changed = saved[10];
    changed.isPinned = true;
    ASSERT_TRUE(database.upsert(changed));
    ASSERT_TRUE(database.deleteEntries({ saved[20].id }));

    std::optional<HistoryDatabaseResult<std::vector<ClipboardEntry>>> read;
    std::thread([&] { read = snapshot.read(); }).join();
    ASSERT_TRUE(read && *read) << read->error().description();
    EXPECT_EQ(**read, expected);
    EXPECT_FALSE(snapshot.read()) << "a snapshot is read once";

    const std::vector<ClipboardEntry> now = database.loadEntries().value();
    ASSERT_EQ(now.size(), saved.size());
    EXPECT_EQ(now.front(), later);
    EXPECT_TRUE(std::ranges::find(now, changed) != now.end());
    EXPECT_TRUE(std::ranges::find(now, saved[20].id, &ClipboardEntry::id) == now.end());
}

// The rows are read in storage order and put in order in memory; that order must be the
// created_at index's, which the reads used to follow: newest first, equal times in storage
// order, rows rewritten later (so stored behind newer ones) in their place, and a time
// stored as text wherever SQLite sorts it.
TEST_F(HistoryDatabaseTest, LoadOrderIsTheCreatedAtIndexOrder)
{
    HistoryDatabase database = open();
    std::vector<ClipboardEntry> saved;
    // Enough rows for several decoding threads; one time in fifty is shared by many rows.
    for (int i = 0; i < 2000; ++i) {
        saved.push_back(datedTextEntry("entry " + std::to_string(i),
            secondsAfter1970(1'700'000'000.0 + (i % 50 == 0 ? 0.0 : static_cast<double>(i % 700)))));
    }
    ASSERT_TRUE(database.saveEntries(saved));
    // Rewritten rows move to the end of the table's storage order.
    for (int i = 0; i < 2000; i += 37) {
        saved[static_cast<std::size_t>(i)].useCount = 3;
        ASSERT_TRUE(database.upsert(saved[static_cast<std::size_t>(i)]));
    }

    RawConnection raw(file());
    auto indexOrder = [&] {
        return raw.column("SELECT id FROM clipboard_entries INDEXED BY idx_entries_created "
                          "ORDER BY created_at DESC;");
    };
    auto loadedOrder = [&] {
        std::vector<std::string> ids;
        const std::vector<ClipboardEntry> loaded = database.loadEntries().value();
        for (const ClipboardEntry& entry : loaded) {
            ids.push_back(entry.id.upperString());
        }
        return ids;
    };
    EXPECT_EQ(loadedOrder(), indexOrder());

    raw.execute(
        "UPDATE clipboard_entries SET created_at = 'soon' WHERE id = '" + saved[5].id.upperString() + "';");
    ASSERT_EQ(raw.value("SELECT typeof(created_at) FROM clipboard_entries WHERE id = ?;",
                  { saved[5].id.upperString() }),
        "text");
    EXPECT_EQ(loadedOrder(), indexOrder());
}

TEST_F(HistoryDatabaseTest, SearchContentListsEveryPartInOrder)
{
    ClipboardEntry entry = datedTextEntry("first text");
    ClipboardRepresentation fileURL;
    fileURL.id = Uuid::random();
    fileURL.uti = "public.file-url";
    fileURL.inlineText = "file:///home/ada/My%20Notes.txt";
    entry.items.at(0).representations.push_back(fileURL);
    ClipboardRepresentation second;
    second.id = Uuid::random();
    second.uti = "public.utf8-plain-text";
    second.inlineText = "second text";
    entry.items.push_back(ClipboardItem { Uuid::random(), 1, { second } });
    entry.screenshot = ScreenshotRecord { Uuid::random(), true, "Screenshot title", std::nullopt, "", 1, 1 };
    entry.sourceApplication = SourceApplication { "Notes", "org.example.Notes", std::nullopt, std::nullopt };

    std::string expected = "first text\nfile:///home/ada/My%20Notes.txt\nsecond text\n" + entryTitle(entry)
        + "\n\n" + entryDetail(entry) + "\nNotes\norg.example.Notes";
    for (const std::string& path : entryFilePaths(entry)) {
        expected += "\n" + path;
    }
    EXPECT_EQ(HistoryDatabase::searchContent(entry), expected);

    // Without inline text or source the title and detail still make the entry findable.
    ClipboardEntry bare = datedTextEntry("");
    bare.items.at(0).representations.at(0).inlineText.reset();
    bare.items.at(0).representations.at(0).uti = "public.png";
    bare.primaryKind = ClipboardKind::image;
    EXPECT_EQ(HistoryDatabase::searchContent(bare), entryTitle(bare) + "\n" + entryDetail(bare));

    HistoryDatabase database = open();
    ASSERT_TRUE(database.saveEntries({ entry, bare }));
    RawConnection raw(file());
    EXPECT_EQ(raw.value("SELECT content FROM clipboard_search_content WHERE entry_id = ?;",
                  { bare.id.upperString() }),
        foldForSearch(entryTitle(bare) + "\n" + entryDetail(bare)));
    EXPECT_EQ(search(database, "org.example.notes"), std::set<Uuid> { entry.id });
}

// Origin Link records.

HandoffTicket ticket(Date expiresAt, HandoffState state = HandoffState::candidate)
{
    HandoffTicket ticket;
    ticket.id = Uuid::random();
    ticket.targetAgentID = Uuid::random();
    ticket.createdAt = expiresAt - std::chrono::seconds(90);
    ticket.expiresAt = expiresAt;
    ticket.state = state;
    return ticket;
}

AgentRegistration registration(Uuid id, std::string clientID)
{
    return AgentRegistration { id, AgentKind::codex(), "Codex", std::move(clientID), {},
        IntegrationMode::promptHookAndMCP, PermissionScope::currentPromptOnly, true };
}

TEST_F(HistoryDatabaseTest, TicketSavedAgainKeepsOneRowWithTheNewerStateAndPayload)
{
    HistoryDatabase database = open();
    EXPECT_EQ(database.loadHandoffTickets().value(), std::vector<HandoffTicket>());

    HandoffTicket saved = ticket(secondsAfter1970(1'750'000'300.5));
    saved.assetHashes = { std::string(64, 'a') };
    saved.evidence = { HandoffEvidence::attachmentSHA256 };
    saved.confidence = 1.0;
    ASSERT_TRUE(database.saveHandoffTicket(saved));
    saved.state = HandoffState::consumed;
    ASSERT_TRUE(database.saveHandoffTicket(saved));

    EXPECT_EQ(database.loadHandoffTickets().value(), std::vector<HandoffTicket> { saved });
    RawConnection raw(file());
    EXPECT_EQ(raw.value("SELECT count(*) FROM handoff_tickets;"), "1");
    EXPECT_EQ(raw.value("SELECT target_agent_id || ',' || state || ',' || printf('%.1f', expires_at) FROM "
                        "handoff_tickets;"),
        saved.targetAgentID.upperString() + ",consumed,1750000300.5");
    EXPECT_THAT(raw.value("SELECT CAST(payload AS TEXT) FROM handoff_tickets;"),
        HasSubstr("\"expiresAt\":1750000300500"));

    raw.execute("INSERT INTO handoff_tickets VALUES ('X', 'Y', 0, 'candidate', CAST('{}' AS BLOB));");
    raw.execute("INSERT INTO handoff_tickets VALUES ('Z', 'Y', 0, 'candidate', x'');");
    EXPECT_EQ(database.loadHandoffTickets().value(), std::vector<HandoffTicket> { saved });
}

TEST_F(HistoryDatabaseTest, ExpiredTicketsGoOnlyWhenStrictlyBeforeTheCutoff)
{
    HistoryDatabase database = open();
    Date cutoff = secondsAfter1970(1'750'000'000.5);
    HandoffTicket earlier = ticket(cutoff - std::chrono::milliseconds(1), HandoffState::expired);
    HandoffTicket atCutoff = ticket(cutoff, HandoffState::expired);
    HandoffTicket later = ticket(cutoff + std::chrono::seconds(1), HandoffState::confirmed);
    for (const HandoffTicket& saved : { earlier, atCutoff, later }) {
        ASSERT_TRUE(database.saveHandoffTicket(saved));
    }
    ASSERT_TRUE(database.deleteExpiredHandoffTickets(cutoff));

    std::vector<HandoffTicket> left = database.loadHandoffTickets().value();
    std::set<Uuid> ids;
    for (const HandoffTicket& kept : left) {
        ids.insert(kept.id);
    }
    EXPECT_EQ(ids, (std::set<Uuid> { atCutoff.id, later.id }));
}

TEST_F(HistoryDatabaseTest, RegistrationReplacesRowsSharingItsIdOrClientId)
{
    HistoryDatabase database = open();
    AgentRegistration first = registration(Uuid::random(), "client-1");
    AgentRegistration sameClient = registration(Uuid::random(), "client-1");
    sameClient.displayName = "Codex (second window)";
    AgentRegistration other = registration(Uuid::random(), "client-2");
    AgentRegistration otherRenamed = registration(other.id, "client-3");
    for (const AgentRegistration& registration : { first, sameClient, other, otherRenamed }) {
        ASSERT_TRUE(database.saveAgentRegistration(registration));
    }

    RawConnection raw(file());
    EXPECT_EQ(raw.column("SELECT id || ' ' || client_id FROM agent_registrations ORDER BY client_id;"),
        (std::vector<std::string> {
            sameClient.id.upperString() + " client-1", other.id.upperString() + " client-3" }));
    auto stored = agentRegistrationFromJson(
        raw.value("SELECT CAST(payload AS TEXT) FROM agent_registrations WHERE client_id = 'client-1';"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, sameClient);
}

TEST_F(HistoryDatabaseTest, AuditEventsAreShortenedAndClampedNeverRefused)
{
    HistoryDatabase database = open();
    std::string accented;
    for (int i = 0; i < 100; ++i) {
        accented += "e\u0301";
    }
    ASSERT_TRUE(database.recordAuditEvent(std::string(100, 'a'), "paste", "ok", 1LL << 40));
    ASSERT_TRUE(database.recordAuditEvent("codex", accented, "permission-denied", -(1LL << 40)));
    ASSERT_TRUE(database.recordAuditEvent("claude", "list", "no-match", 3));

    RawConnection raw(file());
    EXPECT_EQ(raw.column("SELECT agent FROM origin_audit_events ORDER BY id;"),
        (std::vector<std::string> { std::string(64, 'a'), "codex", "claude" }));
    EXPECT_EQ(raw.value("SELECT operation FROM origin_audit_events WHERE agent = 'codex';"),
        accented.substr(0, 64 * std::string("e\u0301").size()));
    EXPECT_EQ(raw.column("SELECT asset_count FROM origin_audit_events ORDER BY id;"),
        (std::vector<std::string> { "2147483647", "-2147483648", "3" }));
    EXPECT_EQ(raw.column("SELECT DISTINCT printf('%.3f', created_at) FROM origin_audit_events;"),
        std::vector<std::string> { "1750000000.500" });
}

TEST_F(HistoryDatabaseTest, AuditTrailStaysBoundedAndCountsRepeatedFailuresOfOnePeer)
{
    // A database from before the trail was bounded, already far over the bound: its rows
    // are kept as single events until the first insert prunes them.
    {
        HistoryDatabase created = open();
    }
    {
        RawConnection raw(file());
        raw.execute("ALTER TABLE origin_audit_events DROP COLUMN event_count");
        raw.execute("ALTER TABLE origin_audit_events DROP COLUMN last_at");
        raw.execute("ALTER TABLE origin_audit_events DROP COLUMN peer_process");
        raw.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                    "INSERT INTO origin_audit_events (created_at, agent, operation, outcome, asset_count) "
                    "SELECT 1749000000.0 + i, 'old', 'status', 'ok', 0 FROM n");
    }
    Date now = fixedNow;
    HistoryDatabaseOptions bounded = options();
    bounded.auditEventLimit = 100;
    bounded.now = [&now] { return now; };
    HistoryDatabase database = open(bounded);
    RawConnection raw(file());
    EXPECT_EQ(raw.value("SELECT count(*) FROM origin_audit_events WHERE event_count = 1"), "300");

    auto rows = [&] { return std::stoll(raw.value("SELECT count(*) FROM origin_audit_events")); };
    for (int i = 0; i < 250; ++i) {
        ASSERT_TRUE(database.recordAuditEvent("codex", "status", "ok", 0, 4242));
        now += std::chrono::seconds(1);
    }
    std::cout << "[ figures ] audit rows after 300 old and 250 new events, limit 100: " << rows() << "\n";
    EXPECT_EQ(rows(), 100);
    EXPECT_EQ(raw.value("SELECT count(*) FROM origin_audit_events WHERE agent = 'old'"), "0");

    // 3,000 wrong credentials from one process within a minute: one counted row, not 3,000.
    raw.execute("DELETE FROM origin_audit_events");
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(database.recordAuditEvent("codex", "status", "authentication-denied", 0, 4242));
        now += std::chrono::milliseconds(10);
    }
    std::cout << "[ figures ] audit rows after 3,000 failed authentications in 30 s: " << rows() << "\n";
    EXPECT_EQ(
        raw.column("SELECT agent || ' ' || event_count || ' ' || peer_process FROM origin_audit_events"),
        std::vector<std::string> { "codex 3000 4242" });
    EXPECT_EQ(raw.value("SELECT printf('%.2f', last_at - created_at) FROM origin_audit_events"), "29.99");

    // Another process, another claimed agent, a later minute or another outcome: rows of their own.
    ASSERT_TRUE(database.recordAuditEvent("codex", "status", "authentication-denied", 0, 777));
    ASSERT_TRUE(database.recordAuditEvent("cursor", "status", "authentication-denied", 0, 4242));
    ASSERT_TRUE(database.recordAuditEvent("codex", "resolve", "no-match", 0, 4242));
    ASSERT_TRUE(database.recordAuditEvent("codex", "resolve", "no-match", 0, 4242));
    now += std::chrono::seconds(31);
    ASSERT_TRUE(database.recordAuditEvent("codex", "status", "authentication-denied", 0, 4242));
    EXPECT_EQ(raw.column("SELECT agent || ' ' || outcome || ' ' || event_count || ' ' || peer_process "
                         "FROM origin_audit_events ORDER BY id"),
        (std::vector<std::string> { "codex authentication-denied 3000 4242",
            "codex authentication-denied 1 777", "cursor authentication-denied 1 4242",
            "codex no-match 1 4242", "codex no-match 1 4242", "codex authentication-denied 1 4242" }));

    // Thirty days on, the next insert drops everything older in the same transaction.
    now += std::chrono::days(30) + std::chrono::seconds(1);
    ASSERT_TRUE(database.recordAuditEvent("codex", "status", "ok", 0));
    EXPECT_EQ(raw.column("SELECT agent || ' ' || outcome || ' ' || ifnull(peer_process, 'unknown') "
                         "FROM origin_audit_events"),
        std::vector<std::string> { "codex ok unknown" });
}

TEST_F(HistoryDatabaseTest, AFloodOfFailuresFromFreshProcessesNeverEvictsSuccessfulEvents)
{
    Date now = fixedNow;
    HistoryDatabaseOptions bounded = options();
    bounded.auditEventLimit = 100;
    bounded.now = [&now] { return now; };
    HistoryDatabase database = open(bounded);
    RawConnection raw(file());
    auto count = [&](const std::string& where) {
        return std::stoll(raw.value("SELECT count(*) FROM origin_audit_events WHERE " + where));
    };

    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(database.recordAuditEvent("codex", "resolve", "ok", 1, 4242));
        now += std::chrono::seconds(1);
    }
    // Each bad request from a process of its own, so none is counted into another's row.
    for (int i = 0; i < 1200; ++i) {
        const char* outcome = i % 2 == 0 ? "authentication-denied" : "malformed-request";
        ASSERT_TRUE(database.recordAuditEvent("unknown", "status", outcome, 0, 10'000 + i));
        now += std::chrono::milliseconds(5);
    }
    std::cout << "[ figures ] audit rows after 60 successes and 1,200 failures, limit 100: " << count("1")
              << " (" << count("outcome = 'ok'") << " successful)\n";
    EXPECT_EQ(count("outcome = 'ok'"), 60);
    EXPECT_EQ(count("1"), 100);
    // The failures kept are the newest.
    EXPECT_EQ(raw.value("SELECT min(peer_process) FROM origin_audit_events WHERE outcome <> 'ok'"), "11160");

    // Successes still make room by age, failures included, and the bound holds.
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(database.recordAuditEvent("codex", "status", "ok", 0, 4242));
        now += std::chrono::seconds(1);
    }
    EXPECT_EQ(count("1"), 100);
    EXPECT_EQ(count("outcome <> 'ok'"), 0);

    // A trail full of successes keeps them all; a failure then has no room of its own.
    ASSERT_TRUE(database.recordAuditEvent("unknown", "status", "authentication-denied", 0, 99));
    EXPECT_EQ(count("outcome = 'ok'"), 100);
    EXPECT_EQ(count("1"), 100);
}

TEST(OriginLinkRecordsTest, TicketPayloadsNeedEveryRequiredKeyAndRefuseUnknownStates)
{
    const std::string valid
        = "{\"assetHashes\":[\"ab\"],\"confidence\":0.99,\"createdAt\":1749999910500,"
          "\"evidence\":[\"sessionAndTurn\",\"attachmentSHA256\"],\"expiresAt\":1750000000500,\"id\":\""
        + Uuid::random().upperString() + "\",\"state\":\"materialized\",\"targetAgentID\":\""
        + Uuid::random().upperString() + "\"}";
    base::JsonResult<HandoffTicket> decoded = handoffTicketFromJson(valid);
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(decoded->state, HandoffState::materialized);
    EXPECT_EQ(decoded->expiresAt, Date(std::chrono::milliseconds(1'750'000'000'500)));
    EXPECT_EQ(decoded->workspaceRoot, std::nullopt);
    EXPECT_EQ(decoded->evidence,
        (std::set<HandoffEvidence> { HandoffEvidence::attachmentSHA256, HandoffEvidence::sessionAndTurn }));
    EXPECT_EQ(handoffTicketFromJson(base::serializeJson(toJson(*decoded)).value()), decoded);

    std::string unknownState = valid;
    unknownState.replace(unknownState.find("materialized"), 12, "archived");
    EXPECT_FALSE(handoffTicketFromJson(unknownState));
    std::string withoutConfidence = valid;
    withoutConfidence.erase(withoutConfidence.find("\"confidence\":0.99,"), 18);
    EXPECT_FALSE(handoffTicketFromJson(withoutConfidence));
    EXPECT_FALSE(agentRegistrationFromJson("{\"id\":\"" + Uuid::random().upperString() + "\"}"));

    for (HandoffState state : { HandoffState::candidate, HandoffState::confirmed, HandoffState::materialized,
             HandoffState::consumed, HandoffState::expired, HandoffState::rejected }) {
        EXPECT_EQ(handoffStateFromRaw(rawValue(state)), state);
    }
}

} // namespace
} // namespace quillarbor
