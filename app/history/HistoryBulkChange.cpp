#include "app/history/HistoryBulkChange.h"

#include <algorithm>

namespace quillarbor {

bool HistoryBulkChange::touches(const HistoryRecordList::Records& records) const
{
    return std::ranges::any_of(
        records, [&](const HistoryRecord& record) { return ids.contains(record.entry.id); });
}

HistoryDatabaseResult<void> HistoryBulkChange::write(HistoryDatabase& database) const
{
    switch (kind) {
    case Kind::trash:
        return database.trashEntries(ids, at, keepRule);
    case Kind::remove:
        return database.deleteEntries(ids, keepRule);
    }
    return {};
}

HistoryBulkChange::Applied HistoryBulkChange::applyTo(HistoryRecordList::Records& records) const
{
    // The rule the file applied, so that memory and file agree on entries changed meanwhile.
    auto chosen = [&](const ClipboardEntry& entry) {
        if (!ids.contains(entry.id)) {
            return false;
        }
        if (!keepRule) {
            return true;
        }
        return kind == Kind::trash ? !entry.isInTrash() && !entry.isPinned : entry.isInTrash();
    };
    Applied applied;
    if (kind == Kind::trash) {
        for (HistoryRecord& record : records) {
            if (chosen(record.entry)) {
                record.entry.deletedAt = at;
                ++applied.changed;
            }
        }
    } else {
        applied.changed = std::erase_if(records, [&](const HistoryRecord& record) {
            if (!chosen(record.entry)) {
                return false;
            }
            for (const HistoryFileUse& use : record.files) {
                applied.paths.push_back(use.file->path);
            }
            return true;
        });
    }
    return applied;
}

} // namespace quillarbor
