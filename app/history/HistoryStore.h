#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/entry/LibraryFilter.h"
#include "app/history/AssetStore.h"
#include "app/history/HistoryDatabase.h"
#include "app/history/HistoryLimits.h"
#include "app/history/HistoryLoader.h"
#include "app/history/HistoryObservers.h"
#include "app/history/HistoryPendingLoad.h"
#include "app/history/HistoryRecordList.h"
#include "app/history/HistoryRecorder.h"
#include "app/history/HistoryRetention.h"
#include "app/history/HistoryStoreOptions.h"
#include "app/history/HistoryTrash.h"
#include "app/history/HistoryWriter.h"
#include "base/Url.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quillarbor::base {
class SerialQueue;
class Settings;
} // namespace quillarbor::base
namespace quillarbor::platform {
class MainThread;
}

namespace quillarbor {

// The clipboard history as the application sees it: every entry, live and trashed together,
// newest createdAt first, held in memory in front of the history database, and the text of
// the last storage failure. Bound to one thread (the main thread in the application); nothing
// is locked. Database failures never reach the callers (save() alone returns them): they
// become storageError() and the in-memory change stays.
class HistoryStore : private HistoryRecorder::History, private HistoryTrash::History {
private:
    using Record = HistoryRecord;
    using FileUse = HistoryFileUse;
    using StoredFile = HistoryStoredFile;
    struct EntryOf {
        const ClipboardEntry& operator()(const Record& record) const { return record.entry; }
    };

public:
    // Newest first; random access. A double-ended list underneath, so that recording at the
    // front costs nothing however long the history is.
    using EntryView = std::ranges::transform_view<std::ranges::ref_view<const std::deque<Record>>, EntryOf>;
    using IdSet = std::unordered_set<Uuid>;

    using Change = HistoryObservers::Change;
    using Observer = HistoryObservers::Observer;
    using ObserverToken = HistoryObservers::Token;

    using StorageUsage = HistoryStorageUsage;

    // The limits, read afresh on every retention run.
    using Limits = HistoryLimits;

    // The stored entries as a store's start reads them (HistoryLoader), on any thread.
    using Loaded = HistoryLoaded;
    static Loaded load(HistoryDatabase& database, const base::Settings& settings)
    {
        return HistoryLoader::load(database, settings);
    }
    using LoadRest = HistoryLoader::Rest;
    static LoadRest prepareLoad(HistoryDatabase& database, const base::Settings& settings)
    {
        return HistoryLoader::prepare(database, settings);
    }
    // The entries of a load that runs on another thread, for a store to take over once they
    // are in.
    using PendingLoad = HistoryPendingLoad;

    // Loads the stored entries (load()), runs the one-time repairs and applies the limits;
    // the first failure ends that sequence and is kept in storageError(). Database, asset
    // store and settings must outlive the store.
    HistoryStore(HistoryDatabase& database, const AssetStore& assets, const base::Settings& settings,
        HistoryStoreOptions options = {});
    // The same, over entries load() has read from this database.
    HistoryStore(Loaded loaded, HistoryDatabase& database, const AssetStore& assets,
        const base::Settings& settings, HistoryStoreOptions options = {});
    // The same, over entries still being read: the store takes them over on its thread as
    // soon as they are in (with a store thread in the options; observers are then told), or
    // at the first call that needs them, which waits for them. Until then the store holds
    // nothing and nothing is written.
    HistoryStore(std::shared_ptr<PendingLoad> pending, HistoryDatabase& database, const AssetStore& assets,
        const base::Settings& settings, HistoryStoreOptions options = {});
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;
    // Waits for a write in the background to commit; captures waiting behind it are dropped
    // without their completion.
    ~HistoryStore();

    const EntryView& entries() const
    {
        awaitEntries();
        return entriesView_;
    }
    // Whether the stored entries are in, so that calls need not wait for them.
    bool hasEntries() const { return !pending_; }
    // Lets entries still held back be read now; the store takes them when they are in.
    void readPendingEntries();
    const std::optional<std::string>& storageError() const { return storageError_; }
    // For writes others make through database(), so that their failures show where the
    // store's own do; observers are told when it changes.
    void setStorageError(std::optional<std::string> error);
    HistoryDatabase& database() { return database_; }

    using RowWrite = HistoryWriter::RowWrite;
    using RowWriteDone = HistoryWriter::RowWriteDone;
    // A write beside the entries (the Origin Link's registrations, tickets and audit trail),
    // made on the writer queue when the store has one: a large capture holds the file's write
    // lock for seconds, and whoever writes here meanwhile would wait for it. Without a writer
    // queue it is made here and now. Such writes keep their order among themselves, not with
    // the store's own. `done` comes on the store's thread, and only while the store exists.
    void writeBeside(RowWrite write, RowWriteDone done = {});

    // Told on the store's thread after each change of entries() and each change of
    // storageError(); one operation may notify several times.
    ObserverToken observe(Observer observer);
    void removeObserver(ObserverToken token);

    using InsertResult = HistoryInsertResult;
    // Records a capture with the duplicate rules. `encoded`, made from the capture off this
    // thread, is written as it stands when the capture is recorded as it came; a capture
    // that takes over another entry is encoded afresh.
    InsertResult record(ClipboardEntry capture, std::optional<EncodedEntry> encoded = std::nullopt);
    using RecordCompletion = HistoryRecorder::Completion;
    // record() for the capture path, in the order of the calls: a capture whose row is large
    // is written on the writer queue and enters entries() only once its write has committed
    // (a refused write leaves the history as it was), so the store's thread never waits for
    // it; captures recorded meanwhile wait behind it. `done` is called on the store's thread
    // with the result, before this returns when nothing was waiting.
    void recordInOrder(ClipboardEntry capture, std::optional<EncodedEntry> encoded, RecordCompletion done);
    // Whether a capture is being written in the background or waiting behind one.
    bool isRecordingInBackground() const
    {
        return writer_.isBusyWith(HistoryWriter::Work::capture) || recorder_.hasQueued();
    }
    // Whether any write of the store's is still under way off its thread. While a large
    // capture is written, trashing, favouring, restoring, uses and deletions change entries()
    // at once and reach the file behind it, in order.
    bool isWritingInBackground() const { return writer_.isBusy() || recorder_.hasQueued(); }
    // record(), for callers that only ask whether the capture counts as new.
    bool insert(ClipboardEntry capture) { return record(std::move(capture)).isNew; }
    // Adds or replaces one entry by id, then deletes the files only the old version used.
    // On failure nothing changes and storageError() is left alone. Behind writes still on the
    // writer queue it waits for them, so that an older version never lands after this one.
    HistoryDatabaseResult<void> save(const ClipboardEntry& entry);
    using SaveDone = std::function<void(const HistoryDatabaseResult<void>&)>;
    // save() for callers that must not wait for the file (an editor saving as the user types):
    // entries() changes at once and the row is written on the writer queue, after the store's
    // writes before it and before those after it. A refused write leaves the change in memory
    // and sets storageError(), as every write of the store's does; the files only the old
    // version used are deleted once the row has committed. `done` comes on the store's thread
    // with the write's result, only while the store exists. Without a writer queue this is
    // save() here and now.
    void saveSoon(ClipboardEntry entry, SaveDone done = {});
    // An entry built (its files stored) but never saved: hands its files back to the asset
    // store and deletes those no entry of the history refers to.
    void returnUnkeptFiles(const ClipboardEntry& entry);
    // One more use, now. Keeps the entry's place.
    void markUsed(const Uuid& id);

    // Both write the whole set in one transaction and change the history once; when the
    // write fails, storageError() says why and the history stays as the file has it.
    void moveToTrash(const IdSet& ids);
    // Rows, search rows and the files no remaining entry refers to.
    void deletePermanently(const IdSet& ids);

    // The entries the filter lists and, for a query that is not blank, that the database
    // finds, in list order. The pointers stay valid until the next change of entries().
    std::vector<const ClipboardEntry*> search(std::string_view query, LibraryFilter filter);
    // search()'s listing half: the entries the filter lists and, unless `found` is null,
    // that it holds, in list order. Lets the database half run elsewhere. With `among`, only
    // the first that many entries the filter lists are looked at.
    std::vector<const ClipboardEntry*> list(const IdSet* found, LibraryFilter filter,
        std::size_t among = std::numeric_limits<std::size_t>::max());
    void setPinned(bool pinned, const IdSet& ids);
    // Out of the trash as the newest entries, all with one creation time.
    void restore(const IdSet& ids);
    // Every live entry that is no favourite to the trash; every trashed entry deleted for
    // good. Each is one transaction, written on the writer queue when the store has one, so
    // the store's thread never waits for tens of thousands of rows; the history changes once,
    // when it has committed (a refused write changes nothing and sets storageError()), and
    // the files the removed entries leave unused are deleted on the writer queue too.
    // Captures recorded meanwhile wait behind it.
    void clearNonFavorites();
    void emptyTrash();
    // Whether a clear or an emptying of the trash is being written in the background.
    bool isChangingInBackground() const { return writer_.isBusyWith(HistoryWriter::Work::bulkChange); }

    // Moves live non-favourites over the count, age and storage limits to the trash and
    // deletes what has been in the trash longer than the trash period.
    void applyRetention();
    StorageUsage storageUsage() const;

    // How many entries each filter lists, indexed by filter, over the whole history (no
    // query). Taken in one walk by the first call after a change of entries() and kept until
    // the next, so views may ask at every repaint.
    using FilterCounts = HistoryRecordList::FilterCounts;
    const FilterCounts& filterCounts() const;

    // Data files, then thumbnails, of every representation, then of the screenshot's current
    // image; repeats kept.
    static std::vector<std::string> storedPaths(const ClipboardEntry& entry)
    {
        return HistoryRecordList::storedPaths(entry);
    }
    std::unordered_map<std::string, std::int64_t> storedFileSizes(const ClipboardEntry& entry) const;
    // The file's size, or the fallback when it cannot be measured. Files the history refers
    // to are measured once and remembered.
    std::int64_t fileSize(const std::string& path, std::int64_t fallback) const;

private:
    friend class HistoryRepairs;

    void start(Loaded loaded);
    // Every call that reads or changes the entries comes here first. Being told the entries
    // of the history is no change of it, so a const call may take them over too.
    void awaitEntries() const
    {
        if (pending_) {
            const_cast<HistoryStore*>(this)->takePendingEntries(false);
        }
    }
    // `announced`: on the store's thread as its own turn, where observers may be told at
    // once; otherwise inside some call, and they are told on a later turn.
    void takePendingEntries(bool announced);
    void recordQueuedCaptures();
    // Hands the files no entry refers to any more to the writer queue, or deletes them here
    // without one.
    void removeUnreferencedFilesSoon(const std::vector<std::string>& paths);
    void sortEntries();
    void notify(Change change);
    void entriesChanged() { notify(Change::entries); }
    // What the recorder and the trash ask of the history they change.
    void recordsChanged() override { entriesChanged(); }
    void storageFailed(std::optional<std::string> error) override { setStorageError(std::move(error)); }
    HistoryDatabaseResult<void> saveEntry(const ClipboardEntry& entry) override { return save(entry); }
    void applyLimits() override { applyRetention(); }
    void releaseFiles(const std::vector<std::string>& paths) override { removeUnreferencedFiles(paths); }
    void sortRecords() override { sortEntries(); }
    void writeRows(RowWrite write, std::function<void(bool)> done, bool successClearsError) override
    {
        writeRowsHereOrBehind(std::move(write), std::move(done), successClearsError);
    }
    void releaseFilesSoon(const std::vector<std::string>& paths) override
    {
        removeUnreferencedFilesSoon(paths);
    }
    void recordQueued() override { recordQueuedCaptures(); }
    // Writes here, or behind the writer queue's work while it is busy; either way a failure
    // sets storageError(), a success clears it unless `successClearsError` is false, and `done`
    // is told whether it was written.
    void writeRowsHereOrBehind(
        RowWrite write, std::function<void(bool)> done = {}, bool successClearsError = true);
    void finishWriteBehindWriter(
        const HistoryDatabaseResult<void>& written, const SaveDone& done, bool successClearsError = true);
    // The write on the writer queue, whether it is busy or not; `done` as writeRows() gives it.
    void writeBehindWriter(RowWrite write, SaveDone done, bool successClearsError = true);
    void removeUnreferencedFiles(const std::vector<std::string>& paths);

    HistoryDatabase& database_;
    AssetStore assets_;
    const base::Settings& settings_;
    HistoryStoreOptions options_;
    HistoryRecordList records_;
    HistoryRetention retention_ { settings_, options_.now };
    EntryView entriesView_
        = EntryView(std::ranges::ref_view<const std::deque<Record>>(records_.records()), EntryOf {});
    std::optional<std::string> storageError_;
    // Changes of entries() so far: every one is notified.
    std::uint64_t entriesChanges_ = 0;
    HistoryObservers observers_;
    HistoryWriter writer_ { database_, options_.storeThread };
    HistoryRecorder recorder_ { *this, records_, database_, assets_, writer_, options_ };
    HistoryTrash trash_ { *this, records_, database_, writer_, options_.now };
    std::shared_ptr<PendingLoad> pending_;
    // Work coming back from the writer queue checks this before touching the store.
    std::shared_ptr<HistoryStore*> self_ = std::make_shared<HistoryStore*>(this);
};

} // namespace quillarbor
