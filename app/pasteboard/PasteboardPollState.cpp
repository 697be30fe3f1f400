#include "app/pasteboard/PasteboardPollState.h"

#include <algorithm>

namespace quillarbor {

void PasteboardPollState::forgetPending()
{
    pendingChangeCount_.reset();
    pendingDetectedAt_.reset();
    pendingSource_.reset();
}

PasteboardPollState::Outcome PasteboardPollState::poll(std::int64_t changeCount, bool captureActive,
    Clock::time_point now, const std::function<std::optional<SourceApplication>()>& frontmost)
{
    if (isPaused()) {
        return {};
    }
    if (!captureActive) {
        // Changes made while capture is off are consumed, never recorded later.
        lastChangeCount_ = changeCount;
        forgetPending();
        unchangedPollCount_ = idleAfterPolls;
        return {};
    }
    if (changeCount == lastChangeCount_) {
        forgetPending();
        ++unchangedPollCount_;
        return {};
    }
    if (settlesAtOnce_) {
        SettledChange settled { changeCount, frontmost ? frontmost() : std::nullopt };
        lastChangeCount_ = changeCount;
        forgetPending();
        unchangedPollCount_ = 0;
        return { std::move(settled), std::nullopt, true };
    }
    if (!pendingChangeCount_ || *pendingChangeCount_ != changeCount) {
        pendingChangeCount_ = changeCount;
        pendingDetectedAt_ = now;
        pendingSource_ = frontmost ? frontmost() : std::nullopt;
        return { std::nullopt, settlingPollDelay, true };
    }
    if (!pendingDetectedAt_ || now - *pendingDetectedAt_ < settleTime) {
        return { std::nullopt, settlingPollDelay, false };
    }
    SettledChange settled { changeCount, std::move(pendingSource_) };
    lastChangeCount_ = changeCount;
    forgetPending();
    unchangedPollCount_ = 0;
    return { std::move(settled), std::nullopt, false };
}

PasteboardPollState::Duration PasteboardPollState::adaptiveInterval() const
{
    if (unchangedPollCount_ >= idleAfterPolls) {
        return idleInterval;
    }
    if (unchangedPollCount_ >= calmAfterPolls) {
        return calmInterval;
    }
    return quickInterval;
}

PasteboardPollState::Duration PasteboardPollState::tolerance(Duration interval)
{
    return std::min(Duration(interval.count() / 5), maximumTolerance);
}

bool PasteboardPollState::systemDidWake()
{
    asleep_ = false;
    return !isPaused();
}

void PasteboardPollState::screenLocked(bool pauseWhenLocked)
{
    if (pauseWhenLocked) {
        locked_ = true;
    }
}

bool PasteboardPollState::screenUnlocked()
{
    locked_ = false;
    return !isPaused();
}

} // namespace quillarbor
