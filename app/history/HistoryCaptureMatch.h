#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/history/HistoryRecordList.h"

#include <functional>
#include <vector>

namespace quillarbor {

// What a new capture meets in the history under the duplicate rules: the screenshot whose
// current image it is, the live entry with its fingerprint that a plain recording takes over,
// and the recent entries it duplicates. The records must not change while it is used.
class HistoryCaptureMatch {
public:
    // One walk finds both the screenshot whose image this may be and the live entry with
    // the same fingerprint that a plain recording takes over.
    HistoryCaptureMatch(HistoryRecordList& records, const ClipboardEntry& capture);

    const ClipboardEntry* newestLive() const { return newest_; }
    // Null when the capture is no screenshot's image.
    const ClipboardEntry* screenshot() const { return screenshot_; }
    // Whether the matched screenshot counts as recent: the newest entry, or within the window.
    bool screenshotIsRecent() const;
    // The live entry with the capture's fingerprint, or the records' end. Looked for only
    // until a screenshot matches.
    HistoryRecordList::Records::iterator sameFingerprint() const { return sameFingerprint_; }
    // The entries the capture duplicates: recent ones, and the newest when it has the same content.
    std::vector<const ClipboardEntry*> duplicates() const;

    // The rows a merge of the capture with its duplicates writes: the survivor with the
    // strongest standing of the group and the source of its earliest member, the others
    // trashed at `now`.
    static std::vector<ClipboardEntry> mergedRows(const ClipboardEntry& capture,
        const std::vector<const ClipboardEntry*>& duplicates, const std::function<Date()>& now);
    // The older entry taking over the capture: its row with the capture's items and time, out
    // of the trash, and the capture's source when the capture counts as new.
    static ClipboardEntry takeOver(ClipboardEntry older, ClipboardEntry& capture, bool isNew);
    static bool matchesScreenshotImage(const ClipboardEntry& capture, const ClipboardEntry& candidate);

private:
    HistoryRecordList& records_;
    const ClipboardEntry& capture_;
    const ClipboardEntry* newest_ = nullptr;
    const ClipboardEntry* screenshot_ = nullptr;
    HistoryRecordList::Records::iterator sameFingerprint_;
};

} // namespace quillarbor
