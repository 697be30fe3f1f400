#pragma once

#include "app/entry/ClipboardEntry.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillarbor {

// What one write of the application put on the pasteboard.
struct PasteboardWriteResult {
    std::int64_t changeCount = 0; // read right after the write
    Uuid operationID;
    std::string expectedFingerprint; // contentFingerprint of what was written
    Date writtenAt;

    bool operator==(const PasteboardWriteResult&) const = default;
};

// The application's recent writes, so the watcher never records them again. Holds at most
// 16 writes, none older than 5 s at the time of the last record. Main thread; the watcher
// hands copies to its processing queue.
class PasteboardSelfWriteTracker {
public:
    static constexpr std::size_t maximumWrites = 16;
    static constexpr std::chrono::milliseconds window { 5'000 };
    // Another application may strip our marker; a change this many counts after our write
    // that has our fingerprint is still ours.
    static constexpr std::int64_t maximumChangeCountDistance = 2;

    void record(const PasteboardWriteResult& result, Date now);

    // A write recorded at most 5 s before `now` (and not after it) whose operation identifier
    // (upper case) is among `operationIDs`, or, with a fingerprint, whose expected
    // fingerprint equals it and whose change count is 0 to 2 below the observed one.
    bool matches(const std::set<std::string>& operationIDs, const std::optional<std::string>& fingerprint,
        std::int64_t changeCount, Date now) const;
    // A write recorded at most 5 s before `now` (and not after it) that left the pasteboard at
    // this change count: nothing has changed it since, so the content is ours unread.
    bool wroteChangeCount(std::int64_t changeCount, Date now) const;

    const std::vector<PasteboardWriteResult>& writes() const { return writes_; }

private:
    std::vector<PasteboardWriteResult> writes_; // oldest first
};

// An operation identifier as the writer writes it: a hyphenated 36-character UUID, either case.
bool isWellFormedOperationID(std::string_view text);

} // namespace quillarbor
