#include "platform/fake/FakeMainThread.h"

namespace quillarbor::platform {

void FakeMainThread::post(std::function<void()> work)
{
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

std::size_t FakeMainThread::runPending()
{
    std::size_t ran = 0;
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) {
                return ran;
            }
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        // Outside the lock: the work may post more.
        work();
        ++ran;
    }
}

std::size_t FakeMainThread::runQueued()
{
    std::deque<std::function<void()>> queued;
    {
        std::lock_guard lock(mutex_);
        queued.swap(queue_);
    }
    for (std::function<void()>& work : queued) {
        work();
    }
    // Work posted meanwhile goes after what was queued before it, as it was posted later.
    return queued.size();
}

std::size_t FakeMainThread::pendingCount() const
{
    std::lock_guard lock(mutex_);
    return queue_.size();
}

} // namespace quillarbor::platform
