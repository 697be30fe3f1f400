#include "app/history/HistoryEntryReader.h"
#include "app/history/StoredPayloadText.h"

#include "app/history/ClipboardEntryDecoder.h"
#include "app/history/HistoryConnection.h"
#include "app/history/HistoryDatabase_p.h"

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace quillarbor {

using namespace historydb;

namespace {

// Only a guide to the row count: found in the table's last leaf instead of by walking it.
constexpr const char* highestEntryRowid = "SELECT max(rowid) FROM clipboard_entries;";
constexpr const char* storedRowids = "SELECT min(rowid), max(rowid), count(*) FROM clipboard_entries;";
// In storage order, which reads the table's pages front to back; the newest-first order is
// then made in memory. Going through the created_at index instead reads the table in random
// order, one search per row.
constexpr const char* selectStoredPayloadsBetween
    = "SELECT rowid, created_at, payload FROM clipboard_entries WHERE rowid BETWEEN ?1 AND ?2;";
// Rows this large (a list of many files, a huge text) are each a share of their own, taken
// before the runs, which pass over them: decoding a list of 100,000 files takes about half a
// second, and within a run every such row fell to the one thread that took the run, one after
// the other. SQLite takes a blob's length from the row's header without reading the blob; the
// runs go around them by rowid.
constexpr std::int64_t largeRowBytes = 1024 * 1024;
constexpr const char* selectLargeRowids
    = "SELECT rowid FROM clipboard_entries WHERE length(payload) >= ?1 ORDER BY rowid;";
// At most this many are decoded at once: each holds its payload and the parser's work, about
// three times its size, for as long as it takes.
constexpr std::size_t largeRowsAtOnce = 2;
constexpr const char* selectCreatedAt = "SELECT created_at FROM clipboard_entries WHERE rowid = ?1;";
constexpr const char* selectPayloads = "SELECT payload FROM clipboard_entries ORDER BY created_at DESC;";
// The newest rows by storage order: the texts a dictionary for the rest is learnt from.
constexpr const char* selectNewestPayloads
    = "SELECT payload FROM clipboard_entries ORDER BY rowid DESC LIMIT ?1;";
// Below this many entries the texts take too little memory for a dictionary to pay its own.
constexpr std::int64_t dictionaryFromRows = 2000;
constexpr std::int64_t dictionarySampleRows = 600;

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
    // `largeRows` are the rowids of the rows of largeRowBytes or more, which the runs leave out.
    StoredEntryReader(std::int64_t first, std::int64_t last, std::vector<std::int64_t> largeRows)
        : first_(first), last_(last), largeRows_(std::move(largeRows)), entries_(slotCount()),
          createdAt_(slotCount()), state_(slotCount())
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
        if (HistoryDatabaseResult<void> large = readLargeRows(connection, decoder); !large) {
            stopped_ = true;
            return large;
        }
        while (!stopped_.load(std::memory_order_relaxed)) {
            const std::int64_t begin
                = first_ + nextRun_.fetch_add(1, std::memory_order_relaxed) * rowidsPerRun;
            if (begin > last_) {
                return {};
            }
            // The run in pieces between its large rows.
            const std::int64_t end = std::min(last_, begin + rowidsPerRun - 1);
            auto large = std::ranges::lower_bound(largeRows_, begin);
            for (std::int64_t from = begin; from <= end;) {
                const bool split = large != largeRows_.end() && *large <= end;
                const std::int64_t until = split ? *large - 1 : end;
                if (from <= until) {
                    if (HistoryDatabaseResult<void> read
                        = readRowids(connection, *statement, decoder, from, until);
                        !read) {
                        stopped_ = true;
                        return read;
                    }
                }
                if (!split) {
                    break;
                }
                from = *large + 1;
                ++large;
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

    HistoryDatabaseResult<void> readRowids(sqlite3* connection, Statement& statement,
        ClipboardEntryDecoder& decoder, std::int64_t from, std::int64_t until)
    {
        statement.reset();
        if (auto bound
            = all([&] { return statement.bind(1, from); }, [&] { return statement.bind(2, until); });
            !bound) {
            return bound;
        }
        int stepped = SQLITE_ROW;
        while ((stepped = statement.step()) == SQLITE_ROW) {
            take(statement, decoder);
        }
        if (stepped != SQLITE_DONE) {
            return std::unexpected(sqliteError(Kind::execute, connection));
        }
        return {};
    }

    // Takes the large rows one at a time until none is left, on at most largeRowsAtOnce
    // threads; the others go on to the runs.
    HistoryDatabaseResult<void> readLargeRows(sqlite3* connection, ClipboardEntryDecoder& decoder)
    {
        if (largeRows_.empty()) {
            return {};
        }
        if (largeReaders_.fetch_add(1, std::memory_order_relaxed) >= largeRowsAtOnce) {
            return {};
        }
        HistoryDatabaseResult<Statement> statement = Statement::prepare(connection, selectCreatedAt);
        if (!statement) {
            return std::unexpected(statement.error());
        }
        std::string padded;
        while (!stopped_.load(std::memory_order_relaxed)) {
            const std::size_t next = nextLargeRow_.fetch_add(1, std::memory_order_relaxed);
            if (next >= largeRows_.size()) {
                return {};
            }
            const std::int64_t rowid = largeRows_[next];
            if (rowid < first_ || rowid > last_) {
                continue;
            }
            statement->reset();
            if (auto bound = statement->bind(1, rowid); !bound) {
                return bound;
            }
            if (statement->step() != SQLITE_ROW) {
                return std::unexpected(sqliteError(Kind::execute, connection));
            }
            if (!placeTime(rowid, *statement, 0)) {
                return {};
            }
            // Read straight into a buffer with the decoder's padding: the row's column would be
            // one more copy of its whole payload.
            sqlite3_blob* blob = nullptr;
            if (sqlite3_blob_open(connection, "main", "clipboard_entries", "payload", rowid, 0, &blob)
                != SQLITE_OK) {
                sqlite3_blob_close(blob);
                return std::unexpected(sqliteError(Kind::execute, connection));
            }
            const auto bytes = static_cast<std::size_t>(sqlite3_blob_bytes(blob));
            padded.resize(bytes + ClipboardEntryDecoder::padding);
            const int read = sqlite3_blob_read(blob, padded.data(), static_cast<int>(bytes), 0);
            sqlite3_blob_close(blob);
            if (read != SQLITE_OK) {
                return std::unexpected(sqliteError(Kind::execute, connection));
            }
            std::fill(padded.begin() + static_cast<std::ptrdiff_t>(bytes), padded.end(), ' ');
            place(rowid, decoder.decodePadded(std::string_view(padded).substr(0, bytes)));
        }
        return {};
    }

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
        if (placeTime(rowid, statement, 1)) {
            place(rowid, decoder.decode(payload));
        }
    }

    // The row's time, from column `column` of the statement; false (and the reading stopped)
    // when it is no number. Each slot is written by the one thread that read its row.
    bool placeTime(std::int64_t rowid, Statement& statement, int column)
    {
        const int type = sqlite3_column_type(statement.handle(), column);
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
            unordered_ = true;
            stopped_ = true;
            return false;
        }
        createdAt_[static_cast<std::size_t>(rowid - first_)]
            = sqlite3_column_double(statement.handle(), column);
        return true;
    }

    void place(std::int64_t rowid, std::optional<ClipboardEntry> entry)
    {
        if (entry) {
            const auto slot = static_cast<std::size_t>(rowid - first_);
            entries_[slot] = std::move(*entry);
            state_[slot] = decodedRow;
        }
    }

    const std::int64_t first_;
    const std::int64_t last_;
    const std::vector<std::int64_t> largeRows_;
    std::atomic<std::size_t> nextLargeRow_ { 0 };
    std::atomic<std::size_t> largeReaders_ { 0 };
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
constexpr std::size_t loadingPageCacheKibibytes = 1024;

} // namespace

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
    // The file the entries' huge texts are read back from, when they can be.
    std::filesystem::path readBackFrom;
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

HistoryDatabaseResult<std::vector<std::int64_t>> largeRowids(sqlite3* connection)
{
    HistoryDatabaseResult<Statement> statement = Statement::prepare(connection, selectLargeRowids);
    if (!statement) {
        return std::unexpected(statement.error());
    }
    if (auto bound = statement->bind(1, largeRowBytes); !bound) {
        return std::unexpected(bound.error());
    }
    std::vector<std::int64_t> rowids;
    int stepped = SQLITE_ROW;
    while ((stepped = statement->step()) == SQLITE_ROW) {
        rowids.push_back(statement->columnInteger(0));
    }
    if (stepped != SQLITE_DONE) {
        return std::unexpected(sqliteError(Kind::execute, connection));
    }
    return rowids;
}

// Whether rowids left free by deleted rows are too many for reading the table by runs of
// rowids, or the rows too many to number.
bool readInIndexOrder(const RowidRange& range)
{
    return range.last - range.first + 1
        > std::max<std::int64_t>(range.rows, 1) * rowidsPerRowLimit + rowidsPerRun
        || range.rows > std::numeric_limits<std::uint32_t>::max();
}

// The bytes of the history's file, from its header; 0 when they cannot be read.
std::int64_t storedFileBytes(sqlite3* connection)
{
    std::int64_t bytes = 1;
    for (const char* pragma : { "PRAGMA page_count;", "PRAGMA page_size;" }) {
        sqlite3_stmt* statement = nullptr;
        const bool read = sqlite3_prepare_v2(connection, pragma, -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW;
        bytes *= read ? sqlite3_column_int64(statement, 0) : 0;
        sqlite3_finalize(statement);
    }
    return bytes;
}

// Learns the texts' dictionary from the newest rows' texts, before the history's texts are
// read and kept compressed; once a run, for a history large enough to be worth it. Without
// one, texts are compressed alone, as before.
void learnTextDictionary(sqlite3* connection, const RowidRange& range)
{
    if (range.rows < dictionaryFromRows || base::CompactText::hasDictionary()) {
        return;
    }
    HistoryDatabaseResult<Statement> statement = Statement::prepare(connection, selectNewestPayloads);
    if (!statement || !statement->bind(1, dictionarySampleRows)) {
        return;
    }
    ClipboardEntryDecoder decoder;
    std::vector<std::string> samples;
    std::string buffer;
    while (statement->step() == SQLITE_ROW) {
        std::optional<ClipboardEntry> entry = decoder.decode(statement->columnBlob(0));
        if (!entry) {
            continue;
        }
        for (const ClipboardItem& item : entry->items) {
            for (const ClipboardRepresentation& representation : item.representations) {
                if (representation.inlineText.isCompressed()) {
                    samples.emplace_back(representation.inlineText.view(buffer));
                }
            }
        }
    }
    base::CompactText::learnDictionary(samples);
}

// Reads `range` over the given connections, which all read the same history: the first on
// this thread, each other one on a helper thread.
HistoryDatabaseResult<std::vector<ClipboardEntry>> readStoredEntries(
    const std::vector<sqlite3*>& connections, const RowidRange& range)
{
    if (range.rows == 0) {
        return std::vector<ClipboardEntry>();
    }
    learnTextDictionary(connections.front(), range);
    if (readInIndexOrder(range)) {
        return loadInIndexOrder(connections.front());
    }
    // Found on the first connection, whose small page cache reads each page once.
    HistoryDatabaseResult<std::vector<std::int64_t>> large = largeRowids(connections.front());
    if (!large) {
        return std::unexpected(large.error());
    }
    StoredEntryReader reader(range.first, range.last, std::move(*large));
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
    // Every page is read once: a cache would only be memory to fault in. Its pages are taken
    // while the thread's entries are made and given back when the connection closes, leaving
    // holes between the entries that the allocator can never return; a mebibyte per connection
    // kept some 3 MiB resident after a 10,000-entry launch.
    sqlite3_exec(connection, "PRAGMA cache_size=-64;", nullptr, nullptr, nullptr);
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
    if (entries && !state->readBackFrom.empty()) {
        // A huge text held for as long as its entry lives would cost its size in memory.
        for (ClipboardEntry& entry : *entries) {
            if (holdsLargeTexts(entry)) {
                quillarbor::readLargeTextsFromRow(entry, state->readBackFrom);
            }
        }
    }
    state.reset();
    // The payload copies went through the allocator and are not needed again; they would
    // otherwise stay part of the resident memory of a long-running process.
    ::malloc_trim(0);
    return entries;
}

HistoryEntryReader::HistoryEntryReader(HistoryConnection& connection) : connection_(connection)
{ }

HistoryDatabaseResult<HistoryDatabase::EntrySnapshot> HistoryEntryReader::snapshot()
{
    auto state = std::make_unique<HistoryDatabase::EntrySnapshot::State>();
    // While this connection holds the write lock nothing can change the file, so every
    // connection that begins reading meanwhile reads the same history, and keeps reading it
    // after the lock is given back. Only a write-ahead log lets them read while others write.
    const char* file = sqlite3_db_filename(connection_.handle(), "main");
    const bool locked = connection_.autocommits() && file != nullptr && *file != '\0'
        && sqlite3_exec(connection_.handle(), "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (locked) {
        HistoryDatabaseResult<RowidRange> range = storedRowidRange(connection_.handle());
        const bool logged = range && connection_.isWriteAheadLogged();
        if (range && range->rows == 0) {
            state->readHere = std::vector<ClipboardEntry>();
        } else if (range && logged) {
            state->readBackFrom = file;
            state->first = range->first;
            state->last = range->last;
            state->rows = range->rows;
            // Large rows are worth threads of their own; which rows they are is found by the
            // reading, away from this thread, but a file this size likely holds some.
            const bool mayHoldLargeRows = storedFileBytes(connection_.handle())
                >= largeRowBytes * static_cast<std::int64_t>(largeRowsAtOnce);
            const std::size_t wanted = readInIndexOrder(*range)
                ? 1
                : std::min({ usableProcessors(), readingThreadLimit,
                    static_cast<std::size_t>(range->rows) / rowsPerThread + 1
                        + (mayHoldLargeRows ? largeRowsAtOnce : 0) });
            for (std::size_t i = 0; i < wanted; ++i) {
                sqlite3* connection = openReadingConnection(file);
                if (connection == nullptr) {
                    break;
                }
                state->connections.push_back(connection);
            }
        }
        sqlite3_exec(connection_.handle(), "COMMIT;", nullptr, nullptr, nullptr);
        if (!range) {
            return std::unexpected(range.error());
        }
        if (state->readHere || !state->connections.empty()) {
            return HistoryDatabase::EntrySnapshot(std::move(state));
        }
    }
    // Read here and now, on this connection alone, in one read transaction.
    const bool inTransaction = connection_.autocommits()
        && sqlite3_exec(connection_.handle(), "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK;
    HistoryDatabaseResult<RowidRange> range = storedRowidRange(connection_.handle());
    HistoryDatabaseResult<std::vector<ClipboardEntry>> entries = range
        ? [&] {
              ScopedPageCache smallCache(connection_.handle(), loadingPageCacheKibibytes);
              return readStoredEntries({ connection_.handle() }, *range);
          }()
        : std::unexpected(range.error());
    if (inTransaction) {
        sqlite3_exec(connection_.handle(), "COMMIT;", nullptr, nullptr, nullptr);
    }
    releaseLoadingMemory(connection_.handle());
    state->readHere = std::move(entries);
    return HistoryDatabase::EntrySnapshot(std::move(state));
}

std::size_t HistoryEntryReader::entryCountHint()
{
    constexpr std::int64_t largest = 1 << 22;
    HistoryDatabaseResult<Statement> highest = Statement::prepare(connection_.handle(), highestEntryRowid);
    if (!highest || highest->step() != SQLITE_ROW) {
        return 0;
    }
    return static_cast<std::size_t>(std::clamp<std::int64_t>(highest->columnInteger(0), 0, largest));
}

void HistoryEntryReader::readLargeTextsFromRow(ClipboardEntry& entry) const
{
    if (!holdsLargeTexts(entry)) {
        return;
    }
    const char* file = sqlite3_db_filename(connection_.handle(), "main");
    if (file == nullptr || *file == '\0') {
        return;
    }
    // Another connection reads the row while this one may be rewriting it: only the log lets
    // it read the committed row meanwhile.
    if (connection_.isWriteAheadLogged()) {
        quillarbor::readLargeTextsFromRow(entry, file);
    }
}

} // namespace quillarbor
