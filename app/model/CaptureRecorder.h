#pragma once

#include "app/history/HistoryStore.h"
#include "app/model/CaptureStorageFailure.h"
#include "app/pasteboard/PasteboardWatcher.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillarbor {

// Where copies and new entries reach the history, and whether copies are being recorded:
// every answer of the history for a capture sets or clears the storage failure the library,
// the Quick Panel and the tray menu say. A new entry plays the successful-capture feedback.
// Bound to the main thread; the history and `onSuccessfulCapture` must outlive it.
class CaptureRecorder {
public:
    // `failureChanged` hears every change of failure().
    CaptureRecorder(HistoryStore& history, const std::function<void()>& onSuccessfulCapture,
        std::function<void()> failureChanged);
    ~CaptureRecorder();
    CaptureRecorder(const CaptureRecorder&) = delete;
    CaptureRecorder& operator=(const CaptureRecorder&) = delete;

    // Why copies are not being recorded; none while they are.
    const std::optional<CaptureStorageFailure>& failure() const { return failure_; }
    void setFailure(std::optional<CaptureStorageFailure> failure);

    // Records a capture at once. False when the history could not store it.
    bool record(ClipboardEntry entry, std::optional<EncodedEntry> encoded = std::nullopt);
    // In the order captures come, a large one written in the background; `stored` is told
    // whether the history kept it.
    void recordInOrder(
        ClipboardEntry entry, std::optional<EncodedEntry> encoded, std::function<void(bool)> stored);
    // Gives the images of a copied entry the facts read after it was stored.
    void applyImageAnalysis(const Uuid& entryID, std::vector<PasteboardWatcher::AnalysedImage> images);
    // Saves a changed or new entry; a new one counts as a successful capture.
    HistoryDatabaseResult<void> save(const ClipboardEntry& entry);
    // The same without waiting for the file; `done` has the write's result.
    void saveSoon(ClipboardEntry entry, HistoryStore::SaveDone done = {});

private:
    // Whether copies are being recorded, after the history's answer for one.
    void noteRecorded(const HistoryStore::InsertResult& result);
    void captured(const HistoryStore::InsertResult& result);
    bool exists(const Uuid& id) const;

    HistoryStore& history_;
    const std::function<void()>& onSuccessfulCapture_;
    std::function<void()> failureChanged_;
    std::optional<CaptureStorageFailure> failure_;
    // Answers that come later hold this weakly: they find it empty once the recorder is gone.
    std::shared_ptr<CaptureRecorder*> self_;
};

} // namespace quillarbor
