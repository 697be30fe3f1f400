#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

namespace quillarbor::base {

// One-shot callbacks on the thread that owns the scheduler (the main thread in the
// application), with the monotonic time they are scheduled against. Code with timing rules
// is given one, so that tests can run its timers by advancing a manual clock instead of
// sleeping.
class Scheduler {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::milliseconds;
    using Token = std::uint64_t;

    virtual ~Scheduler() = default;

    virtual TimePoint now() const = 0;
    // Runs the callback once, no earlier than `delay` from now, never inside this call.
    virtual Token schedule(Duration delay, std::function<void()> callback) = 0;
    // As schedule(), but the callback may also run up to `tolerance` late, so that the system
    // can batch wake-ups of an idle desktop. Still never earlier than `delay`.
    virtual Token scheduleWithTolerance(Duration delay, Duration tolerance, std::function<void()> callback)
    {
        (void)tolerance;
        return schedule(delay, std::move(callback));
    }
    // A cancelled callback never runs; cancelling a token that already ran, or 0, does nothing.
    virtual void cancel(Token token) = 0;
};

} // namespace quillarbor::base
