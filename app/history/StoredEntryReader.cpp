#include "app/history/StoredEntryReader.h"

#include "app/history/ClipboardEntryDecoder.h"
#include "app/history/HistoryDatabase_p.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>

namespace quillarbor {

using namespace historydb;

namespace {

// In storage order, which reads the table's pages front to back; the newest-first order is
// then made in memory. Going through the created_at index instead reads the table in random
// order, one search per row.
constexpr const char* selectStoredPayloadsBetween
    = "SELECT rowid, created_at, payload FROM clipboard_entries WHERE rowid BETWEEN ?1 AND ?2;";
constexpr const char* selectCreatedAt = "SELECT created_at FROM clipboard_entries WHERE rowid = ?1;";

} // namespace

StoredEntryReader::StoredEntryReader(
    std::int64_t first, std::int64_t last, std::vector<std::int64_t> largeRows)
    : first_(first), last_(last), largeRows_(std::move(largeRows)), entries_(slotCount()),
      createdAt_(slotCount()), state_(slotCount())
{ }

HistoryDatabaseResult<void> StoredEntryReader::read(sqlite3* connection, std::size_t share)
{
    reserveArena(share);
    HistoryDatabaseResult<Statement> statement = Statement::prepare(connection, selectStoredPayloadsBetween);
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
        const std::int64_t begin = first_ + nextRun_.fetch_add(1, std::memory_order_relaxed) * rowidsPerRun;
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

std::vector<ClipboardEntry> StoredEntryReader::finish()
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

void StoredEntryReader::reserveArena(std::size_t bytes)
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

HistoryDatabaseResult<void> StoredEntryReader::readRowids(sqlite3* connection, Statement& statement,
    ClipboardEntryDecoder& decoder, std::int64_t from, std::int64_t until)
{
    statement.reset();
    if (auto bound = all([&] { return statement.bind(1, from); }, [&] { return statement.bind(2, until); });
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

HistoryDatabaseResult<void> StoredEntryReader::readLargeRows(
    sqlite3* connection, ClipboardEntryDecoder& decoder)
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

void StoredEntryReader::take(Statement& statement, ClipboardEntryDecoder& decoder)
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

bool StoredEntryReader::placeTime(std::int64_t rowid, Statement& statement, int column)
{
    const int type = sqlite3_column_type(statement.handle(), column);
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
        unordered_ = true;
        stopped_ = true;
        return false;
    }
    createdAt_[static_cast<std::size_t>(rowid - first_)] = sqlite3_column_double(statement.handle(), column);
    return true;
}

void StoredEntryReader::place(std::int64_t rowid, std::optional<ClipboardEntry> entry)
{
    if (entry) {
        const auto slot = static_cast<std::size_t>(rowid - first_);
        entries_[slot] = std::move(*entry);
        state_[slot] = decodedRow;
    }
}

} // namespace quillarbor
