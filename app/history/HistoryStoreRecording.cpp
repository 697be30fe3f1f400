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

// --- Recording -------------------------------------------------------------------------------

namespace {

std::vector<std::filesystem::path> asFilePaths(const std::vector<std::string>& paths)
{
    return { paths.begin(), paths.end() };
}

constexpr std::size_t largeEntryBytes = 8 * 1024 * 1024;

std::size_t inlineTextBytes(const ClipboardEntry& entry)
{
    std::size_t bytes = 0;
    for (const ClipboardRepresentation* representation : entry.representations()) {
        bytes += representation->inlineText.size();
    }
    return bytes;
}

// Roughly what the entry's row and search rows come to: its texts, and the fields each
// representation writes beside them (a list of 100,000 files is large without any text).
std::size_t estimatedRowBytes(const ClipboardEntry& entry)
{
    constexpr std::size_t perRepresentation = 256;
    std::size_t bytes = inlineTextBytes(entry);
    for (const ClipboardItem& item : entry.items) {
        bytes += perRepresentation * item.representations.size();
    }
    return bytes;
}

} // namespace

// One recording whose row goes to the writer queue, and back.
struct HistoryStore::BackgroundWrite {
    ClipboardEntry record;
    std::optional<EncodedEntry> encoded;
    // What the row and its search rows come to, about.
    std::size_t rowBytes = 0;
    bool isNew = false;
    // The capture's stored files, given up again when the write is refused.
    std::vector<std::string> capturePaths;
    RecordCompletion done;
};

HistoryStore::InsertResult HistoryStore::record(ClipboardEntry capture, std::optional<EncodedEntry> encoded)
{
    awaitEntries();
    return *recordCapture(std::move(capture), std::move(encoded), nullptr);
}

void HistoryStore::recordInOrder(
    ClipboardEntry capture, std::optional<EncodedEntry> encoded, RecordCompletion done)
{
    queuedCaptures_.push_back({ std::move(capture), std::move(encoded), std::move(done) });
    if (pending_ && options_.storeThread != nullptr) {
        // Recorded as soon as the entries are in, which a capture must be compared with.
        return;
    }
    recordQueuedCaptures();
}

void HistoryStore::recordQueuedCaptures()
{
    awaitEntries();
    // A completion that records again lands in the queue and is taken by the loop below.
    if (recordingQueued_) {
        return;
    }
    recordingQueued_ = true;
    while (!writer_.isBusy() && !queuedCaptures_.empty()) {
        QueuedCapture next = std::move(queuedCaptures_.front());
        queuedCaptures_.pop_front();
        if (std::optional<InsertResult> result
            = recordCapture(std::move(next.capture), std::move(next.encoded), &next.done)) {
            if (next.done) {
                next.done(*result);
            }
        }
    }
    recordingQueued_ = false;
}

void HistoryStore::startBackgroundWrite(BackgroundWrite write)
{
    writer_.run(
        HistoryWriter::Work::capture,
        [write = std::move(write)](HistoryDatabase& connection) mutable {
            HistoryDatabaseResult<void> written = write.encoded
                ? connection.upsert(write.record, *write.encoded)
                : connection.upsert(write.record);
            // The payload is as large as the copy; it is not carried back.
            write.encoded.reset();
            if (written) {
                // Nor is a huge text: the history reads it back from the row when it is needed.
                connection.readLargeTextsFromRow(write.record);
                // Here rather than at the first paint of its row or card on the main thread.
                summarizeEntry(write.record);
            }
            if (write.rowBytes >= largeEntryBytes) {
                // SQLite's full-text tables keep the last search text they were handed (megabytes
                // for a list of 100,000 files) bound in statements of their own until their
                // connection closes: a fresh connection takes over from here.
                if (HistoryDatabaseResult<HistoryDatabase> fresh = connection.openSibling()) {
                    connection = std::move(*fresh);
                }
            }
            base::releaseFreeMemory();
            return std::pair(std::move(write), std::move(written));
        },
        [this](std::pair<BackgroundWrite, HistoryDatabaseResult<void>> done) {
            finishBackgroundWrite(std::move(done.first), std::move(done.second));
        });
}

void HistoryStore::writeRows(RowWrite write, std::function<void(bool)> done, bool successClearsError)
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

void HistoryStore::finishBackgroundWrite(BackgroundWrite write, HistoryDatabaseResult<void> written)
{
    if (written) {
        // The entry it took over, wherever other changes have moved it meanwhile.
        const Uuid id = write.record.id;
        if (std::erase_if(records_.records(), [&](const Record& record) { return record.entry.id == id; })
            > 0) {
            entriesChanged();
        }
        records_.pushFront(records_.makeRecord(std::move(write.record), written.has_value()));
        entriesChanged();
        setStorageError(std::nullopt);
    } else {
        // The history never showed the capture, so only its files are given up.
        setStorageError(written.error().description());
        write.isNew = false;
        removeUnreferencedFiles(write.capturePaths);
    }
    applyRetention();
    // Given back from the writer's thread: trimming a heap that a large capture went through
    // takes milliseconds, which on this thread keep windows and agents waiting.
    writer_.post([](HistoryDatabase&) { base::releaseFreeMemory(); });
    if (write.done) {
        write.done({ write.isNew, written.has_value(),
            written ? std::nullopt : std::optional<HistoryDatabaseError>(written.error()) });
    }
    recordQueuedCaptures();
}

std::optional<HistoryStore::InsertResult> HistoryStore::recordCapture(
    ClipboardEntry capture, std::optional<EncodedEntry> encoded, RecordCompletion* deferTo)
{
    // From here on the history decides about the capture's files, also when it drops it.
    // Walked once: a list of 100,000 files has as many representations to look through.
    const std::vector<std::string> capturePaths = storedPaths(capture);
    assets_.settle(asFilePaths(capturePaths));
    if (options_.remoteClipboard.isEmptyPlaceholder && options_.remoteClipboard.isEmptyPlaceholder(capture)) {
        return InsertResult { false, true, std::nullopt };
    }
    const HistoryCaptureMatch match(records_, capture);
    if (const ClipboardEntry* matched = match.screenshot()) {
        const bool recent = match.screenshotIsRecent();
        ClipboardEntry moved = *matched;
        moved.createdAt = std::max(capture.createdAt, matched->createdAt);
        if (auto saved = save(moved); !saved) {
            setStorageError(saved.error().description());
            return InsertResult { false, false, saved.error() };
        }
        return InsertResult { !recent, true, std::nullopt };
    }
    const auto sameFingerprint = match.sameFingerprint();
    const std::vector<const ClipboardEntry*> duplicates = match.duplicates();
    if (std::ranges::any_of(
            duplicates, [&](const ClipboardEntry* d) { return d->fingerprint != capture.fingerprint; })) {
        // A merge is never new; it clears the error when its batch is written, and sets it when not.
        std::optional<HistoryDatabaseError> failure = mergeDuplicates(capture, duplicates);
        const bool stored = !failure;
        return InsertResult { false, stored, std::move(failure) };
    }
    bool isNew = duplicates.empty();

    const std::size_t rowBytes = encoded ? encoded->payloadBytes() : estimatedRowBytes(capture);
    if (deferTo != nullptr && rowBytes >= options_.backgroundWriteBytes && writer_.open()) {
        BackgroundWrite write;
        write.isNew = isNew;
        write.rowBytes = rowBytes;
        write.capturePaths = capturePaths;
        write.done = std::move(*deferTo);
        if (sameFingerprint != records_.records().end()) {
            // The older entry's row is written, with the capture's items; until the write
            // commits, the history keeps showing it as it was.
            encoded.reset();
            ClipboardEntry& older = sameFingerprint->entry;
            ClipboardItems olderItems = std::move(older.items);
            ClipboardEntry copy = older;
            older.items = std::move(olderItems);
            write.record = HistoryCaptureMatch::takeOver(std::move(copy), capture, isNew);
        } else {
            write.record = std::move(capture);
        }
        write.encoded = std::move(encoded);
        startBackgroundWrite(std::move(write));
        return std::nullopt;
    }

    // What a failed write puts back.
    const bool wasSorted = records_.sorted();
    std::optional<std::pair<std::size_t, ClipboardEntry>> takenOver;

    ClipboardEntry record = std::move(capture);
    if (sameFingerprint != records_.records().end()) {
        // The row written is the older entry's, not the capture the payload was made from.
        encoded.reset();
        takenOver.emplace(
            static_cast<std::size_t>(sameFingerprint - records_.records().begin()), sameFingerprint->entry);
        ClipboardEntry previous = std::move(sameFingerprint->entry);
        records_.records().erase(sameFingerprint);
        entriesChanged();
        record = HistoryCaptureMatch::takeOver(std::move(previous), record, isNew);
    }

    records_.pushFront(records_.makeRecord(std::move(record)));
    entriesChanged();

    std::optional<HistoryDatabaseError> failure;
    const bool large = inlineTextBytes(records_.records().front().entry) >= largeEntryBytes;
    auto written = encoded ? database_.upsert(records_.records().front().entry, *encoded)
                           : database_.upsert(records_.records().front().entry);
    encoded.reset();
    if (written) {
        database_.readLargeTextsFromRow(records_.records().front().entry);
        setStorageError(std::nullopt);
    } else {
        // Nothing of the capture reached the file, so nothing of it stays in memory either:
        // an entry shown now and gone after a restart would be lost without a word.
        setStorageError(written.error().description());
        isNew = false;
        failure = written.error();
        records_.records().pop_front();
        if (takenOver) {
            records_.records().insert(
                records_.records().begin() + static_cast<std::ptrdiff_t>(takenOver->first),
                records_.makeRecord(std::move(takenOver->second)));
        }
        records_.setSorted(wasSorted);
        removeUnreferencedFiles(capturePaths);
        entriesChanged();
    }
    applyRetention();
    if (large) {
        // Writing a huge text makes copies of it on the way (its payload, the search rows);
        // the heap would keep their pages.
        base::releaseFreeMemory();
    }
    const bool stored = !failure;
    return InsertResult { isNew, stored, std::move(failure) };
}

std::optional<HistoryDatabaseError> HistoryStore::mergeDuplicates(
    const ClipboardEntry& capture, const std::vector<const ClipboardEntry*>& duplicates)
{
    std::vector<ClipboardEntry> written = HistoryCaptureMatch::mergedRows(capture, duplicates, options_.now);
    if (auto saved = database_.saveEntries(written); !saved) {
        setStorageError(saved.error().description());
        return saved.error();
    }
    IdSet writtenIds;
    for (const ClipboardEntry& entry : written) {
        writtenIds.insert(entry.id);
    }
    std::erase_if(records_.records(), [&](const Record& r) { return writtenIds.contains(r.entry.id); });
    for (ClipboardEntry& entry : written) {
        database_.readLargeTextsFromRow(entry);
        records_.records().push_back(records_.makeRecord(std::move(entry)));
    }
    records_.setSorted(false);
    sortEntries();
    setStorageError(std::nullopt);
    applyRetention();
    return std::nullopt;
}

void HistoryStore::returnUnkeptFiles(const ClipboardEntry& entry)
{
    awaitEntries();
    std::vector<std::filesystem::path> files = asFilePaths(storedPaths(entry));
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
    assets_.settle(asFilePaths(storedPaths(entry)));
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
    assets_.settle(asFilePaths(storedPaths(entry)));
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
        writeRows([&entry](HistoryDatabase& database) { return database.upsert(entry); });
        return;
    }
    writeRows([entry = found->entry](HistoryDatabase& database) { return database.upsert(entry); });
}

} // namespace quillarbor
