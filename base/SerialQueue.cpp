#include "base/SerialQueue.h"

#include "base/BatchThread.h"

#include <pthread.h>

#include <exception>
#include <future>

namespace quillarbor::base {

namespace {

thread_local const SerialQueue* currentQueue = nullptr;

// Linux keeps 15 bytes of a thread name. The start of a reverse-domain label is the same
// for every queue ("com.quillarbor."), so the last part is the one that tells threads
// apart in a debugger or in top.
std::string threadName(const std::string& label)
{
    constexpr std::size_t limit = 15;
    std::string_view name = label;
    if (auto dot = name.rfind('.'); dot != std::string_view::npos && dot + 1 < name.size()) {
        name.remove_prefix(dot + 1);
    }
    if (name.size() > limit) {
        std::size_t end = limit;
        // Never cut a UTF-8 sequence in half.
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
            --end;
        }
        name = name.substr(0, end);
    }
    return std::string(name);
}

} // namespace

SerialQueue::SerialQueue(std::string label, LogCategory category)
    : label_(std::move(label)), category_(category), worker_([this] { run(); })
{ }

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void SerialQueue::async(Job job)
{
    if (!job) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SerialQueue::runAndWait(const Job& job)
{
    if (isCurrent()) {
        job();
        return;
    }
    // The task keeps what the job throws, so it reaches the caller rather than the log.
    std::packaged_task<void()> task(job);
    std::future<void> done = task.get_future();
    async([&task] { task(); });
    done.get();
}

void SerialQueue::waitUntilIdle()
{
    if (isCurrent()) {
        return;
    }
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

bool SerialQueue::isCurrent() const
{
    return currentQueue == this;
}

void SerialQueue::run()
{
    currentQueue = this;
    pthread_setname_np(pthread_self(), threadName(label_).c_str());
    // A job handed over from the main thread must not take the main thread's core on waking.
    runAsBatchWork();

    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            break; // stopping, and nothing left to drain
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        runGuarded(job);
        job = nullptr; // what the job captured is released outside the lock too
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) {
            idle_.notify_all();
        }
    }
}

void SerialQueue::runGuarded(Job& job)
{
    try {
        job();
    } catch (const std::exception& exception) {
        log::error(category_, "A job on {} failed: {}", label_, exception.what());
    } catch (...) {
        log::error(category_, "A job on {} failed with an unknown exception", label_);
    }
}

} // namespace quillarbor::base
