#include "app/history/HistoryStore.h"

#include "base/Files.h"
#include "base/Settings.h"
#include "base/Sha256.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/support/ProcessMemory.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor {
namespace {
// Its own corpus, apart from the search benchmark's beside it in the same program.
namespace storebench {

namespace fs = std::filesystem;

constexpr int entryCount = 50'000;
// One entry in 25 is a picture with an original and a thumbnail in the asset store.
constexpr int imageEvery = 25;
const Date firstCapture = Date(std::chrono::seconds(1'700'000'000));
// 37 s apart: the whole history spans 21 days, inside the default age limit.
constexpr std::chrono::seconds captureSpacing { 37 };

constexpr std::array words { "the", "meeting", "notes", "project", "deadline", "invoice", "customer",
    "release", "config", "connection", "contact", "server", "database", "timeout", "error", "warning",
    "please", "review", "update", "schedule", "budget", "design", "build", "deploy", "kubernetes",
    "container", "function", "variable", "return", "account", "address", "Zürich", "Café", "résumé", "東京",
    "会議", "payment", "shipping", "tracking", "number", "question", "answer", "library", "history",
    "summary", "report" };
constexpr std::array applications { "Firefox", "Terminal", "Text Editor", "Slack", "LibreOffice Writer" };

class TextMaker {
public:
    std::string text()
    {
        std::string text;
        int length = uniform(3, 30);
        for (int i = 0; i < length; ++i) {
            text += i > 0 ? " " : "";
            text += words[static_cast<std::size_t>(uniform(0, words.size() - 1))];
        }
        if (uniform(0, 4) == 0) {
            text = "https://example.com/connect/" + std::to_string(uniform(1, 999'999)) + "?ref=mail";
        }
        return text + (text.starts_with("https:") ? "&n=" : " ") + std::to_string(serial_++);
    }

    int uniform(int low, std::size_t high)
    {
        return std::uniform_int_distribution<int>(low, static_cast<int>(high))(random_);
    }

private:
    std::mt19937 random_ { 20250615 };
    int serial_ = 0;
};

ClipboardEntry textEntry(TextMaker& maker, Date at)
{
    ClipboardEntry entry = testing::capturedTextEntry(maker.text(), at);
    std::string name = applications[static_cast<std::size_t>(maker.uniform(0, applications.size() - 1))];
    entry.sourceApplication = SourceApplication { name, "org.example." + name, std::nullopt, std::nullopt };
    return entry;
}

ClipboardEntry imageEntry(const AssetStore& assets, int serial, Date at)
{
    std::string bytes = "picture " + std::to_string(serial) + std::string(2'000, 'p');
    StoredAsset stored = assets.store(bytes, "public.png").value();
    fs::path thumbnail = assets.thumbnailsURL() / (stored.sha256 + ".png");
    if (auto written = base::atomicWrite(thumbnail, std::string(500, 't')); !written) {
        std::fprintf(stderr, "%s\n", written.error().message.c_str());
        std::abort();
    }
    ClipboardRepresentation representation;
    representation.id = Uuid::random();
    representation.uti = "public.png";
    representation.byteCount = stored.byteCount;
    representation.sha256 = stored.sha256;
    representation.setStoragePath(stored.url.string());
    representation.setThumbnailPath(thumbnail.string());
    ImageMetadata metadata;
    metadata.pixelWidth = 640;
    metadata.pixelHeight = 480;
    metadata.pixelHash = stored.sha256;
    metadata.bitsPerComponent = 8;
    metadata.frameCount = 1;
    metadata.originalUTI = "public.png";
    metadata.isOriginalFile = true;
    metadata.isBitExact = true;
    representation.setImageMetadata(metadata);

    ClipboardEntry entry;
    entry.id = Uuid::random();
    entry.createdAt = at;
    entry.primaryKind = ClipboardKind::image;
    entry.fingerprint = base::sha256HexString(stored.sha256);
    entry.items.push_back(ClipboardItem { Uuid::random(), 0, { std::move(representation) } });
    return entry;
}

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
}

// One history of 50,000 entries per process, written through the real save path and
// opened once by a store, so the one-time repairs are behind it. Each benchmark that
// changes the history works on a copy of the file.
struct HistoryFixture {
    base::TemporaryFolder folder;
    std::optional<AssetStore> assets;
    base::Settings settings;
    Date now = firstCapture + captureSpacing * entryCount;

    static HistoryFixture& shared()
    {
        static HistoryFixture fixture;
        return fixture;
    }

    fs::path templateFile() const { return folder.path() / "Template" / "history.sqlite"; }

    HistoryDatabase openCopy(const std::string& name)
    {
        fs::path file = folder.path() / name / "history.sqlite";
        std::error_code ignored;
        fs::remove_all(file.parent_path(), ignored);
        fs::create_directories(file.parent_path());
        fs::copy_file(templateFile(), file);
        auto database = HistoryDatabase::open(file);
        if (!database) {
            fail(database.error().description());
        }
        return std::move(*database);
    }

    HistoryStoreOptions options()
    {
        HistoryStoreOptions options;
        options.now = [this] { return now; };
        return options;
    }

private:
    HistoryFixture() : folder(base::TemporaryFolder::create("HistoryStoreBench").value())
    {
        assets.emplace(AssetStore::create(folder.path()).value());
        TextMaker maker;
        std::vector<ClipboardEntry> entries;
        entries.reserve(entryCount);
        for (int i = 0; i < entryCount; ++i) {
            Date at = firstCapture + captureSpacing * i;
            entries.push_back(i % imageEvery == 0 ? imageEntry(*assets, i, at) : textEntry(maker, at));
        }
        {
            auto database = HistoryDatabase::open(templateFile());
            if (!database) {
                fail(database.error().description());
            }
            if (auto saved = database->saveEntries(entries); !saved) {
                fail(saved.error().description());
            }
            HistoryStore store(*database, *assets, settings, options());
            if (store.storageError() || store.entries().size() != entryCount) {
                fail("the benchmark history did not load whole");
            }
        }
    }
};

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::ranges::sort(values);
    return values[values.size() / 2];
}

double milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Open to ready: load and decode every payload, skip the recorded repairs, apply the limits
// (measuring each stored file once). Per entry: the bytes allocated and still in use, the
// bytes the allocator holds free once the load has given back what it could (left behind by
// the loading threads), and the growth of the resident set.
void BM_OpenToReady(benchmark::State& state)
{
    HistoryFixture& fixture = HistoryFixture::shared();
    HistoryDatabase database = fixture.openCopy("Open");
    std::size_t loaded = 0;
    double inUse = 0;
    double heldFree = 0;
    double resident = 0;
    for (auto _ : state) {
        ::malloc_trim(0);
        const struct mallinfo2 before = mallinfo2();
        const std::int64_t residentBefore = testing::processStatusBytes("VmRSS");
        auto store
            = std::make_unique<HistoryStore>(database, *fixture.assets, fixture.settings, fixture.options());
        const struct mallinfo2 after = mallinfo2();
        const std::int64_t residentAfter = testing::processStatusBytes("VmRSS");
        loaded = store->entries().size();
        const double count = static_cast<double>(std::max<std::size_t>(1, loaded));
        inUse = (static_cast<double>(after.uordblks) - static_cast<double>(before.uordblks)) / count;
        heldFree = (static_cast<double>(after.fordblks) - static_cast<double>(before.fordblks)) / count;
        resident = static_cast<double>(residentAfter - residentBefore) / count;
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(loaded);
    state.counters["bytesPerEntry"] = inUse;
    state.counters["freeHeldPerEntry"] = heldFree;
    state.counters["residentPerEntry"] = resident;
}
BENCHMARK(BM_OpenToReady)->Unit(benchmark::kMillisecond)->Iterations(5);

// One new text at the front of a history of 50,000 entries, with its database write and
// the limits. Below the count limit nothing else is written; at the limit every capture
// also moves the oldest entry to the trash, a second write.
void BM_InsertText(benchmark::State& state, bool atCountLimit)
{
    HistoryFixture& fixture = HistoryFixture::shared();
    HistoryDatabase database = fixture.openCopy("Insert");
    if (!atCountLimit && !fixture.settings.setInteger("maximumHistoryCount", 2 * entryCount)) {
        fail("could not raise the count limit");
    }
    {
        HistoryStore store(database, *fixture.assets, fixture.settings, fixture.options());
        TextMaker maker;
        std::vector<double> durations;
        for (auto _ : state) {
            state.PauseTiming();
            fixture.now += std::chrono::seconds(1);
            ClipboardEntry capture = textEntry(maker, fixture.now);
            state.ResumeTiming();
            auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(store.insert(std::move(capture)));
            durations.push_back(milliseconds(std::chrono::steady_clock::now() - start));
        }
        if (store.storageError()) {
            state.SkipWithError(store.storageError()->c_str());
        }
        state.counters["median_ms"] = median(durations);
    }
    (void)fixture.settings.remove("maximumHistoryCount");
}
BENCHMARK_CAPTURE(BM_InsertText, below_limits, false)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK_CAPTURE(BM_InsertText, at_count_limit, true)->Unit(benchmark::kMillisecond)->Iterations(500);

void runSearch(benchmark::State& state, const char* query, LibraryFilter filter)
{
    HistoryFixture& fixture = HistoryFixture::shared();
    HistoryDatabase database = fixture.openCopy("Search");
    HistoryStore store(database, *fixture.assets, fixture.settings, fixture.options());
    std::vector<double> durations;
    std::vector<double> databaseDurations;
    std::size_t matches = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        matches = store.search(query, filter).size();
        durations.push_back(milliseconds(std::chrono::steady_clock::now() - start));
        // The database's share of it, for telling the two layers apart.
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(database.searchEntryIDs(query));
        databaseDurations.push_back(milliseconds(std::chrono::steady_clock::now() - start));
        state.ResumeTiming();
    }
    if (store.storageError()) {
        state.SkipWithError(store.storageError()->c_str());
    }
    state.counters["matches"] = static_cast<double>(matches);
    state.counters["median_ms"] = median(durations);
    state.counters["database_median_ms"] = median(databaseDurations);
}

// "471": a few hundred entries (serial numbers); "kub": about a quarter of the history;
// "con": most of it (connection, contact, config, the links). The filters that must look
// at the entry's kind, and the blank query that only filters.
void BM_SearchAndFilter(benchmark::State& state, const char* query, LibraryFilter filter)
{
    runSearch(state, query, filter);
}
BENCHMARK_CAPTURE(BM_SearchAndFilter, few_text, "471", LibraryFilter::text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchAndFilter, quarter_text, "kub", LibraryFilter::text)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchAndFilter, blank_links, "", LibraryFilter::links)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchAndFilter, many_text, "con", LibraryFilter::text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchAndFilter, many_all, "con", LibraryFilter::all)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchAndFilter, many_links, "con", LibraryFilter::links)->Unit(benchmark::kMillisecond);

// The steps of an insert on their own: the limits over a full history that needs no change,
// and the database write of one text entry.
void BM_ApplyRetentionUnchanged(benchmark::State& state)
{
    HistoryFixture& fixture = HistoryFixture::shared();
    HistoryDatabase database = fixture.openCopy("Retention");
    HistoryStore store(database, *fixture.assets, fixture.settings, fixture.options());
    for (auto _ : state) {
        store.applyRetention();
    }
}
BENCHMARK(BM_ApplyRetentionUnchanged)->Unit(benchmark::kMillisecond);

void BM_DatabaseUpsertText(benchmark::State& state)
{
    HistoryFixture& fixture = HistoryFixture::shared();
    HistoryDatabase database = fixture.openCopy("Upsert");
    TextMaker maker;
    for (auto _ : state) {
        state.PauseTiming();
        ClipboardEntry entry = textEntry(maker, fixture.now);
        state.ResumeTiming();
        benchmark::DoNotOptimize(database.upsert(entry));
    }
}
BENCHMARK(BM_DatabaseUpsertText)->Unit(benchmark::kMillisecond)->Iterations(300);

// What opening spends in the database layer: reading and decoding every payload. Decoding
// is shared out over the processors the process may use, so `taskset -c 0,1` shows what a
// two-core machine gets.
void BM_DatabaseLoadEntries(benchmark::State& state)
{
    HistoryFixture& fixture = HistoryFixture::shared();
    HistoryDatabase database = fixture.openCopy("Load");
    for (auto _ : state) {
        benchmark::DoNotOptimize(database.loadEntries());
    }
}
BENCHMARK(BM_DatabaseLoadEntries)->Unit(benchmark::kMillisecond)->Iterations(5);

// Clearing the non-favourites of 50,000 entries and then emptying the trash, each one
// transaction on the store's writer queue, until the history shows it; the main thread's
// share (choosing the entries, then taking the result in) as a counter. Emptying deletes the
// image entries' files too, so these run last.
void runBulkChange(benchmark::State& state, bool emptyTheTrash)
{
    HistoryFixture& fixture = HistoryFixture::shared();
    std::vector<double> mainThread;
    platform::FakeMainThread storeThread;
    HistoryStoreOptions options = fixture.options();
    options.storeThread = &storeThread;
    // Outside the loop, so that closing them (which waits for the files being deleted) is
    // not timed.
    std::unique_ptr<HistoryStore> store;
    std::optional<HistoryDatabase> database;
    auto await = [&] {
        double spent = 0;
        while (store->isChangingInBackground()) {
            auto start = std::chrono::steady_clock::now();
            storeThread.runPending();
            spent += milliseconds(std::chrono::steady_clock::now() - start);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return spent;
    };
    for (auto _ : state) {
        state.PauseTiming();
        store.reset();
        database.reset();
        database.emplace(fixture.openCopy("Bulk"));
        store = std::make_unique<HistoryStore>(*database, *fixture.assets, fixture.settings, options);
        if (emptyTheTrash) {
            store->clearNonFavorites();
            await();
        }
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        if (emptyTheTrash) {
            store->emptyTrash();
        } else {
            store->clearNonFavorites();
        }
        double spent = milliseconds(std::chrono::steady_clock::now() - start);
        spent += await();
        mainThread.push_back(spent);
        if (store->storageError()) {
            state.SkipWithError(store->storageError()->c_str());
        }
    }
    store.reset();
    state.counters["main_thread_ms"] = median(mainThread);
}

void BM_ClearNonFavorites(benchmark::State& state)
{
    runBulkChange(state, false);
}
BENCHMARK(BM_ClearNonFavorites)->Unit(benchmark::kMillisecond)->Iterations(3);

// For comparison, the database write the clear used to make: every entry rewritten in one
// transaction, payload and search rows alike.
void BM_ClearNonFavoritesPerEntryWrite(benchmark::State& state)
{
    HistoryFixture& fixture = HistoryFixture::shared();
    for (auto _ : state) {
        state.PauseTiming();
        HistoryDatabase database = fixture.openCopy("PerEntry");
        std::vector<ClipboardEntry> entries = database.loadEntries().value();
        for (ClipboardEntry& entry : entries) {
            entry.deletedAt = fixture.now;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(database.saveEntries(entries));
    }
}
BENCHMARK(BM_ClearNonFavoritesPerEntryWrite)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EmptyTrash(benchmark::State& state)
{
    runBulkChange(state, true);
}
BENCHMARK(BM_EmptyTrash)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace storebench
} // namespace
} // namespace quillarbor
