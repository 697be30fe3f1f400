#pragma once

#include "base/Scheduler.h"

#include <Qt>

#include <memory>
#include <optional>
#include <unordered_map>

class QTimer;

namespace quillarbor::platform {

// The application's scheduler: each callback is a single-shot QTimer on the thread that
// owns the scheduler, which must run a Qt event loop. Qt's timers only promise "no earlier
// than", which is all the Scheduler contract asks. Destroying the scheduler cancels every
// callback still pending.
class QtScheduler final : public base::Scheduler {
public:
    QtScheduler();
    ~QtScheduler() override;
    QtScheduler(const QtScheduler&) = delete;
    QtScheduler& operator=(const QtScheduler&) = delete;

    TimePoint now() const override;
    Token schedule(Duration delay, std::function<void()> callback) override;
    // A coarse timer where the slack covers its spread: Qt then aligns the wake-up with
    // others of the process.
    Token scheduleWithTolerance(Duration delay, Duration tolerance, std::function<void()> callback) override;
    void cancel(Token token) override;

    std::size_t pendingCount() const { return timers_.size(); }

    // The kind of timer each pending callback waits on.
    std::optional<Qt::TimerType> timerType(Token token) const;

private:
    Token start(Duration delay, Qt::TimerType type, std::function<void()> callback);
    void fire(Token token);

    Token lastToken_ = 0;
    std::unordered_map<Token, std::unique_ptr<QTimer>> timers_;
};

} // namespace quillarbor::platform
