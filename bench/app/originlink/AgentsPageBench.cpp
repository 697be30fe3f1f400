// The Agents page's two latency goals: from quillarborctl's "pairing-request" notification to
// the question on screen, and recomputing the page for 50 connections within one frame.
#include "app/originlink/AgentsSettingsView.h"
#include "app/originlink/PairingRequestStore.h"
#include "base/Settings.h"
#include "bench/OffscreenBenchmarkMain.h"
#include "platform/fake/FakeDistributedNotifications.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/support/ManualScheduler.h"
#include "tests/support/TemporaryDirectory.h"
#include "tools/core/PairingRequestRecord.h"

#include <QApplication>
#include <QMessageBox>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace quillarbor;
namespace fs = std::filesystem;

class NullHost final : public AgentPagesHost {
public:
    bool copyText(std::string_view) override { return true; }
    void setTransientMessage(std::string) override { }
};

struct Page {
    testing::TemporaryDirectory folder;
    base::Settings settings;
    testing::ManualScheduler scheduler;
    platform::FakeMainThread mainThread;
    platform::FakeDistributedNotifications notifications;
    NullHost host;
    std::unique_ptr<PairingRequestStore> store;
    std::unique_ptr<AgentsSettingsView> view;

    explicit Page(int connections)
    {
        const fs::path agents = folder / "Integrations/Agents";
        fs::create_directories(agents);
        for (int i = 0; i < connections; ++i) {
            const std::string agent = "custom-" + base::Uuid::random().lowerString();
            testing::writeFile(
                agents / (agent + ".json"), R"({"clientID":"x","mcpExecutablePath":"/bin/true"})");
            (void)settings.setText("agentDisplayName." + agent, "Agent " + std::to_string(i));
        }
        store = std::make_unique<PairingRequestStore>(PairingRequestStore::Services {
            .settings = settings,
            .scheduler = scheduler,
            .mainThread = mainThread,
            .notifications = notifications,
            .baseFolder = folder.path(),
            .helpersFolder = folder / "libexec/quillarbor",
            .installationPrefixes = {},
            .watchRequestsFolder = false,
        });
        view = std::make_unique<AgentsSettingsView>(host, *store, settings);
        view->resize(660, 620);
        view->show();
        QApplication::processEvents();
    }
};

// A status notification makes the page read every manifest and session file again.
void PageRecomputeFor50Connections(benchmark::State& state)
{
    Page page(50);
    for (auto _ : state) {
        page.notifications.post(PairingRequestStore::clientSessionNotification, "");
        QApplication::processEvents();
    }
}
BENCHMARK(PageRecomputeFor50Connections)->Unit(benchmark::kMillisecond);

// From the notification to the question shown on the page (the store's scan, the answer's
// check of the request file and the message box), with the request answered after each round.
void NotificationToQuestion(benchmark::State& state)
{
    Page page(3);
    for (auto _ : state) {
        state.PauseTiming();
        page.store->copySetupPrompt(AgentKind::codex(), page.host);
        const PairingRequest request = page.store->activeRequests().at(AgentKind::codex());
        const fs::path file = page.folder / "Integrations/PairingRequests" / (request.id + ".json");
        auto record = tools::PairingRequestRecord::read(file).value();
        record.state = tools::PairingRequestRecord::State::awaitingApproval;
        (void)record.write(file);
        state.ResumeTiming();

        page.notifications.post(PairingRequestStore::pairingRequestNotification, "");
        while (page.view->approvalQuestion() == nullptr || !page.view->approvalQuestion()->isVisible()) {
            QApplication::processEvents();
        }

        state.PauseTiming();
        page.view->approvalQuestion()->reject();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(NotificationToQuestion)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
