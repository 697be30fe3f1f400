#include "app/model/CaptureRecorder.h"

#include "base/Log.h"

#include <algorithm>
#include <filesystem>

namespace quillarbor {

CaptureRecorder::CaptureRecorder(HistoryStore& history, const std::function<void()>& onSuccessfulCapture,
    std::function<void()> failureChanged)
    : history_(history), onSuccessfulCapture_(onSuccessfulCapture),
      failureChanged_(std::move(failureChanged)), self_(std::make_shared<CaptureRecorder*>(this))
{ }

CaptureRecorder::~CaptureRecorder()
{
    *self_ = nullptr;
}

void CaptureRecorder::setFailure(std::optional<CaptureStorageFailure> failure)
{
    if (failure == failure_) {
        return;
    }
    if (failure && (!failure_ || failure_->cause != failure->cause)) {
        base::log::error(
            base::LogCategory::Capture, "Copies are not being recorded: {}", failure->description);
    } else if (!failure) {
        base::log::notice(base::LogCategory::Capture, "Copies are recorded again");
    }
    failure_ = std::move(failure);
    if (failureChanged_) {
        failureChanged_();
    }
}

bool CaptureRecorder::record(ClipboardEntry entry, std::optional<EncodedEntry> encoded)
{
    const HistoryStore::InsertResult result = history_.record(std::move(entry), std::move(encoded));
    captured(result);
    return result.stored;
}

void CaptureRecorder::recordInOrder(
    ClipboardEntry entry, std::optional<EncodedEntry> encoded, std::function<void(bool)> stored)
{
    history_.recordInOrder(std::move(entry), std::move(encoded),
        [weakSelf = std::weak_ptr(self_), stored = std::move(stored)](HistoryStore::InsertResult result) {
            if (std::shared_ptr<CaptureRecorder*> recorder = weakSelf.lock(); recorder && *recorder) {
                (*recorder)->captured(result);
            }
            if (stored) {
                stored(result.stored);
            }
        });
}

void CaptureRecorder::captured(const HistoryStore::InsertResult& result)
{
    noteRecorded(result);
    if (result.isNew && onSuccessfulCapture_) {
        onSuccessfulCapture_();
    }
}

void CaptureRecorder::noteRecorded(const HistoryStore::InsertResult& result)
{
    if (result.stored) {
        setFailure(std::nullopt);
    } else if (result.failure) {
        setFailure(CaptureStorageFailure::of(*result.failure));
    } else {
        setFailure(CaptureStorageFailure {
            CaptureStorageFailure::Cause::other, history_.storageError().value_or("") });
    }
}

// The entry may have been merged into an older copy of the same content meanwhile, or be
// gone: the images are then found by their original wherever they still lack their facts.
void CaptureRecorder::applyImageAnalysis(
    const Uuid& entryID, std::vector<PasteboardWatcher::AnalysedImage> images)
{
    auto lacksFacts = [&](const ClipboardEntry& entry) {
        for (const ClipboardItem& item : entry.items) {
            for (const ClipboardRepresentation& representation : item.representations) {
                for (const PasteboardWatcher::AnalysedImage& image : images) {
                    if (image.metadata && !representation.imageMetadata() && representation.storagePath()
                        && std::filesystem::path(*representation.storagePath()) == image.original) {
                        return true;
                    }
                }
            }
        }
        return false;
    };
    const ClipboardEntry* target = nullptr;
    for (const ClipboardEntry& entry : history_.entries()) {
        if (entry.id == entryID) {
            target = lacksFacts(entry) ? &entry : nullptr;
            break;
        }
    }
    if (target == nullptr) {
        for (const ClipboardEntry& entry : history_.entries()) {
            if (entry.deletedAt == std::nullopt && lacksFacts(entry)) {
                target = &entry;
                break;
            }
        }
    }
    if (target == nullptr) {
        return;
    }
    ClipboardEntry updated = *target;
    for (ClipboardItem& item : updated.items) {
        for (ClipboardRepresentation& representation : item.representations) {
            for (PasteboardWatcher::AnalysedImage& image : images) {
                if (image.metadata && !representation.imageMetadata() && representation.storagePath()
                    && std::filesystem::path(*representation.storagePath()) == image.original) {
                    representation.setImageMetadata(image.metadata);
                    if (image.thumbnailPath) {
                        representation.setThumbnailPath(*image.thumbnailPath);
                    }
                }
            }
        }
    }
    if (auto saved = history_.save(updated); !saved) {
        base::log::error(base::LogCategory::Capture, "The image facts of a copied file could not be stored");
    }
}

bool CaptureRecorder::exists(const Uuid& id) const
{
    return std::ranges::any_of(
        history_.entries(), [&](const ClipboardEntry& existing) { return existing.id == id; });
}

HistoryDatabaseResult<void> CaptureRecorder::save(const ClipboardEntry& entry)
{
    const bool existed = exists(entry.id);
    HistoryDatabaseResult<void> saved = history_.save(entry);
    if (saved && !existed && onSuccessfulCapture_) {
        onSuccessfulCapture_();
    }
    return saved;
}

void CaptureRecorder::saveSoon(ClipboardEntry entry, HistoryStore::SaveDone done)
{
    const bool existed = exists(entry.id);
    history_.saveSoon(std::move(entry),
        [weakSelf = std::weak_ptr(self_), existed, done = std::move(done)](
            const HistoryDatabaseResult<void>& saved) {
            // Played once the entry is in the file, as for a capture.
            if (std::shared_ptr<CaptureRecorder*> recorder = weakSelf.lock();
                saved && !existed && recorder && *recorder && (*recorder)->onSuccessfulCapture_) {
                (*recorder)->onSuccessfulCapture_();
            }
            if (done) {
                done(saved);
            }
        });
}

} // namespace quillarbor
