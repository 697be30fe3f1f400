#include "app/history/HistoryRecorder.h"

#include "app/entry/EntryPresentation.h"
#include "app/history/HistoryCaptureMatch.h"
#include "base/Memory.h"

#include <algorithm>

// Recording captures into the history: in their order, merged with their duplicates, and
// written here or on the writer.

namespace quillarbor {

// --- Recording -------------------------------------------------------------------------------

namespace {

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
struct HistoryRecorder::BackgroundWrite {
    ClipboardEntry record;
    std::optional<EncodedEntry> encoded;
    // What the row and its search rows come to, about.
    std::size_t rowBytes = 0;
    bool isNew = false;
    // The capture's stored files, given up again when the write is refused.
    std::vector<std::string> capturePaths;
    Completion done;
};

void HistoryRecorder::recordQueued()
{
    // A completion that records again lands in the queue and is taken by the loop below.
    if (recordingQueued_) {
        return;
    }
    recordingQueued_ = true;
    while (!writer_.isBusy() && !queued_.empty()) {
        Queued next = std::move(queued_.front());
        queued_.pop_front();
        if (std::optional<HistoryInsertResult> result
            = record(std::move(next.capture), std::move(next.encoded), &next.done)) {
            if (next.done) {
                next.done(*result);
            }
        }
    }
    recordingQueued_ = false;
}

void HistoryRecorder::startBackgroundWrite(BackgroundWrite write)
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

void HistoryRecorder::finishBackgroundWrite(BackgroundWrite write, HistoryDatabaseResult<void> written)
{
    if (written) {
        // The entry it took over, wherever other changes have moved it meanwhile.
        const Uuid id = write.record.id;
        if (std::erase_if(
                records_.records(), [&](const HistoryRecord& record) { return record.entry.id == id; })
            > 0) {
            history_.recordsChanged();
        }
        records_.pushFront(records_.makeRecord(std::move(write.record), written.has_value()));
        history_.recordsChanged();
        history_.storageFailed(std::nullopt);
    } else {
        // The history never showed the capture, so only its files are given up.
        history_.storageFailed(written.error().description());
        write.isNew = false;
        history_.releaseFiles(write.capturePaths);
    }
    history_.applyLimits();
    // Given back from the writer's thread: trimming a heap that a large capture went through
    // takes milliseconds, which on this thread keep windows and agents waiting.
    writer_.post([](HistoryDatabase&) { base::releaseFreeMemory(); });
    if (write.done) {
        write.done({ write.isNew, written.has_value(),
            written ? std::nullopt : std::optional<HistoryDatabaseError>(written.error()) });
    }
    recordQueued();
}

std::optional<HistoryInsertResult> HistoryRecorder::record(
    ClipboardEntry capture, std::optional<EncodedEntry> encoded, Completion* deferTo)
{
    // From here on the history decides about the capture's files, also when it drops it.
    // Walked once: a list of 100,000 files has as many representations to look through.
    const std::vector<std::string> capturePaths = HistoryRecordList::storedPaths(capture);
    assets_.settle(HistoryRecordList::filePaths(capturePaths));
    if (options_.remoteClipboard.isEmptyPlaceholder && options_.remoteClipboard.isEmptyPlaceholder(capture)) {
        return HistoryInsertResult { false, true, std::nullopt };
    }
    const HistoryCaptureMatch match(records_, capture);
    if (const ClipboardEntry* matched = match.screenshot()) {
        const bool recent = match.screenshotIsRecent();
        ClipboardEntry moved = *matched;
        moved.createdAt = std::max(capture.createdAt, matched->createdAt);
        if (auto saved = history_.saveEntry(moved); !saved) {
            history_.storageFailed(saved.error().description());
            return HistoryInsertResult { false, false, saved.error() };
        }
        return HistoryInsertResult { !recent, true, std::nullopt };
    }
    const auto sameFingerprint = match.sameFingerprint();
    const std::vector<const ClipboardEntry*> duplicates = match.duplicates();
    if (std::ranges::any_of(
            duplicates, [&](const ClipboardEntry* d) { return d->fingerprint != capture.fingerprint; })) {
        // A merge is never new; it clears the error when its batch is written, and sets it when not.
        std::optional<HistoryDatabaseError> failure = mergeDuplicates(capture, duplicates);
        const bool stored = !failure;
        return HistoryInsertResult { false, stored, std::move(failure) };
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
        history_.recordsChanged();
        record = HistoryCaptureMatch::takeOver(std::move(previous), record, isNew);
    }

    records_.pushFront(records_.makeRecord(std::move(record)));
    history_.recordsChanged();

    std::optional<HistoryDatabaseError> failure;
    const bool large = inlineTextBytes(records_.records().front().entry) >= largeEntryBytes;
    auto written = encoded ? database_.upsert(records_.records().front().entry, *encoded)
                           : database_.upsert(records_.records().front().entry);
    encoded.reset();
    if (written) {
        database_.readLargeTextsFromRow(records_.records().front().entry);
        history_.storageFailed(std::nullopt);
    } else {
        // Nothing of the capture reached the file, so nothing of it stays in memory either:
        // an entry shown now and gone after a restart would be lost without a word.
        history_.storageFailed(written.error().description());
        isNew = false;
        failure = written.error();
        records_.records().pop_front();
        if (takenOver) {
            records_.records().insert(
                records_.records().begin() + static_cast<std::ptrdiff_t>(takenOver->first),
                records_.makeRecord(std::move(takenOver->second)));
        }
        records_.setSorted(wasSorted);
        history_.releaseFiles(capturePaths);
        history_.recordsChanged();
    }
    history_.applyLimits();
    if (large) {
        // Writing a huge text makes copies of it on the way (its payload, the search rows);
        // the heap would keep their pages.
        base::releaseFreeMemory();
    }
    const bool stored = !failure;
    return HistoryInsertResult { isNew, stored, std::move(failure) };
}

std::optional<HistoryDatabaseError> HistoryRecorder::mergeDuplicates(
    const ClipboardEntry& capture, const std::vector<const ClipboardEntry*>& duplicates)
{
    std::vector<ClipboardEntry> written = HistoryCaptureMatch::mergedRows(capture, duplicates, options_.now);
    if (auto saved = database_.saveEntries(written); !saved) {
        history_.storageFailed(saved.error().description());
        return saved.error();
    }
    std::unordered_set<Uuid> writtenIds;
    for (const ClipboardEntry& entry : written) {
        writtenIds.insert(entry.id);
    }
    std::erase_if(
        records_.records(), [&](const HistoryRecord& r) { return writtenIds.contains(r.entry.id); });
    for (ClipboardEntry& entry : written) {
        database_.readLargeTextsFromRow(entry);
        records_.records().push_back(records_.makeRecord(std::move(entry)));
    }
    records_.setSorted(false);
    history_.sortRecords();
    history_.storageFailed(std::nullopt);
    history_.applyLimits();
    return std::nullopt;
}

} // namespace quillarbor
