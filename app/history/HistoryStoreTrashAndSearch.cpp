#include "app/history/HistoryStore.h"

#include "base/Log.h"
#include "base/Text.h"
#include "platform/MainThread.h"

#include <algorithm>

// The history store's trash and deletion, search, favourites and restore, the changes handed
// to its trash.

namespace quillarbor {

// --- Trash and deletion ------------------------------------------------------------------------

void HistoryStore::moveToTrash(const IdSet& ids)
{
    awaitEntries();
    trash_.moveToTrash(ids);
}

void HistoryStore::deletePermanently(const IdSet& ids)
{
    awaitEntries();
    trash_.deletePermanently(ids);
}

// --- Search, favourites and restore -------------------------------------------------------------

std::vector<const ClipboardEntry*> HistoryStore::search(std::string_view query, LibraryFilter filter)
{
    awaitEntries();
    base::LogInterval interval("History Search", base::LogCategory::Search);
    std::optional<IdSet> ids;
    if (!base::trimWhitespaceAndNewlines(query).empty()) {
        if (auto found = database_.searchEntryIDs(query); found) {
            ids = std::move(*found);
            setStorageError(std::nullopt);
        } else {
            ids.emplace();
            setStorageError(found.error().description());
        }
    }
    return list(ids ? &*ids : nullptr, filter);
}

std::vector<const ClipboardEntry*> HistoryStore::list(
    const IdSet* found, LibraryFilter filter, std::size_t among)
{
    awaitEntries();
    return records_.list(found, filter, among);
}

const HistoryStore::FilterCounts& HistoryStore::filterCounts() const
{
    awaitEntries();
    return records_.filterCounts();
}

void HistoryStore::setPinned(bool pinned, const IdSet& ids)
{
    awaitEntries();
    trash_.setPinned(pinned, ids);
}

void HistoryStore::restore(const IdSet& ids)
{
    awaitEntries();
    trash_.restore(ids);
}

void HistoryStore::clearNonFavorites()
{
    awaitEntries();
    trash_.clearNonFavorites();
}

void HistoryStore::emptyTrash()
{
    awaitEntries();
    trash_.emptyTrash();
}

} // namespace quillarbor
