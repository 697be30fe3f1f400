#pragma once

#include "base/Log.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

namespace quillarbor::base {

// One worker thread that runs jobs one at a time, in the order they were submitted: the
// stand-in for a serial dispatch queue, labelled like one ("com.quillarbor.capture-processing").
//
// A job that throws is logged at error level under the queue's category and the worker goes
// on with the next job. Destroying the queue runs every job still pending (including jobs
// those jobs submit) and then joins the worker; it must not be destroyed from one of its
// own jobs.
class SerialQueue {
public:
    using Job = std::function<void()>;

    explicit SerialQueue(std::string label, LogCategory category = LogCategory::Lifecycle);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const std::string& label() const { return label_; }

    // Queues the job and returns at once.
    void async(Job job);

    // Runs the function on the queue after everything submitted before it, waits for it, and
    // hands back its result; an exception it throws comes back out of this call instead of
    // being logged. Called from one of this queue's own jobs, it runs the function in place,
    // since waiting would never end. As with any serial queue, two queues that wait on each
    // other with sync deadlock.
    template<typename Function> std::invoke_result_t<Function&> sync(Function&& function)
    {
        using Value = std::invoke_result_t<Function&>;
        if constexpr (std::is_void_v<Value>) {
            runAndWait([&function] { function(); });
        } else {
            static_assert(!std::is_reference_v<Value>, "sync returns values, not references");
            std::optional<Value> value;
            runAndWait([&function, &value] { value.emplace(function()); });
            return std::move(*value);
        }
    }

    // Returns once no job is pending or running. Returns at once when called from one of this
    // queue's jobs, which could never see the queue idle.
    void waitUntilIdle();

    // Whether the calling thread is this queue's worker.
    bool isCurrent() const;

private:
    void runAndWait(const Job& job);
    void run();
    void runGuarded(Job& job);

    const std::string label_;
    const LogCategory category_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_; // guarded by mutex_
    bool busy_ = false; // guarded by mutex_
    bool stopping_ = false; // guarded by mutex_
    std::thread worker_;
};

} // namespace quillarbor::base
