#pragma once

#include "platform/MainThread.h"

#include <cstddef>
#include <deque>
#include <mutex>

namespace quillarbor::platform {

// Keeps posted work until the test drains it, so a test decides when "later" is.
class FakeMainThread final : public MainThread {
public:
    void post(std::function<void()> work) override;

    // Runs the queued work in order, including work posted while draining; returns how many
    // ran.
    std::size_t runPending();
    // Runs only the work queued when called. Work a worker thread posts meanwhile waits for
    // the next call, so a test can hold an answer back deterministically.
    std::size_t runQueued();
    std::size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

} // namespace quillarbor::platform
