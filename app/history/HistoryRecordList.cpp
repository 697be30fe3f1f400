#include "app/history/HistoryRecordList.h"

#include "app/entry/EntryPresentation.h"

#include <sys/stat.h>

#include <algorithm>

namespace quillarbor {

namespace {

bool newerFirst(const ClipboardEntry& a, const ClipboardEntry& b)
{
    return a.createdAt > b.createdAt;
}

// Visits each stored file of the entry with the size to assume when it cannot be measured:
// data files and thumbnails of the representations, then of the screenshot's current image.
template<typename Visit> void forEachStoredFile(const ClipboardEntry& entry, Visit visit)
{
    auto visitRepresentation = [&](const ClipboardRepresentation& representation) {
        if (representation.storagePath()) {
            visit(*representation.storagePath(), representation.byteCount);
        }
        if (representation.thumbnailPath()) {
            visit(*representation.thumbnailPath(), std::int64_t { 0 });
        }
    };
    for (const ClipboardItem& item : entry.items) {
        for (const ClipboardRepresentation& representation : item.representations) {
            visitRepresentation(representation);
        }
    }
    if (entry.screenshot && entry.screenshot->currentImage) {
        visitRepresentation(*entry.screenshot->currentImage);
    }
}

} // namespace

std::int64_t HistoryFileUse::size() const
{
    HistoryStoredFile& stored = *file;
    if (!stored.measureTried) {
        stored.measureTried = true;
        struct stat info { };
        if (::stat(stored.path.c_str(), &info) == 0) {
            stored.measured = static_cast<std::int64_t>(info.st_size);
        }
    }
    return stored.measured.value_or(fallback);
}

void HistoryRecordList::sort()
{
    if (!sorted_) {
        std::ranges::stable_sort(records_, newerFirst, &HistoryRecord::entry);
        sorted_ = true;
    }
}

void HistoryRecordList::pushFront(HistoryRecord record)
{
    records_.push_front(std::move(record));
    sorted_ = sorted_ && (records_.size() < 2 || records_[0].entry.createdAt >= records_[1].entry.createdAt);
}

const ClipboardEntry* HistoryRecordList::newestLiveEntry() const
{
    const ClipboardEntry* newest = nullptr;
    for (const HistoryRecord& record : records_) {
        const ClipboardEntry& entry = record.entry;
        if (entry.isInTrash()) {
            continue;
        }
        if (sorted_) {
            return &entry;
        }
        if (newest == nullptr || entry.createdAt > newest->createdAt) {
            newest = &entry;
        }
    }
    return newest;
}

HistoryRecord HistoryRecordList::makeRecord(
    ClipboardEntry entry, HistoryStoredFiles& storedFiles, bool summarized)
{
    HistoryRecord record;
    record.files = fileUses(entry, storedFiles);
    // The entry may be a changed copy of one the store held: what was worked out for the old
    // items no longer holds, and their memory may have been handed to these.
    if (summarized) {
        forgetOtherEntrySummaries(entry);
    } else {
        forgetEntrySummaries(entry.id);
    }
    record.entry = std::move(entry);
    describe(record);
    return record;
}

std::vector<HistoryFileUse> HistoryRecordList::fileUses(
    const ClipboardEntry& entry, HistoryStoredFiles& storedFiles)
{
    std::vector<HistoryFileUse> uses;
    forEachStoredFile(entry, [&](const std::string& path, std::int64_t fallback) {
        auto known = storedFiles.find(std::string_view(path));
        if (known == storedFiles.end()) {
            known = storedFiles.insert(std::make_shared<HistoryStoredFile>(path)).first;
        }
        uses.push_back(HistoryFileUse { *known, fallback });
    });
    return uses;
}

void HistoryRecordList::describe(HistoryRecord& record)
{
    const ClipboardEntry& entry = record.entry;
    record.matchableScreenshot = entry.screenshot && entry.screenshot->currentImage
        && entry.screenshot->currentRevision == entry.screenshot->documentRevision;
}

// --- Stored files -----------------------------------------------------------------------------

std::vector<std::string> HistoryRecordList::storedPaths(const ClipboardEntry& entry)
{
    std::vector<std::string> paths;
    forEachStoredFile(entry, [&](const std::string& path, std::int64_t) { paths.push_back(path); });
    return paths;
}

std::unordered_map<std::string, std::int64_t> HistoryRecordList::storedFileSizes(
    const ClipboardEntry& entry) const
{
    std::unordered_map<std::string, std::int64_t> sizes;
    forEachStoredFile(entry,
        [&](const std::string& path, std::int64_t fallback) { sizes[path] = fileSize(path, fallback); });
    return sizes;
}

std::int64_t HistoryRecordList::fileSize(const std::string& path, std::int64_t fallback) const
{
    if (auto known = storedFiles_.find(std::string_view(path)); known != storedFiles_.end()) {
        return HistoryFileUse { *known, fallback }.size();
    }
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_size) : fallback;
}

std::vector<std::filesystem::path> HistoryRecordList::takeUnreferenced(const std::vector<std::string>& paths)
{
    std::vector<std::filesystem::path> unreferenced;
    for (const std::string& path : paths) {
        auto known = storedFiles_.find(std::string_view(path));
        // Only this index holds it: no entry, live or trashed, refers to the file any more.
        if (known != storedFiles_.end() && known->use_count() == 1) {
            storedFiles_.erase(known);
            unreferenced.emplace_back(path);
        }
    }
    return unreferenced;
}

// --- Listing ----------------------------------------------------------------------------------

std::vector<const ClipboardEntry*> HistoryRecordList::list(
    const IdSet* found, LibraryFilter filter, std::size_t among) const
{
    std::vector<const ClipboardEntry*> result;
    if ((found && found->empty()) || among == 0) {
        return result;
    }
    if (among != std::numeric_limits<std::size_t>::max()) {
        // The filter decides which entries count towards `among`, whatever `found` holds.
        for (const HistoryRecord& record : records_) {
            if (listedBy(filter, record)) {
                if (!found || found->contains(record.entry.id)) {
                    result.push_back(&record.entry);
                }
                if (--among == 0) {
                    break;
                }
            }
        }
        return result;
    }
    // Listings are kept while they are shown, and the whole history's is tens of thousands of
    // pointers: made at their size rather than at the doubling growth leaves.
    result.reserve(found ? std::min(found->size(), records_.size()) : records_.size());
    for (const HistoryRecord& record : records_) {
        // The id test first: both are pure, and it is the cheaper one.
        if ((!found || found->contains(record.entry.id)) && listedBy(filter, record)) {
            result.push_back(&record.entry);
        }
    }
    if (result.capacity() - result.size() > result.size() / 8 + 64) {
        result.shrink_to_fit();
    }
    return result;
}

// LibraryFilter's matches(), with the entry's effective kind worked out once per entry
// rather than on every search.
bool HistoryRecordList::listedBy(LibraryFilter filter, const HistoryRecord& record)
{
    const ClipboardEntry& entry = record.entry;
    auto kindIs = [&](ClipboardKind kind) {
        if (!record.kind) {
            record.kind = effectiveKind(entry);
        }
        return *record.kind == kind;
    };
    if (filter == LibraryFilter::recentlyDeleted || entry.isInTrash()) {
        return filter == LibraryFilter::recentlyDeleted && entry.isInTrash();
    }
    switch (filter) {
    case LibraryFilter::text:
        return kindIs(ClipboardKind::text);
    case LibraryFilter::richText:
        return kindIs(ClipboardKind::richText);
    case LibraryFilter::links:
        return kindIs(ClipboardKind::link);
    case LibraryFilter::images:
        return kindIs(ClipboardKind::image);
    case LibraryFilter::files:
        return kindIs(ClipboardKind::file);
    default:
        return matches(filter, entry);
    }
}

const HistoryRecordList::FilterCounts& HistoryRecordList::filterCounts() const
{
    if (filterCounts_) {
        return *filterCounts_;
    }
    FilterCounts counts {};
    auto add = [&counts](LibraryFilter filter) { ++counts[static_cast<std::size_t>(filter)]; };
    for (const HistoryRecord& record : records_) {
        const ClipboardEntry& entry = record.entry;
        if (entry.isInTrash()) {
            add(LibraryFilter::recentlyDeleted);
            continue;
        }
        add(LibraryFilter::all);
        if (entry.isPinned) {
            add(LibraryFilter::pinned);
        }
        if (entry.screenshot && entry.screenshot->isCapture) {
            add(LibraryFilter::screenshots);
        }
        // The kind the filters use, remembered with the record.
        if (!record.kind) {
            record.kind = effectiveKind(entry);
        }
        switch (*record.kind) {
        case ClipboardKind::text:
            add(LibraryFilter::text);
            break;
        case ClipboardKind::richText:
            add(LibraryFilter::richText);
            break;
        case ClipboardKind::link:
            add(LibraryFilter::links);
            break;
        case ClipboardKind::image:
            add(LibraryFilter::images);
            break;
        case ClipboardKind::file:
            add(LibraryFilter::files);
            break;
        case ClipboardKind::other:
            break;
        }
    }
    filterCounts_ = counts;
    return *filterCounts_;
}

} // namespace quillarbor
