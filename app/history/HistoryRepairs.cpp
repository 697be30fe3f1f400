#include "app/history/HistoryRepairs.h"

#include "app/entry/DuplicateIdentity.h"
#include "app/entry/EntryPresentation.h"
#include "app/history/HistoryStore.h"
#include "base/TypeIdentifiers.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <unordered_map>

namespace quillarbor {

namespace {

constexpr std::string_view serverClipboardFolderSuffix = "/com.netease.uuremote.server/Clipboard";

using Group = std::vector<const ClipboardEntry*>;

// Groups in first-seen order of their keys; within a group the entries keep list order.
struct Grouping {
    std::unordered_map<std::string, std::size_t> indexByKey;
    std::vector<Group> groups;

    void add(std::string key, const ClipboardEntry* entry)
    {
        auto [found, inserted] = indexByKey.try_emplace(std::move(key), groups.size());
        if (inserted) {
            groups.emplace_back();
        }
        groups[found->second].push_back(entry);
    }
};

bool hasFlatRTFD(const Group& group)
{
    return std::ranges::any_of(group, [](const ClipboardEntry* entry) {
        return std::ranges::any_of(entry->representations(),
            [](const ClipboardRepresentation* r) { return r->uti == "com.apple.flat-rtfd"; });
    });
}

} // namespace

HistoryDatabaseResult<void> HistoryRepairs::run()
{
    for (auto repair : { &HistoryRepairs::mergeDuplicateContent,
             &HistoryRepairs::trashEmptyRemotePlaceholders, &HistoryRepairs::trashServerRemotePlaceholders,
             &HistoryRepairs::repairRemoteSources, &HistoryRepairs::mergeDuplicateRichDocuments }) {
        if (auto repaired = (this->*repair)(); !repaired) {
            return repaired;
        }
    }
    return {};
}

HistoryDatabaseResult<void> HistoryRepairs::commit(int number, std::vector<ClipboardEntry> changed, bool sort)
{
    repaired_ = true;
    if (auto saved = store_.database_.saveEntries(changed, number); !saved) {
        return saved;
    }
    if (changed.empty()) {
        return {};
    }
    {
        std::unordered_map<Uuid, std::size_t> indexById;
        for (std::size_t i = 0; i < changed.size(); ++i) {
            indexById.emplace(changed[i].id, i);
        }
        for (auto& record : store_.records_.records()) {
            if (auto found = indexById.find(record.entry.id); found != indexById.end()) {
                record = store_.records_.makeRecord(std::move(changed[found->second]));
            }
        }
        store_.records_.setSorted(false);
        store_.entriesChanged();
    }
    if (sort) {
        store_.sortEntries();
    } else {
        store_.records_.setSorted(
            std::ranges::is_sorted(store_.entries(), std::ranges::greater {}, &ClipboardEntry::createdAt));
    }
    return {};
}

void HistoryRepairs::mergeRun(
    const Group& run, bool sourceOfOldest, std::vector<ClipboardEntry>& changed) const
{
    const ClipboardEntry* survivor = preferredSurvivor(run);
    ClipboardEntry kept = *survivor;
    kept.isPinned = false;
    for (const ClipboardEntry* entry : run) {
        kept.isPinned = kept.isPinned || entry->isPinned;
        kept.useCount = std::max(kept.useCount, entry->useCount);
        kept.createdAt = std::max(kept.createdAt, entry->createdAt);
        if (entry->lastUsedAt && (!kept.lastUsedAt || *entry->lastUsedAt > *kept.lastUsedAt)) {
            kept.lastUsedAt = entry->lastUsedAt;
        }
    }
    if (sourceOfOldest) {
        kept.sourceApplication = run.front()->sourceApplication;
    }
    for (const ClipboardEntry* entry : run) {
        if (entry == survivor) {
            changed.push_back(kept);
        } else {
            ClipboardEntry trashed = *entry;
            trashed.deletedAt = store_.options_.now();
            changed.push_back(std::move(trashed));
        }
    }
}

HistoryDatabaseResult<void> HistoryRepairs::mergeDuplicateContent()
{
    HistoryDatabase& database = store_.database_;
    if (database.isMigrationRecorded(duplicateContentMerge)) {
        return {};
    }
    Grouping grouping;
    for (const ClipboardEntry& entry : store_.entries()) {
        if (entry.isInTrash()) {
            continue;
        }
        if (std::optional<std::string> key = contentKey(entry)) {
            grouping.add(std::move(*key), &entry);
        }
    }
    bool onlyRichDocuments = database.isMigrationRecorded(richDocumentMergeNarrowing);
    std::vector<ClipboardEntry> changed;
    for (Group& group : grouping.groups) {
        if (group.size() < 2 || (onlyRichDocuments && !hasFlatRTFD(group))) {
            continue;
        }
        std::ranges::stable_sort(group, std::ranges::greater {}, &ClipboardEntry::createdAt);
        Group run { group.front() };
        auto finishRun = [&] {
            if (run.size() >= 2) {
                mergeRun(run, false, changed);
            }
            run.clear();
        };
        for (std::size_t i = 1; i < group.size(); ++i) {
            if (run.back()->createdAt - group[i]->createdAt > duplicateMergeWindow) {
                finishRun();
            }
            run.push_back(group[i]);
        }
        finishRun();
    }
    return commit(duplicateContentMerge, std::move(changed), true);
}

HistoryDatabaseResult<void> HistoryRepairs::trashEmptyRemotePlaceholders()
{
    // Without the pasteboard side's rules nothing can be judged; the repair waits, unrecorded.
    const auto& isEmptyPlaceholder = store_.options_.remoteClipboard.isEmptyPlaceholder;
    if (!isEmptyPlaceholder || store_.database_.isMigrationRecorded(emptyPlaceholderTrash)) {
        return {};
    }
    std::vector<ClipboardEntry> changed;
    for (const ClipboardEntry& entry : store_.entries()) {
        if (!entry.isInTrash() && isEmptyPlaceholder(entry)) {
            ClipboardEntry trashed = entry;
            trashed.deletedAt = store_.options_.now();
            changed.push_back(std::move(trashed));
        }
    }
    return commit(emptyPlaceholderTrash, std::move(changed), false);
}

bool HistoryRepairs::isServerRemotePlaceholder(const ClipboardEntry& entry) const
{
    const auto& isEmptyPlaceholder = store_.options_.remoteClipboard.isEmptyPlaceholder;
    if (entry.isInTrash() || !isEmptyPlaceholder || !isEmptyPlaceholder(entry)) {
        return false;
    }
    std::vector<std::string> paths = entryFilePaths(entry);
    if (paths.empty()) {
        return false;
    }
    std::string folder = std::filesystem::path(paths.front()).parent_path().string();
    return folder.ends_with(serverClipboardFolderSuffix);
}

HistoryDatabaseResult<void> HistoryRepairs::trashServerRemotePlaceholders()
{
    if (!store_.options_.remoteClipboard.isEmptyPlaceholder
        || store_.database_.isMigrationRecorded(serverPlaceholderTrash)) {
        return {};
    }
    std::vector<ClipboardEntry> changed;
    for (const ClipboardEntry& entry : store_.entries()) {
        if (isServerRemotePlaceholder(entry)) {
            ClipboardEntry trashed = entry;
            trashed.deletedAt = store_.options_.now();
            changed.push_back(std::move(trashed));
        }
    }
    return commit(serverPlaceholderTrash, std::move(changed), false);
}

HistoryDatabaseResult<void> HistoryRepairs::repairRemoteSources()
{
    const auto& remoteSource = store_.options_.remoteClipboard.remoteClipboardSource;
    if (!remoteSource || store_.database_.isMigrationRecorded(remoteSourceRepair)) {
        return {};
    }
    std::vector<ClipboardEntry> changed;
    for (const ClipboardEntry& entry : store_.entries()) {
        if (entry.items.size() != 1) {
            continue;
        }
        bool holdsOriginalImage
            = std::ranges::any_of(entry.representations(), [](const ClipboardRepresentation* r) {
                  return r->isOriginalRepresentation && base::typeIdentifierInfo(r->uti) != nullptr
                      && base::conformsToImage(r->uti);
              });
        std::optional<SourceApplication> answer = remoteSource(fileURLs(entry), holdsOriginalImage);
        if (answer && entry.sourceApplication != answer) {
            ClipboardEntry repaired = entry;
            repaired.sourceApplication = std::move(answer);
            changed.push_back(std::move(repaired));
        }
    }
    return commit(remoteSourceRepair, std::move(changed), false);
}

HistoryDatabaseResult<void> HistoryRepairs::mergeDuplicateRichDocuments()
{
    if (store_.database_.isMigrationRecorded(richDocumentMerge)) {
        return {};
    }
    Group live;
    for (const ClipboardEntry& entry : store_.entries()) {
        if (!entry.isInTrash()) {
            live.push_back(&entry);
        }
    }
    std::ranges::stable_sort(live, std::ranges::less {}, &ClipboardEntry::createdAt);
    std::unordered_map<const ClipboardEntry*, std::size_t> orderIndex;
    for (std::size_t i = 0; i < live.size(); ++i) {
        orderIndex.emplace(live[i], i);
    }

    Grouping grouping;
    for (const ClipboardEntry& entry : store_.entries()) {
        if (entry.isInTrash()) {
            continue;
        }
        if (std::optional<std::string> key = richDocumentKey(entry)) {
            grouping.add(std::move(*key), &entry);
        }
    }
    std::vector<ClipboardEntry> changed;
    for (Group& group : grouping.groups) {
        if (group.size() < 2) {
            continue;
        }
        std::ranges::stable_sort(group, std::ranges::less {}, &ClipboardEntry::createdAt);
        Group run { group.front() };
        auto finishRun = [&] {
            if (run.size() >= 2) {
                mergeRun(run, true, changed);
            }
            run.clear();
        };
        for (std::size_t i = 1; i < group.size(); ++i) {
            const ClipboardEntry* previous = run.back();
            bool joins = group[i]->createdAt - previous->createdAt <= duplicateMergeWindow
                || orderIndex.at(group[i]) == orderIndex.at(previous) + 1;
            if (!joins) {
                finishRun();
            }
            run.push_back(group[i]);
        }
        finishRun();
    }
    return commit(richDocumentMerge, std::move(changed), true);
}

} // namespace quillarbor
