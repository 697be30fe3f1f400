#include "app/history/HistoryStore.h"

#include "base/Settings.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <string_view>
#include <unordered_set>

// The history limits and the storage totals of the history store.

namespace quillarbor {

namespace {

constexpr std::int64_t bytesPerMegabyte = 1'048'576;

} // namespace

HistoryStore::Limits HistoryStore::Limits::read(const base::Settings& settings)
{
    Limits limits;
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

std::optional<Date> HistoryStore::daysBefore(Date date, std::int64_t days) const
{
    // Far beyond any calendar: the rule is off.
    if (days > 10'000'000) {
        return std::nullopt;
    }
    std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    Date whole = std::chrono::system_clock::from_time_t(seconds);
    std::tm local {};
    if (::localtime_r(&seconds, &local) == nullptr) {
        return std::nullopt;
    }
    local.tm_mday -= static_cast<int>(days);
    local.tm_isdst = -1;
    std::time_t earlier = std::mktime(&local);
    if (earlier == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(earlier) + (date - whole);
}

void HistoryStore::applyRetention()
{
    awaitEntries();
    Limits limits = Limits::read(settings_);
    Date now = options_.now();
    const std::uint64_t run = ++stamp_;

    // One walk over the history gathers what every rule needs. An entry moved to the trash
    // by this run carries the present time and can never be expired by it, so the expired
    // set may be taken before the move.
    std::optional<Date> trashCutoff = daysBefore(now, limits.trashRetentionDays);
    std::vector<const Record*> candidates;
    candidates.reserve(records_.records().size());
    IdSet expired;
    std::optional<Date> earliestTrashed;
    for (const Record& record : records_.records()) {
        const ClipboardEntry& entry = record.entry;
        if (entry.deletedAt) {
            if (trashCutoff && *entry.deletedAt < *trashCutoff) {
                expired.insert(entry.id);
            } else if (!earliestTrashed || *entry.deletedAt < *earliestTrashed) {
                earliestTrashed = entry.deletedAt;
            }
        } else if (entry.isPinned) {
            for (const FileUse& use : record.files) {
                use.file->favouriteStamp = run;
            }
        } else {
            candidates.push_back(&record);
        }
    }
    if (!records_.sorted()) {
        std::ranges::stable_sort(candidates,
            [](const Record* a, const Record* b) { return a->entry.createdAt > b->entry.createdAt; });
    }

    // Newest first, so the count and age rules each keep a prefix and trash the rest.
    std::size_t kept = static_cast<std::size_t>(
        std::min<std::int64_t>(limits.maximumHistoryCount, static_cast<std::int64_t>(candidates.size())));
    if (limits.retentionDays >= 1) {
        if (std::optional<Date> ageCutoff = daysBefore(now, limits.retentionDays)) {
            auto young = std::ranges::partition_point(candidates.begin(), candidates.begin() + kept,
                [&](const Record* record) { return record->entry.createdAt >= *ageCutoff; });
            kept = static_cast<std::size_t>(young - candidates.begin());
        }
    }

    // The storage rule trashes further from the oldest kept entry on while the files of the
    // kept ones exceed the limit. Entries without files change no total, so only those with
    // files are visited; per-path reference counts live in the shared file records, marked
    // with this run's stamp, so that no path is hashed and no file measured twice.
    std::int64_t keptBytes = 0;
    if (limits.maximumStorageBytes > 0) {
        std::vector<std::size_t> withFiles;
        for (std::size_t position = 0; position < kept; ++position) {
            if (!candidates[position]->files.empty()) {
                withFiles.push_back(position);
            }
        }
        std::vector<StoredFile*> counted;
        auto forEachCountedFile = [&](const Record& record, auto visit) {
            const std::uint64_t visitStamp = ++stamp_;
            for (const FileUse& use : record.files) {
                StoredFile& file = *use.file;
                if (file.favouriteStamp == run) {
                    continue;
                }
                if (file.countStamp != run) {
                    file.countStamp = run;
                    file.references = 0;
                    counted.push_back(&file);
                }
                if (file.entryStamp != visitStamp) {
                    file.entryStamp = visitStamp;
                    visit(file, use);
                }
            }
        };
        for (std::size_t position : withFiles) {
            forEachCountedFile(*candidates[position], [&](StoredFile& file, const FileUse& use) {
                file.references += 1;
                // A later record of a path replaces an earlier one.
                file.size = use.size();
            });
        }
        std::int64_t total = 0;
        for (const StoredFile* file : counted) {
            total += file->size;
        }
        if (total > limits.maximumStorageBytes) {
            std::size_t newKept = 0;
            for (auto position = withFiles.rbegin(); position != withFiles.rend(); ++position) {
                forEachCountedFile(*candidates[*position], [&](StoredFile& file, const FileUse&) {
                    if (--file.references == 0) {
                        total -= file.size;
                    }
                });
                if (total <= limits.maximumStorageBytes) {
                    newKept = *position;
                    break;
                }
            }
            kept = newKept;
        }
        keptBytes = total;
    }

    LimitsRun result;
    result.limits = limits;
    result.keptBytes = keptBytes;
    result.earliestTrashed = earliestTrashed;
    if (kept > 0) {
        result.oldestKept = candidates[kept - 1]->entry.createdAt;
    }
    if (kept < candidates.size()) {
        IdSet trash;
        for (std::size_t position = kept; position < candidates.size(); ++position) {
            trash.insert(candidates[position]->entry.id);
        }
        result.earliestTrashed = earliestTrashed ? std::min(*earliestTrashed, now) : now;
        moveToTrash(trash);
    }
    if (!expired.empty()) {
        deletePermanently(expired);
    }
    result.changes = entriesChanges_;
    lastLimitsRun_ = result;
}

bool HistoryStore::limitsStillHold(const Record& record, const std::vector<std::string>& before)
{
    LimitsRun& last = *lastLimitsRun_;
    const Limits limits = Limits::read(settings_);
    if (limits != last.limits) {
        return false;
    }
    const Date now = options_.now();
    if (limits.retentionDays >= 1 && last.oldestKept) {
        if (std::optional<Date> ageCutoff = daysBefore(now, limits.retentionDays);
            !ageCutoff || *last.oldestKept < *ageCutoff) {
            return false;
        }
    }
    if (last.earliestTrashed) {
        if (std::optional<Date> trashCutoff = daysBefore(now, limits.trashRetentionDays);
            !trashCutoff || *last.earliestTrashed < *trashCutoff) {
            return false;
        }
    }
    if (limits.maximumStorageBytes <= 0) {
        return true;
    }
    // The files the save brought count at most once each on top of what the last run kept;
    // those it gave up can only lower the total.
    std::int64_t added = 0;
    std::unordered_set<std::string_view> counted(before.begin(), before.end());
    for (const FileUse& use : record.files) {
        if (counted.insert(use.file->path).second) {
            added += use.size();
        }
    }
    if (last.keptBytes + added > limits.maximumStorageBytes) {
        return false;
    }
    // Still at most what the kept entries come to, for the next such save.
    last.keptBytes += added;
    return true;
}

HistoryStore::StorageUsage HistoryStore::storageUsage() const
{
    awaitEntries();
    StorageUsage usage;
    std::unordered_set<std::string> counted;
    for (const Record& record : records_.records()) {
        if (!record.entry.isInTrash() && record.entry.isPinned) {
            usage.pinnedBytes += uniqueStoredBytes(record, counted);
        }
    }
    for (const Record& record : records_.records()) {
        if (!record.entry.isInTrash() && !record.entry.isPinned) {
            usage.unpinnedBytes += uniqueStoredBytes(record, counted);
        }
    }
    for (const Record& record : records_.records()) {
        if (record.entry.isInTrash()) {
            usage.trashBytes += uniqueStoredBytes(record, counted);
        }
    }
    return usage;
}

std::int64_t HistoryStore::uniqueStoredBytes(
    const Record& record, std::unordered_set<std::string>& counted) const
{
    // Within the entry a path met twice keeps its last size.
    std::unordered_map<std::string_view, std::int64_t> sizes;
    for (const FileUse& use : record.files) {
        sizes[use.file->path] = use.size();
    }
    std::int64_t bytes = 0;
    for (const auto& [path, size] : sizes) {
        if (counted.emplace(path).second) {
            bytes += size;
        }
    }
    return bytes;
}

} // namespace quillarbor
