#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/history/HistoryBulkChange.h"
#include "app/history/HistoryDatabase.h"
#include "app/history/HistoryRecordList.h"
#include "app/history/HistoryWriter.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace quillarbor {

// The changes a user makes to entries already in the history: to the trash and out of it,
// deleted for good, made favourites or no longer. Each writes at once, or behind the writer's
// work while it is out; a clear and an emptying of the trash are one transaction on the
// writer, and the history changes once it has committed.
class HistoryTrash {
public:
    using IdSet = std::unordered_set<Uuid>;

    // What the trash asks of the history it changes.
    class History {
    public:
        virtual void recordsChanged() = 0;
        virtual void storageFailed(std::optional<std::string> error) = 0;
        virtual void applyLimits() = 0;
        virtual void sortRecords() = 0;
        // Writes here, or behind the writer's work while it is out; a failure sets the storage
        // error, a success clears it unless `successClearsError` is false, and `done` is told
        // whether it was written.
        virtual void writeRows(
            HistoryWriter::RowWrite write, std::function<void(bool)> done, bool successClearsError)
            = 0;
        // Gives up the files of these paths that no record refers to any more, on the writer.
        virtual void releaseFilesSoon(const std::vector<std::string>& paths) = 0;
        // Records the captures that waited for the writer.
        virtual void recordQueued() = 0;

    protected:
        ~History() = default;
    };

    // Every one of them must outlive the trash.
    HistoryTrash(History& history, HistoryRecordList& records, HistoryDatabase& database,
        HistoryWriter& writer, const std::function<Date()>& now)
        : history_(history), records_(records), database_(database), writer_(writer), now_(now)
    { }

    void moveToTrash(const IdSet& ids);
    void deletePermanently(const IdSet& ids);
    void setPinned(bool pinned, const IdSet& ids);
    // Out of the trash as the newest entries, all with one creation time.
    void restore(const IdSet& ids);
    void clearNonFavorites();
    void emptyTrash();

private:
    using BulkChange = HistoryBulkChange;

    // On the writer queue when there is one, else here and now.
    void startBulkChange(BulkChange change);
    // Brings memory in line with a committed change (or leaves it, with the error).
    void applyBulkChange(const BulkChange& change, HistoryDatabaseResult<void> written);
    // Changes the entries as the file's statements do; returns the files of removed entries.
    std::vector<std::string> applyBulkChangeToEntries(const BulkChange& change);
    // A change a user makes here: written at once, or behind a long write in progress.
    void changeEntriesNow(BulkChange change);
    std::vector<ClipboardEntry> updateEntries(
        const IdSet& ids, const std::function<void(ClipboardEntry&)>& change);
    void saveChangedEntries(const std::vector<ClipboardEntry>& changed);

    History& history_;
    HistoryRecordList& records_;
    HistoryDatabase& database_;
    HistoryWriter& writer_;
    const std::function<Date()>& now_;
};

} // namespace quillarbor
