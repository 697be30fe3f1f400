#include "app/screenshot/scroll/ScrollWheelStepper.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace quillarbor {

namespace {

using namespace std::chrono_literals;

constexpr auto restepDelay = 1800ms;
constexpr auto stopDelay = 4500ms;
// A busy application can pause part-way through a burst of wheel clicks for longer than the
// session waits for stillness; a frame that moved less than the step asked is looked at again
// for this long before it counts, so the rest of the burst does not land unseen on the next
// step.
constexpr auto catchUpWindow = 1500ms;

} // namespace

ScrollWheelStepper::StepLength ScrollWheelStepper::stepLength(
    double regionLength, std::optional<double> scrollBarLength, double scale)
{
    const double visible = scrollBarLength ? std::min(*scrollBarLength, regionLength) : regionLength;
    const double factor = scrollBarLength ? 0.22 : 0.16;
    const double points = std::max(16.0, factor * visible);
    return { points, static_cast<std::int64_t>(static_cast<std::int32_t>(points) * scale) };
}

void ScrollWheelStepper::begin(std::unique_ptr<Driver> driver, double regionLength, double scale)
{
    driver_ = std::move(driver);
    step_ = stepLength(regionLength, std::nullopt, scale);
    lastStepAt_.reset();
    attempts_ = 0;
    retried_ = false;
}

std::optional<int> ScrollWheelStepper::expectedOffset(bool reverse) const
{
    if (!lastStepAt_) {
        return std::nullopt;
    }
    const std::optional<int> pixels = driver_ ? driver_->expectedPixels() : static_cast<int>(step_.pixels);
    if (!pixels) {
        return std::nullopt;
    }
    return reverse ? -*pixels : *pixels;
}

bool ScrollWheelStepper::stillCatchingUp(int offset, std::optional<int> expected, Clock now) const
{
    if (!expected || !lastStepAt_ || now - *lastStepAt_ >= catchUpWindow) {
        return false;
    }
    // The end of the content also stops a step short; that frame counts once the window passes.
    const int slack = std::max(2, std::abs(*expected) / 16);
    return std::abs(offset) + slack < std::abs(*expected);
}

ScrollWheelStepper::Outcome ScrollWheelStepper::step(int amount, bool lines)
{
    if (!driver_) {
        return Outcome::unavailable;
    }
    const Outcome outcome = driver_->step(amount, lines);
    if (outcome == Outcome::paused) {
        lastStepAt_.reset();
    }
    return outcome;
}

void ScrollWheelStepper::stepped(Clock now)
{
    lastStepAt_ = now;
    attempts_ = 0;
    retried_ = false;
}

bool ScrollWheelStepper::mayStepAgain(Clock now) const
{
    return !retried_ && lastStepAt_ && now - *lastStepAt_ >= restepDelay;
}

bool ScrollWheelStepper::givesUp(Clock now)
{
    const int attempts = attempts_ + 1;
    if (lastStepAt_ && now - *lastStepAt_ >= stopDelay && attempts >= 2) {
        return true;
    }
    attempts_ = attempts;
    return false;
}

void ScrollWheelStepper::placed(int offset, double moving, double whole, double scale)
{
    if (driver_) {
        driver_->placed(offset);
    }
    step_ = stepLength(std::min(whole, moving), std::nullopt, scale);
}

} // namespace quillarbor
