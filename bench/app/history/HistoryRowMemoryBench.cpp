// The memory a long file list's row takes on its way into the history's file: the list of
// 100,000 files a user copies from a file manager, encoded and written by the history
// database. Written as one payload text made whole before the write (`whole`) beside the
// database's own encoding, whose items go into the row a piece at a time (`encoded`). The
// peak is this process's resident set above what it held before the encoding, the entry
// itself being made beforehand.

#include "app/entry/TextFolding.h"
#include "app/history/HistoryDatabase.h"
#include "tests/support/ProcessMemory.h"
#include "tests/support/TemporaryDirectory.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

namespace quillarbor {
namespace {

ClipboardEntry fileListEntry(int files)
{
    ClipboardEntry entry;
    entry.id = Uuid::random();
    entry.createdAt = Date(std::chrono::seconds(1'700'000'000));
    entry.primaryKind = ClipboardKind::file;
    entry.fingerprint = std::string(64, 'f');
    for (int index = 0; index < files; ++index) {
        ClipboardRepresentation url;
        url.id = Uuid::random();
        url.uti = "public.file-url";
        url.inlineText
            = "file:///home/ada/Projects/archive/2024/scans/document-" + std::to_string(index) + ".txt";
        entry.items.push_back(ClipboardItem { Uuid::random(), index, { std::move(url) } });
    }
    return entry;
}

void BM_FileListRowWrite(benchmark::State& state, bool whole)
{
    const ClipboardEntry entry = fileListEntry(static_cast<int>(state.range(0)));
    double peakBytes = 0;
    double rowBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testing::TemporaryDirectory folder;
        // Written as the history writes a large row: on the connection of its writer thread.
        HistoryDatabase first = HistoryDatabase::open(folder / "history.sqlite").value();
        HistoryDatabase database = first.openSibling().value();
        ::malloc_trim(0);
        const std::int64_t before = testing::processStatusBytes("VmRSS");
        testing::resetPeakResidentSet();
        state.ResumeTiming();
        HistoryDatabaseResult<EncodedEntry> encoded = whole
            ? HistoryDatabaseResult<EncodedEntry>(EncodedEntry { entry.id, clipboardEntryText(entry).value(),
                foldForSearch(HistoryDatabase::searchContent(entry)), {}, {} })
            : HistoryDatabase::encode(entry);
        if (!encoded || !database.upsert(entry, *encoded)) {
            state.SkipWithError("the row was not written");
            return;
        }
        rowBytes = static_cast<double>(encoded->payloadBytes());
        encoded = HistoryDatabaseResult<EncodedEntry>();
        state.PauseTiming();
        peakBytes = std::max(peakBytes, static_cast<double>(testing::processStatusBytes("VmHWM") - before));
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = peakBytes / (1024 * 1024);
    state.counters["row_MiB"] = rowBytes / (1024 * 1024);
}
BENCHMARK_CAPTURE(BM_FileListRowWrite, whole, true)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_FileListRowWrite, encoded, false)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
} // namespace quillarbor
