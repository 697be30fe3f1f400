// The capture path of a list of 100,000 files a user copies from a file manager, without the
// X server: the entry built from the pasteboard's read (every file URL parsed, its file looked
// at, every representation given its identifier and hash), its row's encoding, and the row
// written into a real history file as the history's writer thread writes it. The files are
// empty, as a fresh list of new documents is, so none of them is read or stored.

#include "app/history/AssetStore.h"
#include "app/history/HistoryDatabase.h"
#include "app/pasteboard/PasteboardPayload.h"
#include "app/pasteboard/PasteboardTypes.h"
#include "tests/support/TemporaryDirectory.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace quillarbor {
namespace {

// 100,000 empty files and the payload that names them, made once for the whole run.
struct FileList {
    testing::TemporaryDirectory folder;
    std::unique_ptr<AssetStore> assets;
    PasteboardPayload payload;

    explicit FileList(int count)
    {
        const std::filesystem::path files = folder / "files";
        std::filesystem::create_directories(files);
        assets = std::make_unique<AssetStore>(AssetStore::create(folder / "Assets").value());
        payload.capturedAt = Date(std::chrono::seconds(1'700'000'000));
        for (int index = 0; index < count; ++index) {
            const std::filesystem::path file = files / ("document-" + std::to_string(index) + ".txt");
            std::ofstream { file };
            payload.items.push_back({ index,
                { PasteboardPayload::Representation::text(
                    std::string(pasteboardTypes::fileURL), "file://" + file.string()) } });
        }
    }

    static FileList& shared()
    {
        static FileList list(100'000);
        return list;
    }
};

ClipboardEntry builtEntry(const FileList& list)
{
    return std::move(**list.payload.makeEntry(*list.assets));
}

void BM_FileListEntryBuild(benchmark::State& state)
{
    const FileList& list = FileList::shared();
    for (auto _ : state) {
        auto entry = list.payload.makeEntry(*list.assets);
        if (!entry || !*entry) {
            state.SkipWithError("no entry was built");
            return;
        }
        benchmark::DoNotOptimize(entry);
    }
}
BENCHMARK(BM_FileListEntryBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FileListEntryEncode(benchmark::State& state)
{
    const ClipboardEntry entry = builtEntry(FileList::shared());
    for (auto _ : state) {
        HistoryDatabaseResult<EncodedEntry> encoded = HistoryDatabase::encode(entry);
        if (!encoded) {
            state.SkipWithError("the entry was not encoded");
            return;
        }
        benchmark::DoNotOptimize(encoded);
    }
}
BENCHMARK(BM_FileListEntryEncode)->Unit(benchmark::kMillisecond)->Iterations(5);

// The writer's part: the row and its search rows from the payload encoded beforehand, as the
// capture thread hands it over.
void BM_FileListEntryWrite(benchmark::State& state)
{
    const ClipboardEntry entry = builtEntry(FileList::shared());
    const EncodedEntry encoded = HistoryDatabase::encode(entry).value();
    for (auto _ : state) {
        state.PauseTiming();
        testing::TemporaryDirectory folder;
        HistoryDatabase first = HistoryDatabase::open(folder / "history.sqlite").value();
        HistoryDatabase database = first.openSibling().value();
        state.ResumeTiming();
        if (!database.upsert(entry, encoded)) {
            state.SkipWithError("the row was not written");
            return;
        }
    }
}
BENCHMARK(BM_FileListEntryWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace quillarbor
