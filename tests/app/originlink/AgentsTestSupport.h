#pragma once

#include "app/originlink/PairingRequestStore.h"
#include "base/Settings.h"
#include "platform/fake/FakeDistributedNotifications.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/support/ManualScheduler.h"
#include "tests/support/TemporaryDirectory.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor::testing {

// The application model as the agents pages see it: what was copied and said.
class RecordingHost final : public AgentPagesHost {
public:
    bool copyText(std::string_view text) override
    {
        if (!copySucceeds) {
            return false;
        }
        copies.emplace_back(text);
        return true;
    }
    void setTransientMessage(std::string message) override { messages.push_back(std::move(message)); }

    bool copySucceeds = true;
    std::vector<std::string> copies;
    std::vector<std::string> messages;
};

class RecordingPrompt final : public PairingApprovalPrompt {
public:
    void presentApproval(const PairingRequest& request) override { presented.push_back(request); }
    std::vector<PairingRequest> presented;
};

// A store on fakes over a temporary base folder, with wall time tied to the manual scheduler.
struct StoreFixture {
    TemporaryDirectory folder;
    base::Settings settings;
    ManualScheduler scheduler;
    platform::FakeMainThread mainThread;
    platform::FakeDistributedNotifications notifications;
    RecordingHost host;
    RecordingPrompt prompt;
    Date start = Date(std::chrono::seconds(1'800'000'000));
    RandomBytesSource random = systemRandomBytes;
    std::filesystem::path helpers = folder / "prefix/libexec/quillarbor";
    std::vector<std::filesystem::path> prefixes;
    bool watchRequestsFolder = false;
    std::unique_ptr<PairingRequestStore> store;

    Date now() const { return start + (scheduler.now() - base::Scheduler::TimePoint()); }

    std::filesystem::path base() const { return folder / "Support"; }
    std::filesystem::path requests() const { return base() / "Integrations/PairingRequests"; }
    std::filesystem::path agents() const { return base() / "Integrations/Agents"; }

    PairingRequestStore& make()
    {
        store.reset();
        store = std::make_unique<PairingRequestStore>(PairingRequestStore::Services {
            .settings = settings,
            .scheduler = scheduler,
            .mainThread = mainThread,
            .notifications = notifications,
            .baseFolder = base(),
            .helpersFolder = helpers,
            .now = [this] { return now(); },
            .random = [this](std::size_t count) { return random(count); },
            .installationPrefixes = prefixes,
            .prompt = &prompt,
            .watchRequestsFolder = watchRequestsFolder,
        });
        return *store;
    }

    // Runs posted results until the agent is no longer busy, or fails after ten seconds.
    bool waitUntilIdle(const AgentKind& agent, std::chrono::seconds limit = std::chrono::seconds(10))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (store->isBusy(agent)) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            mainThread.runPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};

// An executable shell script.
void writeScript(const std::filesystem::path& file, std::string_view body);

} // namespace quillarbor::testing

namespace quillarbor {
inline void PrintTo(const AgentKind& agent, std::ostream* stream)
{
    *stream << agent.rawValue();
}
} // namespace quillarbor
