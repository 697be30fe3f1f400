#include "app/history/HistoryDatabase.h"
#include "app/library/ContentView.h"
#include "app/library/EntryDetailsView.h"
#include "app/library/EntryImageCache.h"
#include "app/library/HistoryListModel.h"
#include "app/library/HistoryListView.h"
#include "app/library/HistoryTable.h"
#include "app/library/LibrarySidebarView.h"
#include "app/library/SourceApplicationIconCache.h"
#include "base/Log.h"
#include "bench/OffscreenBenchmarkMain.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/app/model/ShellTestEnvironment.h"

#include <QApplication>
#include <QScrollBar>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include <time.h>

namespace quillarbor {
namespace {

using Clock = std::chrono::steady_clock;

// A history of `count` entries in a real database: texts, and every fifth an image whose
// thumbnail is one of 500 real PNG files, so scrolling streams thumbnails through the cache.
struct LibraryWorld {
    testing::ShellTestEnvironment world;
    std::unique_ptr<AppModel> model;

    explicit LibraryWorld(int count)
    {
        base::log::setMinimumLevel(base::LogLevel::error);
        const std::filesystem::path thumbnails = world.baseFolder() / "BenchThumbnails";
        std::filesystem::create_directories(thumbnails);
        std::vector<std::string> thumbnailPaths;
        for (int i = 0; i < 500; ++i) {
            std::string path = (thumbnails / (std::to_string(i) + ".png")).string();
            QImage image(256, 160, QImage::Format_ARGB32);
            image.fill(QColor::fromHsv(i * 7 % 360, 160, 220));
            image.save(QString::fromStdString(path), "PNG");
            thumbnailPaths.push_back(path);
        }
        {
            auto database = HistoryDatabase::open(world.baseFolder() / "Database/history.sqlite").value();
            std::vector<ClipboardEntry> entries;
            const Date now = std::chrono::system_clock::now();
            for (int i = 0; i < count; ++i) {
                ClipboardEntry entry;
                if (i % 5 == 1) {
                    entry = testing::entryWithItems(
                        ClipboardKind::image, { { testing::imageRepresentation("public.png", 256, 160) } });
                    entry.items[0].representations[0].setThumbnailPath(
                        thumbnailPaths[static_cast<std::size_t>(i) % 500]);
                    entry.fingerprint = base::sha256HexString("image " + std::to_string(i));
                    entry.createdAt = now - std::chrono::seconds(10 * (i + 1));
                } else {
                    entry = testing::capturedTextEntry("clipboard text number " + std::to_string(i)
                            + " with a second clause that makes the row wrap onto its next line",
                        now - std::chrono::seconds(10 * (i + 1)));
                }
                entry.sourceApplication = testing::sourceApplication("Text Editor", "org.example.TextEditor");
                entries.push_back(std::move(entry));
            }
            if (!database.saveEntries(entries)) {
                std::abort();
            }
        }
        model = std::move(AppModel::create(world.services()).value());
    }
};

LibraryWorld& world50k()
{
    static LibraryWorld world(50'000);
    return world;
}

// Opening the window: building it over the history and painting its first frame.
void windowOpenToFirstFrame(benchmark::State& state)
{
    LibraryWorld& world = world50k();
    EntryImageCache images;
    SourceApplicationIconCache icons;
    for (auto _ : state) {
        world.model->setSelectedEntryIDs({});
        ContentView window(*world.model, images, icons);
        window.resize(1120, 700);
        window.show();
        window.repaint();
        benchmark::DoNotOptimize(window.list().rows().rowCount());
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(windowOpenToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The calling thread's own CPU time: on a shared, loaded machine the wall clock also counts
// the time other processes held the core.
double threadMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double percentile(std::vector<double> values, double fraction)
{
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()))];
}

// Scrolling through the whole history a page at a time, the limit rising as the end comes
// into view and thumbnails decoding on the workers: main-thread time per frame.
void scrollFrames(benchmark::State& state)
{
    LibraryWorld& world = world50k();
    std::atomic<int> decodesOnMainThread = 0;
    QThread* mainThread = QThread::currentThread();
    EntryImageCache images([&](const QString& path) {
        if (QThread::currentThread() == mainThread) {
            ++decodesOnMainThread;
        }
        return QImage(path);
    });
    SourceApplicationIconCache icons;
    std::vector<double> frames;
    std::vector<double> cpu;
    for (auto _ : state) {
        world.model->setSearchQuery("");
        world.model->setLibraryResultLimit(100);
        HistoryListView view(*world.model, images, icons);
        view.resize(600, 800);
        view.show();
        QApplication::processEvents();
        QScrollBar* bar = view.table().verticalScrollBar();
        for (int frame = 0; frame < 600; ++frame) {
            auto start = Clock::now();
            const double cpuStart = threadMilliseconds();
            bar->setValue(bar->value() + 700);
            view.table().viewport()->repaint();
            QApplication::processEvents();
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            cpu.push_back(threadMilliseconds() - cpuStart);
        }
        state.counters["rows"] = view.rows().rowCount();
    }
    state.counters["median_ms"] = percentile(frames, 0.5);
    state.counters["p99_ms"] = percentile(frames, 0.99);
    state.counters["median_cpu_ms"] = percentile(cpu, 0.5);
    state.counters["p99_cpu_ms"] = percentile(cpu, 0.99);
    state.counters["main_thread_decodes"] = decodesOnMainThread.load();
}
BENCHMARK(scrollFrames)->Unit(benchmark::kMillisecond)->Iterations(2);

// One keystroke in the search field to the list repainted with the query's own rows (the
// first answer, its first page when the history is long) and on to the whole answer's rows.
void searchKeystroke(benchmark::State& state)
{
    LibraryWorld& world = world50k();
    EntryImageCache images;
    SourceApplicationIconCache icons;
    HistoryListView view(*world.model, images, icons);
    view.resize(600, 800);
    view.show();
    QApplication::processEvents();
    const std::string queries[] = { "number 4", "number 42" };
    int next = 0;
    bool answered = false;
    QObject::connect(
        world.model.get(), &AppModel::libraryEntriesChanged, &view, [&answered] { answered = true; });
    // The search runs on the worker: the keystroke repaints the rows it had, and each answer
    // repaints again when it is taken in. The iteration is the way to the first answer's rows.
    double keystrokeMs = 0;
    double answerMs = 0;
    double completeMs = 0;
    for (auto _ : state) {
        const auto typed = Clock::now();
        answered = false;
        world.model->setSearchQuery(queries[next++ % 2]);
        view.table().viewport()->repaint();
        keystrokeMs += std::chrono::duration<double, std::milli>(Clock::now() - typed).count();
        while (!answered) {
            if (world.world.mainThread.runPending() == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
        }
        auto start = Clock::now();
        view.table().viewport()->repaint();
        answerMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.PauseTiming();
        world.model->waitForSearchWorker();
        world.world.mainThread.runPending();
        view.table().viewport()->repaint();
        completeMs += std::chrono::duration<double, std::milli>(Clock::now() - typed).count();
        state.ResumeTiming();
    }
    state.counters["keystroke_main_ms"] = keystrokeMs / static_cast<double>(state.iterations());
    state.counters["answer_repaint_ms"] = answerMs / static_cast<double>(state.iterations());
    state.counters["to_complete_ms"] = completeMs / static_cast<double>(state.iterations());
    world.model->setSearchQuery("");
}
// A fixed count of keystrokes: each also waits, untimed, for the whole answer, so two seconds
// of timed ones took twenty.
BENCHMARK(searchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(200);

// The sidebar's counts after a change of the history.
void sidebarCounts(benchmark::State& state)
{
    LibraryWorld& world = world50k();
    LibrarySidebarView sidebar(*world.model);
    // A real change of the history each time (one entry's use count), so nothing is counted
    // from what an earlier round kept; the change itself is not timed.
    const Uuid used = (*world.model->history().entries().begin()).id;
    for (auto _ : state) {
        state.PauseTiming();
        world.model->history().markUsed(used);
        state.ResumeTiming();
        QApplication::processEvents();
        benchmark::DoNotOptimize(sidebar.count(LibraryFilter::all));
    }
}
BENCHMARK(sidebarCounts)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A new selection to a repainted inspector.
void selectionToInspector(benchmark::State& state)
{
    LibraryWorld& world = world50k();
    EntryImageCache images;
    SourceApplicationIconCache icons;
    EntryInspectorView inspector(*world.model, images, icons);
    inspector.resize(320, 800);
    inspector.show();
    std::vector<const ClipboardEntry*> listed = world.model->libraryEntries();
    const Uuid first = listed[0]->id;
    const Uuid second = listed[1]->id;
    int next = 0;
    for (auto _ : state) {
        world.model->setSelectedEntryIDs({ next++ % 2 ? first : second });
        inspector.repaint();
    }
}
BENCHMARK(selectionToInspector)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A history of a list of 100,000 files, as a file manager's copy is recorded, and a short
// text.
struct FileListWorld {
    testing::ShellTestEnvironment world;
    std::unique_ptr<AppModel> model;

    FileListWorld()
    {
        base::log::setMinimumLevel(base::LogLevel::error);
        auto database = HistoryDatabase::open(world.baseFolder() / "Database/history.sqlite").value();
        std::vector<std::vector<ClipboardRepresentation>> items;
        for (int i = 0; i < 100'000; ++i) {
            items.push_back({ testing::capturedTextRepresentation(
                "file:///home/user/Archive/document-" + std::to_string(i) + ".txt", "public.file-url") });
        }
        ClipboardEntry list = testing::entryWithItems(ClipboardKind::file, std::move(items));
        list.fingerprint = base::sha256HexString("list");
        list.createdAt = std::chrono::system_clock::now();
        ClipboardEntry text = testing::capturedTextEntry(
            "a short text", std::chrono::system_clock::now() - std::chrono::seconds(10));
        if (!database.saveEntries({ list, text })) {
            std::abort();
        }
        model = std::move(AppModel::create(world.services()).value());
    }
};

// The inspector at a width it has in the window going from a short text to a list of 100,000
// files and back, repainted each time, as selecting the list or recording it while the
// library is open rebuilds the pane. A round's time holds both; list_cpu_ms is the main
// thread's CPU time for the list alone (the median).
void fileListToInspector(benchmark::State& state)
{
    static FileListWorld world;
    EntryImageCache images;
    SourceApplicationIconCache icons;
    EntryInspectorView inspector(*world.model, images, icons);
    inspector.resize(320, 700);
    inspector.show();
    std::vector<const ClipboardEntry*> listed = world.model->libraryEntries();
    if (listed.size() != 2 || listed[0]->items.size() != 100'000) {
        state.SkipWithError("the list is not the newest entry");
        return;
    }
    const Uuid list = listed[0]->id;
    const Uuid text = listed[1]->id;
    std::vector<double> listTimes;
    for (auto _ : state) {
        world.model->setSelectedEntryIDs({ text });
        inspector.repaint();
        const double started = threadMilliseconds();
        world.model->setSelectedEntryIDs({ list });
        inspector.repaint();
        listTimes.push_back(threadMilliseconds() - started);
    }
    state.counters["list_cpu_ms"] = percentile(listTimes, 0.5);
}
BENCHMARK(fileListToInspector)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
