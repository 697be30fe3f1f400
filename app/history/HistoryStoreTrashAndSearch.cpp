#include "app/history/HistoryStore.h"

#include "base/Log.h"
#include "base/Text.h"
#include "platform/MainThread.h"

#include <algorithm>

// The history store's trash and deletion, search, favourites and restore.

namespace quillarbor {

// --- Trash and deletion ------------------------------------------------------------------------

std::vector<ClipboardEntry> HistoryStore::updateEntries(
    const IdSet& ids, const std::function<void(ClipboardEntry&)>& change)
{
    std::vector<ClipboardEntry> changed;
    if (ids.empty()) {
        return changed;
    }
    for (Record& record : records_.records()) {
        if (ids.contains(record.entry.id)) {
            change(record.entry);
            changed.push_back(record.entry);
        }
    }
    // Once for the lot: observers recount the whole history at each notification.
    if (!changed.empty()) {
        entriesChanged();
    }
    return changed;
}

void HistoryStore::saveChangedEntries(const std::vector<ClipboardEntry>& changed)
{
    if (changed.empty()) {
        return;
    }
    if (!writer_.isBusy()) {
        writeRows([&changed](HistoryDatabase& database) { return database.saveEntries(changed); });
        return;
    }
    writeRows([changed](HistoryDatabase& database) { return database.saveEntries(changed); });
}

void HistoryStore::moveToTrash(const IdSet& ids)
{
    awaitEntries();
    changeEntriesNow({ BulkChange::Kind::trash, ids, options_.now(), false });
}

void HistoryStore::deletePermanently(const IdSet& ids)
{
    awaitEntries();
    changeEntriesNow({ BulkChange::Kind::remove, ids, options_.now(), false });
}

void HistoryStore::changeEntriesNow(BulkChange change)
{
    // Moving nothing to the trash writes nothing, so it has nothing to say about an error
    // that stands.
    if (change.kind == BulkChange::Kind::trash && !change.touches(records_.records())) {
        return;
    }
    if (!writer_.isBusy()) {
        applyBulkChange(change, change.write(database_));
        return;
    }
    // A long write holds the file: the history changes at once and the rows follow behind
    // that write, in order. Files go only once their rows have, so the rows a restart brings
    // back after a refused change still have them.
    std::vector<std::string> paths = applyBulkChangeToEntries(change);
    writeRows([change](HistoryDatabase& database) { return change.write(database); },
        [this, paths = std::move(paths)](bool written) {
            if (written) {
                removeUnreferencedFilesSoon(paths);
            }
        },
        change.successClearsError());
}

void HistoryStore::startBulkChange(BulkChange change)
{
    if (change.ids.empty()) {
        return;
    }
    if (!writer_.open()) {
        applyBulkChange(change, change.write(database_));
        (void)database_.checkpoint();
        return;
    }
    writer_.run(
        HistoryWriter::Work::bulkChange,
        [change = std::move(change)](HistoryDatabase& connection) mutable {
            HistoryDatabaseResult<void> written = change.write(connection);
            return std::pair(std::move(change), std::move(written));
        },
        [this](std::pair<BulkChange, HistoryDatabaseResult<void>> done) {
            applyBulkChange(done.first, std::move(done.second));
            recordQueuedCaptures();
        });
    // Shown as soon as it commits; the log is copied into the file right after, on the
    // writer's thread. A log left uncopied is copied by a later commit: nothing is lost, so
    // the storage error keeps what the change itself said.
    writer_.post([](HistoryDatabase& connection) {
        if (HistoryDatabaseResult<void> checkpointed = connection.checkpoint(); !checkpointed) {
            base::log::error(base::LogCategory::Capture, "History checkpoint failed: {}",
                checkpointed.error().description());
        }
    });
}

void HistoryStore::applyBulkChange(const BulkChange& change, HistoryDatabaseResult<void> written)
{
    if (!written) {
        // The transaction left the file as it was, so the history stays as it is too.
        setStorageError(written.error().description());
        return;
    }
    std::vector<std::string> paths = applyBulkChangeToEntries(change);
    if (change.successClearsError()) {
        setStorageError(std::nullopt);
    }
    removeUnreferencedFilesSoon(paths);
}

std::vector<std::string> HistoryStore::applyBulkChangeToEntries(const BulkChange& change)
{
    BulkChange::Applied applied = change.applyTo(records_.records());
    if (applied.changed > 0) {
        entriesChanged();
    }
    return std::move(applied.paths);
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
    saveChangedEntries(updateEntries(ids, [&](ClipboardEntry& entry) { entry.isPinned = pinned; }));
    sortEntries();
    if (!pinned) {
        applyRetention();
    }
}

void HistoryStore::restore(const IdSet& ids)
{
    awaitEntries();
    Date now = options_.now();
    std::vector<ClipboardEntry> changed = updateEntries(ids, [&](ClipboardEntry& entry) {
        entry.deletedAt.reset();
        entry.createdAt = now;
    });
    if (!changed.empty()) {
        records_.setSorted(false);
    }
    saveChangedEntries(changed);
    sortEntries();
    applyRetention();
}

void HistoryStore::clearNonFavorites()
{
    awaitEntries();
    BulkChange change { BulkChange::Kind::trash, {}, options_.now(), true };
    for (const ClipboardEntry& entry : entries()) {
        if (!entry.isInTrash() && !entry.isPinned) {
            change.ids.insert(entry.id);
        }
    }
    startBulkChange(std::move(change));
}

void HistoryStore::emptyTrash()
{
    awaitEntries();
    BulkChange change { BulkChange::Kind::remove, {}, options_.now(), true };
    for (const ClipboardEntry& entry : entries()) {
        if (entry.isInTrash()) {
            change.ids.insert(entry.id);
        }
    }
    startBulkChange(std::move(change));
}

} // namespace quillarbor
