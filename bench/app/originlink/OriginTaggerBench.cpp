// An agent's application coming to the front over a history of 50,000 entries, 10,000 of them
// images, with the tagger wired as the application wires it: what the main thread spends on the
// activation itself and, once the fingerprint is back, on the match and the republication.
#include "app/history/HistoryDatabase.h"
#include "app/model/AppModel.h"
#include "app/model/BaseFolder.h"
#include "app/originlink/OriginPasteboardSnapshot.h"
#include "base/Log.h"
#include "base/Sha256.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/model/ShellTestEnvironment.h"
#include "tests/support/TestImages.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace quillarbor {
namespace {

constexpr int taggerHistorySize = 50'000;
constexpr int taggerImageEntries = 10'000;
const platform::RunningApplication cursorApplication { "Cursor", "cursor", 4200 };

double millisecondsSince(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

void addMedianAndMax(benchmark::State& state, const std::string& name, std::vector<double> times)
{
    std::ranges::sort(times);
    state.counters[name + "_median_ms"] = times[times.size() / 2];
    state.counters[name + "_max_ms"] = times.back();
}

// `state.range(0)`: 0 when the history stays as it is between activations, 1 when an entry is
// used before each one, as a copy in between would.
void BM_AgentApplicationActivation(benchmark::State& state)
{
    base::log::setMinimumLevel(base::LogLevel::error);
    testing::ShellTestEnvironment world;
    const std::string png
        = testing::encodeImage(testing::patternPixels(64, 48, 3), testing::TestImageFormat::png);
    const std::vector<platform::PasteboardWriteItem> copied {
        { { platform::PasteboardFlavour::data("public.png", png) } }
    };
    world.pasteboard.copy(copied);
    const std::string fingerprint = OriginPasteboardSnapshot::take(world.pasteboard)->fingerprint();

    // The image on the pasteboard is the oldest one, so nothing is found early by luck.
    const Date now = std::chrono::system_clock::now();
    std::vector<ClipboardEntry> entries;
    entries.reserve(taggerHistorySize);
    for (int i = 0; i < taggerHistorySize; ++i) {
        const Date at = now - std::chrono::seconds(10 * (i + 1));
        if (i % (taggerHistorySize / taggerImageEntries) == 0) {
            const std::string sha = base::sha256HexString("image " + std::to_string(i));
            ClipboardRepresentation image = testing::imageRepresentation("public.png", 64, 48);
            image.sha256 = sha;
            image.isOriginalRepresentation = true;
            ClipboardEntry entry = testing::entryWithItems(ClipboardKind::image, { { std::move(image) } });
            entry.createdAt = at;
            entry.fingerprint = i + taggerHistorySize / taggerImageEntries >= taggerHistorySize
                ? fingerprint
                : base::sha256HexString("pasteboard " + std::to_string(i));
            entries.push_back(std::move(entry));
        } else {
            entries.push_back(testing::capturedTextEntry("clipboard text number " + std::to_string(i), at));
        }
    }
    {
        auto database = HistoryDatabase::open(world.baseFolder() / baseFolderPaths::database);
        if (!database || !database->saveEntries(entries)) {
            state.SkipWithError("could not seed the history");
            return;
        }
    }
    const std::filesystem::path agents = world.baseFolder() / baseFolderPaths::agents;
    std::filesystem::create_directories(agents);
    std::ofstream(agents / "cursor.json")
        << R"({"agent":"cursor","clientID":"cursor-client","credentialHash":")" << std::string(64, 'c')
        << R"(","registrationID":"0B7E6C1A-2F44-4E0B-8C1D-5A9F3E7B2C64"})";

    auto created = AppModel::create(world.services());
    if (!created) {
        state.SkipWithError(created.error().c_str());
        return;
    }
    AppModel& model = **created;
    if (model.history().entries().size() != static_cast<std::size_t>(taggerHistorySize)) {
        state.SkipWithError("the history did not keep every entry");
        return;
    }
    const Uuid used = model.history().entries()[1].id;
    model.startOriginTagger();

    std::vector<double> activations;
    std::vector<double> matches;
    for (auto _ : state) {
        state.PauseTiming();
        world.pasteboard.copy(copied);
        if (state.range(0) != 0) {
            model.history().markUsed(used);
        }
        state.ResumeTiming();

        auto begin = std::chrono::steady_clock::now();
        world.workspace.bringToFront(cursorApplication);
        activations.push_back(millisecondsSince(begin));

        // The fingerprint is worked out on the tagger's own queue: its time is not the main
        // thread's.
        state.PauseTiming();
        while (world.mainThread.pendingCount() == 0) {
            std::this_thread::yield();
        }
        state.ResumeTiming();

        begin = std::chrono::steady_clock::now();
        world.mainThread.runPending();
        matches.push_back(millisecondsSince(begin));
    }
    if (!world.pasteboard.itemString(0, "com.quillarbor.asset-id")) {
        state.SkipWithError("the image was not republished");
        return;
    }
    addMedianAndMax(state, "activation", std::move(activations));
    addMedianAndMax(state, "match", std::move(matches));
}
// Fixed counts, so that each case writes and loads its history of 50,000 entries once: Google
// Benchmark's search for a count built it again for each of its tries.
constexpr int activations = 2'000;
constexpr int historyCopies = 60;
BENCHMARK(BM_AgentApplicationActivation)
    ->ArgName("historyChanged")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(activations);

// What an activation cost when the tagger was handed the history by value and kept its image
// entries: the same history, the same main-thread work, for the figure beside the one above.
void BM_ActivationCopyingTheHistory(benchmark::State& state)
{
    base::log::setMinimumLevel(base::LogLevel::error);
    testing::ShellTestEnvironment world;
    const Date now = std::chrono::system_clock::now();
    std::vector<ClipboardEntry> entries;
    entries.reserve(taggerHistorySize);
    for (int i = 0; i < taggerHistorySize; ++i) {
        const Date at = now - std::chrono::seconds(10 * (i + 1));
        if (i % (taggerHistorySize / taggerImageEntries) == 0) {
            ClipboardRepresentation image = testing::imageRepresentation("public.png", 64, 48);
            image.sha256 = base::sha256HexString("image " + std::to_string(i));
            image.isOriginalRepresentation = true;
            ClipboardEntry entry = testing::entryWithItems(ClipboardKind::image, { { std::move(image) } });
            entry.createdAt = at;
            entry.fingerprint = base::sha256HexString("pasteboard " + std::to_string(i));
            entries.push_back(std::move(entry));
        } else {
            entries.push_back(testing::capturedTextEntry("clipboard text number " + std::to_string(i), at));
        }
    }
    std::vector<double> activations;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        std::vector<ClipboardEntry> candidates;
        for (ClipboardEntry& entry : std::vector<ClipboardEntry>(entries)) {
            if (!entry.isInTrash() && effectiveKind(entry) == ClipboardKind::image) {
                candidates.push_back(std::move(entry));
            }
        }
        benchmark::DoNotOptimize(candidates.data());
        activations.push_back(millisecondsSince(begin));
    }
    addMedianAndMax(state, "activation", std::move(activations));
}
BENCHMARK(BM_ActivationCopyingTheHistory)->Unit(benchmark::kMillisecond)->Iterations(historyCopies);

} // namespace
} // namespace quillarbor
