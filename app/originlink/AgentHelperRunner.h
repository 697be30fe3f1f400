#pragma once

#include "app/originlink/AgentHelperRun.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillarbor::platform {
class MainThread;
}

namespace quillarbor {

// Runs quillarborctl off the main thread, a thread of its own per run, and hands each result
// to the main thread while the runner exists; a run still under way when it goes finishes
// unheard. Bound to the main thread, which must outlive every run.
class AgentHelperRunner {
public:
    AgentHelperRunner(std::filesystem::path tool, platform::MainThread& mainThread);
    ~AgentHelperRunner();
    AgentHelperRunner(const AgentHelperRunner&) = delete;
    AgentHelperRunner& operator=(const AgentHelperRunner&) = delete;

    // `done` hears the run's result on the main thread.
    void run(std::vector<std::string> arguments, std::chrono::milliseconds limit,
        std::function<void(const AgentHelperRunResult&)> done);

private:
    // Lets run threads post their results only while the runner exists.
    struct Liveness;

    std::filesystem::path tool_;
    platform::MainThread& mainThread_;
    std::shared_ptr<Liveness> liveness_;
    // The posted results hold this weakly: they find it empty once the runner is gone.
    std::shared_ptr<AgentHelperRunner*> self_;
};

} // namespace quillarbor
