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
#include <QPainter>

#include <benchmark/benchmark.h>

#include <fstream>
#include <unistd.h>

namespace quillarbor {
namespace {

// Opening the tray menu: the whole menu rebuilt from a history of 50,000 entries and an
// agents folder of 20 connected agents (each a manifest and a live session record).
void statusMenuRebuild(benchmark::State& state)
{
    base::log::setMinimumLevel(base::LogLevel::error);
    testing::ShellTestEnvironment world;
    {
        auto database = HistoryDatabase::open(world.baseFolder() / "Database/history.sqlite").value();
        std::vector<ClipboardEntry> entries;
        const Date now = std::chrono::system_clock::now();
        for (int i = 0; i < state.range(0); ++i) {
            ClipboardEntry entry = testing::capturedTextEntry(
                "clipboard text number " + std::to_string(i), now - std::chrono::seconds(10 * (i + 1)));
            entry.deletedAt = i < 3 ? std::optional<Date>(now) : std::nullopt;
            entries.push_back(std::move(entry));
        }
        if (!database.saveEntries(entries)) {
            state.SkipWithError("could not seed the history");
            return;
        }
    }
    const std::filesystem::path agents = world.baseFolder() / baseFolderPaths::agents;
    std::filesystem::create_directories(agents);
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) {
        state.SkipWithError("no /proc/self/exe");
        return;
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
    auto model = AppModel::create(world.services());
    if (!model) {
        state.SkipWithError(model.error().c_str());
        return;
    }
    StatusItemServices services(world.scheduler);
    services.createTrayIcon = false;
    StatusItemController controller(**model, std::move(services));
    if (controller.connectedAgents() != 20) {
        state.SkipWithError("the agents were not counted");
        return;
    }
    for (auto _ : state) {
        controller.rebuildStatusMenu();
        benchmark::DoNotOptimize(controller.menu().actions().size());
    }
    state.counters["entries"] = static_cast<double>(model.value()->history().entries().size());
}
BENCHMARK(statusMenuRebuild)->Arg(50'000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
