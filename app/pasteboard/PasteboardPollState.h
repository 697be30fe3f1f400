#pragma once

#include "app/entry/ClipboardEntry.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace quillarbor {

// The timing rules of the pasteboard watcher, without timers: the watcher's timer calls
// poll() with the time of its clock and schedules the next poll after nextDelay(). Polling
// adapts to how long the pasteboard has been quiet, and a change is handed on only once it
// has stood still, so a pasteboard written in several steps gives one capture.
class PasteboardPollState {
public:
    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::milliseconds;

    static constexpr Duration quickInterval { 250 }; // fewer than 20 quiet polls in a row
    static constexpr Duration calmInterval { 500 }; // 20 to 59
    static constexpr Duration idleInterval { 1'000 }; // 60 or more, and while capture is inactive
    static constexpr std::int64_t calmAfterPolls = 20;
    static constexpr std::int64_t idleAfterPolls = 60;
    static constexpr Duration settlingPollDelay { 60 };
    static constexpr Duration settleTime { 50 };
    static constexpr Duration maximumTolerance { 100 };
    // A remote-clipboard file is awaited this long in all, tried again after each pause.
    static constexpr Duration remoteFileTimeout { 30'000 };
    static constexpr Duration remoteFileRetryDelay { 500 };

    // A change that stood still long enough: the watcher decides now whether to record it.
    struct SettledChange {
        std::int64_t changeCount = 0;
        // The frontmost application when the change's latest value was first seen.
        std::optional<SourceApplication> frontmostSource;
    };
    struct Outcome {
        std::optional<SettledChange> settled;
        // The delay before the next poll; nothing means the adaptive interval.
        std::optional<Duration> delay;
        // A new change began: a running remote-file wait belongs to an older one.
        bool cancelsRemoteWait = false;
    };

    // What is on the pasteboard at construction is never recorded.
    explicit PasteboardPollState(std::int64_t initialChangeCount) : lastChangeCount_(initialChangeCount) { }

    // One poll. `frontmost` is asked only when a new change begins.
    Outcome poll(std::int64_t changeCount, bool captureActive, Clock::time_point now,
        const std::function<std::optional<SourceApplication>()>& frontmost);

    // For a pasteboard that tells of each change of owner as it happens (X11): a new change
    // is taken at once, without waiting for it to stand still. Such an owner offers all its
    // flavours together, and it may be gone again by the time a settle wait ends.
    void setSettlesAtOnce(bool atOnce) { settlesAtOnce_ = atOnce; }
    bool settlesAtOnce() const { return settlesAtOnce_; }

    // The interval between polls while no change is settling.
    Duration adaptiveInterval() const;
    // The delay to schedule after a poll.
    Duration nextDelay(const Outcome& outcome) const { return outcome.delay.value_or(adaptiveInterval()); }
    // How late a timer may fire: the smaller of a fifth of the interval and 0.1 s.
    static Duration tolerance(Duration interval);

    // Sleep and screen lock. Polling stops while either lasts; the functions that end one
    // return true when polling resumes, and the watcher then polls once at once and
    // schedules the next poll. The screen stays paused through a wake that comes before the
    // unlock, so nothing is recorded behind a locked screen.
    void systemWillSleep() { asleep_ = true; }
    bool systemDidWake();
    // With "pauseWhenLocked" false a lock changes nothing.
    void screenLocked(bool pauseWhenLocked);
    bool screenUnlocked();
    bool isPaused() const { return asleep_ || locked_; }

    std::int64_t lastChangeCount() const { return lastChangeCount_; }
    std::int64_t unchangedPollCount() const { return unchangedPollCount_; }
    bool hasPendingChange() const { return pendingChangeCount_.has_value(); }

private:
    void forgetPending();

    std::int64_t lastChangeCount_;
    std::int64_t unchangedPollCount_ = 0;
    std::optional<std::int64_t> pendingChangeCount_;
    std::optional<Clock::time_point> pendingDetectedAt_;
    std::optional<SourceApplication> pendingSource_;
    bool asleep_ = false;
    bool locked_ = false;
    bool settlesAtOnce_ = false;
};

} // namespace quillarbor
