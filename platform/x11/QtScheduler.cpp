#include "platform/x11/QtScheduler.h"

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace quillarbor::platform {

QtScheduler::QtScheduler() = default;

QtScheduler::~QtScheduler() = default;

QtScheduler::TimePoint QtScheduler::now() const
{
    return std::chrono::steady_clock::now();
}

QtScheduler::Token QtScheduler::schedule(Duration delay, std::function<void()> callback)
{
    // The coarse default may fire up to 5% early; precise timers keep "no earlier than".
    return start(delay, Qt::PreciseTimer, std::move(callback));
}

QtScheduler::Token QtScheduler::scheduleWithTolerance(
    Duration delay, Duration tolerance, std::function<void()> callback)
{
    // A coarse timer fires within 5% of its interval either way. Started a twentieth later, it
    // is never early, and it is late by at most about a tenth of the delay: worth it only when
    // the tolerance covers most of that.
    const Duration pushed = delay + (delay + Duration(18)) / 19;
    if (delay <= Duration::zero() || tolerance * 19 < delay) {
        return start(delay, Qt::PreciseTimer, std::move(callback));
    }
    return start(pushed, Qt::CoarseTimer, std::move(callback));
}

std::optional<Qt::TimerType> QtScheduler::timerType(Token token) const
{
    auto found = timers_.find(token);
    if (found == timers_.end()) {
        return std::nullopt;
    }
    return found->second->timerType();
}

QtScheduler::Token QtScheduler::start(Duration delay, Qt::TimerType type, std::function<void()> callback)
{
    const Token token = ++lastToken_;
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    timer->setTimerType(type);
    const auto milliseconds = std::clamp<Duration::rep>(delay.count(), 0, std::numeric_limits<int>::max());
    QObject::connect(
        timer.get(), &QTimer::timeout, timer.get(), [this, token, callback = std::move(callback)]() mutable {
            // The timer is destroyed in fire(); keep the callback alive past it.
            std::function<void()> run = std::move(callback);
            fire(token);
            if (run) {
                run();
            }
        });
    // A zero delay still waits for the event loop, so the callback never runs inside this call.
    timer->start(static_cast<int>(milliseconds));
    timers_.emplace(token, std::move(timer));
    return token;
}

void QtScheduler::cancel(Token token)
{
    auto found = timers_.find(token);
    if (found == timers_.end()) {
        return;
    }
    found->second->stop();
    // cancel() may be called from inside another timer's callback, never from this timer's
    // own (fire() has already removed it), so destroying it here is safe.
    timers_.erase(found);
}

void QtScheduler::fire(Token token)
{
    auto found = timers_.find(token);
    if (found == timers_.end()) {
        return;
    }
    // We are inside this timer's signal: let Qt delete it once the emission is over.
    found->second.release()->deleteLater();
    timers_.erase(found);
}

} // namespace quillarbor::platform
