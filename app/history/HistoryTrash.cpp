#include "app/history/HistoryTrash.h"

#include "base/Log.h"

#include <algorithm>

// Trash and deletion, favourites and restore.

namespace quillarbor {

// --- Trash and deletion ------------------------------------------------------------------------

std::vector<ClipboardEntry> HistoryTrash::updateEntries(
    const IdSet& ids, const std::function<void(ClipboardEntry&)>& change)
{
    std::vector<ClipboardEntry> changed;
    if (ids.empty()) {
        return changed;
    }
    for (HistoryRecord& record : records_.records()) {
        if (ids.contains(record.entry.id)) {
            change(record.entry);
            changed.push_back(record.entry);
        }
    }
    // Once for the lot: observers recount the whole history at each notification.
    if (!changed.empty()) {
        history_.recordsChanged();
    }
    return changed;
}

void HistoryTrash::saveChangedEntries(const std::vector<ClipboardEntry>& changed)
{
    if (changed.empty()) {
        return;
    }
    if (!writer_.isBusy()) {
        history_.writeRows(
            [&changed](HistoryDatabase& database) { return database.saveEntries(changed); }, {}, true);
        return;
    }
    history_.writeRows(
        [changed](HistoryDatabase& database) { return database.saveEntries(changed); }, {}, true);
}

void HistoryTrash::moveToTrash(const IdSet& ids)
{
    changeEntriesNow({ BulkChange::Kind::trash, ids, now_(), false });
}

void HistoryTrash::deletePermanently(const IdSet& ids)
{
    changeEntriesNow({ BulkChange::Kind::remove, ids, now_(), false });
}

void HistoryTrash::changeEntriesNow(BulkChange change)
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
    history_.writeRows([change](HistoryDatabase& database) { return change.write(database); },
        [this, paths = std::move(paths)](bool written) {
            if (written) {
                history_.releaseFilesSoon(paths);
            }
        },
        change.successClearsError());
}

void HistoryTrash::startBulkChange(BulkChange change)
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
            history_.recordQueued();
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

void HistoryTrash::applyBulkChange(const BulkChange& change, HistoryDatabaseResult<void> written)
{
    if (!written) {
        // The transaction left the file as it was, so the history stays as it is too.
        history_.storageFailed(written.error().description());
        return;
    }
    std::vector<std::string> paths = applyBulkChangeToEntries(change);
    if (change.successClearsError()) {
        history_.storageFailed(std::nullopt);
    }
    history_.releaseFilesSoon(paths);
}

std::vector<std::string> HistoryTrash::applyBulkChangeToEntries(const BulkChange& change)
{
    BulkChange::Applied applied = change.applyTo(records_.records());
    if (applied.changed > 0) {
        history_.recordsChanged();
    }
    return std::move(applied.paths);
}

void HistoryTrash::setPinned(bool pinned, const IdSet& ids)
{
    saveChangedEntries(updateEntries(ids, [&](ClipboardEntry& entry) { entry.isPinned = pinned; }));
    history_.sortRecords();
    if (!pinned) {
        history_.applyLimits();
    }
}

void HistoryTrash::restore(const IdSet& ids)
{
    Date now = now_();
    std::vector<ClipboardEntry> changed = updateEntries(ids, [&](ClipboardEntry& entry) {
        entry.deletedAt.reset();
        entry.createdAt = now;
    });
    if (!changed.empty()) {
        records_.setSorted(false);
    }
    saveChangedEntries(changed);
    history_.sortRecords();
    history_.applyLimits();
}

void HistoryTrash::clearNonFavorites()
{
    BulkChange change { BulkChange::Kind::trash, {}, now_(), true };
    for (const HistoryRecord& record : records_.records()) {
        const ClipboardEntry& entry = record.entry;
        if (!entry.isInTrash() && !entry.isPinned) {
            change.ids.insert(entry.id);
        }
    }
    startBulkChange(std::move(change));
}

void HistoryTrash::emptyTrash()
{
    BulkChange change { BulkChange::Kind::remove, {}, now_(), true };
    for (const HistoryRecord& record : records_.records()) {
        const ClipboardEntry& entry = record.entry;
        if (entry.isInTrash()) {
            change.ids.insert(entry.id);
        }
    }
    startBulkChange(std::move(change));
}

} // namespace quillarbor
