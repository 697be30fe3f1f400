#include "app/history/HistoryStore.h"

#include "app/history/HistoryRepairs.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "base/SerialQueue.h"
#include "platform/MainThread.h"

#include <algorithm>

namespace quillarbor {

HistoryStore::HistoryStore(HistoryDatabase& database, const AssetStore& assets,
    const base::Settings& settings, HistoryStoreOptions options)
    : HistoryStore(load(database, settings), database, assets, settings, std::move(options))
{ }

HistoryStore::HistoryStore(Loaded loaded, HistoryDatabase& database, const AssetStore& assets,
    const base::Settings& settings, HistoryStoreOptions options)
    : database_(database), assets_(assets), settings_(settings), options_(std::move(options))
{
    start(std::move(loaded));
}

HistoryStore::HistoryStore(std::shared_ptr<PendingLoad> pending, HistoryDatabase& database,
    const AssetStore& assets, const base::Settings& settings, HistoryStoreOptions options)
    : database_(database), assets_(assets), settings_(settings), options_(std::move(options)),
      pending_(std::move(pending))
{
    if (pending_->finished()) {
        takePendingEntries(true);
        return;
    }
    if (options_.storeThread == nullptr) {
        return;
    }
    pending_->whenFinished([&storeThread = *options_.storeThread, self = std::weak_ptr(self_)] {
        storeThread.post([self] {
            if (std::shared_ptr<HistoryStore*> store = self.lock(); store && (*store)->pending_) {
                (*store)->takePendingEntries(true);
            }
        });
    });
}

void HistoryStore::readPendingEntries()
{
    if (pending_) {
        pending_->ask();
    }
}

void HistoryStore::takePendingEntries(bool announced)
{
    // Taken first: whatever the start calls finds the entries in.
    std::shared_ptr<PendingLoad> pending = std::exchange(pending_, nullptr);
    Loaded loaded = pending->wait();
    // Inside another call, observers reading the history now would find it changing under
    // that call: they hear of it on a later turn.
    observers_.hold(!announced && options_.storeThread != nullptr);
    start(std::move(loaded));
    observers_.hold(false);
    base::log::info(base::LogCategory::Capture, "History loaded: {} entries", records_.records().size());
    if (std::vector<Change> held = observers_.release(); !held.empty()) {
        options_.storeThread->post([self = std::weak_ptr(self_), changes = std::move(held)] {
            if (std::shared_ptr<HistoryStore*> store = self.lock()) {
                for (Change change : changes) {
                    (*store)->notify(change);
                }
            }
        });
    }
    recordQueuedCaptures();
}

HistoryStore::~HistoryStore()
{
    // The load may end after the store: it then has nobody to tell.
    if (pending_) {
        pending_->whenFinished({});
    }
    // A write under way still commits; its entry is then in the file for the next start.
    writer_.close();
}

void HistoryStore::start(Loaded loaded)
{
    records_ = std::move(loaded.records);
    entriesChanged();
    if (loaded.failure) {
        setStorageError(std::move(loaded.failure));
        return;
    }
    HistoryRepairs repairs(*this);
    if (auto repaired = repairs.run(); !repaired) {
        setStorageError(repaired.error().description());
        return;
    }
    applyRetention();
    if (repairs.repaired()) {
        // The repairs read every entry once, and the keys, groups and copies they made on the
        // way would otherwise stay part of the resident memory: tens of megabytes for tens of
        // thousands of entries, the first time a history is opened by a release that repairs.
        base::releaseFreeMemory();
    }
}

void HistoryStore::applyRetention()
{
    awaitEntries();
    HistoryRetention::Verdict verdict = retention_.judge(records_);
    if (!verdict.trash.empty()) {
        moveToTrash(verdict.trash);
    }
    if (!verdict.expired.empty()) {
        deletePermanently(verdict.expired);
    }
    retention_.ran(std::move(verdict.run), entriesChanges_);
}

HistoryStore::StorageUsage HistoryStore::storageUsage() const
{
    awaitEntries();
    return HistoryRetention::usage(records_);
}

HistoryStore::ObserverToken HistoryStore::observe(Observer observer)
{
    return observers_.observe(std::move(observer));
}

void HistoryStore::removeObserver(ObserverToken token)
{
    observers_.remove(token);
}

void HistoryStore::notify(Change change)
{
    if (change == Change::entries) {
        records_.forgetFilterCounts();
        ++entriesChanges_;
    }
    observers_.notify(change);
}

void HistoryStore::setStorageError(std::optional<std::string> error)
{
    if (error == storageError_) {
        return;
    }
    storageError_ = std::move(error);
    notify(Change::storageError);
}

void HistoryStore::sortEntries()
{
    records_.sort();
    entriesChanged();
}

// --- Stored files -----------------------------------------------------------------------------

std::unordered_map<std::string, std::int64_t> HistoryStore::storedFileSizes(const ClipboardEntry& entry) const
{
    awaitEntries();
    return records_.storedFileSizes(entry);
}

std::int64_t HistoryStore::fileSize(const std::string& path, std::int64_t fallback) const
{
    awaitEntries();
    return records_.fileSize(path, fallback);
}

void HistoryStore::removeUnreferencedFiles(const std::vector<std::string>& paths)
{
    // The asset store deletes only what lies in its own folders and is not being handed to
    // an entry under construction.
    assets_.removeFiles(records_.takeUnreferenced(paths));
}

void HistoryStore::removeUnreferencedFilesSoon(const std::vector<std::string>& paths)
{
    std::vector<std::filesystem::path> unreferenced = records_.takeUnreferenced(paths);
    if (unreferenced.empty()) {
        return;
    }
    // Thousands of originals and thumbnails take a while to unlink. The asset store may be
    // used from any thread, and one handed out again meanwhile is spared as here.
    if (writer_.open()) {
        writer_.post([assets = assets_, unreferenced = std::move(unreferenced)](
                         HistoryDatabase&) { assets.removeFiles(unreferenced); });
    } else {
        assets_.removeFiles(unreferenced);
    }
}

} // namespace quillarbor
