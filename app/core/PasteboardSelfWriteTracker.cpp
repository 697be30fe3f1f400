#include "app/core/PasteboardSelfWriteTracker.h"

namespace quillarbor {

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
        auto age = now - write.writtenAt;
        if (age < Date::duration::zero() || age > window) {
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

bool isWellFormedOperationID(std::string_view text)
{
    return text.size() == 36 && base::Uuid::parse(text).has_value();
}

} // namespace quillarbor
