#include "app/originlink/AgentHelperRunner.h"

#include "platform/MainThread.h"

#include <mutex>
#include <thread>

namespace quillarbor {

struct AgentHelperRunner::Liveness {
    std::mutex mutex;
    bool alive = true;
};

AgentHelperRunner::AgentHelperRunner(std::filesystem::path tool, platform::MainThread& mainThread)
    : tool_(std::move(tool)), mainThread_(mainThread), liveness_(std::make_shared<Liveness>()),
      self_(std::make_shared<AgentHelperRunner*>(this))
{ }

AgentHelperRunner::~AgentHelperRunner()
{
    self_.reset();
    std::lock_guard lock(liveness_->mutex);
    liveness_->alive = false;
}

void AgentHelperRunner::run(std::vector<std::string> arguments, std::chrono::milliseconds limit,
    std::function<void(const AgentHelperRunResult&)> done)
{
    std::weak_ptr<AgentHelperRunner*> weak = self_;
    std::thread([tool = tool_, arguments = std::move(arguments), limit, liveness = liveness_,
                    main = &mainThread_, weak, done = std::move(done)]() mutable {
        AgentHelperRunResult result = runHelperProcess(tool, arguments, limit);
        std::lock_guard lock(liveness->mutex);
        if (!liveness->alive) {
            return;
        }
        main->post([weak, result = std::move(result), done = std::move(done)] {
            if (weak.lock()) {
                done(result);
            }
        });
    }).detach();
}

} // namespace quillarbor
