#pragma once

#include "app/history/HistoryDatabase.h"

#include <cstddef>

namespace quillarbor {

class HistoryConnection;

// Reads the stored entries back: a snapshot of the whole history, read and decoded on
// connections and threads of its own where the file allows, and an entry's huge texts read
// back from its row when needed instead of held in memory.
class HistoryEntryReader {
public:
    explicit HistoryEntryReader(HistoryConnection& connection);

    // As HistoryDatabase::snapshotEntries(), entryCountHint() and readLargeTextsFromRow() tell.
    HistoryDatabaseResult<HistoryEntrySnapshot> snapshot();
    std::size_t entryCountHint();
    void readLargeTextsFromRow(ClipboardEntry& entry) const;

private:
    HistoryConnection& connection_;
};

} // namespace quillarbor
