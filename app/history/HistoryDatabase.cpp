#include "app/history/HistoryDatabase.h"

#include "app/entry/EntryPresentation.h"
#include "app/entry/TextFolding.h"
#include "app/history/ClipboardEntryDecoder.h"
#include "app/history/PayloadMember.h"
#include "base/Files.h"
#include "base/Log.h"

#include <malloc.h>
#include <sched.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>
#include <utility>

namespace quillarbor {

namespace {

using Kind = HistoryDatabaseError::Kind;

// Run one at a time, in this order, on every open; all of them leave an existing database
// as it is.
constexpr std::array<const char*, 17> schemaStatements {
    "PRAGMA journal_mode=WAL;",
    "PRAGMA synchronous=NORMAL;",
    "PRAGMA foreign_keys=ON;",
    "CREATE TABLE IF NOT EXISTS schema_migrations (\n"
    "  version INTEGER PRIMARY KEY,\n"
    "  applied_at REAL NOT NULL\n"
    ");",
    "CREATE TABLE IF NOT EXISTS clipboard_entries (\n"
    "  id TEXT PRIMARY KEY,\n"
    "  created_at REAL NOT NULL,\n"
    "  primary_kind TEXT NOT NULL,\n"
    "  fingerprint TEXT NOT NULL,\n"
    "  is_pinned INTEGER NOT NULL DEFAULT 0,\n"
    "  deleted_at REAL,\n"
    "  payload BLOB NOT NULL\n"
    ");",
    "CREATE INDEX IF NOT EXISTS idx_entries_created ON clipboard_entries(created_at DESC);",
    "CREATE INDEX IF NOT EXISTS idx_entries_fingerprint ON clipboard_entries(fingerprint);",
    "CREATE INDEX IF NOT EXISTS idx_entries_deleted ON clipboard_entries(deleted_at);",
    "CREATE TABLE IF NOT EXISTS clipboard_search_content (entry_id TEXT PRIMARY KEY, content TEXT NOT NULL);",
    "CREATE TABLE IF NOT EXISTS clipboard_items (id TEXT PRIMARY KEY, entry_id TEXT NOT NULL, item_index "
    "INTEGER "
    "NOT NULL);",
    "CREATE TABLE IF NOT EXISTS clipboard_representations (id TEXT PRIMARY KEY, item_id TEXT NOT NULL, uti "
    "TEXT "
    "NOT NULL, sha256 TEXT, storage_path TEXT);",
    "CREATE TABLE IF NOT EXISTS image_metadata (representation_id TEXT PRIMARY KEY, width INTEGER, height "
    "INTEGER, color_model TEXT);",
    "CREATE TABLE IF NOT EXISTS handoff_tickets (id TEXT PRIMARY KEY, target_agent_id TEXT NOT NULL, "
    "expires_at "
    "REAL NOT NULL, state TEXT NOT NULL, payload BLOB NOT NULL);",
    "CREATE TABLE IF NOT EXISTS agent_registrations (id TEXT PRIMARY KEY, client_id TEXT NOT NULL UNIQUE, "
    "payload BLOB NOT NULL);",
    "CREATE TABLE IF NOT EXISTS materialized_assets (id TEXT PRIMARY KEY, asset_hash TEXT NOT NULL, "
    "workspace_path TEXT NOT NULL, created_at REAL NOT NULL);",
    "CREATE TABLE IF NOT EXISTS origin_audit_events (id INTEGER PRIMARY KEY AUTOINCREMENT, created_at REAL "
    "NOT "
    "NULL, agent TEXT NOT NULL, operation TEXT NOT NULL, outcome TEXT NOT NULL, asset_count INTEGER NOT NULL "
    "DEFAULT 0);",
    "CREATE INDEX IF NOT EXISTS idx_origin_audit_created ON origin_audit_events(created_at DESC);",
};

constexpr const char* createTrigramTable
    = "CREATE VIRTUAL TABLE IF NOT EXISTS clipboard_search_trigram USING fts5(entry_id UNINDEXED, content, "
      "tokenize = 'trigram case_sensitive 0');";

// An existing trigram table answers CREATE ... IF NOT EXISTS even when this library cannot
// use it; only reading it tells.
constexpr const char* probeTrigramTable = "SELECT entry_id FROM clipboard_search_trigram LIMIT 0;";
constexpr const char* findTrigramTable
    = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'clipboard_search_trigram' LIMIT 1;";

// Whether the trigram table holds every row of clipboard_search_content. A run without
// FTS5 writes only the plain table, so it clears the mark; the next run with FTS5 refills
// the trigram table from the plain one and sets it again.
constexpr const char* createSearchIndexState
    = "CREATE TABLE IF NOT EXISTS search_index_state (name TEXT PRIMARY KEY, value INTEGER NOT NULL);";
constexpr const char* readTrigramInSync
    = "SELECT value FROM search_index_state WHERE name = 'trigram_in_sync' LIMIT 1;";
constexpr const char* markTrigramInSync
    = "INSERT OR REPLACE INTO search_index_state (name, value) VALUES ('trigram_in_sync', 1);";
constexpr const char* markTrigramStale
    = "INSERT OR REPLACE INTO search_index_state (name, value) VALUES ('trigram_in_sync', 0);";
// The trigram table is filled from the plain one in runs of rows by rowid. A row already
// there under that rowid (from before a rebuild, or written meanwhile) is replaced, and rows
// whose plain row is gone are dropped at the end, so the table need not be emptied first:
// emptying a large full-text table costs as much as filling it.
constexpr const char* nextTrigramFillEnd
    = "SELECT max(rowid) FROM (SELECT rowid FROM clipboard_search_content WHERE rowid > ?1 ORDER BY rowid "
      "LIMIT ?2);";
constexpr const char* fillTrigramRows
    = "INSERT OR REPLACE INTO clipboard_search_trigram (rowid, entry_id, content) SELECT rowid, entry_id, "
      "content FROM clipboard_search_content WHERE rowid > ?1 AND rowid <= ?2;";
constexpr const char* dropOrphanTrigramRows
    = "DELETE FROM clipboard_search_trigram WHERE rowid NOT IN (SELECT rowid FROM clipboard_search_content);";
constexpr const char* countSearchContent = "SELECT count(*) FROM clipboard_search_content;";
constexpr const char* fillTrigramFromAll = "INSERT INTO clipboard_search_trigram (rowid, entry_id, content) "
                                           "SELECT rowid, entry_id, content FROM clipboard_search_content;";

constexpr const char* upsertEntry = "INSERT INTO clipboard_entries (id, created_at, primary_kind, "
                                    "fingerprint, is_pinned, deleted_at, payload)\n"
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)\n"
                                    "ON CONFLICT(id) DO UPDATE SET\n"
                                    "  created_at = excluded.created_at,\n"
                                    "  primary_kind = excluded.primary_kind,\n"
                                    "  fingerprint = excluded.fingerprint,\n"
                                    "  is_pinned = excluded.is_pinned,\n"
                                    "  deleted_at = excluded.deleted_at,\n"
                                    "  payload = excluded.payload;";
constexpr const char* findEntryRowid = "SELECT rowid FROM clipboard_entries WHERE id = ?;";
constexpr const char* insertSearchContent
    = "INSERT OR REPLACE INTO clipboard_search_content (entry_id, content) VALUES (?, ?);";
// A trigram row shares the rowid of its plain row. entry_id is not indexed in the trigram
// table, so finding a row by it would read the whole table on every save; the plain table's
// key finds the rowid instead. Tables filled by a run without this rule are refilled on open
// (the in-sync mark is only ever set by a refill that keeps it).
constexpr const char* insertSearchTrigram
    = "INSERT OR REPLACE INTO clipboard_search_trigram (rowid, entry_id, content) VALUES ((SELECT rowid FROM "
      "clipboard_search_content WHERE entry_id = ?1), ?1, ?2);";
constexpr const char* deleteSearchContent = "DELETE FROM clipboard_search_content WHERE entry_id = ?;";
constexpr const char* deleteSearchTrigram
    = "DELETE FROM clipboard_search_trigram WHERE rowid = (SELECT rowid "
      "FROM clipboard_search_content WHERE entry_id = ?);";
constexpr const char* clearSearchContent = "DELETE FROM clipboard_search_content;";
constexpr const char* selectMigration = "SELECT 1 FROM schema_migrations WHERE version = ? LIMIT 1;";
// Only a guide to the row count: found in the table's last leaf instead of by walking it.
constexpr const char* highestEntryRowid = "SELECT max(rowid) FROM clipboard_entries;";
constexpr const char* storedRowids = "SELECT min(rowid), max(rowid), count(*) FROM clipboard_entries;";
// In storage order, which reads the table's pages front to back; the newest-first order is
// then made in memory. Going through the created_at index instead reads the table in random
// order, one search per row.
constexpr const char* selectStoredPayloadsBetween
    = "SELECT rowid, created_at, payload FROM clipboard_entries WHERE rowid BETWEEN ?1 AND ?2;";
// Statements over a set of entries take their ids as one JSON array: one statement, bound
// once, whatever the number of entries.
constexpr const char* givenIds = "SELECT value FROM json_each(?1)";
constexpr const char* givenTrashedIds = "SELECT id FROM clipboard_entries WHERE id IN (SELECT value FROM "
                                        "json_each(?1)) AND deleted_at IS NOT NULL";
// The payload keeps every other byte. The trash date is spliced in where json_set would
// put it, giving json_set's bytes without parsing each payload into a tree and writing it
// out again, which on a clear of the whole history costs more than the splice; json_set
// still takes any payload the splice cannot be sure of.
constexpr const char* trashedPayloadFunction = "quillarbor_trashed_payload";
constexpr const char* trashEntryRowsOf
    = "UPDATE clipboard_entries SET deleted_at = ?2, payload = coalesce(quillarbor_trashed_payload(payload, "
      "?3), CAST(json_set(CAST(payload AS TEXT), '$.deletedAt', json(?3)) AS BLOB)) "
      "WHERE id IN (SELECT value FROM json_each(?1));";
// Clearing the history goes through the live rows in storage order, by the trash-time
// index, and asks the chosen set of each: looking every id up in a set made from a JSON
// array costs more than the rest of the statement.
constexpr const char* chosenEntryFunction = "quillarbor_chosen_entry";
constexpr const char* trashChosenLiveUnpinnedRows
    = "UPDATE clipboard_entries SET deleted_at = ?1, payload = coalesce(quillarbor_trashed_payload(payload, "
      "?2), CAST(json_set(CAST(payload AS TEXT), '$.deletedAt', json(?2)) AS BLOB)) WHERE deleted_at IS NULL "
      "AND is_pinned = 0 AND quillarbor_chosen_entry(id);";
// SQLite's own threshold, in pages of the write-ahead log, for a commit to checkpoint.
constexpr int defaultAutocheckpointPages = 1000;
constexpr const char* selectPayloads = "SELECT payload FROM clipboard_entries ORDER BY created_at DESC;";

// The matching rowids come from the index alone; reading entry_id from the trigram table
// would fetch each matching row's whole stored text. Newest rows first before the limit (a
// row is rewritten with a new, highest rowid whenever its entry is saved); relevance order
// would only cost time, since the caller orders the matches itself.
constexpr const char* searchTrigram
    = "SELECT s.entry_id FROM (SELECT rowid AS r FROM clipboard_search_trigram WHERE "
      "clipboard_search_trigram "
      "MATCH ? ORDER BY rowid DESC LIMIT 50000) AS t JOIN clipboard_search_content AS s ON s.rowid = t.r;";
// Newest first before the limit, so a query matching more than the limit leaves out the
// oldest matches rather than whichever rows the scan met last. A search row without an
// entry row sorts last.
constexpr const char* searchLike
    = "SELECT s.entry_id FROM clipboard_search_content AS s LEFT JOIN clipboard_entries AS e ON e.id = "
      "s.entry_id "
      "WHERE s.content LIKE ? ESCAPE '\\' ORDER BY e.created_at DESC NULLS LAST LIMIT 50000;";

constexpr const char* selectTicketPayloads = "SELECT payload FROM handoff_tickets;";
constexpr const char* upsertTicket
    = "INSERT INTO handoff_tickets (id, target_agent_id, expires_at, state, payload)\n"
      "VALUES (?, ?, ?, ?, ?)\n"
      "ON CONFLICT(id) DO UPDATE SET\n"
      "  target_agent_id = excluded.target_agent_id,\n"
      "  expires_at = excluded.expires_at,\n"
      "  state = excluded.state,\n"
      "  payload = excluded.payload;";
constexpr const char* deleteExpiredTickets = "DELETE FROM handoff_tickets WHERE expires_at < ?;";
constexpr const char* replaceRegistration
    = "INSERT OR REPLACE INTO agent_registrations (id, client_id, payload)\n"
      "VALUES (?, ?, ?)\n"
      ";";
constexpr const char* insertAuditEvent
    = "INSERT INTO origin_audit_events (created_at, agent, operation, outcome, "
      "asset_count) VALUES (?, ?, ?, ?, ?);";

constexpr std::size_t auditTextLimit = 64;

// Counting repeated failures and keeping the trail bounded came after the first databases
// were made; rows written by a program without these columns read as single events.
constexpr std::array<std::pair<const char*, const char*>, 3> auditColumns { {
    { "event_count", "ALTER TABLE origin_audit_events ADD COLUMN event_count INTEGER NOT NULL DEFAULT 1;" },
    { "last_at", "ALTER TABLE origin_audit_events ADD COLUMN last_at REAL;" },
    { "peer_process", "ALTER TABLE origin_audit_events ADD COLUMN peer_process INTEGER;" },
} };
constexpr const char* selectAuditColumns = "SELECT name FROM pragma_table_info('origin_audit_events');";
constexpr const char* insertCountedAuditEvent
    = "INSERT INTO origin_audit_events (created_at, agent, operation, outcome, asset_count, event_count, "
      "last_at, peer_process) VALUES (?1, ?2, ?3, ?4, ?5, 1, ?1, ?6);";
// Repeated failures of one peer within a minute of the row's first one count in that row.
constexpr const char* countRepeatedAuditEvent
    = "UPDATE origin_audit_events SET event_count = event_count + 1, last_at = ?1 WHERE id = (SELECT id FROM "
      "origin_audit_events WHERE created_at > ?2 AND created_at <= ?1 AND outcome = ?3 AND agent = ?4 AND "
      "peer_process IS ?5 ORDER BY created_at DESC LIMIT 1);";
// Rows are numbered in insertion order (AUTOINCREMENT never reuses a number), so the newest
// rows are those within the limit of the last number.
constexpr const char* pruneAuditEvents = "DELETE FROM origin_audit_events WHERE id <= ?1 OR created_at < ?2;";
constexpr std::string_view repeatedAuditOutcome = "authentication-denied";

HistoryDatabaseError sqliteError(Kind kind, sqlite3* database)
{
    const char* message = database != nullptr ? sqlite3_errmsg(database) : nullptr;
    return HistoryDatabaseError { kind,
        message != nullptr && *message != '\0' ? message : "Unknown SQLite error" };
}

double secondsSince1970(Date date)
{
    return std::chrono::duration<double>(date.time_since_epoch()).count();
}

// The shortest decimal text that reads back as the same double, always with a decimal
// point ("1712000000.0", "1712000000.25").
std::string decimalText(double value)
{
    std::array<char, 128> buffer {};
    auto [end, status]
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    std::string text(buffer.data(), status == std::errc() ? end : buffer.data());
    if (text.find('.') == std::string::npos) {
        text += ".0";
    }
    return text;
}

std::string migrationPrefix(int version)
{
    // The earliest repairs may run again over an existing record; later ones are recorded
    // once and a second record is a failure.
    const char* verb = version == 3 || version == 5 ? "INSERT OR REPLACE INTO" : "INSERT INTO";
    return std::string(verb) + " schema_migrations (version, applied_at) VALUES (" + std::to_string(version)
        + ", ";
}

// The ids as the JSON array the set-wide statements read, in the rows' upper-case form.
std::string idArray(const std::unordered_set<Uuid>& ids)
{
    std::string text = "[";
    text.reserve(ids.size() * 39 + 2);
    for (const Uuid& id : ids) {
        if (text.size() > 1) {
            text += ',';
        }
        text += '"';
        text += id.upperString();
        text += '"';
    }
    text += ']';
    return text;
}

std::string likePattern(std::string_view folded)
{
    std::string pattern = "%";
    for (char c : folded) {
        if (c == '\\' || c == '%' || c == '_') {
            pattern += '\\';
        }
        pattern += c;
    }
    pattern += '%';
    return pattern;
}

std::string ftsPhrase(std::string_view folded)
{
    std::string phrase = "\"";
    for (char c : folded) {
        if (c == '"') {
            phrase += '"';
        }
        phrase += c;
    }
    phrase += '"';
    return phrase;
}

// One prepared statement, finalized when it goes out of scope on every path.
class Statement {
public:
    static HistoryDatabaseResult<Statement> prepare(sqlite3* database, const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return std::unexpected(sqliteError(Kind::prepare, database));
        }
        return Statement(database, statement);
    }

    Statement(Statement&& other) noexcept
        : database_(other.database_), statement_(std::exchange(other.statement_, nullptr))
    { }
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    // Binding fails only on a value too large for SQLite or an index the statement lacks;
    // both read as a failed write.
    HistoryDatabaseResult<void> bind(int index, std::string_view text)
    {
        return check(
            sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    }
    HistoryDatabaseResult<void> bindBlob(int index, std::string_view bytes)
    {
        return check(sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
    }
    // The bytes must outlive the statement: a large payload is then not copied once more.
    HistoryDatabaseResult<void> bindBlobWithoutCopy(int index, std::string_view bytes)
    {
        return check(sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_STATIC));
    }
    HistoryDatabaseResult<void> bindZeroBlob(int index, std::size_t bytes)
    {
        return check(sqlite3_bind_zeroblob64(statement_, index, bytes));
    }
    HistoryDatabaseResult<void> bind(int index, double value)
    {
        return check(sqlite3_bind_double(statement_, index, value));
    }
    HistoryDatabaseResult<void> bind(int index, std::int64_t value)
    {
        return check(sqlite3_bind_int64(statement_, index, value));
    }
    HistoryDatabaseResult<void> bindNull(int index) { return check(sqlite3_bind_null(statement_, index)); }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return sqlite3_step(statement_); }

    // Steps a write once; anything but completion is a failed update.
    HistoryDatabaseResult<void> run()
    {
        if (step() != SQLITE_DONE) {
            return std::unexpected(sqliteError(Kind::execute, database_));
        }
        return {};
    }

    std::string_view columnText(int column)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text == nullptr ? std::string_view()
                               : std::string_view(text, sqlite3_column_bytes(statement_, column));
    }
    std::string_view columnBlob(int column)
    {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return bytes == nullptr ? std::string_view()
                                : std::string_view(bytes, sqlite3_column_bytes(statement_, column));
    }
    std::int64_t columnInteger(int column) { return sqlite3_column_int64(statement_, column); }
    sqlite3_stmt* handle() const { return statement_; }
    bool columnIsNull(int column) { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

    // Makes the statement ready to run again with new bindings.
    HistoryDatabaseResult<void> reset()
    {
        sqlite3_reset(statement_);
        return {};
    }

private:
    Statement(sqlite3* database, sqlite3_stmt* statement) : database_(database), statement_(statement) { }

    HistoryDatabaseResult<void> check(int result)
    {
        if (result != SQLITE_OK) {
            return std::unexpected(sqliteError(Kind::execute, database_));
        }
        return {};
    }

    sqlite3* database_;
    sqlite3_stmt* statement_;
};

// Runs each step in order and stops at the first failure.
template<typename... Steps> HistoryDatabaseResult<void> all(Steps&&... steps)
{
    HistoryDatabaseResult<void> result;
    ((result = result ? steps() : result), ...);
    return result;
}

// The processors this process may run on: a CPU set or affinity mask can allow fewer than
// the machine has, and more threads than that would only take turns.
std::size_t usableProcessors()
{
    std::size_t processors = std::max(1U, std::thread::hardware_concurrency());
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        processors = std::min<std::size_t>(processors, std::max(1, CPU_COUNT(&allowed)));
    }
    return processors;
}

// Below this many rows per thread, another connection and thread cost more than they save.
constexpr std::size_t rowsPerThread = 512;
// Beyond this many threads a load reads no faster: their page faults and allocations wait on
// each other. Each thread's allocator arena also keeps memory of its own: at 50,000 entries,
// eight threads held 3.6 MiB more than four once the entries were in.
constexpr std::size_t readingThreadLimit = 4;
// Rows are shared out in runs of this many rowids: enough to make taking a run cheap, few
// enough that every thread has work until the end and the threads finish together.
constexpr std::int64_t rowidsPerRun = 256;
// Rowids left free by deleted rows each cost an empty slot; past this many per stored row the
// table is read in one pass instead.
constexpr std::int64_t rowidsPerRowLimit = 4;

// The entry rows of one range of rowids, read on several connections at once, each row
// decoded by the thread that read it straight into the slot of its rowid: reading the rows
// of a large history takes about as long as decoding them, and neither waits for the other.
// All connections must read the same history; the caller sees to that.
class StoredEntryReader {
public:
    StoredEntryReader(std::int64_t first, std::int64_t last)
        : first_(first), last_(last), entries_(slotCount()), createdAt_(slotCount()), state_(slotCount())
    { }

    // Takes runs of rowids on `connection` until none is left or another thread failed.
    // `share` is about how many bytes of entries this thread will make.
    HistoryDatabaseResult<void> read(sqlite3* connection, std::size_t share)
    {
        reserveArena(share);
        HistoryDatabaseResult<Statement> statement
            = Statement::prepare(connection, selectStoredPayloadsBetween);
        if (!statement) {
            stopped_ = true;
            return std::unexpected(statement.error());
        }
        ClipboardEntryDecoder decoder;
        while (!stopped_.load(std::memory_order_relaxed)) {
            const std::int64_t begin
                = first_ + nextRun_.fetch_add(1, std::memory_order_relaxed) * rowidsPerRun;
            if (begin > last_) {
                return {};
            }
            statement->reset();
            if (auto bound = all([&] { return statement->bind(1, begin); },
                    [&] { return statement->bind(2, std::min(last_, begin + rowidsPerRun - 1)); });
                !bound) {
                stopped_ = true;
                return bound;
            }
            int stepped = SQLITE_ROW;
            while ((stepped = statement->step()) == SQLITE_ROW) {
                take(*statement, decoder);
            }
            if (stepped != SQLITE_DONE) {
                stopped_ = true;
                return std::unexpected(sqliteError(Kind::execute, connection));
            }
        }
        return {};
    }

    // Whether a row's time was stored as something other than a number: such times sort
    // apart from numbers in SQLite, and that order is SQLite's to give.
    bool unordered() const { return unordered_; }

    // The decoded entries, newest first, rows of equal times in rowid order. Rows that did not
    // decode are left out. Every entry is moved within the one list of slots made up front:
    // no second list of the whole history is made.
    std::vector<ClipboardEntry> finish()
    {
        std::size_t kept = 0;
        for (std::size_t slot = 0; slot < entries_.size(); ++slot) {
            if (state_[slot] != decodedRow) {
                continue;
            }
            if (kept != slot) {
                entries_[kept] = std::move(entries_[slot]);
                createdAt_[kept] = createdAt_[slot];
            }
            ++kept;
        }
        entries_.resize(kept);
        std::vector<std::uint32_t> order(kept);
        std::iota(order.begin(), order.end(), 0U);
        std::ranges::stable_sort(
            order, std::ranges::greater {}, [this](std::uint32_t at) { return createdAt_[at]; });
        std::vector<double>().swap(createdAt_);
        std::vector<char>().swap(state_);

        // Slot i takes the entry at order[i], following each cycle of the permutation.
        std::vector<bool> placed(kept, false);
        for (std::size_t start = 0; start < kept; ++start) {
            if (placed[start]) {
                continue;
            }
            ClipboardEntry held = std::move(entries_[start]);
            std::size_t at = start;
            while (true) {
                placed[at] = true;
                const std::size_t from = order[at];
                if (from == start) {
                    entries_[at] = std::move(held);
                    break;
                }
                entries_[at] = std::move(entries_[from]);
                at = from;
            }
        }
        return std::move(entries_);
    }

private:
    static constexpr char decodedRow = 2;

    // A thread's allocator arena grows by the bytes each allocation lacks, a page or so at a
    // time, and every step is a system call that holds up the page faults of every other
    // thread: decoding a large history made tens of thousands of them. Growing the arena ahead
    // in large steps and handing the room back leaves it mapped for the entries to come.
    static void reserveArena(std::size_t bytes)
    {
        // Below the size the allocator maps on its own, so each block comes from the arena.
        constexpr std::size_t block = 96 * 1024;
        std::vector<void*> blocks;
        blocks.reserve(bytes / block);
        for (std::size_t reserved = 0; reserved < bytes; reserved += block) {
            void* taken = std::malloc(block);
            if (taken == nullptr) {
                break;
            }
            blocks.push_back(taken);
        }
        // In the order taken, so the room merges into the arena's top once, at the last block.
        for (void* taken : blocks) {
            std::free(taken);
        }
    }

    std::size_t slotCount() const { return static_cast<std::size_t>(last_ - first_ + 1); }

    void take(Statement& statement, ClipboardEntryDecoder& decoder)
    {
        const std::string_view payload = statement.columnBlob(2);
        if (payload.empty()) {
            return;
        }
        const std::int64_t rowid = statement.columnInteger(0);
        if (rowid < first_ || rowid > last_) {
            return;
        }
        const int type = sqlite3_column_type(statement.handle(), 1);
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
            unordered_ = true;
            stopped_ = true;
            return;
        }
        // Each slot is written by the one thread that read its row.
        const auto slot = static_cast<std::size_t>(rowid - first_);
        createdAt_[slot] = sqlite3_column_double(statement.handle(), 1);
        if (std::optional<ClipboardEntry> entry = decoder.decode(payload)) {
            entries_[slot] = std::move(*entry);
            state_[slot] = decodedRow;
        }
    }

    const std::int64_t first_;
    const std::int64_t last_;
    std::vector<ClipboardEntry> entries_;
    std::vector<double> createdAt_;
    // One byte per slot rather than vector<bool>'s bits, which threads could not write apart.
    std::vector<char> state_;
    std::atomic<std::int64_t> nextRun_ { 0 };
    std::atomic<bool> unordered_ { false };
    std::atomic<bool> stopped_ { false };
};

// Every entry in the created_at index's order, read row by row through that index.
HistoryDatabaseResult<std::vector<ClipboardEntry>> loadInIndexOrder(sqlite3* database)
{
    HistoryDatabaseResult<Statement> statement = Statement::prepare(database, selectPayloads);
    if (!statement) {
        return std::unexpected(statement.error());
    }
    std::vector<ClipboardEntry> entries;
    ClipboardEntryDecoder decoder;
    while (statement->step() == SQLITE_ROW) {
        std::string_view payload = statement->columnBlob(0);
        if (payload.empty()) {
            continue;
        }
        if (std::optional<ClipboardEntry> entry = decoder.decode(payload)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

// For the length of a load, the connection keeps few pages: every page of the table is read
// once, and a large cache would only be that much fresh memory to fault in and give up again.
// Afterwards the connection's own cache size is back.
class SmallPageCache {
public:
    explicit SmallPageCache(sqlite3* database) : database_(database)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database_, "PRAGMA cache_size;", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW) {
            previous_ = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        if (previous_) {
            sqlite3_exec(database_, "PRAGMA cache_size=-1024;", nullptr, nullptr, nullptr);
        }
    }
    SmallPageCache(const SmallPageCache&) = delete;
    SmallPageCache& operator=(const SmallPageCache&) = delete;
    ~SmallPageCache()
    {
        if (previous_) {
            const std::string restore = "PRAGMA cache_size=" + std::to_string(*previous_) + ";";
            sqlite3_exec(database_, restore.c_str(), nullptr, nullptr, nullptr);
        }
    }

private:
    sqlite3* database_;
    std::optional<std::int64_t> previous_;
};

// The payload pages went through SQLite's page cache and the payload copies through the
// allocator; neither is needed again after loading, and both would otherwise stay part of
// the resident memory of a long-running process.
void releaseLoadingMemory(sqlite3* database)
{
    sqlite3_db_release_memory(database);
    ::malloc_trim(0);
}

HistoryDatabaseResult<std::string> encodedPayload(const base::Json& json)
{
    base::JsonResult<std::string> text = base::serializeJson(json, base::JsonCoding::history());
    if (!text) {
        return std::unexpected(HistoryDatabaseError { Kind::encoding, text.error().message });
    }
    return std::move(*text);
}

// The longest start of the text, at most `bytes` long, that ends on a whole UTF-8 character.
std::string_view utf8Prefix(std::string_view text, std::size_t bytes)
{
    if (text.size() <= bytes) {
        return text;
    }
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

// A copy of the entry whose inline texts are what `text` makes of them (told the item's and
// the representation's position), so that no text is decompressed or copied whole on the way.
template<typename MakeText> ClipboardEntry withTexts(const ClipboardEntry& entry, MakeText text)
{
    ClipboardEntry copy { entry.id, entry.createdAt, entry.sourceApplication, entry.primaryKind,
        entry.isPinned, entry.fingerprint, entry.deletedAt, entry.lastUsedAt, entry.useCount, {},
        entry.screenshot };
    copy.items.reserve(entry.items.size());
    for (std::size_t i = 0; i < entry.items.size(); ++i) {
        const ClipboardItem& item = entry.items[i];
        ClipboardItem& itemCopy = copy.items.emplace_back(ClipboardItem { item.id, item.index, {} });
        itemCopy.representations.reserve(item.representations.size());
        for (std::size_t j = 0; j < item.representations.size(); ++j) {
            const ClipboardRepresentation& r = item.representations[j];
            base::CompactText made;
            if (r.inlineText) {
                made = text(i, j, r.inlineText);
            }
            itemCopy.representations.push_back(
                { r.id, r.uti, r.byteCount, r.sha256, r.storagePath, std::move(made), r.originalFilename,
                    r.isOriginalRepresentation, r.imageMetadata, r.thumbnailPath });
        }
    }
    return copy;
}

// From this length on, an inline text is streamed into its row rather than copied into the
// payload; it is escaped this much at a time.
constexpr std::size_t splicedTextBytes = 1024 * 1024;
constexpr std::size_t escapedPieceBytes = 1024 * 1024;
// A spliced text is read in place, which a compressed one could not be.
static_assert(splicedTextBytes >= base::CompactText::keptWholeFromBytes);

// Hands `write` the text as the body of a JSON string, escaped exactly as the payload's coder
// escapes it (piece by piece, each ending on a whole character), without the quotes.
template<typename Write> HistoryDatabaseResult<void> forEachEscapedPiece(std::string_view text, Write write)
{
    while (!text.empty()) {
        std::string_view piece = utf8Prefix(text, escapedPieceBytes);
        if (piece.empty()) {
            // Not UTF-8: the coder refuses it below, as it refuses the whole text.
            piece = text.substr(0, std::min(text.size(), escapedPieceBytes));
        }
        text.remove_prefix(piece.size());
        HistoryDatabaseResult<std::string> escaped = encodedPayload(base::Json(std::string(piece)));
        if (!escaped) {
            return std::unexpected(escaped.error());
        }
        if (auto written = write(std::string_view(*escaped).substr(1, escaped->size() - 2)); !written) {
            return written;
        }
    }
    return {};
}

// The text a splice of `encoded` stands for, when the entry still holds it; `buffer` holds it
// when it is kept compressed, which a text long enough to be spliced never is.
std::optional<std::string_view> splicedText(
    const ClipboardEntry& entry, const EncodedEntry::Splice& splice, std::string& buffer)
{
    if (splice.item >= entry.items.size()
        || splice.representation >= entry.items[splice.item].representations.size()) {
        return std::nullopt;
    }
    const base::CompactText& text
        = entry.items[splice.item].representations[splice.representation].inlineText;
    if (!text || text.size() != splice.textBytes) {
        return std::nullopt;
    }
    return text.view(buffer);
}

bool splicesFit(const ClipboardEntry& entry, const EncodedEntry& encoded)
{
    return encoded.id == entry.id
        && std::ranges::all_of(encoded.splices, [&](const EncodedEntry::Splice& splice) {
               std::string buffer;
               return splicedText(entry, splice, buffer).has_value();
           });
}

constexpr std::size_t retainedPayloadBytes = 64 * 1024;

// The payload with its "deletedAt" set to the date's JSON text, or NULL when the splice
// cannot be sure of the payload.
void trashedPayload(sqlite3_context* context, int, sqlite3_value** values)
{
    const auto* payload = static_cast<const char*>(sqlite3_value_blob(values[0]));
    const auto* date = reinterpret_cast<const char*>(sqlite3_value_text(values[1]));
    if (payload == nullptr || date == nullptr) {
        sqlite3_result_null(context);
        return;
    }
    // The statement calls this once per row, one row at a time on its connection's thread.
    thread_local std::string written;
    if (!writeWithTopLevelMember(written,
            std::string_view(payload, static_cast<std::size_t>(sqlite3_value_bytes(values[0]))), "deletedAt",
            std::string_view(date, static_cast<std::size_t>(sqlite3_value_bytes(values[1]))))) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_blob64(context, written.data(), written.size(), SQLITE_TRANSIENT);
    // SQLite has its copy; the room a huge text's payload took is not kept for the next row.
    if (written.capacity() > retainedPayloadBytes) {
        std::string().swap(written);
    }
}

bool addConnectionFunctions(sqlite3* connection)
{
    return sqlite3_create_function_v2(connection, trashedPayloadFunction, 2,
               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr, trashedPayload, nullptr,
               nullptr, nullptr)
        == SQLITE_OK;
}

} // namespace

std::string HistoryDatabaseError::description() const
{
    switch (kind) {
    case Kind::open:
        return "Could not open history database: " + message;
    case Kind::execute:
        return "Could not update history database: " + message;
    case Kind::prepare:
        return "Could not prepare history database operation: " + message;
    case Kind::fileSystem:
    case Kind::encoding:
        return message;
    }
    return message;
}

HistoryDatabaseResult<HistoryDatabase> HistoryDatabase::open(
    const std::filesystem::path& file, HistoryDatabaseOptions options)
{
    if (auto created = base::createDirectories(file.parent_path()); !created) {
        return std::unexpected(HistoryDatabaseError { Kind::fileSystem, created.error().message });
    }

    sqlite3* connection = nullptr;
    int opened = sqlite3_open_v2(file.c_str(), &connection,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        HistoryDatabaseError error = sqliteError(Kind::open, connection);
        sqlite3_close_v2(connection);
        return std::unexpected(std::move(error));
    }

    HistoryDatabase database(connection, std::move(options));
    if (!addConnectionFunctions(connection)) {
        return std::unexpected(sqliteError(Kind::open, connection));
    }
    sqlite3_busy_timeout(connection, static_cast<int>(database.options_.busyTimeout.count()));
    // Searches read the trigram index and the plain table of the whole history; with SQLite's
    // default 2 MiB cache every search would read most of those pages again from the file.
    // The cache grows only as far as pages are read.
    sqlite3_exec(connection, "PRAGMA cache_size=-32768;", nullptr, nullptr, nullptr);
    if (auto prepared = database.prepareSchema(); !prepared) {
        return std::unexpected(prepared.error());
    }
    return database;
}

HistoryDatabaseResult<HistoryDatabase> HistoryDatabase::openSibling() const
{
    const char* file = database_ ? sqlite3_db_filename(database_, "main") : nullptr;
    if (file == nullptr || *file == '\0') {
        return std::unexpected(HistoryDatabaseError { Kind::open, "The history database has no file" });
    }
    sqlite3* connection = nullptr;
    int opened = sqlite3_open_v2(file, &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        HistoryDatabaseError error = sqliteError(Kind::open, connection);
        sqlite3_close_v2(connection);
        return std::unexpected(std::move(error));
    }
    HistoryDatabase sibling(connection, options_);
    if (!addConnectionFunctions(connection)) {
        return std::unexpected(sqliteError(Kind::open, connection));
    }
    sibling.usesFTS5_ = usesFTS5_;
    // A sibling that searches must not read a trigram table still being filled.
    sibling.trigramPending_ = trigramPending_;
    sqlite3_busy_timeout(connection, static_cast<int>(sibling.options_.busyTimeout.count()));
    // Durability is a setting of the connection, not of the file: without this a sibling
    // would sync the log at every commit, which the first connection never does.
    sqlite3_exec(connection, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    return sibling;
}

HistoryDatabase::HistoryDatabase(sqlite3* database, HistoryDatabaseOptions options)
    : database_(database), options_(std::move(options))
{ }

HistoryDatabase::HistoryDatabase(HistoryDatabase&& other) noexcept
    : database_(std::exchange(other.database_, nullptr)), options_(std::move(other.options_)),
      usesFTS5_(other.usesFTS5_), trigramPending_(other.trigramPending_),
      trigramFilledTo_(other.trigramFilledTo_), fillStarted_(other.fillStarted_),
      fillAnnounced_(other.fillAnnounced_)
{ }

HistoryDatabase& HistoryDatabase::operator=(HistoryDatabase&& other) noexcept
{
    if (this != &other) {
        sqlite3_close_v2(database_);
        database_ = std::exchange(other.database_, nullptr);
        options_ = std::move(other.options_);
        usesFTS5_ = other.usesFTS5_;
        trigramPending_ = other.trigramPending_;
        trigramFilledTo_ = other.trigramFilledTo_;
        fillStarted_ = other.fillStarted_;
        fillAnnounced_ = other.fillAnnounced_;
    }
    return *this;
}

HistoryDatabase::~HistoryDatabase()
{
    sqlite3_close_v2(database_);
}

HistoryDatabaseResult<void> HistoryDatabase::prepareSchema()
{
    for (const char* statement : schemaStatements) {
        if (auto done = execute(statement); !done) {
            return done;
        }
    }
    if (auto added = addAuditColumns(); !added) {
        return added;
    }
    bool trigramTableExisted = false;
    if (options_.fullTextSearch) {
        if (HistoryDatabaseResult<Statement> find = Statement::prepare(database_, findTrigramTable)) {
            trigramTableExisted = find->step() == SQLITE_ROW;
        }
        if (sqlite3_exec(database_, createTrigramTable, nullptr, nullptr, nullptr) == SQLITE_OK) {
            usesFTS5_ = Statement::prepare(database_, probeTrigramTable).has_value();
        }
    }
    return settleTrigramTable(trigramTableExisted);
}

HistoryDatabaseResult<void> HistoryDatabase::settleTrigramTable(bool trigramTableExisted)
{
    if (auto created = execute(createSearchIndexState); !created) {
        return created;
    }
    if (!usesFTS5_) {
        return execute(markTrigramStale);
    }

    bool inSync = false;
    if (trigramTableExisted) {
        HistoryDatabaseResult<Statement> statement = Statement::prepare(database_, readTrigramInSync);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        inSync = statement->step() == SQLITE_ROW && statement->columnInteger(0) == 1;
    }
    if (inSync) {
        return {};
    }
    if (auto marked = execute(markTrigramStale); !marked) {
        return marked;
    }
    std::size_t rows = 0;
    if (HistoryDatabaseResult<Statement> count = Statement::prepare(database_, countSearchContent);
        count && count->step() == SQLITE_ROW) {
        rows = static_cast<std::size_t>(std::max<std::int64_t>(0, count->columnInteger(0)));
    }
    return fillSearchIndexNow(rows);
}

HistoryDatabaseResult<void> HistoryDatabase::fillSearchIndexNow(std::size_t expectedRows)
{
    trigramPending_ = true;
    trigramFilledTo_ = 0;
    fillStarted_ = std::chrono::steady_clock::now();
    fillAnnounced_ = expectedRows > options_.searchRowsIndexedAtOnce;
    if (fillAnnounced_) {
        base::log::notice(base::LogCategory::Search,
            "The full-text search index takes in {} rows in the background; searches read the plain table "
            "until then",
            expectedRows);
        return {};
    }
    for (;;) {
        HistoryDatabaseResult<bool> done
            = fillSearchIndexStep(std::max<std::size_t>(options_.searchRowsIndexedAtOnce, 1));
        if (!done) {
            return std::unexpected(done.error());
        }
        if (*done) {
            return {};
        }
    }
}

HistoryDatabaseResult<bool> HistoryDatabase::fillSearchIndexStep(std::size_t rows)
{
    if (!trigramPending_) {
        return true;
    }
    std::optional<std::int64_t> end;
    {
        HistoryDatabaseResult<Statement> next = Statement::prepare(database_, nextTrigramFillEnd);
        if (!next) {
            return std::unexpected(next.error());
        }
        if (auto bound = all([&] { return next->bind(1, trigramFilledTo_); },
                [&] { return next->bind(2, static_cast<std::int64_t>(std::max<std::size_t>(rows, 1))); });
            !bound) {
            return std::unexpected(bound.error());
        }
        if (next->step() == SQLITE_ROW && !next->columnIsNull(0)) {
            end = next->columnInteger(0);
        }
    }
    if (end) {
        auto filled = inTransaction([&]() -> HistoryDatabaseResult<void> {
            HistoryDatabaseResult<Statement> fill = Statement::prepare(database_, fillTrigramRows);
            if (!fill) {
                return std::unexpected(fill.error());
            }
            return all([&] { return fill->bind(1, trigramFilledTo_); }, [&] { return fill->bind(2, *end); },
                [&] { return fill->run(); });
        });
        if (!filled) {
            return std::unexpected(filled.error());
        }
        trigramFilledTo_ = *end;
        return false;
    }
    auto finished = inTransaction([this] {
        return all(
            [this] { return execute(dropOrphanTrigramRows); }, [this] { return execute(markTrigramInSync); });
    });
    if (!finished) {
        return std::unexpected(finished.error());
    }
    trigramPending_ = false;
    if (fillAnnounced_) {
        base::log::notice(base::LogCategory::Search, "The full-text search index is complete after {} ms",
            std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - fillStarted_)
                .count());
    }
    return true;
}

HistoryDatabaseResult<void> HistoryDatabase::execute(const std::string& sql)
{
    if (sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        return std::unexpected(sqliteError(Kind::execute, database_));
    }
    return {};
}

template<typename Steps> HistoryDatabaseResult<void> HistoryDatabase::inTransaction(Steps steps)
{
    if (auto begun = execute("BEGIN IMMEDIATE TRANSACTION;"); !begun) {
        return begun;
    }
    HistoryDatabaseResult<void> result = steps();
    if (result) {
        result = execute("COMMIT;");
    }
    if (!result) {
        // The first failure is the one to report; a failing rollback adds nothing to it.
        sqlite3_exec(database_, "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    return result;
}

HistoryDatabaseResult<void> HistoryDatabase::recordMigration(int version)
{
    return execute(migrationPrefix(version) + decimalText(secondsSince1970(options_.now())) + ");");
}

std::size_t HistoryDatabase::entryCountHint()
{
    constexpr std::int64_t largest = 1 << 22;
    HistoryDatabaseResult<Statement> highest = Statement::prepare(database_, highestEntryRowid);
    if (!highest || highest->step() != SQLITE_ROW) {
        return 0;
    }
    return static_cast<std::size_t>(std::clamp<std::int64_t>(highest->columnInteger(0), 0, largest));
}

// The connections of a snapshot, each in a read transaction of the same state of the file,
// and what a read made here and now instead.
struct HistoryDatabase::EntrySnapshot::State {
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State()
    {
        for (sqlite3* connection : connections) {
            // Only read: ending the transaction cannot lose anything.
            sqlite3_exec(connection, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close_v2(connection);
        }
    }

    std::vector<sqlite3*> connections;
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t rows = 0;
    std::optional<HistoryDatabaseResult<std::vector<ClipboardEntry>>> readHere;
};

HistoryDatabase::EntrySnapshot::EntrySnapshot(std::unique_ptr<State> state) : state_(std::move(state))
{ }
HistoryDatabase::EntrySnapshot::EntrySnapshot(EntrySnapshot&&) noexcept = default;
HistoryDatabase::EntrySnapshot& HistoryDatabase::EntrySnapshot::operator=(EntrySnapshot&&) noexcept = default;
HistoryDatabase::EntrySnapshot::~EntrySnapshot() = default;

namespace {

struct RowidRange {
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t rows = 0;
};

HistoryDatabaseResult<RowidRange> storedRowidRange(sqlite3* connection)
{
    HistoryDatabaseResult<Statement> range = Statement::prepare(connection, storedRowids);
    if (!range) {
        return std::unexpected(range.error());
    }
    if (range->step() != SQLITE_ROW) {
        return std::unexpected(sqliteError(Kind::execute, connection));
    }
    if (range->columnIsNull(0)) {
        return RowidRange {};
    }
    return RowidRange { range->columnInteger(0), range->columnInteger(1), range->columnInteger(2) };
}

// Whether rowids left free by deleted rows are too many for reading the table by runs of
// rowids, or the rows too many to number.
bool readInIndexOrder(const RowidRange& range)
{
    return range.last - range.first + 1
        > std::max<std::int64_t>(range.rows, 1) * rowidsPerRowLimit + rowidsPerRun
        || range.rows > std::numeric_limits<std::uint32_t>::max();
}

// Reads `range` over the given connections, which all read the same history: the first on
// this thread, each other one on a helper thread.
HistoryDatabaseResult<std::vector<ClipboardEntry>> readStoredEntries(
    const std::vector<sqlite3*>& connections, const RowidRange& range)
{
    if (range.rows == 0) {
        return std::vector<ClipboardEntry>();
    }
    if (readInIndexOrder(range)) {
        return loadInIndexOrder(connections.front());
    }
    StoredEntryReader reader(range.first, range.last);
    const std::size_t helpers = connections.size() - 1;
    std::vector<HistoryDatabaseResult<void>> helped(helpers);
    // About what an entry takes in memory once decoded.
    constexpr std::size_t bytesPerEntry = 2048;
    const std::size_t share = static_cast<std::size_t>(range.rows) / (helpers + 1) * bytesPerEntry;
    {
        std::vector<std::jthread> threads;
        threads.reserve(helpers);
        for (std::size_t i = 0; i < helpers; ++i) {
            try {
                threads.emplace_back([&reader, &result = helped[i], connection = connections[i + 1], share] {
                    result = reader.read(connection, share);
                });
            } catch (const std::system_error&) {
                // Fewer helpers only means this thread reads more.
                break;
            }
        }
        if (HistoryDatabaseResult<void> read = reader.read(connections.front(), share); !read) {
            return std::unexpected(read.error());
        }
    }
    for (HistoryDatabaseResult<void>& result : helped) {
        if (!result) {
            return std::unexpected(result.error());
        }
    }
    if (reader.unordered()) {
        return loadInIndexOrder(connections.front());
    }
    return reader.finish();
}

// A read-only connection to `file` within a read transaction that has begun: it reads the
// file as it is now until the transaction ends, whatever is written meanwhile. Null when
// that cannot be had.
sqlite3* openReadingConnection(const char* file)
{
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(file, &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        sqlite3_close_v2(connection);
        return nullptr;
    }
    // Every page is read once: a cache would only be memory to fault in.
    sqlite3_exec(connection, "PRAGMA cache_size=-1024;", nullptr, nullptr, nullptr);
    // A read transaction takes its view of the file at its first read.
    sqlite3_stmt* statement = nullptr;
    const bool reading = sqlite3_exec(connection, "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(connection, "SELECT 1 FROM clipboard_entries LIMIT 1;", -1, &statement, nullptr)
            == SQLITE_OK
        && sqlite3_step(statement) != SQLITE_ERROR;
    sqlite3_finalize(statement);
    if (!reading) {
        sqlite3_close_v2(connection);
        return nullptr;
    }
    return connection;
}

} // namespace

HistoryDatabaseResult<std::vector<ClipboardEntry>> HistoryDatabase::EntrySnapshot::read()
{
    if (!state_) {
        return std::unexpected(
            HistoryDatabaseError { Kind::execute, "The stored entries were read already" });
    }
    std::unique_ptr<State> state = std::move(state_);
    if (state->readHere) {
        return std::move(*state->readHere);
    }
    HistoryDatabaseResult<std::vector<ClipboardEntry>> entries
        = readStoredEntries(state->connections, { state->first, state->last, state->rows });
    state.reset();
    // The payload copies went through the allocator and are not needed again; they would
    // otherwise stay part of the resident memory of a long-running process.
    ::malloc_trim(0);
    return entries;
}

HistoryDatabaseResult<HistoryDatabase::EntrySnapshot> HistoryDatabase::snapshotEntries()
{
    auto state = std::make_unique<EntrySnapshot::State>();
    // While this connection holds the write lock nothing can change the file, so every
    // connection that begins reading meanwhile reads the same history, and keeps reading it
    // after the lock is given back. Only a write-ahead log lets them read while others write.
    const char* file = sqlite3_db_filename(database_, "main");
    const bool locked = sqlite3_get_autocommit(database_) != 0 && file != nullptr && *file != '\0'
        && sqlite3_exec(database_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (locked) {
        HistoryDatabaseResult<RowidRange> range = storedRowidRange(database_);
        bool logged = false;
        if (range) {
            sqlite3_stmt* mode = nullptr;
            logged = sqlite3_prepare_v2(database_, "PRAGMA journal_mode;", -1, &mode, nullptr) == SQLITE_OK
                && sqlite3_step(mode) == SQLITE_ROW
                && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
            sqlite3_finalize(mode);
        }
        if (range && range->rows == 0) {
            state->readHere = std::vector<ClipboardEntry>();
        } else if (range && logged) {
            state->first = range->first;
            state->last = range->last;
            state->rows = range->rows;
            const std::size_t wanted = readInIndexOrder(*range)
                ? 1
                : std::min({ usableProcessors(), readingThreadLimit,
                    static_cast<std::size_t>(range->rows) / rowsPerThread + 1 });
            for (std::size_t i = 0; i < wanted; ++i) {
                sqlite3* connection = openReadingConnection(file);
                if (connection == nullptr) {
                    break;
                }
                state->connections.push_back(connection);
            }
        }
        sqlite3_exec(database_, "COMMIT;", nullptr, nullptr, nullptr);
        if (!range) {
            return std::unexpected(range.error());
        }
        if (state->readHere || !state->connections.empty()) {
            return EntrySnapshot(std::move(state));
        }
    }
    // Read here and now, on this connection alone, in one read transaction.
    const bool inTransaction = sqlite3_get_autocommit(database_) != 0
        && sqlite3_exec(database_, "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK;
    HistoryDatabaseResult<RowidRange> range = storedRowidRange(database_);
    HistoryDatabaseResult<std::vector<ClipboardEntry>> entries = range
        ? [&] {
              SmallPageCache smallCache(database_);
              return readStoredEntries({ database_ }, *range);
          }()
        : std::unexpected(range.error());
    if (inTransaction) {
        sqlite3_exec(database_, "COMMIT;", nullptr, nullptr, nullptr);
    }
    releaseLoadingMemory(database_);
    state->readHere = std::move(entries);
    return EntrySnapshot(std::move(state));
}

HistoryDatabaseResult<std::vector<ClipboardEntry>> HistoryDatabase::loadEntries()
{
    HistoryDatabaseResult<EntrySnapshot> snapshot = snapshotEntries();
    if (!snapshot) {
        return std::unexpected(snapshot.error());
    }
    return snapshot->read();
}

HistoryDatabaseResult<void> HistoryDatabase::upsert(const ClipboardEntry& entry)
{
    // The entry row and its search rows go in together or not at all: a row without its
    // search rows, left by a full disk, would come back after a restart that the store in
    // memory had given up.
    if (sqlite3_get_autocommit(database_) != 0) {
        return inTransaction([&] { return writeEntry(entry); });
    }
    return writeEntry(entry);
}

HistoryDatabaseResult<void> HistoryDatabase::upsert(const ClipboardEntry& entry, const EncodedEntry& encoded)
{
    // A payload made from another entry would put that entry's content under this row.
    const EncodedEntry* usable = encoded.id == entry.id ? &encoded : nullptr;
    if (sqlite3_get_autocommit(database_) != 0) {
        return inTransaction([&] { return writeEntry(entry, usable); });
    }
    return writeEntry(entry, usable);
}

std::size_t EncodedEntry::payloadBytes() const
{
    std::size_t bytes = payload.size();
    for (const Splice& splice : splices) {
        bytes += splice.escapedBytes + splice.following.size();
    }
    return bytes;
}

HistoryDatabaseResult<EncodedEntry> HistoryDatabase::encode(const ClipboardEntry& entry)
{
    const bool splices = std::ranges::any_of(entry.representations(),
        [](const ClipboardRepresentation* r) { return r->inlineText.size() >= splicedTextBytes; });
    if (!splices) {
        HistoryDatabaseResult<std::string> payload = encodedPayload(toJson(entry));
        if (!payload) {
            return std::unexpected(payload.error());
        }
        return EncodedEntry { entry.id, std::move(*payload), foldForSearch(searchContent(entry)), {} };
    }

    // Each huge text is written as a marker no text of the entry can hold by chance; the
    // payload is cut at the markers.
    const std::string stem = "quillarbor-spliced-" + Uuid::random().upperString() + "-";
    std::vector<std::pair<std::string, EncodedEntry::Splice>> marked;
    ClipboardEntry shell
        = withTexts(entry, [&](std::size_t item, std::size_t representation, const base::CompactText& text) {
              if (text.size() < splicedTextBytes) {
                  return text;
              }
              std::string marker = stem + std::to_string(marked.size());
              marked.push_back({ marker, EncodedEntry::Splice { item, representation, text.size(), 0, {} } });
              return base::CompactText(marker);
          });
    HistoryDatabaseResult<std::string> payload = encodedPayload(toJson(shell));
    if (!payload) {
        return std::unexpected(payload.error());
    }
    std::vector<std::pair<std::size_t, std::size_t>> places; // (position in payload, index in marked)
    for (std::size_t index = 0; index < marked.size(); ++index) {
        const std::string& marker = marked[index].first;
        const std::size_t at = payload->find(marker);
        if (at == std::string::npos || payload->find(marker, at + 1) != std::string::npos) {
            return std::unexpected(
                HistoryDatabaseError { Kind::encoding, "The entry could not be laid out for writing." });
        }
        places.emplace_back(at, index);
    }
    std::ranges::sort(places);

    EncodedEntry encoded { entry.id, payload->substr(0, places.front().first), {}, {} };
    for (std::size_t k = 0; k < places.size(); ++k) {
        auto& [marker, splice] = marked[places[k].second];
        const std::size_t from = places[k].first + marker.size();
        const std::size_t to = k + 1 < places.size() ? places[k + 1].first : payload->size();
        splice.following = payload->substr(from, to - from);
        std::string buffer;
        const std::string_view text = *splicedText(entry, splice, buffer);
        auto counted = forEachEscapedPiece(text, [&](std::string_view piece) -> HistoryDatabaseResult<void> {
            splice.escapedBytes += piece.size();
            return {};
        });
        if (!counted) {
            return std::unexpected(counted.error());
        }
        encoded.splices.push_back(std::move(splice));
    }
    encoded.foldedSearchContent = foldForSearch(searchContent(entry));
    return encoded;
}

HistoryDatabaseResult<void> HistoryDatabase::writeSplicedPayload(
    const std::string& id, const ClipboardEntry& entry, const EncodedEntry& encoded)
{
    HistoryDatabaseResult<Statement> find = Statement::prepare(database_, findEntryRowid);
    if (!find) {
        return std::unexpected(find.error());
    }
    if (auto bound = find->bind(1, id); !bound) {
        return bound;
    }
    if (find->step() != SQLITE_ROW) {
        return std::unexpected(sqliteError(Kind::execute, database_));
    }
    sqlite3_blob* opened = nullptr;
    if (sqlite3_blob_open(
            database_, "main", "clipboard_entries", "payload", find->columnInteger(0), 1, &opened)
        != SQLITE_OK) {
        sqlite3_blob_close(opened);
        return std::unexpected(sqliteError(Kind::execute, database_));
    }
    std::unique_ptr<sqlite3_blob, decltype(&sqlite3_blob_close)> blob(opened, &sqlite3_blob_close);
    std::size_t offset = 0;
    auto write = [&](std::string_view bytes) -> HistoryDatabaseResult<void> {
        if (bytes.empty()) {
            return {};
        }
        if (offset + bytes.size() > encoded.payloadBytes()
            || sqlite3_blob_write(
                   blob.get(), bytes.data(), static_cast<int>(bytes.size()), static_cast<int>(offset))
                != SQLITE_OK) {
            return std::unexpected(sqliteError(Kind::execute, database_));
        }
        offset += bytes.size();
        return {};
    };
    // Pieces SQLite's int lengths can take.
    auto writeAll = [&](std::string_view bytes) -> HistoryDatabaseResult<void> {
        constexpr std::size_t most = 64u * 1024 * 1024;
        for (std::size_t at = 0; at < bytes.size(); at += most) {
            if (auto written = write(bytes.substr(at, most)); !written) {
                return written;
            }
        }
        return {};
    };
    if (auto written = writeAll(encoded.payload); !written) {
        return written;
    }
    for (const EncodedEntry::Splice& splice : encoded.splices) {
        std::string buffer;
        const std::optional<std::string_view> text = splicedText(entry, splice, buffer);
        if (!text) {
            return std::unexpected(
                HistoryDatabaseError { Kind::encoding, "The entry changed while it was written." });
        }
        if (auto written = forEachEscapedPiece(*text, writeAll); !written) {
            return written;
        }
        if (auto written = writeAll(splice.following); !written) {
            return written;
        }
    }
    if (offset != encoded.payloadBytes()) {
        return std::unexpected(
            HistoryDatabaseError { Kind::encoding, "The entry changed while it was written." });
    }
    if (sqlite3_blob_close(blob.release()) != SQLITE_OK) {
        return std::unexpected(sqliteError(Kind::execute, database_));
    }
    return {};
}

HistoryDatabaseResult<void> HistoryDatabase::writeEntry(
    const ClipboardEntry& entry, const EncodedEntry* encoded)
{
    // Made before the statement, so that it outlives the statement that refers to it.
    HistoryDatabaseResult<EncodedEntry> ownEncoding;
    if (encoded == nullptr || !splicesFit(entry, *encoded)) {
        ownEncoding = encode(entry);
        if (!ownEncoding) {
            return std::unexpected(ownEncoding.error());
        }
        encoded = &*ownEncoding;
    }
    HistoryDatabaseResult<Statement> statement = Statement::prepare(database_, upsertEntry);
    if (!statement) {
        return std::unexpected(statement.error());
    }
    std::string id = entry.id.upperString();
    return all([&] { return statement->bind(1, id); },
        [&] { return statement->bind(2, secondsSince1970(entry.createdAt)); },
        [&] { return statement->bind(3, rawValue(entry.primaryKind)); },
        [&] { return statement->bind(4, entry.fingerprint.str()); },
        [&] { return statement->bind(5, std::int64_t { entry.isPinned ? 1 : 0 }); },
        [&] {
            return entry.deletedAt ? statement->bind(6, secondsSince1970(*entry.deletedAt))
                                   : statement->bindNull(6);
        },
        [&] {
            // A spliced payload goes in as zeros of its length, then streamed over them: SQLite
            // would otherwise build the whole row in memory once more.
            return encoded->splices.empty() ? statement->bindBlobWithoutCopy(7, encoded->payload)
                                            : statement->bindZeroBlob(7, encoded->payloadBytes());
        },
        [&] { return statement->run(); },
        [&] {
            return encoded->splices.empty() ? HistoryDatabaseResult<void>()
                                            : writeSplicedPayload(id, entry, *encoded);
        },
        [&] { return deleteSearchRows(id); },
        [&] { return writeSearchRows(entry, &encoded->foldedSearchContent); });
}

HistoryDatabaseResult<void> HistoryDatabase::saveEntries(const std::vector<ClipboardEntry>& entries)
{
    if (entries.empty()) {
        return {};
    }
    return inTransaction([&]() -> HistoryDatabaseResult<void> {
        for (const ClipboardEntry& entry : entries) {
            if (auto saved = upsert(entry); !saved) {
                return saved;
            }
        }
        return {};
    });
}

HistoryDatabaseResult<void> HistoryDatabase::saveEntries(
    const std::vector<ClipboardEntry>& entries, int recordingMigration)
{
    return inTransaction([&]() -> HistoryDatabaseResult<void> {
        for (const ClipboardEntry& entry : entries) {
            if (auto saved = upsert(entry); !saved) {
                return saved;
            }
        }
        return recordMigration(recordingMigration);
    });
}

bool HistoryDatabase::searchTablesNeedRebuild()
{
    return !isMigrationRecorded(3);
}

HistoryDatabaseResult<void> HistoryDatabase::rebuildSearchIndexIfNeeded(
    const std::vector<ClipboardEntry>& entries)
{
    if (!searchTablesNeedRebuild()) {
        return {};
    }
    // A new database has nothing to rebuild and says nothing.
    const bool worthSaying = !entries.empty();
    if (worthSaying) {
        base::log::notice(
            base::LogCategory::Search, "Rebuilding the search tables of {} entries", entries.size());
    }
    const auto started = std::chrono::steady_clock::now();

    // Folding is most of the work and needs nothing from the database, so helper threads
    // fold runs of entries ahead while this thread writes the rows of the runs already
    // folded, in order; each folded text is given up once written, so the memory it held is
    // used again for the next runs rather than faulted in afresh. The trigram table is
    // filled from the plain one afterwards.
    constexpr std::size_t slice = 64;
    const std::size_t slices = (entries.size() + slice - 1) / slice;
    std::vector<std::string> contents(entries.size());
    std::unique_ptr<std::atomic<bool>[]> folded(new std::atomic<bool>[slices] {});
    std::atomic<std::size_t> nextSlice { 0 };
    std::atomic<bool> stopped { false };
    auto foldSlice = [&](std::size_t index) {
        for (std::size_t i = index * slice; i < std::min((index + 1) * slice, entries.size()); ++i) {
            contents[i] = foldForSearch(searchContent(entries[i]));
        }
        folded[index].store(true, std::memory_order_release);
        folded[index].notify_all();
    };
    auto foldAhead = [&] {
        while (!stopped.load(std::memory_order_relaxed)) {
            const std::size_t index = nextSlice.fetch_add(1);
            if (index >= slices) {
                return;
            }
            foldSlice(index);
        }
    };
    // One thread of the processors is this one, writing.
    const std::size_t helperCount = std::min(usableProcessors(), entries.size() / rowsPerThread + 1) - 1;
    std::vector<std::jthread> helpers;
    for (std::size_t i = 0; i < helperCount; ++i) {
        try {
            helpers.emplace_back(foldAhead);
        } catch (const std::exception&) {
            break;
        }
    }
    // A run no helper has taken yet is folded here.
    auto awaitSlice = [&](std::size_t index) {
        std::size_t unclaimed = index;
        if (nextSlice.compare_exchange_strong(unclaimed, index + 1)) {
            foldSlice(index);
            return;
        }
        folded[index].wait(false, std::memory_order_acquire);
    };

    auto rebuilt = inTransaction([&]() -> HistoryDatabaseResult<void> {
        if (auto cleared = execute(clearSearchContent); !cleared) {
            return cleared;
        }
        HistoryDatabaseResult<Statement> statement = Statement::prepare(database_, insertSearchContent);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (i % slice == 0) {
                awaitSlice(i / slice);
            }
            std::string id = entries[i].id.upperString();
            if (auto written
                = all([&] { return statement->bind(1, id); }, [&] { return statement->bind(2, contents[i]); },
                    [&] { return statement->run(); }, [&] { return statement->reset(); });
                !written) {
                return written;
            }
            std::string().swap(contents[i]);
        }
        // The trigram table follows outside this transaction; a run that stops before it is
        // done leaves the mark stale, and the next open fills it again.
        if (usesFTS5_) {
            if (auto marked = execute(markTrigramStale); !marked) {
                return marked;
            }
        }
        return recordMigration(3);
    });
    stopped = true;
    helpers.clear();
    if (worthSaying) {
        // The folded texts, as large as the history's texts, went through the helpers' heaps
        // and the rows through the page cache: the process would otherwise keep that much
        // memory for the rest of its run.
        releaseLoadingMemory(database_);
    }
    if (rebuilt && worthSaying) {
        base::log::notice(base::LogCategory::Search, "Rebuilt the search tables of {} entries in {} ms",
            entries.size(),
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                .count());
    }
    if (rebuilt && usesFTS5_) {
        rebuilt = fillSearchIndexNow(entries.size());
    }
    return rebuilt;
}

bool HistoryDatabase::isMigrationRecorded(int version)
{
    HistoryDatabaseResult<Statement> statement = Statement::prepare(database_, selectMigration);
    return statement && statement->bind(1, std::int64_t { version }) && statement->step() == SQLITE_ROW;
}

HistoryDatabaseResult<void> HistoryDatabase::deleteEntries(
    const std::unordered_set<Uuid>& ids, bool trashedOnly)
{
    if (ids.empty()) {
        return {};
    }
    const std::string idList = idArray(ids);
    const std::string targets = trashedOnly ? givenTrashedIds : givenIds;
    auto run = [&](const std::string& sql) -> HistoryDatabaseResult<void> {
        HistoryDatabaseResult<Statement> statement = Statement::prepare(database_, sql.c_str());
        if (!statement) {
            return std::unexpected(statement.error());
        }
        return all([&] { return statement->bind(1, idList); }, [&] { return statement->run(); });
    };
    auto count = [&](const std::string& sql, bool bound) -> std::int64_t {
        HistoryDatabaseResult<Statement> statement = Statement::prepare(database_, sql.c_str());
        return statement && (!bound || statement->bind(1, idList)) && statement->step() == SQLITE_ROW
            ? statement->columnInteger(0)
            : 0;
    };
    // Search rows first, while the entry rows still say which are meant; the trigram rows
    // before them, found through the plain rows, as for a single entry.
    return inTransaction([&]() -> HistoryDatabaseResult<void> {
        // Deleting from a full-text table reads and tokenizes every row it deletes; when most
        // of the history goes, dropping the table and taking the rows that stay in again
        // costs a fraction of that.
        bool refill = false;
        if (usesFTS5_) {
            const std::int64_t total = count(countSearchContent, false);
            const std::int64_t removing = count(
                "SELECT count(*) FROM clipboard_search_content WHERE entry_id IN (" + targets + ");", true);
            refill = removing > 0 && removing * 2 > total;
            if (!refill) {
                if (auto removed
                    = run("DELETE FROM clipboard_search_trigram WHERE rowid IN (SELECT rowid FROM "
                          "clipboard_search_content WHERE entry_id IN ("
                        + targets + "));");
                    !removed) {
                    return removed;
                }
            }
        }
        if (auto removed = all(
                [&] {
                    return run("DELETE FROM clipboard_search_content WHERE entry_id IN (" + targets + ");");
                },
                [&] { return run("DELETE FROM clipboard_entries WHERE id IN (" + targets + ");"); });
            !removed || !refill) {
            return removed;
        }
        return all([&] { return execute("DROP TABLE clipboard_search_trigram;"); },
            [&] { return execute(createTrigramTable); }, [&] { return execute(fillTrigramFromAll); });
    });
}

namespace {

// Whether the row's id, as stored, is one of the set's in the rows' upper-case form.
void chosenEntry(sqlite3_context* context, int, sqlite3_value** values)
{
    const auto& ids = *static_cast<const std::unordered_set<Uuid>*>(sqlite3_user_data(context));
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const std::string_view stored = text != nullptr
        ? std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(values[0])))
        : std::string_view();
    // A parsed id is stored in its own upper-case form unless it has a lower-case hex digit;
    // checking that spares an allocation per row of the history.
    const std::optional<Uuid> id = Uuid::parse(stored);
    const bool canonical = std::ranges::none_of(stored, [](char c) { return c >= 'a' && c <= 'f'; });
    sqlite3_result_int(context, id && canonical && ids.contains(*id) ? 1 : 0);
}

} // namespace

HistoryDatabaseResult<void> HistoryDatabase::trashEntries(
    const std::unordered_set<Uuid>& ids, Date deletedAt, bool liveUnpinnedOnly)
{
    if (ids.empty()) {
        return {};
    }
    // The payload's date as the entry's own encoding writes it.
    const std::string payloadDate
        = base::Json(base::encodeDate(deletedAt, base::JsonCoding::history().dates)).dump();
    if (liveUnpinnedOnly
        && sqlite3_create_function_v2(database_, chosenEntryFunction, 1, SQLITE_UTF8 | SQLITE_DIRECTONLY,
               const_cast<std::unordered_set<Uuid>*>(&ids), chosenEntry, nullptr, nullptr, nullptr)
            != SQLITE_OK) {
        return std::unexpected(sqliteError(Kind::execute, database_));
    }
    const std::string idList = liveUnpinnedOnly ? std::string() : idArray(ids);
    // Every page of the history's rows changes: the commit's own checkpoint would write them
    // all a second time, and sync the file, before the change could be shown.
    sqlite3_wal_autocheckpoint(database_, 0);
    // The one statement is its own transaction: all of it is written or none. Inside an
    // explicit one, SQLite would first copy every page the statement changes into a
    // statement journal (a temporary file), only to be able to undo this statement alone.
    HistoryDatabaseResult<void> trashed = [&]() -> HistoryDatabaseResult<void> {
        if (liveUnpinnedOnly) {
            HistoryDatabaseResult<Statement> statement
                = Statement::prepare(database_, trashChosenLiveUnpinnedRows);
            if (!statement) {
                return std::unexpected(statement.error());
            }
            return all([&] { return statement->bind(1, secondsSince1970(deletedAt)); },
                [&] { return statement->bind(2, payloadDate); }, [&] { return statement->run(); });
        }
        HistoryDatabaseResult<Statement> statement = Statement::prepare(database_, trashEntryRowsOf);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        return all([&] { return statement->bind(1, idList); },
            [&] { return statement->bind(2, secondsSince1970(deletedAt)); },
            [&] { return statement->bind(3, payloadDate); }, [&] { return statement->run(); });
    }();
    sqlite3_wal_autocheckpoint(database_, defaultAutocheckpointPages);
    if (liveUnpinnedOnly) {
        // The set is the caller's; the function must not outlive this call.
        sqlite3_create_function_v2(database_, chosenEntryFunction, 1, SQLITE_UTF8 | SQLITE_DIRECTONLY,
            nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    return trashed;
}

HistoryDatabaseResult<void> HistoryDatabase::checkpoint()
{
    const int checkpointed
        = sqlite3_wal_checkpoint_v2(database_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (checkpointed != SQLITE_OK && checkpointed != SQLITE_BUSY && checkpointed != SQLITE_LOCKED) {
        return std::unexpected(sqliteError(Kind::execute, database_));
    }
    return {};
}

HistoryDatabaseResult<void> HistoryDatabase::writeSearchRows(
    const ClipboardEntry& entry, const std::string* foldedContent)
{
    std::string id = entry.id.upperString();
    std::string ownContent;
    if (foldedContent == nullptr) {
        ownContent = foldForSearch(searchContent(entry));
    }
    const std::string& content = foldedContent != nullptr ? *foldedContent : ownContent;
    auto insert = [&](const char* sql) -> HistoryDatabaseResult<void> {
        HistoryDatabaseResult<Statement> statement = Statement::prepare(database_, sql);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        return all([&] { return statement->bind(1, id); }, [&] { return statement->bind(2, content); },
            [&] { return statement->run(); });
    };
    if (auto written = insert(insertSearchContent); !written) {
        return written;
    }
    return usesFTS5_ ? insert(insertSearchTrigram) : HistoryDatabaseResult<void>();
}

HistoryDatabaseResult<void> HistoryDatabase::deleteSearchRows(const std::string& id)
{
    auto remove = [&](const char* sql) -> HistoryDatabaseResult<void> {
        HistoryDatabaseResult<Statement> statement = Statement::prepare(database_, sql);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        return all([&] { return statement->bind(1, id); }, [&] { return statement->run(); });
    };
    // The trigram row first: it is found through the plain row.
    if (usesFTS5_) {
        if (auto removed = remove(deleteSearchTrigram); !removed) {
            return removed;
        }
    }
    return remove(deleteSearchContent);
}

HistoryDatabaseResult<std::unordered_set<Uuid>> HistoryDatabase::searchEntryIDs(std::string_view query)
{
    std::string folded = foldForSearch(trimWhiteSpace(query));
    if (folded.empty()) {
        return std::unordered_set<Uuid>();
    }

    // Trigrams need three characters to match anything; shorter queries scan the plain table.
    bool trigram = usesFTS5_ && !trigramPending_ && graphemeCount(folded) >= 3;
    HistoryDatabaseResult<Statement> statement
        = Statement::prepare(database_, trigram ? searchTrigram : searchLike);
    if (!statement) {
        return std::unexpected(statement.error());
    }
    std::unordered_set<Uuid> ids;
    if (!statement->bind(1, trigram ? ftsPhrase(folded) : likePattern(folded))) {
        return ids;
    }
    while (statement->step() == SQLITE_ROW) {
        if (std::optional<Uuid> id = Uuid::parse(statement->columnText(0))) {
            ids.insert(*id);
        }
    }
    return ids;
}

HistoryDatabaseResult<std::vector<HandoffTicket>> HistoryDatabase::loadHandoffTickets()
{
    HistoryDatabaseResult<Statement> statement = Statement::prepare(database_, selectTicketPayloads);
    if (!statement) {
        return std::unexpected(statement.error());
    }
    std::vector<HandoffTicket> tickets;
    while (statement->step() == SQLITE_ROW) {
        std::string_view payload = statement->columnBlob(0);
        if (payload.empty()) {
            continue;
        }
        if (base::JsonResult<HandoffTicket> ticket = handoffTicketFromJson(payload)) {
            tickets.push_back(std::move(*ticket));
        }
    }
    return tickets;
}

HistoryDatabaseResult<void> HistoryDatabase::saveHandoffTicket(const HandoffTicket& ticket)
{
    HistoryDatabaseResult<Statement> statement = Statement::prepare(database_, upsertTicket);
    if (!statement) {
        return std::unexpected(statement.error());
    }
    HistoryDatabaseResult<std::string> payload = encodedPayload(toJson(ticket));
    if (!payload) {
        return std::unexpected(payload.error());
    }
    return all([&] { return statement->bind(1, ticket.id.upperString()); },
        [&] { return statement->bind(2, ticket.targetAgentID.upperString()); },
        [&] { return statement->bind(3, secondsSince1970(ticket.expiresAt)); },
        [&] { return statement->bind(4, rawValue(ticket.state)); },
        [&] { return statement->bindBlob(5, *payload); }, [&] { return statement->run(); });
}

HistoryDatabaseResult<void> HistoryDatabase::deleteExpiredHandoffTickets(Date before)
{
    HistoryDatabaseResult<Statement> statement = Statement::prepare(database_, deleteExpiredTickets);
    if (!statement) {
        return std::unexpected(statement.error());
    }
    return all(
        [&] { return statement->bind(1, secondsSince1970(before)); }, [&] { return statement->run(); });
}

HistoryDatabaseResult<void> HistoryDatabase::saveAgentRegistration(const AgentRegistration& registration)
{
    HistoryDatabaseResult<Statement> statement = Statement::prepare(database_, replaceRegistration);
    if (!statement) {
        return std::unexpected(statement.error());
    }
    HistoryDatabaseResult<std::string> payload = encodedPayload(toJson(registration));
    if (!payload) {
        return std::unexpected(payload.error());
    }
    return all([&] { return statement->bind(1, registration.id.upperString()); },
        [&] { return statement->bind(2, registration.clientID); },
        [&] { return statement->bindBlob(3, *payload); }, [&] { return statement->run(); });
}

HistoryDatabaseResult<void> HistoryDatabase::addAuditColumns()
{
    std::unordered_set<std::string> present;
    {
        HistoryDatabaseResult<Statement> statement = Statement::prepare(database_, selectAuditColumns);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        while (statement->step() == SQLITE_ROW) {
            present.emplace(statement->columnText(0));
        }
    }
    for (const auto& [name, alter] : auditColumns) {
        if (!present.contains(name)) {
            if (auto added = execute(alter); !added) {
                return added;
            }
        }
    }
    return {};
}

HistoryDatabaseResult<void> HistoryDatabase::recordAuditEvent(std::string_view agent,
    std::string_view operation, std::string_view outcome, std::int64_t assetCount,
    std::optional<std::int64_t> peerProcess)
{
    const double now = secondsSince1970(options_.now());
    const std::string shortAgent = graphemePrefix(agent, auditTextLimit);
    const std::string shortOutcome = graphemePrefix(outcome, auditTextLimit);
    auto bindPeer = [&](Statement& statement, int index) {
        return peerProcess ? statement.bind(index, *peerProcess) : statement.bindNull(index);
    };
    return inTransaction([&]() -> HistoryDatabaseResult<void> {
        if (outcome == repeatedAuditOutcome) {
            HistoryDatabaseResult<Statement> counted = Statement::prepare(database_, countRepeatedAuditEvent);
            if (!counted) {
                return std::unexpected(counted.error());
            }
            auto run = all([&] { return counted->bind(1, now); },
                [&] { return counted->bind(2, now - 60.0); }, [&] { return counted->bind(3, shortOutcome); },
                [&] { return counted->bind(4, shortAgent); }, [&] { return bindPeer(*counted, 5); },
                [&] { return counted->run(); });
            if (!run) {
                return run;
            }
            if (sqlite3_changes(database_) > 0) {
                return {};
            }
        }
        HistoryDatabaseResult<Statement> statement = Statement::prepare(database_, insertCountedAuditEvent);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        std::int64_t clamped = std::clamp<std::int64_t>(
            assetCount, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
        auto inserted
            = all([&] { return statement->bind(1, now); }, [&] { return statement->bind(2, shortAgent); },
                [&] { return statement->bind(3, graphemePrefix(operation, auditTextLimit)); },
                [&] { return statement->bind(4, shortOutcome); }, [&] { return statement->bind(5, clamped); },
                [&] { return bindPeer(*statement, 6); }, [&] { return statement->run(); });
        if (!inserted) {
            return inserted;
        }
        HistoryDatabaseResult<Statement> prune = Statement::prepare(database_, pruneAuditEvents);
        if (!prune) {
            return std::unexpected(prune.error());
        }
        const double oldest = now - std::chrono::duration<double>(options_.auditRetention).count();
        const std::int64_t newest = sqlite3_last_insert_rowid(database_);
        return all([&] { return prune->bind(1, newest - options_.auditEventLimit); },
            [&] { return prune->bind(2, oldest); }, [&] { return prune->run(); });
    });
}

namespace {

bool hasLongText(const ClipboardEntry& entry)
{
    return std::ranges::any_of(entry.representations(), [](const ClipboardRepresentation* representation) {
        return representation->inlineText.size() > searchPrefixBytes;
    });
}

// The entry with each text cut to what the search tables take, made without copying the
// whole of a huge text first.
ClipboardEntry boundedForSearch(const ClipboardEntry& entry)
{
    return withTexts(entry, [](std::size_t, std::size_t, const base::CompactText& text) {
        if (text.size() <= searchPrefixBytes) {
            return text;
        }
        std::string buffer;
        return base::CompactText(utf8Prefix(text.view(buffer), searchPrefixBytes));
    });
}

} // namespace

std::string HistoryDatabase::searchContent(const ClipboardEntry& entry)
{
    if (hasLongText(entry)) {
        return searchContent(boundedForSearch(entry));
    }
    // The parts one line after the other, appended in place: rebuilding the search tables
    // makes this for every entry, and a list of copies first doubled what it wrote.
    std::string content;
    bool first = true;
    auto add = [&](std::string_view part) {
        if (!first) {
            content += '\n';
        }
        first = false;
        content += part;
    };
    for (const ClipboardItem& item : entry.items) {
        for (const ClipboardRepresentation& representation : item.representations) {
            if (representation.inlineText) {
                std::string buffer;
                add(representation.inlineText.view(buffer));
            }
        }
    }
    add(entryTitle(entry));
    if (entry.screenshot) {
        add(entry.screenshot->ocrText);
    }
    add(entryDetail(entry));
    if (entry.sourceApplication) {
        add(entry.sourceApplication->name);
        if (entry.sourceApplication->bundleIdentifier) {
            add(*entry.sourceApplication->bundleIdentifier);
        }
    }
    for (const std::string& path : entryFilePaths(entry)) {
        add(path);
    }
    return content;
}

} // namespace quillarbor
