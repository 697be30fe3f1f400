#pragma once

#include "base/SerialQueue.h"
#include "platform/MainThread.h"

namespace quillarbor::testing {

// A "main thread" that runs posted work at once on its own worker, for tests whose socket
// clients block while the main thread answers them. Tests reach objects bound to that
// thread through queue().sync().
class WorkerMainThread final : public platform::MainThread {
public:
    void post(std::function<void()> work) override { queue_.async(std::move(work)); }
    base::SerialQueue& queue() { return queue_; }

private:
    base::SerialQueue queue_ { "test.main-thread" };
};

} // namespace quillarbor::testing
