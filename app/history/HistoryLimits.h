#pragma once

#include <cstdint>
#include <string_view>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

// The limits, read afresh on every retention run. A value of the wrong kind reads as
// absent, so its default applies.
struct HistoryLimits {
    std::int64_t retentionDays = 30; // 0 or less: no age limit
    std::int64_t maximumHistoryCount = 50'000; // at least 1
    std::int64_t maximumStorageBytes = 5'368'709'120; // 0: no storage limit
    std::int64_t trashRetentionDays = 7; // at least 1

    bool operator==(const HistoryLimits&) const = default;

    // The stored keys; the storage limit is kept in mebibytes.
    static constexpr std::string_view retentionDaysKey = "retentionDays";
    static constexpr std::string_view maximumHistoryCountKey = "maximumHistoryCount";
    static constexpr std::string_view maximumStorageMBKey = "maximumStorageMB";
    static constexpr std::string_view trashRetentionDaysKey = "trashRetentionDays";

    static HistoryLimits read(const base::Settings& settings);
};

} // namespace quillarbor
