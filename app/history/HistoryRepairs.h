#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/history/HistoryDatabase.h"

#include <vector>

namespace quillarbor {

class HistoryStore;

// The one-time repairs of a stored history, run by the history store while it loads. Each
// has a number in the database's repair record: a recorded repair does nothing, and one that
// runs writes its changes and its number in one transaction, so it runs once per database
// even when it finds nothing. The in-memory list changes only after that commit. Repairs
// only move entries to the trash and correct their fields; they delete no entry and no file.
class HistoryRepairs {
public:
    explicit HistoryRepairs(HistoryStore& store) : store_(store) { }

    // In the order 5, 6, 9, 7, 8; the first failure stops the rest.
    HistoryDatabaseResult<void> run();
    // Whether run() did any repair, which happens once per database.
    bool repaired() const { return repaired_; }

    // 5: copies that share a content key and follow each other within the merge window.
    HistoryDatabaseResult<void> mergeDuplicateContent();
    // 6: remote-clipboard placeholder files that stayed empty go to the trash.
    HistoryDatabaseResult<void> trashEmptyRemotePlaceholders();
    // 9: the same for placeholders in the remote-desktop tool's server folder.
    HistoryDatabaseResult<void> trashServerRemotePlaceholders();
    // 7: remote-clipboard entries get the source the current rules give them.
    HistoryDatabaseResult<void> repairRemoteSources();
    // 8: copies of one rich document, within the window or with nothing created between.
    HistoryDatabaseResult<void> mergeDuplicateRichDocuments();

    bool isServerRemotePlaceholder(const ClipboardEntry& entry) const;

    static constexpr int searchIndexRebuild = 3;
    static constexpr int richDocumentMergeNarrowing = 4;
    static constexpr int duplicateContentMerge = 5;
    static constexpr int emptyPlaceholderTrash = 6;
    static constexpr int remoteSourceRepair = 7;
    static constexpr int richDocumentMerge = 8;
    static constexpr int serverPlaceholderTrash = 9;

private:
    // Writes the changed copies with the repair's number, then puts them in place of the
    // entries with their ids.
    HistoryDatabaseResult<void> commit(int number, std::vector<ClipboardEntry> changed, bool sort);
    // The survivor of a run of copies takes the strongest standing of the run; the rest go
    // to the trash. `sourceOfOldest` also gives it the source of the run's first entry.
    void mergeRun(const std::vector<const ClipboardEntry*>& run, bool sourceOfOldest,
        std::vector<ClipboardEntry>& changed) const;

    HistoryStore& store_;
    bool repaired_ = false;
};

} // namespace quillarbor
