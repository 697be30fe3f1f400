#include "app/history/HistoryDatabase.h"
#include "app/model/AppModel.h"
#include "app/settings/HistorySettingsView.h"
#include "app/settings/SettingsBinding.h"
#include "app/settings/SettingsNavigation.h"
#include "app/settings/SettingsPageRegistry.h"
#include "app/settings/SettingsPageServices.h"
#include "app/settings/SettingsRootView.h"
#include "app/settings/StorageSettingsView.h"
#include "app/ui/SettingsWindowPresentation.h"
#include "base/Log.h"
#include "bench/OffscreenBenchmarkMain.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/model/ShellTestEnvironment.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace quillarbor {
namespace {

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A model over a history of `count` text entries, three of them in Recently Deleted.
struct World {
    explicit World(int count)
    {
        base::log::setMinimumLevel(base::LogLevel::error);
        {
            auto database
                = HistoryDatabase::open(environment.baseFolder() / "Database/history.sqlite").value();
            std::vector<ClipboardEntry> entries;
            const Date now = std::chrono::system_clock::now();
            for (int i = 0; i < count; ++i) {
                ClipboardEntry entry = testing::capturedTextEntry(
                    "clipboard text number " + std::to_string(i), now - std::chrono::seconds(10 * (i + 1)));
                entry.deletedAt = i < 3 ? std::optional<Date>(now) : std::nullopt;
                entries.push_back(std::move(entry));
            }
            (void)database.saveEntries(entries);
        }
        (void)environment.settings.setInteger("retentionDays", 0);
        model = AppModel::create(environment.services()).value();
        services.model = model.get();
        registerStandardSettingsPages(registry, services);
    }

    testing::ShellTestEnvironment environment;
    std::unique_ptr<AppModel> model;
    SettingsPageServices services { .settings = environment.settings };
    SettingsPageRegistry registry;
};

void settingsFirstShow(benchmark::State& state)
{
    World world(1'000);
    for (auto _ : state) {
        SettingsNavigation::shared().setDestination(SettingsDestination::general);
        SettingsWindow window;
        window.setContent(new SettingsRootView(world.registry, world.environment.settings));
        window.show();
        settle();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(settingsFirstShow)->Unit(benchmark::kMillisecond);

void settingsPageSwitch(benchmark::State& state)
{
    World world(1'000);
    SettingsWindow window;
    window.setContent(new SettingsRootView(world.registry, world.environment.settings));
    window.show();
    settle();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        SettingsNavigation::shared().setDestination(
            flip ? SettingsDestination::privacy : SettingsDestination::panel);
        settle();
    }
}
BENCHMARK(settingsPageSwitch)->Unit(benchmark::kMillisecond);

void settingsSearchKeystroke(benchmark::State& state)
{
    World world(1'000);
    SettingsWindow window;
    auto* root = new SettingsRootView(world.registry, world.environment.settings);
    window.setContent(root);
    window.show();
    settle();
    const QString word = QStringLiteral("privacy");
    int length = 0;
    for (auto _ : state) {
        length = length % word.size() + 1;
        root->searchField()->setText(word.left(length));
        root->repaint();
        settle();
    }
    SettingsNavigation::shared().setSearch("");
}
BENCHMARK(settingsSearchKeystroke)->Unit(benchmark::kMillisecond);

void storageRedraw(benchmark::State& state)
{
    World world(static_cast<int>(state.range(0)));
    SettingsBinding binding(world.environment.settings);
    StorageSettingsView page(*world.model, binding, world.services, nullptr);
    page.resize(560, 900);
    page.show();
    settle();
    for (auto _ : state) {
        page.refresh();
        page.repaint();
    }
    state.counters["entries"] = static_cast<double>(world.model->history().entries().size());
}
// A fixed count, so that the history of 50,000 entries is written and loaded once: Google
// Benchmark's search for a count built it again for each of its tries.
BENCHMARK(storageRedraw)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(50);

void stepperToAppliedLimits(benchmark::State& state)
{
    World world(static_cast<int>(state.range(0)));
    (void)world.environment.settings.setInteger("maximumHistoryCount", 100'000);
    SettingsBinding binding(world.environment.settings);
    HistorySettingsView page(*world.model, binding);
    page.show();
    settle();
    bool up = false;
    for (auto _ : state) {
        up = !up;
        if (up) {
            page.maximumStepper()->stepDown();
        } else {
            page.maximumStepper()->stepUp();
        }
        settle();
    }
    state.counters["retention runs"] = page.retentionRuns();
}
BENCHMARK(stepperToAppliedLimits)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(20);

// The clear is written in the background; it is done when the history shows it.
void awaitHistoryWrites(World& world)
{
    while (world.model->history().isChangingInBackground()) {
        world.environment.mainThread.runPending();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    settle();
}

void clearNonFavorites(benchmark::State& state)
{
    World world(static_cast<int>(state.range(0)));
    SettingsBinding binding(world.environment.settings);
    HistorySettingsView page(*world.model, binding);
    settle();
    double mainThreadMs = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        page.clearNonFavorites();
        mainThreadMs
            += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        awaitHistoryWrites(world);
        state.PauseTiming();
        HistoryStore::IdSet ids;
        for (const ClipboardEntry& entry : world.model->history().entries()) {
            if (entry.deletedAt) {
                ids.insert(entry.id);
            }
        }
        world.model->history().restore(ids);
        settle();
        state.ResumeTiming();
    }
    // What the click costs the window; the rest is the writer's.
    state.counters["main thread ms"] = mainThreadMs / static_cast<double>(state.iterations());
}
BENCHMARK(clearNonFavorites)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
