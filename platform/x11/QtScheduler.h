#pragma once

#include "base/Scheduler.h"

#include <memory>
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
    void cancel(Token token) override;

    std::size_t pendingCount() const { return timers_.size(); }

private:
    void fire(Token token);

    Token lastToken_ = 0;
    std::unordered_map<Token, std::unique_ptr<QTimer>> timers_;
};

} // namespace quillarbor::platform
