#pragma once

#include "app/history/HistoryDatabase.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quillarbor {

class HistoryConnection;
class HistorySchema;

// The search tables of the history: a plain table of each entry's folded search text, and,
// where SQLite offers FTS5 with its trigram tokenizer, a trigram table beside it that takes in
// the plain table's rows, at once or step by step after a rebuild. Answers which entries a
// query finds; until the trigram table has every row, from the plain table alone.
class HistorySearchIndex {
public:
    // Up to `rowsIndexedAtOnce` rows, a fill of the trigram table is done before fillNow()
    // returns; beyond, fillStep() does it. The rebuild of the tables is recorded in `schema`.
    HistorySearchIndex(HistoryConnection& connection, HistorySchema& schema, std::size_t rowsIndexedAtOnce);

    // Whether the trigram table is used in this run; as the schema found it, or as another
    // connection to the same file found it (with whether its fill is still pending).
    void useTrigramTable(bool usesFTS5, bool pending = false);
    bool usesFTS5() const { return usesFTS5_; }
    // Whether the trigram table has still to take in rows of the plain table.
    bool pending() const { return pending_; }

    // Fills the trigram table from the plain one, which holds about `expectedRows` rows:
    // here and now when they are few, else left pending for fillStep().
    HistoryDatabaseResult<void> fillNow(std::size_t expectedRows);
    // As HistoryDatabase::fillSearchIndexStep() tells.
    HistoryDatabaseResult<bool> fillStep(std::size_t rows);
    void filledElsewhere();

    // Once per database, the tables are rebuilt from the entries.
    bool needsRebuild();
    HistoryDatabaseResult<void> rebuildIfNeeded(const std::vector<ClipboardEntry>& entries);

    // The entry's search rows, from its folded search text when one is given. In the caller's
    // transaction.
    HistoryDatabaseResult<void> writeRows(
        const ClipboardEntry& entry, const std::string* foldedContent = nullptr);
    HistoryDatabaseResult<void> deleteRows(const std::string& id);
    // The search rows of the entries that `targets` (a query over the JSON array of ids bound
    // as its first parameter) selects, while their entry rows still say which are meant. True
    // when so much of the history goes that the trigram table is better made again, after the
    // entry rows are gone, by refillTrigramTable().
    HistoryDatabaseResult<bool> deleteRowsOf(const std::string& targets, const std::string& idArray);
    HistoryDatabaseResult<void> refillTrigramTable();

    // As HistoryDatabase::searchEntryIDs() and searchEntryIDsAmong() tell.
    HistoryDatabaseResult<std::unordered_set<Uuid>> search(
        std::string_view query, const std::function<bool()>& stop = {});
    HistoryDatabaseResult<std::unordered_set<Uuid>> searchAmong(
        std::string_view query, std::span<const Uuid> candidates);

    // As HistoryDatabase::searchContent() tells.
    static std::string searchContent(const ClipboardEntry& entry);

private:
    void announceFilled() const;

    HistoryConnection& connection_;
    HistorySchema& schema_;
    std::size_t rowsIndexedAtOnce_;
    bool usesFTS5_ = false;
    bool pending_ = false;
    // The highest plain-table rowid the trigram table has taken in during this fill.
    std::int64_t filledTo_ = 0;
    std::chrono::steady_clock::time_point fillStarted_;
    bool fillAnnounced_ = false;
};

} // namespace quillarbor
