#include "app/history/HistoryDatabase.h"
#include "app/model/AppModel.h"
#include "app/model/BaseFolder.h"
#include "app/shell/StatusItemController.h"
#include "app/ui/FloatingChrome.h"
#include "base/Log.h"
#include "bench/OffscreenBenchmarkMain.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/model/ShellTestEnvironment.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <unistd.h>

namespace quillarbor {
namespace {

// A history of 50,000 entries, the newest few of them in the trash, and an agents folder of
// 20 connected agents (each a manifest and a live session record), with the model and the
// tray menu's controller over them.
struct MenuWorld {
    testing::ShellTestEnvironment world;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<StatusItemController> controller;

    // Empty when it could be made; otherwise why not.
    std::string make(std::int64_t entryCount, std::int64_t trashed)
    {
        base::log::setMinimumLevel(base::LogLevel::error);
        {
            auto database = HistoryDatabase::open(world.baseFolder() / "Database/history.sqlite").value();
            std::vector<ClipboardEntry> entries;
            const Date now = std::chrono::system_clock::now();
            for (std::int64_t i = 0; i < entryCount; ++i) {
                ClipboardEntry entry = testing::capturedTextEntry(
                    "clipboard text number " + std::to_string(i), now - std::chrono::seconds(10 * (i + 1)));
                entry.deletedAt = i < trashed ? std::optional<Date>(now) : std::nullopt;
                entries.push_back(std::move(entry));
            }
            if (!database.saveEntries(entries)) {
                return "could not seed the history";
            }
        }
        const std::filesystem::path agents = world.baseFolder() / baseFolderPaths::agents;
        std::filesystem::create_directories(agents);
        char self[4096] = {};
        if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) {
            return "no /proc/self/exe";
        }
        for (int i = 0; i < 20; ++i) {
            const std::string agent = "custom-" + Uuid::random().upperString();
            const std::string client = "client-" + std::to_string(i);
            std::ofstream(agents / (agent + ".json"))
                << R"({"clientID":")" << client << R"(","mcpExecutablePath":")" << self << "\"}";
            std::ofstream(agents / (agent + "-mcp-session.json"))
                << R"({"clientID":")" << client << R"(","executablePath":")" << self << R"(","processID":)"
                << getpid() << "}";
        }
        auto created = AppModel::create(world.services());
        if (!created) {
            return created.error();
        }
        model = std::move(*created);
        // Read now, as a running application has long done by the time anyone opens the menu.
        if (model->history().entries().size() != static_cast<std::size_t>(entryCount)) {
            return "the history did not keep every entry";
        }
        StatusItemServices services(world.scheduler);
        services.createTrayIcon = false;
        controller = std::make_unique<StatusItemController>(*model, std::move(services));
        if (controller->connectedAgents() != 20) {
            return "the agents were not counted";
        }
        return {};
    }
};

// Opening the tray menu, as a click on the icon does: the menu rebuilt from the current state
// when it is about to show, laid out, shown and painted once. Each opening is timed on its
// own; the counters give their median and slowest in milliseconds.
void openMenu(benchmark::State& state, std::int64_t trashed)
{
    MenuWorld menu;
    if (std::string failure = menu.make(state.range(0), trashed); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    QMenu& shown = menu.controller->menu();
    std::vector<double> times;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        shown.popup(QPoint(200, 40));
        QImage frame(shown.size(), QImage::Format_ARGB32_Premultiplied);
        shown.render(&frame);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        shown.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (menu.controller->items().empty() || shown.actions().size() < 10) {
        state.SkipWithError("the menu was not built");
        return;
    }
    std::ranges::sort(times);
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["max_ms"] = times.back();
    state.counters["entries"] = static_cast<double>(menu.model->history().entries().size());
}
void BM_StatusMenuOpen(benchmark::State& state)
{
    openMenu(state, 3);
}
// A fixed count of openings, so that the history of 50,000 entries is written and loaded once
// per case: Google Benchmark's search for a count wrote it again for each of its tries.
constexpr int menuOpenings = 200;
BENCHMARK(BM_StatusMenuOpen)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(menuOpenings);

// The same after the history was cleared: every entry but the oldest five is in the trash,
// so the five recent copies are the last entries of the history.
void BM_StatusMenuOpenAfterClearing(benchmark::State& state)
{
    openMenu(state, state.range(0) - 5);
}
BENCHMARK(BM_StatusMenuOpenAfterClearing)
    ->Arg(50'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(menuOpenings);

// The menu's rows rebuilt alone, as a change of the history, the settings or the agents
// folder does while the menu is closed.
void BM_StatusMenuRebuild(benchmark::State& state)
{
    MenuWorld menu;
    if (std::string failure = menu.make(state.range(0), 3); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    for (auto _ : state) {
        menu.controller->rebuildStatusMenu();
        benchmark::DoNotOptimize(menu.controller->menu().actions().size());
    }
    state.counters["entries"] = static_cast<double>(menu.model->history().entries().size());
}
BENCHMARK(BM_StatusMenuRebuild)->Arg(50'000)->Unit(benchmark::kMillisecond)->Iterations(2 * menuOpenings);

// One repaint of a floating panel (shadows, fill, border) at twice the pixel density, the
// shadows already blurred by an earlier paint.
void floatingPanelPaint(benchmark::State& state)
{
    QImage target(2 * 460, 2 * 340, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(2);
    const QRectF panel(20, 14, 420, 300);
    const FloatingPanelStyle style { 16, state.range(0) != 0 };
    {
        QPainter warm(&target);
        style.paint(warm, panel, true);
    }
    for (auto _ : state) {
        target.fill(Qt::transparent);
        QPainter painter(&target);
        style.paint(painter, panel, true);
        painter.end();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(floatingPanelPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
