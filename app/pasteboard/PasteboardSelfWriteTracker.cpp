#include "app/pasteboard/PasteboardSelfWriteTracker.h"

#include <algorithm>

namespace quillarbor {

namespace {

bool isRecent(const PasteboardWriteResult& write, Date now)
{
    auto age = now - write.writtenAt;
    return age >= Date::duration::zero() && age <= PasteboardSelfWriteTracker::window;
}

} // namespace

void PasteboardSelfWriteTracker::record(const PasteboardWriteResult& result, Date now)
{
    std::erase_if(
        writes_, [&](const PasteboardWriteResult& write) { return now - write.writtenAt > window; });
    writes_.push_back(result);
    if (writes_.size() > maximumWrites) {
        writes_.erase(
            writes_.begin(), writes_.begin() + static_cast<std::ptrdiff_t>(writes_.size() - maximumWrites));
    }
}

bool PasteboardSelfWriteTracker::matches(const std::set<std::string>& operationIDs,
    const std::optional<std::string>& fingerprint, std::int64_t changeCount, Date now) const
{
    for (const PasteboardWriteResult& write : writes_) {
        if (!isRecent(write, now)) {
            continue;
        }
        if (operationIDs.contains(write.operationID.upperString())) {
            return true;
        }
        std::int64_t distance = changeCount - write.changeCount;
        if (fingerprint && distance >= 0 && distance <= maximumChangeCountDistance
            && *fingerprint == write.expectedFingerprint) {
            return true;
        }
    }
    return false;
}

bool PasteboardSelfWriteTracker::wroteChangeCount(std::int64_t changeCount, Date now) const
{
    return std::ranges::any_of(writes_, [&](const PasteboardWriteResult& write) {
        return write.changeCount == changeCount && isRecent(write, now);
    });
}

bool isWellFormedOperationID(std::string_view text)
{
    return text.size() == 36 && base::Uuid::parse(text).has_value();
}

} // namespace quillarbor
