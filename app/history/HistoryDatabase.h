#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/history/OriginLinkRecords.h"

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

struct sqlite3;

namespace quillarbor {

class HistoryConnection;
class HistoryEntryReader;
class HistorySchema;
class HistorySearchIndex;
class HistoryEntryWriter;
class OriginLinkTables;

// How much of each text of an entry the search tables take: its first MiB.
inline constexpr std::size_t searchPrefixBytes = 1024 * 1024;

// A failure of the history database, fit to show as the history store's storage error.
struct HistoryDatabaseError {
    enum class Kind {
        open, // the file could not be opened
        execute, // a statement or a write failed
        prepare, // a statement could not be prepared
        fileSystem, // the folder of the file could not be created
        encoding, // a record could not be written as JSON
    };

    Kind kind = Kind::execute;
    // The SQLite message ("Unknown SQLite error" when SQLite gave none), or the message of the
    // file-system or JSON failure.
    std::string message;
    // The system's error number behind the failure where one is known (ENOSPC when SQLite
    // found the disk full); 0 otherwise. Tells a full or refused disk from other failures.
    int errorNumber = 0;

    // "Could not open history database: <message>" and so on; the file-system and JSON cases
    // show their message as it stands. Not translated.
    std::string description() const;

    bool operator==(const HistoryDatabaseError&) const = default;
};

template<typename T> using HistoryDatabaseResult = std::expected<T, HistoryDatabaseError>;

// An entry's row payload and folded search text, made ahead of its write. Both cost in
// proportion to the entry's size (seconds for a copy of hundreds of megabytes or a list of
// 100,000 files), so the capture path makes them on its processing queue and the store's
// thread only writes them. Valid only for an entry equal to the one they were made from.
//
// A huge inline text is not copied into the payload: `payload` then holds the JSON up to it,
// and its escaped form is streamed from the entry into the row when the row is written (a
// text read back from its row, as the history keeps huge texts, is streamed from the old row
// as that row holds it). The row then costs no memory beyond the entry's own text.
//
// A payload grown long by many items (a list of 100,000 files takes tens of megabytes) is
// held only up to a point: the items after it are written into the row one at a time when
// the row is written, as the entry's own coder writes them.
struct EncodedEntry {
    // One text taken out of the payload, and the JSON that follows it.
    struct Splice {
        std::size_t item = 0;
        std::size_t representation = 0;
        std::size_t textBytes = 0; // as a check that the entry still holds that text
        std::size_t escapedBytes = 0; // its length as a JSON string body
        std::string following;
    };

    Uuid id;
    std::string payload;
    std::string foldedSearchContent;
    // In the order the texts come in the payload.
    std::vector<Splice> splices;
    // The items from `firstItem` on, each with the comma before it, and the JSON after them.
    struct StreamedItems {
        std::size_t firstItem = 0;
        std::size_t itemCount = 0; // of the whole entry, as a check that it is the same
        std::size_t bytes = 0;
        std::string following;
    };
    // Never beside splices.
    std::optional<StreamedItems> streamedItems;

    // The length of the whole row payload.
    std::size_t payloadBytes() const;
};

struct HistoryDatabaseOptions {
    // Off makes the run behave as with an SQLite library that lacks FTS5 or its trigram
    // tokenizer: every search takes the LIKE path and the trigram table is left alone.
    bool fullTextSearch = true;
    // How long a statement waits for a lock held by another connection.
    std::chrono::milliseconds busyTimeout { 2000 };
    // The time stamped on repair records and audit events.
    std::function<Date()> now = [] { return std::chrono::system_clock::now(); };
    // The audit trail keeps the newest this many rows and nothing older than the retention,
    // whichever leaves fewer; each insert prunes in its own transaction. A failed request
    // makes room only among failures, so failures never evict a successful event.
    std::int64_t auditEventLimit = 10'000;
    std::chrono::seconds auditRetention = std::chrono::days(30);
    // Up to this many search rows, a trigram table that fell behind is filled before open()
    // or the rebuild returns (well under a second); beyond, fillSearchIndexStep() does it.
    std::size_t searchRowsIndexedAtOnce = 2000;
};

// The stored entries of a history as HistoryDatabase::snapshotEntries() took them, to be
// read later on any one thread.
class HistoryEntrySnapshot {
public:
    HistoryEntrySnapshot(HistoryEntrySnapshot&&) noexcept;
    HistoryEntrySnapshot& operator=(HistoryEntrySnapshot&&) noexcept;
    ~HistoryEntrySnapshot();

    // The entries, as HistoryDatabase::loadEntries() gives them; once.
    HistoryDatabaseResult<std::vector<ClipboardEntry>> read();

private:
    friend class HistoryEntryReader;
    struct State;
    explicit HistoryEntrySnapshot(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// The one SQLite connection behind the clipboard history: one row per entry holding its
// JSON payload, a table of folded search text (and a trigram full-text table beside it
// where SQLite offers one), the record of one-time repairs, and the Origin Link tables.
// Bound to the main thread; every statement is prepared when used and finalized before the
// call returns. Closes the connection when destroyed.
class HistoryDatabase {
public:
    // Creates the file's folder (owner-only), opens or creates the file in WAL mode and
    // prepares the schema.
    static HistoryDatabaseResult<HistoryDatabase> open(
        const std::filesystem::path& file, HistoryDatabaseOptions options = {});

    // Another connection to the same file, for a thread of its own (its writes then need
    // not wait for this one's thread), with the same options. The schema is this one's and is
    // not prepared again.
    HistoryDatabaseResult<HistoryDatabase> openSibling() const;

    HistoryDatabase(HistoryDatabase&& other) noexcept;
    HistoryDatabase& operator=(HistoryDatabase&& other) noexcept;
    HistoryDatabase(const HistoryDatabase&) = delete;
    HistoryDatabase& operator=(const HistoryDatabase&) = delete;
    ~HistoryDatabase();

    // Whether searches of three or more characters use the trigram table in this run.
    bool usesFTS5() const;

    // Every decodable entry, newest created_at first. Rows that do not decode are left out
    // and stay in the file. snapshotEntries() then read().
    HistoryDatabaseResult<std::vector<ClipboardEntry>> loadEntries();

    // The stored entries as the file holds them now, to be read later on any one thread: the
    // snapshot keeps connections of its own, each already reading that same state of the
    // file, so this connection may go on reading and writing meanwhile (a write then only
    // reaches the file, not the snapshot). A large history is read and decoded on helper
    // threads, one per processor this process may use. A history that cannot be held that
    // way (a file in memory or without a write-ahead log, one another program is writing) is
    // read here and now, on this connection, and the snapshot only hands the result over.
    using EntrySnapshot = HistoryEntrySnapshot;
    HistoryDatabaseResult<EntrySnapshot> snapshotEntries();
    // About how many entries loadEntries() gives, at once, for making room ahead: the table's
    // highest rowid (0 when it cannot be read), which rows deleted from its end keep high.
    std::size_t entryCountHint();

    // Inserts or replaces the entry's row and rewrites its search rows, in one transaction
    // (or within the caller's): a failure leaves neither written.
    HistoryDatabaseResult<void> upsert(const ClipboardEntry& entry);
    // As above, writing `encoded` when it was made from an entry with the same id; the
    // caller vouches that the entry has not changed since.
    HistoryDatabaseResult<void> upsert(const ClipboardEntry& entry, const EncodedEntry& encoded);

    // The row payload and search text of the entry. Touches no connection, so any thread
    // may call it.
    static HistoryDatabaseResult<EncodedEntry> encode(const ClipboardEntry& entry);

    // Once the entry's row is committed: its texts of textsReadBackFromBytes or more are read
    // back from the row when needed instead of held in memory. Leaves them in memory where the
    // file cannot be read so (a history in memory, or one without a write-ahead log).
    void readLargeTextsFromRow(ClipboardEntry& entry) const;

    // All entries in one transaction; an empty list does nothing.
    HistoryDatabaseResult<void> saveEntries(const std::vector<ClipboardEntry>& entries);
    // The entries and the repair record in one transaction, also for an empty list. Does
    // not check whether the repair is already recorded; the caller does.
    HistoryDatabaseResult<void> saveEntries(
        const std::vector<ClipboardEntry>& entries, int recordingMigration);

    // Whether rebuildSearchIndexIfNeeded() has work to do: once per database.
    bool searchTablesNeedRebuild();
    // Once per database: rebuilds the search tables from the given entries and records it.
    // A large history leaves the trigram table to fillSearchIndexStep().
    HistoryDatabaseResult<void> rebuildSearchIndexIfNeeded(const std::vector<ClipboardEntry>& entries);

    // Whether the trigram table has still to take in rows of the plain search table (after
    // a rebuild, or after a run without FTS5, of more than a few thousand entries). Until
    // then searches scan the plain table and find the same entries, only more slowly.
    bool searchIndexPending() const;
    // Copies the next `rows` rows of the plain search table into the trigram table in a
    // transaction of its own; the last step drops rows left by removed entries and marks the
    // tables in sync. True when nothing is left. Indexing a large history takes seconds, so
    // the caller goes step by step while the application is already usable, and a capture
    // written meanwhile, on this connection or another, never waits long for the lock.
    HistoryDatabaseResult<bool> fillSearchIndexStep(std::size_t rows);
    // Another connection to the same file has finished the fill (SearchIndexFiller): searches
    // on this one read the trigram table from now on.
    void searchIndexFilledElsewhere();

    // Any failure reads as not recorded.
    bool isMigrationRecorded(int version);

    // The rows and search rows of the ids, in one transaction of a few set-wide statements;
    // an empty set does nothing. With `trashedOnly`, an entry no longer in the trash stays
    // (the rule of emptying the trash, kept should the entry have been restored since).
    HistoryDatabaseResult<void> deleteEntries(const std::unordered_set<Uuid>& ids, bool trashedOnly = false);
    // Puts the entries in the trash at `deletedAt`, in one transaction of one statement: only
    // the trash time in their rows and payloads changes, so their search rows stay. With
    // `liveUnpinnedOnly`, an entry already in the trash or a favourite is left as it is (the
    // rule of clearing the history, kept should the entry have changed since it was chosen).
    // An empty set does nothing. Its commit leaves the rows in the write-ahead log: copying
    // a whole history's worth into the file is left to `checkpoint`, outside the change.
    HistoryDatabaseResult<void> trashEntries(
        const std::unordered_set<Uuid>& ids, Date deletedAt, bool liveUnpinnedOnly = false);
    // Copies what the write-ahead log holds into the file as far as readers allow, without
    // waiting for them; whatever remains goes with a later commit. Only a failing file is an
    // error, not a busy one.
    HistoryDatabaseResult<void> checkpoint();

    // The ids (at most 50,000) whose search content contains the trimmed, folded query;
    // an empty query gives an empty set without touching the database. Only a statement
    // that cannot be prepared is an error; a failing step ends the result early. `stop` is
    // asked now and then while the database works and ends the search early, its result
    // partial, once it answers true: a search typed over need not hold the connection.
    HistoryDatabaseResult<std::unordered_set<Uuid>> searchEntryIDs(
        std::string_view query, const std::function<bool()>& stop = {});
    // Those of `candidates` that searchEntryIDs() would find for the query: one key lookup
    // each, so the first screenful of a long list is answered in a millisecond whatever the
    // size of the history.
    HistoryDatabaseResult<std::unordered_set<Uuid>> searchEntryIDsAmong(
        std::string_view query, std::span<const Uuid> candidates);

    // Origin Link. None of these opens a transaction.
    HistoryDatabaseResult<std::vector<HandoffTicket>> loadHandoffTickets();
    HistoryDatabaseResult<void> saveHandoffTicket(const HandoffTicket& ticket);
    // Removes tickets whose expiry lies strictly before the cutoff.
    HistoryDatabaseResult<void> deleteExpiredHandoffTickets(Date before);
    // Replaces any stored registration with the same id or the same client id.
    HistoryDatabaseResult<void> saveAgentRegistration(const AgentRegistration& registration);
    // Texts are cut to their first 64 characters, the count clamped to 32 bits. Failed
    // authentications of one agent name from one peer process count in one row for a minute
    // after its first; any other event is a row of its own. Prunes the trail to its bounds
    // in the same transaction.
    HistoryDatabaseResult<void> recordAuditEvent(std::string_view agent, std::string_view operation,
        std::string_view outcome, std::int64_t assetCount,
        std::optional<std::int64_t> peerProcess = std::nullopt);

    // The unfolded text an entry is found by: its inline texts, title, recognized screenshot
    // text, detail line, source application and file paths, one part per line. Title and
    // detail are display texts, so they read as in the interface language of the moment.
    // Each text counts with its first searchPrefixBytes only: a huge copy would otherwise
    // stall the recording for seconds and swell the search tables, and nobody searches its
    // middle.
    static std::string searchContent(const ClipboardEntry& entry);

private:
    HistoryDatabase(sqlite3* database, HistoryDatabaseOptions options);

    std::unique_ptr<HistoryConnection> connection_;
    std::unique_ptr<HistorySchema> schema_;
    std::unique_ptr<HistorySearchIndex> searchIndex_;
    std::unique_ptr<HistoryEntryReader> reader_;
    std::unique_ptr<HistoryEntryWriter> writer_;
    std::unique_ptr<OriginLinkTables> originLink_;
    HistoryDatabaseOptions options_;
};

} // namespace quillarbor
