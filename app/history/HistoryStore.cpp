#include "app/history/HistoryStore.h"

#include "app/entry/DuplicateIdentity.h"
#include "app/history/HistoryRepairs.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "base/SerialQueue.h"
#include "base/Text.h"
#include "platform/MainThread.h"

#include <sys/stat.h>

#include <malloc.h>

#include <algorithm>
#include <system_error>
#include <thread>
#include <type_traits>

namespace quillarbor {

namespace {

bool newerFirst(const ClipboardEntry& a, const ClipboardEntry& b)
{
    return a.createdAt > b.createdAt;
}

// The source of the earliest of the entries (the first of equal times), or the fallback's
// when there are none.
std::optional<SourceApplication> originalSource(
    const std::vector<const ClipboardEntry*>& entries, const ClipboardEntry& fallback)
{
    const ClipboardEntry* earliest = nullptr;
    for (const ClipboardEntry* entry : entries) {
        if (earliest == nullptr || entry->createdAt < earliest->createdAt) {
            earliest = entry;
        }
    }
    return earliest != nullptr ? earliest->sourceApplication : fallback.sourceApplication;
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

std::vector<std::filesystem::path> asFilePaths(const std::vector<std::string>& paths)
{
    return { paths.begin(), paths.end() };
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
    base::log::info(base::LogCategory::Capture, "History loaded: {} entries", entries_.size());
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

// A second connection to the database file and the one thread that uses it. The queue is
// declared last, so it is joined before the connection closes.
struct HistoryStore::Writer {
    explicit Writer(HistoryDatabase connection) : connection(std::move(connection)) { }

    HistoryDatabase connection;
    base::SerialQueue queue { "com.quillarbor.history-writer", base::LogCategory::Capture };
};

// One recording whose row goes to the writer queue, and back.
struct HistoryStore::BackgroundWrite {
    ClipboardEntry record;
    std::optional<EncodedEntry> encoded;
    // What the row and its search rows come to, about.
    std::size_t rowBytes = 0;
    bool isNew = false;
    // The capture's stored files, given up again when the write is refused.
    std::vector<std::string> capturePaths;
    RecordCompletion done;
};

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
        std::vector<FileUse> uses = fileUses(entries[position], loaded.storedFiles);
        if (!uses.empty()) {
            files.emplace_back(position, std::move(uses));
        }
    }
    // Measured while the entries move into their records.
    std::jthread measuring;
    if (measure) {
        try {
            measuring
                = std::jthread([&storedFiles = loaded.storedFiles] { measureStoredFiles(storedFiles); });
        } catch (const std::system_error&) {
            measureStoredFiles(loaded.storedFiles);
        }
    }
    // Each entry is moved once, straight into its record; the records are made up front and
    // filled on a few threads, as tens of thousands of them take a while.
    records.resize(entries.size());
    loaded.entries = std::move(records);
    constexpr std::size_t entriesPerShare = 4096;
    inShares(entries.size(), entriesPerShare, [&](std::size_t begin, std::size_t end) {
        for (std::size_t position = begin; position < end; ++position) {
            Record& record = loaded.entries[position];
            record.entry = std::move(entries[position]);
            describe(record);
            // Working out whether a text is a single link reads the whole text, compressed
            // for most: tens of thousands of them take a few hundred milliseconds, which the
            // library's first count of its categories would otherwise spend on the main thread.
            record.kind = effectiveKind(record.entry);
        }
    });
    for (auto& [position, uses] : files) {
        loaded.entries[position].files = std::move(uses);
    }
    loaded.sorted = std::ranges::is_sorted(loaded.entries, newerFirst, &Record::entry);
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
    entries_ = std::move(loaded.entries);
    storedFiles_ = std::move(loaded.storedFiles);
    sorted_ = loaded.sorted;
    entriesChanged();
    if (loaded.failure) {
        setStorageError(std::move(loaded.failure));
        return;
    }
    if (auto repaired = HistoryRepairs(*this).run(); !repaired) {
        setStorageError(repaired.error().description());
        return;
    }
    applyRetention();
}

HistoryStore::Record HistoryStore::makeRecord(ClipboardEntry entry, StoredFiles& storedFiles)
{
    Record record;
    record.files = fileUses(entry, storedFiles);
    record.entry = std::move(entry);
    describe(record);
    return record;
}

std::vector<HistoryStore::FileUse> HistoryStore::fileUses(
    const ClipboardEntry& entry, StoredFiles& storedFiles)
{
    std::vector<FileUse> uses;
    forEachStoredFile(entry, [&](const std::string& path, std::int64_t fallback) {
        auto known = storedFiles.find(std::string_view(path));
        if (known == storedFiles.end()) {
            known = storedFiles.insert(std::make_shared<StoredFile>(path)).first;
        }
        uses.push_back(FileUse { *known, fallback });
    });
    return uses;
}

void HistoryStore::describe(Record& record)
{
    const ClipboardEntry& entry = record.entry;
    record.matchableScreenshot = entry.screenshot && entry.screenshot->currentImage
        && entry.screenshot->currentRevision == entry.screenshot->documentRevision;
}

std::int64_t HistoryStore::sizeOf(const FileUse& use) const
{
    StoredFile& file = *use.file;
    if (!file.measureTried) {
        file.measureTried = true;
        struct stat info { };
        if (::stat(file.path.c_str(), &info) == 0) {
            file.measured = static_cast<std::int64_t>(info.st_size);
        }
    }
    return file.measured.value_or(use.fallback);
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
        filterCounts_.reset();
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
    if (!sorted_) {
        std::ranges::stable_sort(entries_, newerFirst, &Record::entry);
        sorted_ = true;
    }
    entriesChanged();
}

const ClipboardEntry* HistoryStore::newestLiveEntry() const
{
    const ClipboardEntry* newest = nullptr;
    for (const ClipboardEntry& entry : entries()) {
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

// --- Recording -------------------------------------------------------------------------------

namespace {

constexpr std::size_t largeEntryBytes = 8 * 1024 * 1024;

std::size_t inlineTextBytes(const ClipboardEntry& entry)
{
    std::size_t bytes = 0;
    for (const ClipboardRepresentation* representation : entry.representations()) {
        bytes += representation->inlineText.size();
    }
    return bytes;
}

// Roughly what the entry's row and search rows come to: its texts, and the fields each
// representation writes beside them (a list of 100,000 files is large without any text).
std::size_t estimatedRowBytes(const ClipboardEntry& entry)
{
    constexpr std::size_t perRepresentation = 256;
    std::size_t bytes = inlineTextBytes(entry);
    for (const ClipboardItem& item : entry.items) {
        bytes += perRepresentation * item.representations.size();
    }
    return bytes;
}

} // namespace

HistoryStore::InsertResult HistoryStore::record(ClipboardEntry capture, std::optional<EncodedEntry> encoded)
{
    awaitEntries();
    return *recordCapture(std::move(capture), std::move(encoded), nullptr);
}

void HistoryStore::recordInOrder(
    ClipboardEntry capture, std::optional<EncodedEntry> encoded, RecordCompletion done)
{
    queuedCaptures_.push_back({ std::move(capture), std::move(encoded), std::move(done) });
    if (pending_ && options_.storeThread != nullptr) {
        // Recorded as soon as the entries are in, which a capture must be compared with.
        return;
    }
    recordQueuedCaptures();
}

void HistoryStore::recordQueuedCaptures()
{
    awaitEntries();
    // A completion that records again lands in the queue and is taken by the loop below.
    if (recordingQueued_) {
        return;
    }
    recordingQueued_ = true;
    while (!writerBusy() && !queuedCaptures_.empty()) {
        QueuedCapture next = std::move(queuedCaptures_.front());
        queuedCaptures_.pop_front();
        if (std::optional<InsertResult> result
            = recordCapture(std::move(next.capture), std::move(next.encoded), &next.done)) {
            if (next.done) {
                next.done(*result);
            }
        }
    }
    recordingQueued_ = false;
}

bool HistoryStore::openWriter()
{
    if (writer_) {
        return true;
    }
    if (options_.storeThread == nullptr) {
        return false;
    }
    HistoryDatabaseResult<HistoryDatabase> sibling = database_.openSibling();
    if (!sibling) {
        // An in-memory database, or a file that cannot be opened twice: written here.
        base::log::error(
            base::LogCategory::Capture, "History writer unavailable: {}", sibling.error().description());
        options_.storeThread = nullptr;
        return false;
    }
    writer_ = std::make_unique<Writer>(std::move(*sibling));
    return true;
}

void HistoryStore::startBackgroundWrite(BackgroundWrite write)
{
    writeInFlight_ = true;
    writer_->queue.async([write = std::move(write), &connection = writer_->connection,
                             &storeThread = *options_.storeThread, self = std::weak_ptr(self_)]() mutable {
        HistoryDatabaseResult<void> written = write.encoded ? connection.upsert(write.record, *write.encoded)
                                                            : connection.upsert(write.record);
        // The payload is as large as the copy; it is not carried back.
        write.encoded.reset();
        if (written) {
            // Nor is a huge text: the history reads it back from the row when it is needed.
            connection.readLargeTextsFromRow(write.record);
        }
        if (write.rowBytes >= largeEntryBytes) {
            // SQLite's full-text tables keep the last search text they were handed (megabytes
            // for a list of 100,000 files) bound in statements of their own until their
            // connection closes: a fresh connection takes over from here.
            if (HistoryDatabaseResult<HistoryDatabase> fresh = connection.openSibling()) {
                connection = std::move(*fresh);
            }
        }
        base::releaseFreeMemory();
        storeThread.post([write = std::move(write), written = std::move(written), self]() mutable {
            if (std::shared_ptr<HistoryStore*> store = self.lock()) {
                (*store)->finishBackgroundWrite(std::move(write), std::move(written));
            }
        });
    });
}

void HistoryStore::writeRows(RowWrite write, std::function<void(bool)> done, bool successClearsError)
{
    if (!writerBusy()) {
        HistoryDatabaseResult<void> written = write(database_);
        if (!written) {
            setStorageError(written.error().description());
        } else if (successClearsError) {
            setStorageError(std::nullopt);
        }
        if (done) {
            done(written.has_value());
        }
        return;
    }
    writeBehindWriter(
        std::move(write),
        [done = std::move(done)](const HistoryDatabaseResult<void>& written) {
            if (done) {
                done(written.has_value());
            }
        },
        successClearsError);
}

void HistoryStore::writeBehindWriter(RowWrite write, SaveDone done, bool successClearsError)
{
    ++writesBehindWriter_;
    writer_->queue.async([write = std::move(write), done = std::move(done), &connection = writer_->connection,
                             &storeThread = *options_.storeThread, self = std::weak_ptr(self_),
                             successClearsError]() mutable {
        HistoryDatabaseResult<void> written = write(connection);
        storeThread.post([written = std::move(written), done = std::move(done), self, successClearsError] {
            if (std::shared_ptr<HistoryStore*> store = self.lock()) {
                (*store)->finishWriteBehindWriter(written, done, successClearsError);
            }
        });
    });
}

void HistoryStore::writeBeside(RowWrite write, RowWriteDone done)
{
    if (!openWriter()) {
        HistoryDatabaseResult<void> written = write(database_);
        if (done) {
            done(written);
        }
        return;
    }
    writer_->queue.async([write = std::move(write), done = std::move(done), &connection = writer_->connection,
                             &storeThread = *options_.storeThread, self = std::weak_ptr(self_)]() mutable {
        HistoryDatabaseResult<void> written = write(connection);
        if (!done) {
            return;
        }
        storeThread.post([written = std::move(written), done = std::move(done), self] {
            if (self.lock()) {
                done(written);
            }
        });
    });
}

void HistoryStore::finishWriteBehindWriter(
    const HistoryDatabaseResult<void>& written, const SaveDone& done, bool successClearsError)
{
    --writesBehindWriter_;
    if (!written) {
        setStorageError(written.error().description());
    } else if (successClearsError) {
        setStorageError(std::nullopt);
    }
    if (done) {
        done(written);
    }
    recordQueuedCaptures();
}

void HistoryStore::finishBackgroundWrite(BackgroundWrite write, HistoryDatabaseResult<void> written)
{
    writeInFlight_ = false;
    if (written) {
        // The entry it took over, wherever other changes have moved it meanwhile.
        const Uuid id = write.record.id;
        if (std::erase_if(entries_, [&](const Record& record) { return record.entry.id == id; }) > 0) {
            entriesChanged();
        }
        entries_.push_front(makeRecord(std::move(write.record)));
        sorted_
            = sorted_ && (entries_.size() < 2 || entries_[0].entry.createdAt >= entries_[1].entry.createdAt);
        entriesChanged();
        setStorageError(std::nullopt);
    } else {
        // The history never showed the capture, so only its files are given up.
        setStorageError(written.error().description());
        write.isNew = false;
        removeUnreferencedFiles(write.capturePaths);
    }
    applyRetention();
    base::releaseFreeMemory();
    if (write.done) {
        write.done({ write.isNew, written.has_value() });
    }
    recordQueuedCaptures();
}

std::optional<HistoryStore::InsertResult> HistoryStore::recordCapture(
    ClipboardEntry capture, std::optional<EncodedEntry> encoded, RecordCompletion* deferTo)
{
    // From here on the history decides about the capture's files, also when it drops it.
    assets_.settle(asFilePaths(storedPaths(capture)));
    if (options_.remoteClipboard.isEmptyPlaceholder && options_.remoteClipboard.isEmptyPlaceholder(capture)) {
        return InsertResult { false, true };
    }
    const ClipboardEntry* newest = newestLiveEntry();

    // One walk finds both the screenshot whose image this may be and the live entry with
    // the same fingerprint that a plain recording takes over.
    const Record* screenshotMatch = nullptr;
    auto sameFingerprint = entries_.end();
    for (auto record = entries_.begin(); record != entries_.end(); ++record) {
        if (screenshotMatch == nullptr && record->matchableScreenshot
            && matchesScreenshotImage(capture, record->entry)) {
            screenshotMatch = &*record;
            break;
        }
        if (sameFingerprint == entries_.end() && record->entry.fingerprint == capture.fingerprint
            && !record->entry.isInTrash()) {
            sameFingerprint = record;
        }
    }

    if (screenshotMatch != nullptr) {
        const ClipboardEntry& matched = screenshotMatch->entry;
        auto gap = capture.createdAt > matched.createdAt ? capture.createdAt - matched.createdAt
                                                         : matched.createdAt - capture.createdAt;
        bool recent = &matched == newest || gap <= duplicateMergeWindow;
        ClipboardEntry moved = matched;
        moved.createdAt = std::max(capture.createdAt, matched.createdAt);
        if (auto saved = save(moved); !saved) {
            setStorageError(saved.error().description());
            return InsertResult { false, false };
        }
        return InsertResult { !recent, true };
    }

    std::vector<const ClipboardEntry*> duplicates;
    bool passedNewest = newest == nullptr;
    for (const ClipboardEntry& entry : entries()) {
        if (isRecentDuplicate(entry, capture) || (&entry == newest && hasSameContent(entry, capture))) {
            duplicates.push_back(&entry);
        }
        passedNewest = passedNewest || &entry == newest;
        // Newest first: nothing further down can lie within the window.
        if (sorted_ && passedNewest && entry.createdAt + duplicateMergeWindow < capture.createdAt) {
            break;
        }
    }
    if (std::ranges::any_of(
            duplicates, [&](const ClipboardEntry* d) { return d->fingerprint != capture.fingerprint; })) {
        const bool isNew = mergeDuplicates(capture, duplicates);
        // The merge clears the error when its batch is written, and sets it when not.
        return InsertResult { isNew, !storageError_.has_value() };
    }
    bool isNew = duplicates.empty();

    const std::size_t rowBytes = encoded ? encoded->payloadBytes() : estimatedRowBytes(capture);
    if (deferTo != nullptr && rowBytes >= options_.backgroundWriteBytes && openWriter()) {
        BackgroundWrite write;
        write.isNew = isNew;
        write.rowBytes = rowBytes;
        write.capturePaths = storedPaths(capture);
        write.done = std::move(*deferTo);
        if (sameFingerprint != entries_.end()) {
            // The older entry's row is written, with the capture's items; until the write
            // commits, the history keeps showing it as it was.
            encoded.reset();
            ClipboardEntry& older = sameFingerprint->entry;
            ClipboardItems olderItems = std::move(older.items);
            write.record = older;
            older.items = std::move(olderItems);
            write.record.createdAt = capture.createdAt;
            write.record.items = std::move(capture.items);
            if (isNew) {
                write.record.sourceApplication = std::move(capture.sourceApplication);
            }
            write.record.deletedAt.reset();
        } else {
            write.record = std::move(capture);
        }
        write.encoded = std::move(encoded);
        startBackgroundWrite(std::move(write));
        return std::nullopt;
    }

    // What a failed write puts back.
    const bool wasSorted = sorted_;
    std::optional<std::pair<std::size_t, ClipboardEntry>> takenOver;
    const std::vector<std::string> capturePaths = storedPaths(capture);

    ClipboardEntry record = std::move(capture);
    if (sameFingerprint != entries_.end()) {
        // The row written is the older entry's, not the capture the payload was made from.
        encoded.reset();
        takenOver.emplace(
            static_cast<std::size_t>(sameFingerprint - entries_.begin()), sameFingerprint->entry);
        ClipboardEntry previous = std::move(sameFingerprint->entry);
        entries_.erase(sameFingerprint);
        entriesChanged();
        previous.createdAt = record.createdAt;
        previous.items = std::move(record.items);
        if (isNew) {
            previous.sourceApplication = std::move(record.sourceApplication);
        }
        previous.deletedAt.reset();
        record = std::move(previous);
    }

    entries_.push_front(makeRecord(std::move(record)));
    sorted_ = sorted_ && (entries_.size() < 2 || entries_[0].entry.createdAt >= entries_[1].entry.createdAt);
    entriesChanged();

    bool stored = true;
    const bool large = inlineTextBytes(entries_.front().entry) >= largeEntryBytes;
    auto written = encoded ? database_.upsert(entries_.front().entry, *encoded)
                           : database_.upsert(entries_.front().entry);
    encoded.reset();
    if (written) {
        database_.readLargeTextsFromRow(entries_.front().entry);
        setStorageError(std::nullopt);
    } else {
        // Nothing of the capture reached the file, so nothing of it stays in memory either:
        // an entry shown now and gone after a restart would be lost without a word.
        setStorageError(written.error().description());
        isNew = false;
        stored = false;
        entries_.pop_front();
        if (takenOver) {
            entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(takenOver->first),
                makeRecord(std::move(takenOver->second)));
        }
        sorted_ = wasSorted;
        removeUnreferencedFiles(capturePaths);
        entriesChanged();
    }
    applyRetention();
    if (large) {
        // Writing a huge text makes copies of it on the way (its payload, the search rows);
        // the heap would keep their pages.
        base::releaseFreeMemory();
    }
    return InsertResult { isNew, stored };
}

bool HistoryStore::matchesScreenshotImage(
    const ClipboardEntry& capture, const ClipboardEntry& candidate) const
{
    if (candidate.isInTrash() || !candidate.screenshot
        || candidate.screenshot->currentRevision != candidate.screenshot->documentRevision
        || !candidate.screenshot->currentImage) {
        return false;
    }
    const ClipboardRepresentation& image = *candidate.screenshot->currentImage;
    ClipboardEntry current;
    current.id = candidate.id;
    current.createdAt = candidate.createdAt;
    current.sourceApplication = candidate.sourceApplication;
    current.isPinned = candidate.isPinned;
    current.lastUsedAt = candidate.lastUsedAt;
    current.useCount = candidate.useCount;
    current.primaryKind = ClipboardKind::image;
    current.fingerprint = image.sha256 ? base::DigestText(*image.sha256) : candidate.fingerprint;
    current.items.push_back(ClipboardItem { Uuid::random(), 0, { image } });
    if (hasSameContent(capture, current)) {
        return true;
    }
    if (!image.sha256) {
        return false;
    }
    for (const ClipboardRepresentation* representation : capture.representations()) {
        if (representation->sha256 == image.sha256) {
            return true;
        }
    }
    return false;
}

bool HistoryStore::mergeDuplicates(
    const ClipboardEntry& capture, const std::vector<const ClipboardEntry*>& duplicates)
{
    std::vector<const ClipboardEntry*> group = duplicates;
    group.push_back(&capture);
    const ClipboardEntry* survivor = preferredSurvivor(group);
    if (survivor == nullptr) {
        survivor = &capture;
    }

    ClipboardEntry merged = *survivor;
    merged.sourceApplication = originalSource(duplicates, capture);
    for (const ClipboardEntry* member : group) {
        merged.createdAt = std::max(merged.createdAt, member->createdAt);
        merged.isPinned = merged.isPinned || member->isPinned;
        merged.useCount = std::max(merged.useCount, member->useCount);
        if (member->lastUsedAt && (!merged.lastUsedAt || *member->lastUsedAt > *merged.lastUsedAt)) {
            merged.lastUsedAt = member->lastUsedAt;
        }
    }

    std::vector<ClipboardEntry> written;
    written.reserve(group.size());
    for (const ClipboardEntry* member : group) {
        if (member->id == survivor->id) {
            written.push_back(merged);
        } else {
            ClipboardEntry trashed = *member;
            trashed.deletedAt = options_.now();
            written.push_back(std::move(trashed));
        }
    }

    if (auto saved = database_.saveEntries(written); !saved) {
        setStorageError(saved.error().description());
        return false;
    }
    IdSet writtenIds;
    for (const ClipboardEntry& entry : written) {
        writtenIds.insert(entry.id);
    }
    std::erase_if(entries_, [&](const Record& r) { return writtenIds.contains(r.entry.id); });
    for (ClipboardEntry& entry : written) {
        database_.readLargeTextsFromRow(entry);
        entries_.push_back(makeRecord(std::move(entry)));
    }
    sorted_ = false;
    sortEntries();
    setStorageError(std::nullopt);
    applyRetention();
    return false;
}

void HistoryStore::returnUnkeptFiles(const ClipboardEntry& entry)
{
    awaitEntries();
    std::vector<std::filesystem::path> files = asFilePaths(storedPaths(entry));
    assets_.settle(files);
    // Content-addressed: the same picture copied earlier shares its original with this entry.
    std::erase_if(files, [this](const std::filesystem::path& file) {
        return storedFiles_.contains(std::string_view(file.native()));
    });
    assets_.removeFiles(files);
}

HistoryDatabaseResult<void> HistoryStore::save(const ClipboardEntry& entry)
{
    awaitEntries();
    std::optional<std::vector<std::string>> previousPaths;
    if (auto found = std::ranges::find(entries(), entry.id, &ClipboardEntry::id); found != entries().end()) {
        previousPaths = storedPaths(*found);
    }
    // Queued writes of this entry, if any, go first; the writer's own connection makes the
    // wait one for the queue, not also for the file's lock.
    HistoryDatabaseResult<void> written = writerBusy()
        ? writer_->queue.sync(
            [&entry, &connection = writer_->connection] { return connection.upsert(entry); })
        : database_.upsert(entry);
    if (!written) {
        return written;
    }
    std::erase_if(entries_, [&](const Record& r) { return r.entry.id == entry.id; });
    entries_.push_back(makeRecord(entry));
    sorted_ = false;
    sortEntries();
    assets_.settle(asFilePaths(storedPaths(entry)));
    if (previousPaths) {
        removeUnreferencedFiles(*previousPaths);
    }
    applyRetention();
    return {};
}

void HistoryStore::saveSoon(ClipboardEntry entry, SaveDone done)
{
    awaitEntries();
    if (!openWriter()) {
        HistoryDatabaseResult<void> saved = save(entry);
        setStorageError(saved ? std::nullopt : std::optional(saved.error().description()));
        if (done) {
            done(saved);
        }
        return;
    }
    std::vector<std::string> previousPaths;
    // A save that changes nothing the limits read but the entry's files (an editor marking its
    // record out of date, or giving it a new picture) spares the walk of the whole history
    // when the limits would leave it as it is.
    bool limitsHold = false;
    auto found = std::ranges::find_if(entries_, [&](const Record& r) { return r.entry.id == entry.id; });
    if (found != entries_.end() && found->entry.createdAt == entry.createdAt) {
        // Its place in the list stays: nothing to sort.
        previousPaths = storedPaths(found->entry);
        const bool sameMarks
            = found->entry.isPinned == entry.isPinned && found->entry.deletedAt == entry.deletedAt;
        const bool fresh = lastLimitsRun_ && lastLimitsRun_->changes == entriesChanges_;
        *found = makeRecord(entry);
        limitsHold = sameMarks && fresh && limitsStillHold(*found, previousPaths);
        entriesChanged();
        if (limitsHold) {
            lastLimitsRun_->changes = entriesChanges_;
        }
    } else {
        if (found != entries_.end()) {
            previousPaths = storedPaths(found->entry);
            entries_.erase(found);
        }
        entries_.push_back(makeRecord(entry));
        sorted_ = false;
        sortEntries();
    }
    assets_.settle(asFilePaths(storedPaths(entry)));
    // A refused row leaves the file naming the old version's files: they stay until one commits.
    writeBehindWriter(
        [entry = std::move(entry)](HistoryDatabase& database) { return database.upsert(entry); },
        [this, previousPaths = std::move(previousPaths), done = std::move(done)](
            const HistoryDatabaseResult<void>& written) {
            if (written) {
                removeUnreferencedFilesSoon(previousPaths);
            }
            if (done) {
                done(written);
            }
        });
    if (!limitsHold) {
        applyRetention();
    }
}

void HistoryStore::markUsed(const Uuid& id)
{
    awaitEntries();
    auto found = std::ranges::find_if(entries_, [&](const Record& r) { return r.entry.id == id; });
    if (found == entries_.end()) {
        return;
    }
    found->entry.lastUsedAt = options_.now();
    found->entry.useCount += 1;
    entriesChanged();
    if (!writerBusy()) {
        const ClipboardEntry& entry = found->entry;
        writeRows([&entry](HistoryDatabase& database) { return database.upsert(entry); });
        return;
    }
    writeRows([entry = found->entry](HistoryDatabase& database) { return database.upsert(entry); });
}

// --- Trash and deletion ------------------------------------------------------------------------

std::vector<ClipboardEntry> HistoryStore::updateEntries(
    const IdSet& ids, const std::function<void(ClipboardEntry&)>& change)
{
    std::vector<ClipboardEntry> changed;
    if (ids.empty()) {
        return changed;
    }
    for (Record& record : entries_) {
        if (ids.contains(record.entry.id)) {
            change(record.entry);
            changed.push_back(record.entry);
        }
    }
    // Once for the lot: observers recount the whole history at each notification.
    if (!changed.empty()) {
        entriesChanged();
    }
    return changed;
}

void HistoryStore::saveChangedEntries(const std::vector<ClipboardEntry>& changed)
{
    if (changed.empty()) {
        return;
    }
    if (!writerBusy()) {
        writeRows([&changed](HistoryDatabase& database) { return database.saveEntries(changed); });
        return;
    }
    writeRows([changed](HistoryDatabase& database) { return database.saveEntries(changed); });
}

void HistoryStore::moveToTrash(const IdSet& ids)
{
    awaitEntries();
    changeEntriesNow({ BulkChange::Kind::trash, ids, options_.now(), false });
}

void HistoryStore::deletePermanently(const IdSet& ids)
{
    awaitEntries();
    changeEntriesNow({ BulkChange::Kind::remove, ids, options_.now(), false });
}

void HistoryStore::changeEntriesNow(BulkChange change)
{
    // Moving nothing to the trash writes nothing, so it has nothing to say about an error
    // that stands.
    if (change.kind == BulkChange::Kind::trash && std::ranges::none_of(entries_, [&](const Record& record) {
            return change.ids.contains(record.entry.id);
        })) {
        return;
    }
    if (!writerBusy()) {
        applyBulkChange(change, writeBulkChange(database_, change));
        return;
    }
    // A long write holds the file: the history changes at once and the rows follow behind
    // that write, in order. Files go only once their rows have, so the rows a restart brings
    // back after a refused change still have them.
    std::vector<std::string> paths = applyBulkChangeToEntries(change);
    writeRows([change](HistoryDatabase& database) { return writeBulkChange(database, change); },
        [this, paths = std::move(paths)](bool written) {
            if (written) {
                removeUnreferencedFilesSoon(paths);
            }
        },
        successClearsError(change));
}

bool HistoryStore::successClearsError(const BulkChange& change)
{
    // A trash move saves the entries it changed, as any save does; a deletion saves none, so
    // an error a failed save left still holds after it.
    return change.kind == BulkChange::Kind::trash;
}

HistoryDatabaseResult<void> HistoryStore::writeBulkChange(HistoryDatabase& database, const BulkChange& change)
{
    switch (change.kind) {
    case BulkChange::Kind::trash:
        return database.trashEntries(change.ids, change.at, change.keepRule);
    case BulkChange::Kind::remove:
        return database.deleteEntries(change.ids, change.keepRule);
    }
    return {};
}

void HistoryStore::startBulkChange(BulkChange change)
{
    if (change.ids.empty()) {
        return;
    }
    if (!openWriter()) {
        applyBulkChange(change, writeBulkChange(database_, change));
        (void)database_.checkpoint();
        return;
    }
    ++bulkChangesInFlight_;
    writer_->queue.async([change = std::move(change), &connection = writer_->connection,
                             &storeThread = *options_.storeThread, self = std::weak_ptr(self_)]() mutable {
        HistoryDatabaseResult<void> written = writeBulkChange(connection, change);
        storeThread.post([change = std::move(change), written = std::move(written), self]() mutable {
            if (std::shared_ptr<HistoryStore*> store = self.lock()) {
                HistoryStore& history = **store;
                --history.bulkChangesInFlight_;
                history.applyBulkChange(change, std::move(written));
                history.recordQueuedCaptures();
            }
        });
    });
    // Shown as soon as it commits; the log is copied into the file right after, on the
    // writer's thread. A log left uncopied is copied by a later commit: nothing is lost, so
    // the storage error keeps what the change itself said.
    writer_->queue.async([&connection = writer_->connection] {
        if (HistoryDatabaseResult<void> checkpointed = connection.checkpoint(); !checkpointed) {
            base::log::error(base::LogCategory::Capture, "History checkpoint failed: {}",
                checkpointed.error().description());
        }
    });
}

void HistoryStore::applyBulkChange(const BulkChange& change, HistoryDatabaseResult<void> written)
{
    if (!written) {
        // The transaction left the file as it was, so the history stays as it is too.
        setStorageError(written.error().description());
        return;
    }
    std::vector<std::string> paths = applyBulkChangeToEntries(change);
    if (successClearsError(change)) {
        setStorageError(std::nullopt);
    }
    removeUnreferencedFilesSoon(paths);
}

std::vector<std::string> HistoryStore::applyBulkChangeToEntries(const BulkChange& change)
{
    // The rule the file applied, so that memory and file agree on entries changed meanwhile.
    auto chosen = [&](const ClipboardEntry& entry) {
        if (!change.ids.contains(entry.id)) {
            return false;
        }
        if (!change.keepRule) {
            return true;
        }
        return change.kind == BulkChange::Kind::trash ? !entry.isInTrash() && !entry.isPinned
                                                      : entry.isInTrash();
    };
    std::size_t changed = 0;
    std::vector<std::string> paths;
    if (change.kind == BulkChange::Kind::trash) {
        for (Record& record : entries_) {
            if (chosen(record.entry)) {
                record.entry.deletedAt = change.at;
                ++changed;
            }
        }
    } else {
        changed = std::erase_if(entries_, [&](const Record& record) {
            if (!chosen(record.entry)) {
                return false;
            }
            for (const FileUse& use : record.files) {
                paths.push_back(use.file->path);
            }
            return true;
        });
    }
    if (changed > 0) {
        entriesChanged();
    }
    return paths;
}

// --- Search, favourites and restore -------------------------------------------------------------

std::vector<const ClipboardEntry*> HistoryStore::search(std::string_view query, LibraryFilter filter)
{
    awaitEntries();
    base::LogInterval interval("History Search", base::LogCategory::Search);
    std::optional<IdSet> ids;
    if (!base::trimWhitespaceAndNewlines(query).empty()) {
        if (auto found = database_.searchEntryIDs(query); found) {
            ids = std::move(*found);
            setStorageError(std::nullopt);
        } else {
            ids.emplace();
            setStorageError(found.error().description());
        }
    }
    return list(ids ? &*ids : nullptr, filter);
}

std::vector<const ClipboardEntry*> HistoryStore::list(
    const IdSet* found, LibraryFilter filter, std::size_t among)
{
    awaitEntries();
    std::vector<const ClipboardEntry*> result;
    if ((found && found->empty()) || among == 0) {
        return result;
    }
    if (among != std::numeric_limits<std::size_t>::max()) {
        // The filter decides which entries count towards `among`, whatever `found` holds.
        for (const Record& record : entries_) {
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
    for (const Record& record : entries_) {
        // The id test first: both are pure, and it is the cheaper one.
        if ((!found || found->contains(record.entry.id)) && listedBy(filter, record)) {
            result.push_back(&record.entry);
        }
    }
    return result;
}

// LibraryFilter's matches(), with the entry's effective kind worked out once per entry
// rather than on every search.
bool HistoryStore::listedBy(LibraryFilter filter, const Record& record)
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

const HistoryStore::FilterCounts& HistoryStore::filterCounts() const
{
    awaitEntries();
    if (filterCounts_) {
        return *filterCounts_;
    }
    FilterCounts counts {};
    auto add = [&counts](LibraryFilter filter) { ++counts[static_cast<std::size_t>(filter)]; };
    for (const Record& record : entries_) {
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

void HistoryStore::setPinned(bool pinned, const IdSet& ids)
{
    awaitEntries();
    saveChangedEntries(updateEntries(ids, [&](ClipboardEntry& entry) { entry.isPinned = pinned; }));
    sortEntries();
    if (!pinned) {
        applyRetention();
    }
}

void HistoryStore::restore(const IdSet& ids)
{
    awaitEntries();
    Date now = options_.now();
    std::vector<ClipboardEntry> changed = updateEntries(ids, [&](ClipboardEntry& entry) {
        entry.deletedAt.reset();
        entry.createdAt = now;
    });
    if (!changed.empty()) {
        sorted_ = false;
    }
    saveChangedEntries(changed);
    sortEntries();
    applyRetention();
}

void HistoryStore::clearNonFavorites()
{
    awaitEntries();
    BulkChange change { BulkChange::Kind::trash, {}, options_.now(), true };
    for (const ClipboardEntry& entry : entries()) {
        if (!entry.isInTrash() && !entry.isPinned) {
            change.ids.insert(entry.id);
        }
    }
    startBulkChange(std::move(change));
}

void HistoryStore::emptyTrash()
{
    awaitEntries();
    BulkChange change { BulkChange::Kind::remove, {}, options_.now(), true };
    for (const ClipboardEntry& entry : entries()) {
        if (entry.isInTrash()) {
            change.ids.insert(entry.id);
        }
    }
    startBulkChange(std::move(change));
}

// --- Stored files -----------------------------------------------------------------------------

std::vector<std::string> HistoryStore::storedPaths(const ClipboardEntry& entry)
{
    std::vector<std::string> paths;
    forEachStoredFile(entry, [&](const std::string& path, std::int64_t) { paths.push_back(path); });
    return paths;
}

std::unordered_map<std::string, std::int64_t> HistoryStore::storedFileSizes(const ClipboardEntry& entry) const
{
    awaitEntries();
    std::unordered_map<std::string, std::int64_t> sizes;
    forEachStoredFile(entry,
        [&](const std::string& path, std::int64_t fallback) { sizes[path] = fileSize(path, fallback); });
    return sizes;
}

std::int64_t HistoryStore::fileSize(const std::string& path, std::int64_t fallback) const
{
    awaitEntries();
    if (auto known = storedFiles_.find(std::string_view(path)); known != storedFiles_.end()) {
        return sizeOf(FileUse { *known, fallback });
    }
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_size) : fallback;
}

std::vector<std::filesystem::path> HistoryStore::takeUnreferenced(const std::vector<std::string>& paths)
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

void HistoryStore::removeUnreferencedFiles(const std::vector<std::string>& paths)
{
    // The asset store deletes only what lies in its own folders and is not being handed to
    // an entry under construction.
    assets_.removeFiles(takeUnreferenced(paths));
}

void HistoryStore::removeUnreferencedFilesSoon(const std::vector<std::string>& paths)
{
    std::vector<std::filesystem::path> unreferenced = takeUnreferenced(paths);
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
