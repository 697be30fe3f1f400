#include "app/history/HistoryLimits.h"

#include "base/Settings.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <string_view>
#include <unordered_set>

namespace quillarbor {

namespace {

constexpr std::int64_t bytesPerMegabyte = 1'048'576;

} // namespace

HistoryLimits HistoryLimits::read(const base::Settings& settings)
{
    HistoryLimits limits;
    limits.retentionDays = settings.integer(retentionDaysKey, limits.retentionDays);
    limits.maximumHistoryCount
        = std::max<std::int64_t>(1, settings.integer(maximumHistoryCountKey, limits.maximumHistoryCount));
    if (std::optional<std::int64_t> megabytes = settings.optionalInteger(maximumStorageMBKey)) {
        // Beyond what 64 bits of bytes can say the limit can never be reached anyway.
        constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max() / bytesPerMegabyte;
        limits.maximumStorageBytes = *megabytes > largest
            ? std::numeric_limits<std::int64_t>::max()
            : std::max<std::int64_t>(0, *megabytes) * bytesPerMegabyte;
    }
    limits.trashRetentionDays
        = std::max<std::int64_t>(1, settings.integer(trashRetentionDaysKey, limits.trashRetentionDays));
    return limits;
}

} // namespace quillarbor
