#pragma once

#include "app/history/HistoryDatabase.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct sqlite3;

namespace quillarbor {

class ClipboardEntryDecoder;

namespace historydb {
class Statement;
}

// The entry rows of one range of rowids, read on several connections at once, each row
// decoded by the thread that read it straight into the slot of its rowid: reading the rows
// of a large history takes about as long as decoding them, and neither waits for the other.
// All connections must read the same history; the caller sees to that.
class StoredEntryReader {
public:
    // Rows this large (a list of many files, a huge text) are each a share of their own, taken
    // before the runs, which pass over them: decoding a list of 100,000 files takes about half a
    // second, and within a run every such row fell to the one thread that took the run, one after
    // the other. SQLite takes a blob's length from the row's header without reading the blob; the
    // runs go around them by rowid.
    static constexpr std::int64_t largeRowBytes = 1024 * 1024;
    // At most this many are decoded at once: each holds its payload and the parser's work, about
    // three times its size, for as long as it takes.
    static constexpr std::size_t largeRowsAtOnce = 2;
    // Rows are shared out in runs of this many rowids: enough to make taking a run cheap, few
    // enough that every thread has work until the end and the threads finish together.
    static constexpr std::int64_t rowidsPerRun = 256;

    // `largeRows` are the rowids of the rows of largeRowBytes or more, which the runs leave out.
    StoredEntryReader(std::int64_t first, std::int64_t last, std::vector<std::int64_t> largeRows);

    // Takes runs of rowids on `connection` until none is left or another thread failed.
    // `share` is about how many bytes of entries this thread will make.
    HistoryDatabaseResult<void> read(sqlite3* connection, std::size_t share);

    // Whether a row's time was stored as something other than a number: such times sort
    // apart from numbers in SQLite, and that order is SQLite's to give.
    bool unordered() const { return unordered_; }

    // The decoded entries, newest first, rows of equal times in rowid order. Rows that did not
    // decode are left out. Every entry is moved within the one list of slots made up front:
    // no second list of the whole history is made.
    std::vector<ClipboardEntry> finish();

private:
    static constexpr char decodedRow = 2;

    // A thread's allocator arena grows by the bytes each allocation lacks, a page or so at a
    // time, and every step is a system call that holds up the page faults of every other
    // thread: decoding a large history made tens of thousands of them. Growing the arena ahead
    // in large steps and handing the room back leaves it mapped for the entries to come.
    static void reserveArena(std::size_t bytes);

    std::size_t slotCount() const { return static_cast<std::size_t>(last_ - first_ + 1); }

    HistoryDatabaseResult<void> readRowids(sqlite3* connection, historydb::Statement& statement,
        ClipboardEntryDecoder& decoder, std::int64_t from, std::int64_t until);

    // Takes the large rows one at a time until none is left, on at most largeRowsAtOnce
    // threads; the others go on to the runs.
    HistoryDatabaseResult<void> readLargeRows(sqlite3* connection, ClipboardEntryDecoder& decoder);

    void take(historydb::Statement& statement, ClipboardEntryDecoder& decoder);

    // The row's time, from column `column` of the statement; false (and the reading stopped)
    // when it is no number. Each slot is written by the one thread that read its row.
    bool placeTime(std::int64_t rowid, historydb::Statement& statement, int column);

    void place(std::int64_t rowid, std::optional<ClipboardEntry> entry);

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

} // namespace quillarbor
