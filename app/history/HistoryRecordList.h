#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/entry/LibraryFilter.h"
#include "app/history/HistoryRecord.h"

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quillarbor {

// The history's entries, live and trashed together, each in its record with the stored files
// it names, and the index of those files by path that every record shares. Whether the list
// is known to be newest first is kept beside it, as recording at the front may break it.
class HistoryRecordList {
public:
    using Records = std::deque<HistoryRecord>;
    using IdSet = std::unordered_set<Uuid>;
    // How many entries each filter lists, indexed by filter.
    using FilterCounts = std::array<std::int64_t, std::size(allLibraryFilters)>;

    Records& records() { return records_; }
    const Records& records() const { return records_; }
    HistoryStoredFiles& storedFiles() { return storedFiles_; }
    bool sorted() const { return sorted_; }
    void setSorted(bool sorted) { sorted_ = sorted; }
    // Newest first again, when it was not known to be.
    void sort();
    // A record as the newest; the list stays known to be sorted while its time says so.
    void pushFront(HistoryRecord record);
    const ClipboardEntry* newestLiveEntry() const;

    // `summarized`: summarizeEntry() was given these items after their last change, on the
    // writer's thread, and what it worked out is kept; otherwise it is worked out afresh.
    HistoryRecord makeRecord(ClipboardEntry entry, bool summarized = false)
    {
        return makeRecord(std::move(entry), storedFiles_, summarized);
    }
    static HistoryRecord makeRecord(
        ClipboardEntry entry, HistoryStoredFiles& storedFiles, bool summarized = false);
    // The entry's stored files, each added to storedFiles when no other entry named it yet.
    static std::vector<HistoryFileUse> fileUses(const ClipboardEntry& entry, HistoryStoredFiles& storedFiles);
    // What the record keeps beside its entry, apart from its files.
    static void describe(HistoryRecord& record);

    // Data files, then thumbnails, of every representation, then of the screenshot's current
    // image; repeats kept.
    static std::vector<std::string> storedPaths(const ClipboardEntry& entry);
    static std::vector<std::filesystem::path> filePaths(const std::vector<std::string>& paths)
    {
        return { paths.begin(), paths.end() };
    }
    std::unordered_map<std::string, std::int64_t> storedFileSizes(const ClipboardEntry& entry) const;
    // The file's size, or the fallback when it cannot be measured. Files a record refers to
    // are measured once and remembered.
    std::int64_t fileSize(const std::string& path, std::int64_t fallback) const;
    // Whether some record, live or trashed, names the file.
    bool refersTo(std::string_view path) const { return storedFiles_.contains(path); }
    // Of these paths, the files no record refers to any more, dropped from the index.
    std::vector<std::filesystem::path> takeUnreferenced(const std::vector<std::string>& paths);

    // The entries the filter lists and, unless `found` is null, that it holds, in list order.
    // With `among`, only the first that many entries the filter lists are looked at.
    std::vector<const ClipboardEntry*> list(const IdSet* found, LibraryFilter filter,
        std::size_t among = std::numeric_limits<std::size_t>::max()) const;
    static bool listedBy(LibraryFilter filter, const HistoryRecord& record);
    // Taken in one walk by the first call after forgetFilterCounts() and kept until the next.
    const FilterCounts& filterCounts() const;
    void forgetFilterCounts() const { filterCounts_.reset(); }

private:
    Records records_;
    // Every stored file some record names, by path; a file no record holds any more is
    // dropped when its path is given up.
    HistoryStoredFiles storedFiles_;
    bool sorted_ = true;
    mutable std::optional<FilterCounts> filterCounts_;
};

} // namespace quillarbor
