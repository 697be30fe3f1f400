#include "app/history/HistoryLoader.h"

#include "app/entry/EntryPresentation.h"
#include "app/history/HistoryLimits.h"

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

HistoryLoaded HistoryLoader::load(HistoryDatabase& database, const base::Settings& settings)
{
    return prepare(database, settings)();
}

HistoryLoader::Rest HistoryLoader::prepare(HistoryDatabase& database, const base::Settings& settings)
{
    const std::size_t expected = database.entryCountHint();
    // The limits applied once the store starts need the size of every stored file.
    const bool measure = HistoryLimits::read(settings).maximumStorageBytes > 0;
    if (database.searchTablesNeedRebuild()) {
        // The rebuild writes the tables from the entries on this connection: all of it now.
        HistoryLoaded loaded
            = readAndLayOut([&database] { return database.loadEntries(); }, expected, measure, &database);
        return [loaded = std::move(loaded)]() mutable { return std::move(loaded); };
    }
    HistoryDatabaseResult<HistoryDatabase::EntrySnapshot> snapshot = database.snapshotEntries();
    if (!snapshot) {
        return [failure = snapshot.error().description()] {
            HistoryLoaded loaded;
            loaded.failure = failure;
            return loaded;
        };
    }
    return [snapshot = std::move(*snapshot), expected, measure]() mutable {
        return readAndLayOut([&snapshot] { return snapshot.read(); }, expected, measure, nullptr);
    };
}

HistoryLoaded HistoryLoader::readAndLayOut(
    const std::function<HistoryDatabaseResult<std::vector<ClipboardEntry>>()>& read, std::size_t expected,
    bool measure, HistoryDatabase* rebuildFrom)
{
    HistoryLoaded loaded;
    // Tens of thousands of records take a while to make, and the reading leaves processors
    // free: they are made meanwhile, as many as the table suggests, and trimmed or added to
    // once the entries are in.
    std::deque<HistoryRecord> records;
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
    std::vector<std::pair<std::size_t, std::vector<HistoryFileUse>>> files;
    for (std::size_t position = 0; position < entries.size(); ++position) {
        std::vector<HistoryFileUse> uses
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
            HistoryRecord& record = loaded.records.records()[position];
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
        [](const HistoryRecord& record) { return record.entry.createdAt; }));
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

} // namespace quillarbor
