#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/history/HistoryLimits.h"
#include "app/history/HistoryRecordList.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

// The bytes the history's stored files take, each file counted once: with the first of the
// favourites, the other live entries and the trash that names it.
struct HistoryStorageUsage {
    std::int64_t unpinnedBytes = 0;
    std::int64_t pinnedBytes = 0;
    std::int64_t trashBytes = 0;

    bool operator==(const HistoryStorageUsage&) const = default;
};

// Decides what the limits take from the history: the live non-favourites over the count, age
// and storage limits go to the trash, and what has been in the trash longer than the trash
// period is deleted. It remembers what its last run left, so that a save that changed only
// one entry's files can tell whether a new run would change anything.
class HistoryRetention {
public:
    using IdSet = std::unordered_set<Uuid>;

    // What the last run of the limits left, valid while the history has not changed since.
    struct Run {
        std::uint64_t changes = 0;
        HistoryLimits limits;
        std::int64_t keptBytes = 0; // under a storage limit
        std::optional<Date> oldestKept; // createdAt of the oldest live non-favourite kept
        std::optional<Date> earliestTrashed;
    };
    struct Verdict {
        IdSet trash;
        IdSet expired;
        Run run;
    };

    // Both must outlive the retention; the limits are read afresh from the settings each run.
    HistoryRetention(const base::Settings& settings, const std::function<Date()>& now)
        : settings_(settings), now_(now)
    { }

    // One walk over the records; nothing changes until the caller carries out the verdict.
    Verdict judge(const HistoryRecordList& records);
    // The verdict has been carried out, and the history has changed `changes` times so far.
    void ran(Run run, std::uint64_t changes)
    {
        run.changes = changes;
        last_ = run;
    }
    // Whether the last run saw the history as it is after `changes` changes.
    bool isFresh(std::uint64_t changes) const { return last_ && last_->changes == changes; }
    // Whether the limits, run now, would leave the history as it is after a save that changed
    // only `record`'s files (from `before`), given isFresh(): no entry has aged past them since,
    // and the new files keep the bytes under the storage limit. When they hold, the bytes the
    // last run kept are raised by the new files'.
    bool stillHold(const HistoryRecord& record, const std::vector<std::string>& before);
    // After a save stillHold() allowed: the last run counts as seeing the history as it is now.
    void confirm(std::uint64_t changes) { last_->changes = changes; }

    static HistoryStorageUsage usage(const HistoryRecordList& records);
    // The same local time of day `days` calendar days earlier; none when the rule is off.
    static std::optional<Date> daysBefore(Date date, std::int64_t days);

private:
    const base::Settings& settings_;
    const std::function<Date()>& now_;
    std::uint64_t stamp_ = 0;
    std::optional<Run> last_;
};

} // namespace quillarbor
