#include "app/history/HistoryStore.h"

#include "app/entry/EntryPresentation.h"
#include "app/history/HistoryCaptureMatch.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "base/SerialQueue.h"
#include "platform/MainThread.h"

#include <algorithm>

// Recording into the history store: captures in their order, merged with their duplicates,
// written behind the writer or beside it, and entries saved and marked used.

namespace quillarbor {

HistoryStore::InsertResult HistoryStore::record(ClipboardEntry capture, std::optional<EncodedEntry> encoded)
{
    awaitEntries();
    return *recorder_.record(std::move(capture), std::move(encoded), nullptr);
}

void HistoryStore::recordInOrder(
    ClipboardEntry capture, std::optional<EncodedEntry> encoded, RecordCompletion done)
{
    recorder_.enqueue(std::move(capture), std::move(encoded), std::move(done));
    if (pending_ && options_.storeThread != nullptr) {
        // Recorded as soon as the entries are in, which a capture must be compared with.
        return;
    }
    recordQueuedCaptures();
}

void HistoryStore::writeRowsHereOrBehind(
    RowWrite write, std::function<void(bool)> done, bool successClearsError)
{
    if (!writer_.isBusy()) {
        HistoryDatabaseResult<void> written = write(database_);
        if (!written) {
            setStorageError(written.error().description());
        } else if (successClearsError) {
            setStorageError(std::nullopt);
        }
        if (done) {
            done(written.has_value());
        }
        return;
    }
    writeBehindWriter(
        std::move(write),
        [done = std::move(done)](const HistoryDatabaseResult<void>& written) {
            if (done) {
                done(written.has_value());
            }
        },
        successClearsError);
}

void HistoryStore::writeBehindWriter(RowWrite write, SaveDone done, bool successClearsError)
{
    writer_.run(
        HistoryWriter::Work::rows,
        [write = std::move(write)](HistoryDatabase& connection) { return write(connection); },
        [this, done = std::move(done), successClearsError](const HistoryDatabaseResult<void>& written) {
            finishWriteBehindWriter(written, done, successClearsError);
        });
}

void HistoryStore::writeBeside(RowWrite write, RowWriteDone done)
{
    writer_.writeBeside(std::move(write), std::move(done));
}

void HistoryStore::recordQueuedCaptures()
{
    awaitEntries();
    recorder_.recordQueued();
}

void HistoryStore::finishWriteBehindWriter(
    const HistoryDatabaseResult<void>& written, const SaveDone& done, bool successClearsError)
{
    if (!written) {
        setStorageError(written.error().description());
    } else if (successClearsError) {
        setStorageError(std::nullopt);
    }
    if (done) {
        done(written);
    }
    recordQueuedCaptures();
}

void HistoryStore::returnUnkeptFiles(const ClipboardEntry& entry)
{
    awaitEntries();
    std::vector<std::filesystem::path> files = HistoryRecordList::filePaths(storedPaths(entry));
    assets_.settle(files);
    // Content-addressed: the same picture copied earlier shares its original with this entry.
    std::erase_if(
        files, [this](const std::filesystem::path& file) { return records_.refersTo(file.native()); });
    assets_.removeFiles(files);
}

HistoryDatabaseResult<void> HistoryStore::save(const ClipboardEntry& entry)
{
    awaitEntries();
    std::optional<std::vector<std::string>> previousPaths;
    if (auto found = std::ranges::find(entries(), entry.id, &ClipboardEntry::id); found != entries().end()) {
        previousPaths = storedPaths(*found);
    }
    // Queued writes of this entry, if any, go first; the writer's own connection makes the
    // wait one for the queue, not also for the file's lock.
    HistoryDatabaseResult<void> written
        = writer_.writeInOrder([&entry](HistoryDatabase& database) { return database.upsert(entry); });
    if (!written) {
        return written;
    }
    std::erase_if(records_.records(), [&](const Record& r) { return r.entry.id == entry.id; });
    records_.records().push_back(records_.makeRecord(entry));
    records_.setSorted(false);
    sortEntries();
    assets_.settle(HistoryRecordList::filePaths(storedPaths(entry)));
    if (previousPaths) {
        removeUnreferencedFiles(*previousPaths);
    }
    applyRetention();
    return {};
}

void HistoryStore::saveSoon(ClipboardEntry entry, SaveDone done)
{
    awaitEntries();
    if (!writer_.open()) {
        HistoryDatabaseResult<void> saved = save(entry);
        setStorageError(saved ? std::nullopt : std::optional(saved.error().description()));
        if (done) {
            done(saved);
        }
        return;
    }
    std::vector<std::string> previousPaths;
    // A save that changes nothing the limits read but the entry's files (an editor marking its
    // record out of date, or giving it a new picture) spares the walk of the whole history
    // when the limits would leave it as it is.
    bool limitsHold = false;
    auto found
        = std::ranges::find_if(records_.records(), [&](const Record& r) { return r.entry.id == entry.id; });
    if (found != records_.records().end() && found->entry.createdAt == entry.createdAt) {
        // Its place in the list stays: nothing to sort.
        previousPaths = storedPaths(found->entry);
        const bool sameMarks
            = found->entry.isPinned == entry.isPinned && found->entry.deletedAt == entry.deletedAt;
        const bool fresh = retention_.isFresh(entriesChanges_);
        *found = records_.makeRecord(entry);
        limitsHold = sameMarks && fresh && retention_.stillHold(*found, previousPaths);
        entriesChanged();
        if (limitsHold) {
            retention_.confirm(entriesChanges_);
        }
    } else {
        if (found != records_.records().end()) {
            previousPaths = storedPaths(found->entry);
            records_.records().erase(found);
        }
        records_.records().push_back(records_.makeRecord(entry));
        records_.setSorted(false);
        sortEntries();
    }
    assets_.settle(HistoryRecordList::filePaths(storedPaths(entry)));
    // A refused row leaves the file naming the old version's files: they stay until one commits.
    writeBehindWriter(
        [entry = std::move(entry)](HistoryDatabase& database) { return database.upsert(entry); },
        [this, previousPaths = std::move(previousPaths), done = std::move(done)](
            const HistoryDatabaseResult<void>& written) {
            if (written) {
                removeUnreferencedFilesSoon(previousPaths);
            }
            if (done) {
                done(written);
            }
        });
    if (!limitsHold) {
        applyRetention();
    }
}

void HistoryStore::markUsed(const Uuid& id)
{
    awaitEntries();
    auto found = std::ranges::find_if(records_.records(), [&](const Record& r) { return r.entry.id == id; });
    if (found == records_.records().end()) {
        return;
    }
    found->entry.lastUsedAt = options_.now();
    found->entry.useCount += 1;
    entriesChanged();
    if (!writer_.isBusy()) {
        const ClipboardEntry& entry = found->entry;
        writeRowsHereOrBehind([&entry](HistoryDatabase& database) { return database.upsert(entry); });
        return;
    }
    writeRowsHereOrBehind(
        [entry = found->entry](HistoryDatabase& database) { return database.upsert(entry); });
}

} // namespace quillarbor
