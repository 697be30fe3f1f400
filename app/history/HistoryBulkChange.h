#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/history/HistoryDatabase.h"
#include "app/history/HistoryRecordList.h"

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

namespace quillarbor {

// A change of many entries at once, decided on the store's thread and written in one
// transaction, then made to the records the same way the file's statements made it.
struct HistoryBulkChange {
    enum class Kind { trash, remove };
    Kind kind = Kind::trash;
    std::unordered_set<Uuid> ids;
    Date at;
    // Spares entries that became favourites or left the trash (for a trash change,
    // entries already trashed) since they were chosen, in the file and in memory alike.
    bool keepRule = false;

    // A trash move saves the entries it changed, as any save does; a deletion saves none, so
    // an error a failed save left still holds after it.
    bool successClearsError() const { return kind == Kind::trash; }
    // Whether it would change any of the records. A trash move of nothing writes nothing.
    bool touches(const HistoryRecordList::Records& records) const;
    HistoryDatabaseResult<void> write(HistoryDatabase& database) const;

    struct Applied {
        std::size_t changed = 0;
        // The stored files the removed records named.
        std::vector<std::string> paths;
    };
    // Changes the records as the file's statements do.
    Applied applyTo(HistoryRecordList::Records& records) const;
};

} // namespace quillarbor
