#pragma once

#include <functional>

namespace quillarbor::platform {

// The one way back from a worker to the main thread, where the pasteboard, the models and
// every view live.
class MainThread {
public:
    virtual ~MainThread() = default;

    // Runs `work` on the main thread later, never inside the call, in the order of posting.
    // Safe to call from any thread.
    virtual void post(std::function<void()> work) = 0;
};

} // namespace quillarbor::platform
