#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/history/AssetStore.h"
#include "app/history/HistoryDatabase.h"
#include "app/history/HistoryRecordList.h"
#include "app/history/HistoryStoreOptions.h"
#include "app/history/HistoryWriter.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor {

struct HistoryInsertResult {
    // The capture counts as new: the caller plays its capture feedback.
    bool isNew = false;
    // False when the database refused the write: the history is left as it was, so it
    // never shows what a restart would not bring back, and storageError() says why.
    bool stored = true;
    // The database's refusal, when the capture was not stored.
    std::optional<HistoryDatabaseError> failure;
};

// Records captures into the history under the duplicate rules, in the order they come: a
// capture whose row is large is written on the writer and enters the records once its write
// has committed, and the captures after it wait in the queue until then.
class HistoryRecorder {
public:
    // What the recorder asks of the history it records into.
    class History {
    public:
        virtual void recordsChanged() = 0;
        virtual void storageFailed(std::optional<std::string> error) = 0;
        virtual HistoryDatabaseResult<void> saveEntry(const ClipboardEntry& entry) = 0;
        virtual void applyLimits() = 0;
        // Gives up the files of these paths that no record refers to any more.
        virtual void releaseFiles(const std::vector<std::string>& paths) = 0;
        virtual void sortRecords() = 0;

    protected:
        ~History() = default;
    };
    using Completion = std::function<void(HistoryInsertResult)>;

    // Every one of them must outlive the recorder.
    HistoryRecorder(History& history, HistoryRecordList& records, HistoryDatabase& database,
        AssetStore& assets, HistoryWriter& writer, const HistoryStoreOptions& options)
        : history_(history), records_(records), database_(database), assets_(assets), writer_(writer),
          options_(options)
    { }

    // Nothing when the write went to the writer; `*deferTo` is then called when it ends.
    std::optional<HistoryInsertResult> record(
        ClipboardEntry capture, std::optional<EncodedEntry> encoded, Completion* deferTo);
    void enqueue(ClipboardEntry capture, std::optional<EncodedEntry> encoded, Completion done)
    {
        queued_.push_back({ std::move(capture), std::move(encoded), std::move(done) });
    }
    bool hasQueued() const { return !queued_.empty(); }
    // Records the queued captures while the writer has nothing out.
    void recordQueued();

private:
    struct Queued {
        ClipboardEntry capture;
        std::optional<EncodedEntry> encoded;
        Completion done;
    };
    struct BackgroundWrite;
    void startBackgroundWrite(BackgroundWrite write);
    void finishBackgroundWrite(BackgroundWrite write, HistoryDatabaseResult<void> written);
    // The database's refusal of the merged rows; none when they were written.
    std::optional<HistoryDatabaseError> mergeDuplicates(
        const ClipboardEntry& capture, const std::vector<const ClipboardEntry*>& duplicates);

    History& history_;
    HistoryRecordList& records_;
    HistoryDatabase& database_;
    AssetStore& assets_;
    HistoryWriter& writer_;
    const HistoryStoreOptions& options_;
    std::deque<Queued> queued_;
    bool recordingQueued_ = false;
};

} // namespace quillarbor
