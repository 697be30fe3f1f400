#include "app/history/HistoryStore.h"
#include "app/history/HistoryStore_p.h"

#include "app/entry/EntryPresentation.h"
#include "app/history/HistoryRepairs.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "base/SerialQueue.h"
#include "platform/MainThread.h"

#include <sys/stat.h>

#include <malloc.h>

#include <algorithm>
#include <system_error>
#include <thread>
#include <type_traits>

namespace quillarbor {

namespace {

// Runs `work(begin, end)` over shares of [0, count) on a few threads, this one among them,
// and returns when every share is done.
template<typename Work> void inShares(std::size_t count, std::size_t perShare, const Work& work)
{
    constexpr std::size_t maximumShares = 8;
    const std::size_t shares = std::clamp<std::size_t>(count / perShare, 1, maximumShares);
    auto share = [&](std::size_t index) { work(count * index / shares, count * (index + 1) / shares); };
    std::vector<std::jthread> helpers;
    helpers.reserve(shares - 1);
    std::size_t index = 1;
    for (; index < shares; ++index) {
        try {
            helpers.emplace_back(share, index);
        } catch (const std::system_error&) {
            break;
        }
    }
    // Whatever share no helper took is done here.
    for (std::size_t rest = index; rest < shares; ++rest) {
        share(rest);
    }
    share(0);
}

// Measures every stored file not measured yet, spread over a few threads: the storage limit
// needs the size of each one, and at a large history one stat after the other would hold up
// the launch. Each file record is written by exactly one thread.
template<typename StoredFiles> void measureStoredFiles(const StoredFiles& files)
{
    using File = std::remove_cvref_t<decltype(**files.begin())>;
    std::vector<File*> pending;
    for (const auto& file : files) {
        if (!file->measureTried) {
            pending.push_back(file.get());
        }
    }
    constexpr std::size_t filesPerShare = 256;
    inShares(pending.size(), filesPerShare, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            File& file = *pending[i];
            file.measureTried = true;
            struct stat info { };
            if (::stat(file.path.c_str(), &info) == 0) {
                file.measured = static_cast<std::int64_t>(info.st_size);
            }
        }
    });
}

} // namespace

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
    holdingNotifications_ = !announced && options_.storeThread != nullptr;
    start(std::move(loaded));
    holdingNotifications_ = false;
    base::log::info(base::LogCategory::Capture, "History loaded: {} entries", records_.records().size());
    if (!heldChanges_.empty()) {
        options_.storeThread->post([self = std::weak_ptr(self_), changes = std::exchange(heldChanges_, {})] {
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
    writer_.reset();
}

HistoryStore::Loaded HistoryStore::load(HistoryDatabase& database, const base::Settings& settings)
{
    return prepareLoad(database, settings)();
}

HistoryStore::LoadRest HistoryStore::prepareLoad(HistoryDatabase& database, const base::Settings& settings)
{
    const std::size_t expected = database.entryCountHint();
    // The limits applied once the store starts need the size of every stored file.
    const bool measure = Limits::read(settings).maximumStorageBytes > 0;
    if (database.searchTablesNeedRebuild()) {
        // The rebuild writes the tables from the entries on this connection: all of it now.
        Loaded loaded
            = readAndLayOut([&database] { return database.loadEntries(); }, expected, measure, &database);
        return [loaded = std::move(loaded)]() mutable { return std::move(loaded); };
    }
    HistoryDatabaseResult<HistoryDatabase::EntrySnapshot> snapshot = database.snapshotEntries();
    if (!snapshot) {
        return [failure = snapshot.error().description()] {
            Loaded loaded;
            loaded.failure = failure;
            return loaded;
        };
    }
    return [snapshot = std::move(*snapshot), expected, measure]() mutable {
        return readAndLayOut([&snapshot] { return snapshot.read(); }, expected, measure, nullptr);
    };
}

HistoryStore::Loaded HistoryStore::readAndLayOut(
    const std::function<HistoryDatabaseResult<std::vector<ClipboardEntry>>()>& read, std::size_t expected,
    bool measure, HistoryDatabase* rebuildFrom)
{
    Loaded loaded;
    // Tens of thousands of records take a while to make, and the reading leaves processors
    // free: they are made meanwhile, as many as the table suggests, and trimmed or added to
    // once the entries are in.
    std::deque<Record> records;
    std::jthread making;
    try {
        making = std::jthread([&records, expected] { records.resize(expected); });
    } catch (const std::system_error&) {
        // Made below instead.
    }
    auto entriesRead = read();
    if (making.joinable()) {
        making.join();
    }
    if (!entriesRead) {
        loaded.failure = entriesRead.error().description();
        return loaded;
    }
    if (rebuildFrom != nullptr) {
        if (auto rebuilt = rebuildFrom->rebuildSearchIndexIfNeeded(*entriesRead); !rebuilt) {
            loaded.failure = rebuilt.error().description();
        }
    }
    std::vector<ClipboardEntry>& entries = *entriesRead;

    // Entries share stored files, so their records are made one entry after the other; few
    // entries have any.
    std::vector<std::pair<std::size_t, std::vector<FileUse>>> files;
    for (std::size_t position = 0; position < entries.size(); ++position) {
        std::vector<FileUse> uses
            = HistoryRecordList::fileUses(entries[position], loaded.records.storedFiles());
        if (!uses.empty()) {
            files.emplace_back(position, std::move(uses));
        }
    }
    // Measured while the entries move into their records.
    std::jthread measuring;
    if (measure) {
        try {
            measuring = std::jthread(
                [&storedFiles = loaded.records.storedFiles()] { measureStoredFiles(storedFiles); });
        } catch (const std::system_error&) {
            measureStoredFiles(loaded.records.storedFiles());
        }
    }
    // Each entry is moved once, straight into its record; the records are made up front and
    // filled on a few threads, as tens of thousands of them take a while.
    records.resize(entries.size());
    loaded.records.records() = std::move(records);
    constexpr std::size_t entriesPerShare = 4096;
    inShares(entries.size(), entriesPerShare, [&](std::size_t begin, std::size_t end) {
        for (std::size_t position = begin; position < end; ++position) {
            Record& record = loaded.records.records()[position];
            record.entry = std::move(entries[position]);
            HistoryRecordList::describe(record);
            // Working out whether a text is a single link reads the whole text, compressed
            // for most: tens of thousands of them take a few hundred milliseconds, which the
            // library's first count of its categories would otherwise spend on the main thread.
            record.kind = effectiveKind(record.entry);
            // So is what its row and card read from every item of a long list.
            summarizeEntry(record.entry);
        }
    });
    for (auto& [position, uses] : files) {
        loaded.records.records()[position].files = std::move(uses);
    }
    loaded.records.setSorted(std::ranges::is_sorted(loaded.records.records(), std::ranges::greater {},
        [](const Record& record) { return record.entry.createdAt; }));
    // Before the files leave with the result.
    if (measuring.joinable()) {
        measuring.join();
    }
    // The decoded entries' first home, given up when they moved into their records, would
    // otherwise stay part of the resident memory of a long-running process.
    std::vector<ClipboardEntry>().swap(entries);
    ::malloc_trim(0);
    return loaded;
}

bool HistoryStore::PendingLoad::awaitAsked()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return asked_ != Ask::waiting; });
    return asked_ == Ask::asked;
}

void HistoryStore::PendingLoad::ask()
{
    answer(Ask::asked);
}

void HistoryStore::PendingLoad::abandon()
{
    answer(Ask::abandoned);
}

void HistoryStore::PendingLoad::answer(Ask answer)
{
    {
        std::lock_guard lock(mutex_);
        // The first answer holds.
        if (asked_ != Ask::waiting) {
            return;
        }
        asked_ = answer;
    }
    changed_.notify_all();
}

void HistoryStore::PendingLoad::finish(Loaded loaded)
{
    {
        std::lock_guard lock(mutex_);
        loaded_.emplace(std::move(loaded));
        // Under the lock: a store going away waits for it, and is not told after.
        if (then_) {
            std::exchange(then_, nullptr)();
        }
    }
    changed_.notify_all();
}

bool HistoryStore::PendingLoad::finished()
{
    std::lock_guard lock(mutex_);
    return loaded_.has_value() || taken_;
}

HistoryStore::Loaded HistoryStore::PendingLoad::wait()
{
    ask();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return loaded_.has_value(); });
    taken_ = true;
    Loaded loaded = std::move(*loaded_);
    loaded_.reset();
    return loaded;
}

void HistoryStore::PendingLoad::whenFinished(std::function<void()> then)
{
    {
        std::lock_guard lock(mutex_);
        if (!loaded_ && !taken_) {
            then_ = std::move(then);
            return;
        }
    }
    if (then) {
        then();
    }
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
    ObserverToken token = nextObserverToken_++;
    observers_.emplace_back(token, std::move(observer));
    return token;
}

void HistoryStore::removeObserver(ObserverToken token)
{
    std::erase_if(observers_, [&](const auto& registered) { return registered.first == token; });
}

void HistoryStore::notify(Change change)
{
    if (change == Change::entries) {
        records_.forgetFilterCounts();
        ++entriesChanges_;
    }
    if (holdingNotifications_) {
        if (std::ranges::find(heldChanges_, change) == heldChanges_.end()) {
            heldChanges_.push_back(change);
        }
        return;
    }
    // A copy, so an observer may remove itself or add others.
    std::vector<std::pair<ObserverToken, Observer>> current = observers_;
    for (const auto& [token, observer] : current) {
        observer(change);
    }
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
    if (openWriter()) {
        writer_->queue.async(
            [assets = assets_, unreferenced = std::move(unreferenced)] { assets.removeFiles(unreferenced); });
    } else {
        assets_.removeFiles(unreferenced);
    }
}

} // namespace quillarbor
