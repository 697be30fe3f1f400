#pragma once

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <optional>

namespace quillarbor::platform::x11test {

// How long the main thread is kept from its event loop: the longest gap between two ticks of a
// 1 ms timer since the last restart().
class MainThreadHeartbeat {
public:
    MainThreadHeartbeat()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const Clock::time_point now = Clock::now();
            if (lastTick_) {
                longestGap_ = std::max(longestGap_, std::chrono::duration<double>(now - *lastTick_).count());
            }
            lastTick_ = now;
        });
        timer_.start();
    }
    MainThreadHeartbeat(const MainThreadHeartbeat&) = delete;
    MainThreadHeartbeat& operator=(const MainThreadHeartbeat&) = delete;

    void restart()
    {
        lastTick_.reset();
        longestGap_ = 0;
    }
    void stop() { timer_.stop(); }
    double longestGapSeconds() const { return longestGap_; }

private:
    using Clock = std::chrono::steady_clock;

    QTimer timer_;
    std::optional<Clock::time_point> lastTick_;
    double longestGap_ = 0;
};

} // namespace quillarbor::platform::x11test
