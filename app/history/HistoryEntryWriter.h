#pragma once

#include "app/history/HistoryDatabase.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace quillarbor {

class HistoryConnection;
class HistorySearchIndex;

// Writes the entry rows: an entry's row with its search rows, a set of entries taken out or
// put in the trash by a few set-wide statements. A huge payload goes into its row a piece at
// a time rather than being built in memory once more.
class HistoryEntryWriter {
public:
    HistoryEntryWriter(HistoryConnection& connection, HistorySearchIndex& searchIndex);

    // The entry's row and its search rows, in a transaction of their own unless the caller
    // has one open; `encoded` is written when it still fits the entry.
    HistoryDatabaseResult<void> upsert(const ClipboardEntry& entry, const EncodedEntry* encoded = nullptr);
    // Each entry as upsert() writes it, within the caller's transaction.
    HistoryDatabaseResult<void> writeEntries(const std::vector<ClipboardEntry>& entries);

    // As HistoryDatabase::deleteEntries() and trashEntries() tell.
    HistoryDatabaseResult<void> deleteEntries(const std::unordered_set<Uuid>& ids, bool trashedOnly);
    HistoryDatabaseResult<void> trashEntries(
        const std::unordered_set<Uuid>& ids, Date deletedAt, bool liveUnpinnedOnly);

private:
    HistoryDatabaseResult<void> writeEntry(const ClipboardEntry& entry, const EncodedEntry* encoded);
    HistoryDatabaseResult<void> writeRow(const ClipboardEntry& entry, const EncodedEntry& encoded);
    // Streams the spliced texts and items of `encoded` into the entry's row, written with
    // zeros in place.
    HistoryDatabaseResult<void> writeSplicedPayload(
        const std::string& id, const ClipboardEntry& entry, const EncodedEntry& encoded);

    HistoryConnection& connection_;
    HistorySearchIndex& searchIndex_;
};

} // namespace quillarbor
