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
    if (change.kind == BulkChange::Kind::trash
        && std::ranges::none_of(
            records_.records(), [&](const Record& record) { return change.ids.contains(record.entry.id); })) {
        return;
    }
    if (!writer_.isBusy()) {
        applyBulkChange(change, writeBulkChange(database_, change));
        return;
    }
    // A long write holds the file: the history changes at once and the rows follow behind
    // that write, in order. Files go only once their rows have, so the rows a restart brings
    // back after a refused change still have them.
    std::vector<std::string> paths = applyBulkChangeToEntries(change);
    writeRows([change](HistoryDatabase& database) { return writeBulkChange(database, change); },
        [this, paths = std::move(paths)](bool written) {
            if (written) {
                removeUnreferencedFilesSoon(paths);
            }
        },
        successClearsError(change));
}

bool HistoryStore::successClearsError(const BulkChange& change)
{
    // A trash move saves the entries it changed, as any save does; a deletion saves none, so
    // an error a failed save left still holds after it.
    return change.kind == BulkChange::Kind::trash;
}

HistoryDatabaseResult<void> HistoryStore::writeBulkChange(HistoryDatabase& database, const BulkChange& change)
{
    switch (change.kind) {
    case BulkChange::Kind::trash:
        return database.trashEntries(change.ids, change.at, change.keepRule);
    case BulkChange::Kind::remove:
        return database.deleteEntries(change.ids, change.keepRule);
    }
    return {};
}

void HistoryStore::startBulkChange(BulkChange change)
{
    if (change.ids.empty()) {
        return;
    }
    if (!writer_.open()) {
        applyBulkChange(change, writeBulkChange(database_, change));
        (void)database_.checkpoint();
        return;
    }
    writer_.run(
        HistoryWriter::Work::bulkChange,
        [change = std::move(change)](HistoryDatabase& connection) mutable {
            HistoryDatabaseResult<void> written = writeBulkChange(connection, change);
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
    if (successClearsError(change)) {
        setStorageError(std::nullopt);
    }
    removeUnreferencedFilesSoon(paths);
}

std::vector<std::string> HistoryStore::applyBulkChangeToEntries(const BulkChange& change)
{
    // The rule the file applied, so that memory and file agree on entries changed meanwhile.
    auto chosen = [&](const ClipboardEntry& entry) {
        if (!change.ids.contains(entry.id)) {
            return false;
        }
        if (!change.keepRule) {
            return true;
        }
        return change.kind == BulkChange::Kind::trash ? !entry.isInTrash() && !entry.isPinned
                                                      : entry.isInTrash();
    };
    std::size_t changed = 0;
    std::vector<std::string> paths;
    if (change.kind == BulkChange::Kind::trash) {
        for (Record& record : records_.records()) {
            if (chosen(record.entry)) {
                record.entry.deletedAt = change.at;
                ++changed;
            }
        }
    } else {
        changed = std::erase_if(records_.records(), [&](const Record& record) {
            if (!chosen(record.entry)) {
                return false;
            }
            for (const FileUse& use : record.files) {
                paths.push_back(use.file->path);
            }
            return true;
        });
    }
    if (changed > 0) {
        entriesChanged();
    }
    return paths;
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
