#include "app/history/HistoryCaptureMatch.h"

#include "app/entry/DuplicateIdentity.h"

#include <algorithm>

namespace quillarbor {

namespace {

// The source of the earliest of the entries (the first of equal times), or the fallback's
// when there are none.
std::optional<SourceApplication> originalSource(
    const std::vector<const ClipboardEntry*>& entries, const ClipboardEntry& fallback)
{
    const ClipboardEntry* earliest = nullptr;
    for (const ClipboardEntry* entry : entries) {
        if (earliest == nullptr || entry->createdAt < earliest->createdAt) {
            earliest = entry;
        }
    }
    return earliest != nullptr ? earliest->sourceApplication : fallback.sourceApplication;
}

} // namespace

HistoryCaptureMatch::HistoryCaptureMatch(HistoryRecordList& records, const ClipboardEntry& capture)
    : records_(records), capture_(capture), newest_(records.newestLiveEntry()),
      sameFingerprint_(records.records().end())
{
    for (auto record = records.records().begin(); record != records.records().end(); ++record) {
        if (screenshot_ == nullptr && record->matchableScreenshot
            && matchesScreenshotImage(capture, record->entry)) {
            screenshot_ = &record->entry;
            break;
        }
        if (sameFingerprint_ == records.records().end() && record->entry.fingerprint == capture.fingerprint
            && !record->entry.isInTrash()) {
            sameFingerprint_ = record;
        }
    }
}

bool HistoryCaptureMatch::screenshotIsRecent() const
{
    const ClipboardEntry& matched = *screenshot_;
    auto gap = capture_.createdAt > matched.createdAt ? capture_.createdAt - matched.createdAt
                                                      : matched.createdAt - capture_.createdAt;
    return &matched == newest_ || gap <= duplicateMergeWindow;
}

std::vector<const ClipboardEntry*> HistoryCaptureMatch::duplicates() const
{
    std::vector<const ClipboardEntry*> duplicates;
    bool passedNewest = newest_ == nullptr;
    for (const HistoryRecord& record : records_.records()) {
        const ClipboardEntry& entry = record.entry;
        if (isRecentDuplicate(entry, capture_) || (&entry == newest_ && hasSameContent(entry, capture_))) {
            duplicates.push_back(&entry);
        }
        passedNewest = passedNewest || &entry == newest_;
        // Newest first: nothing further down can lie within the window.
        if (records_.sorted() && passedNewest
            && entry.createdAt + duplicateMergeWindow < capture_.createdAt) {
            break;
        }
    }
    return duplicates;
}

std::vector<ClipboardEntry> HistoryCaptureMatch::mergedRows(const ClipboardEntry& capture,
    const std::vector<const ClipboardEntry*>& duplicates, const std::function<Date()>& now)
{
    std::vector<const ClipboardEntry*> group = duplicates;
    group.push_back(&capture);
    const ClipboardEntry* survivor = preferredSurvivor(group);
    if (survivor == nullptr) {
        survivor = &capture;
    }

    ClipboardEntry merged = *survivor;
    merged.sourceApplication = originalSource(duplicates, capture);
    for (const ClipboardEntry* member : group) {
        merged.createdAt = std::max(merged.createdAt, member->createdAt);
        merged.isPinned = merged.isPinned || member->isPinned;
        merged.useCount = std::max(merged.useCount, member->useCount);
        if (member->lastUsedAt && (!merged.lastUsedAt || *member->lastUsedAt > *merged.lastUsedAt)) {
            merged.lastUsedAt = member->lastUsedAt;
        }
    }

    std::vector<ClipboardEntry> written;
    written.reserve(group.size());
    for (const ClipboardEntry* member : group) {
        if (member->id == survivor->id) {
            written.push_back(merged);
        } else {
            ClipboardEntry trashed = *member;
            trashed.deletedAt = now();
            written.push_back(std::move(trashed));
        }
    }
    return written;
}

ClipboardEntry HistoryCaptureMatch::takeOver(ClipboardEntry older, ClipboardEntry& capture, bool isNew)
{
    older.createdAt = capture.createdAt;
    older.items = std::move(capture.items);
    if (isNew) {
        older.sourceApplication = std::move(capture.sourceApplication);
    }
    older.deletedAt.reset();
    return older;
}

bool HistoryCaptureMatch::matchesScreenshotImage(
    const ClipboardEntry& capture, const ClipboardEntry& candidate)
{
    if (candidate.isInTrash() || !candidate.screenshot
        || candidate.screenshot->currentRevision != candidate.screenshot->documentRevision
        || !candidate.screenshot->currentImage) {
        return false;
    }
    const ClipboardRepresentation& image = *candidate.screenshot->currentImage;
    ClipboardEntry current;
    current.id = candidate.id;
    current.createdAt = candidate.createdAt;
    current.sourceApplication = candidate.sourceApplication;
    current.isPinned = candidate.isPinned;
    current.lastUsedAt = candidate.lastUsedAt;
    current.useCount = candidate.useCount;
    current.primaryKind = ClipboardKind::image;
    current.fingerprint = image.sha256 ? base::DigestText(*image.sha256) : candidate.fingerprint;
    current.items.push_back(ClipboardItem { Uuid::random(), 0, { image } });
    if (hasSameContent(capture, current)) {
        return true;
    }
    if (!image.sha256) {
        return false;
    }
    for (const ClipboardRepresentation* representation : capture.representations()) {
        if (representation->sha256 == image.sha256) {
            return true;
        }
    }
    return false;
}

} // namespace quillarbor
