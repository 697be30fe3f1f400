#pragma once

#include "base/Scheduler.h"

#include <map>
#include <optional>
#include <utility>

namespace quillarbor::testing {

// A scheduler whose time moves only when the test advances it; due callbacks then run in
// the order of their time, and of scheduling for equal times.
class ManualScheduler final : public base::Scheduler {
public:
    TimePoint now() const override { return now_; }

    Token schedule(Duration delay, std::function<void()> callback) override
    {
        const Token token = ++lastToken_;
        pending_.emplace(std::pair { now_ + delay, token }, std::move(callback));
        return token;
    }

    Token scheduleWithTolerance(Duration delay, Duration tolerance, std::function<void()> callback) override
    {
        const Token token = schedule(delay, std::move(callback));
        tolerances_.emplace(token, tolerance);
        return token;
    }

    void cancel(Token token) override
    {
        std::erase_if(pending_, [token](const auto& job) { return job.first.second == token; });
    }

    // Moves time forward by `step`, running every callback that falls due on the way (also
    // those scheduled by callbacks), each at its own time.
    void advance(Duration step)
    {
        const TimePoint end = now_ + step;
        while (!pending_.empty() && pending_.begin()->first.first <= end) {
            auto job = pending_.extract(pending_.begin());
            now_ = job.key().first;
            job.mapped()();
        }
        now_ = end;
    }

    std::size_t pendingCount() const { return pending_.size(); }
    // The delay until the next callback, if one is scheduled.
    std::optional<Duration> nextDelay() const
    {
        if (pending_.empty()) {
            return std::nullopt;
        }
        return std::chrono::duration_cast<Duration>(pending_.begin()->first.first - now_);
    }

    // The slack the next callback was scheduled with: zero for a plain schedule().
    std::optional<Duration> nextTolerance() const
    {
        if (pending_.empty()) {
            return std::nullopt;
        }
        auto found = tolerances_.find(pending_.begin()->first.second);
        return found == tolerances_.end() ? Duration::zero() : found->second;
    }

private:
    TimePoint now_ {};
    std::map<Token, Duration> tolerances_;
    Token lastToken_ = 0;
    std::map<std::pair<TimePoint, Token>, std::function<void()>> pending_;
};

} // namespace quillarbor::testing
