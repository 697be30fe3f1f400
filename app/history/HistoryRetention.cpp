#include "app/history/HistoryRetention.h"

#include "base/Settings.h"

#include <algorithm>
#include <ctime>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace quillarbor {

std::optional<Date> HistoryRetention::daysBefore(Date date, std::int64_t days)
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

HistoryRetention::Verdict HistoryRetention::judge(const HistoryRecordList& records)
{
    const HistoryLimits limits = HistoryLimits::read(settings_);
    const Date now = now_();
    const std::uint64_t run = ++stamp_;

    // One walk over the history gathers what every rule needs. An entry moved to the trash
    // by this run carries the present time and can never be expired by it, so the expired
    // set may be taken before the move.
    std::optional<Date> trashCutoff = daysBefore(now, limits.trashRetentionDays);
    std::vector<const HistoryRecord*> candidates;
    candidates.reserve(records.records().size());
    Verdict verdict;
    IdSet& expired = verdict.expired;
    std::optional<Date> earliestTrashed;
    for (const HistoryRecord& record : records.records()) {
        const ClipboardEntry& entry = record.entry;
        if (entry.deletedAt) {
            if (trashCutoff && *entry.deletedAt < *trashCutoff) {
                expired.insert(entry.id);
            } else if (!earliestTrashed || *entry.deletedAt < *earliestTrashed) {
                earliestTrashed = entry.deletedAt;
            }
        } else if (entry.isPinned) {
            for (const HistoryFileUse& use : record.files) {
                use.file->favouriteStamp = run;
            }
        } else {
            candidates.push_back(&record);
        }
    }
    if (!records.sorted()) {
        std::ranges::stable_sort(candidates, [](const HistoryRecord* a, const HistoryRecord* b) {
            return a->entry.createdAt > b->entry.createdAt;
        });
    }

    // Newest first, so the count and age rules each keep a prefix and trash the rest.
    std::size_t kept = static_cast<std::size_t>(
        std::min<std::int64_t>(limits.maximumHistoryCount, static_cast<std::int64_t>(candidates.size())));
    if (limits.retentionDays >= 1) {
        if (std::optional<Date> ageCutoff = daysBefore(now, limits.retentionDays)) {
            auto young = std::ranges::partition_point(candidates.begin(), candidates.begin() + kept,
                [&](const HistoryRecord* record) { return record->entry.createdAt >= *ageCutoff; });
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
        std::vector<HistoryStoredFile*> counted;
        auto forEachCountedFile = [&](const HistoryRecord& record, auto visit) {
            const std::uint64_t visitStamp = ++stamp_;
            for (const HistoryFileUse& use : record.files) {
                HistoryStoredFile& file = *use.file;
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
            forEachCountedFile(
                *candidates[position], [&](HistoryStoredFile& file, const HistoryFileUse& use) {
                    file.references += 1;
                    // A later record of a path replaces an earlier one.
                    file.size = use.size();
                });
        }
        std::int64_t total = 0;
        for (const HistoryStoredFile* file : counted) {
            total += file->size;
        }
        if (total > limits.maximumStorageBytes) {
            std::size_t newKept = 0;
            for (auto position = withFiles.rbegin(); position != withFiles.rend(); ++position) {
                forEachCountedFile(
                    *candidates[*position], [&](HistoryStoredFile& file, const HistoryFileUse&) {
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

    Run& result = verdict.run;
    result.limits = limits;
    result.keptBytes = keptBytes;
    result.earliestTrashed = earliestTrashed;
    if (kept > 0) {
        result.oldestKept = candidates[kept - 1]->entry.createdAt;
    }
    if (kept < candidates.size()) {
        for (std::size_t position = kept; position < candidates.size(); ++position) {
            verdict.trash.insert(candidates[position]->entry.id);
        }
        result.earliestTrashed = earliestTrashed ? std::min(*earliestTrashed, now) : now;
    }
    return verdict;
}

bool HistoryRetention::stillHold(const HistoryRecord& record, const std::vector<std::string>& before)
{
    Run& last = *last_;
    const HistoryLimits limits = HistoryLimits::read(settings_);
    if (limits != last.limits) {
        return false;
    }
    const Date now = now_();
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
    for (const HistoryFileUse& use : record.files) {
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

namespace {

// Within the entry a path met twice keeps its last size.
std::int64_t uniqueStoredBytes(const HistoryRecord& record, std::unordered_set<std::string>& counted)
{
    std::unordered_map<std::string_view, std::int64_t> sizes;
    for (const HistoryFileUse& use : record.files) {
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

} // namespace

HistoryStorageUsage HistoryRetention::usage(const HistoryRecordList& records)
{
    HistoryStorageUsage usage;
    std::unordered_set<std::string> counted;
    for (const HistoryRecord& record : records.records()) {
        if (!record.entry.isInTrash() && record.entry.isPinned) {
            usage.pinnedBytes += uniqueStoredBytes(record, counted);
        }
    }
    for (const HistoryRecord& record : records.records()) {
        if (!record.entry.isInTrash() && !record.entry.isPinned) {
            usage.unpinnedBytes += uniqueStoredBytes(record, counted);
        }
    }
    for (const HistoryRecord& record : records.records()) {
        if (record.entry.isInTrash()) {
            usage.trashBytes += uniqueStoredBytes(record, counted);
        }
    }
    return usage;
}

} // namespace quillarbor
