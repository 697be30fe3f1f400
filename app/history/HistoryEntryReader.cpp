#include "app/history/HistoryEntryReader.h"
#include "app/history/StoredPayloadText.h"

#include "app/history/ClipboardEntryDecoder.h"
#include "app/history/HistoryConnection.h"
#include "app/history/HistoryDatabase_p.h"
#include "app/history/StoredEntryReader.h"

#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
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
constexpr const char* selectLargeRowids
    = "SELECT rowid FROM clipboard_entries WHERE length(payload) >= ?1 ORDER BY rowid;";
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
// Rowids left free by deleted rows each cost an empty slot; past this many per stored row the
// table is read in one pass instead.
constexpr std::int64_t rowidsPerRowLimit = 4;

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
struct HistoryEntrySnapshot::State {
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

HistoryEntrySnapshot::HistoryEntrySnapshot(std::unique_ptr<State> state) : state_(std::move(state))
{ }
HistoryEntrySnapshot::HistoryEntrySnapshot(HistoryEntrySnapshot&&) noexcept = default;
HistoryEntrySnapshot& HistoryEntrySnapshot::operator=(HistoryEntrySnapshot&&) noexcept = default;
HistoryEntrySnapshot::~HistoryEntrySnapshot() = default;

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
    if (auto bound = statement->bind(1, StoredEntryReader::largeRowBytes); !bound) {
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
        > std::max<std::int64_t>(range.rows, 1) * rowidsPerRowLimit + StoredEntryReader::rowidsPerRun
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

HistoryDatabaseResult<std::vector<ClipboardEntry>> HistoryEntrySnapshot::read()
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

HistoryDatabaseResult<HistoryEntrySnapshot> HistoryEntryReader::snapshot()
{
    auto state = std::make_unique<HistoryEntrySnapshot::State>();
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
            const bool mayHoldLargeRows
                = storedFileBytes(connection_.handle()) >= StoredEntryReader::largeRowBytes
                    * static_cast<std::int64_t>(StoredEntryReader::largeRowsAtOnce);
            const std::size_t wanted = readInIndexOrder(*range)
                ? 1
                : std::min({ usableProcessors(), readingThreadLimit,
                    static_cast<std::size_t>(range->rows) / rowsPerThread + 1
                        + (mayHoldLargeRows ? StoredEntryReader::largeRowsAtOnce : 0) });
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
            return HistoryEntrySnapshot(std::move(state));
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
    return HistoryEntrySnapshot(std::move(state));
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
    const std::string file = connection_.fileName();
    if (file.empty()) {
        return;
    }
    // Another connection reads the row while this one may be rewriting it: only the log lets
    // it read the committed row meanwhile.
    if (connection_.isWriteAheadLogged()) {
        quillarbor::readLargeTextsFromRow(entry, file);
    }
}

} // namespace quillarbor
