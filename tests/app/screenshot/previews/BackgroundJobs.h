#pragma once

#include "platform/fake/FakeMainThread.h"

#include <deque>
#include <functional>

namespace quillarbor::testing {

// Runs the queued background jobs, then what they posted to the main thread, in turn, until
// neither has anything left: a job may post, and a post may queue another job.
inline void runBackgroundJobs(std::deque<std::function<void()>>& jobs, platform::FakeMainThread& mainThread)
{
    while (!jobs.empty() || mainThread.pendingCount() > 0) {
        while (!jobs.empty()) {
            auto job = std::move(jobs.front());
            jobs.pop_front();
            job();
        }
        mainThread.runPending();
    }
}

} // namespace quillarbor::testing
