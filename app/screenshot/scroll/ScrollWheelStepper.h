#pragma once

#include "app/screenshot/scroll/ScrollCaptureInput.h"
#include "base/Scheduler.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace quillarbor {

// The wheel steps of one run: the driver for the window under the region (none while the user
// scrolls), how far a step scrolls, when the last one went, and the stop rules' count of the
// frames since then that added nothing. Main thread.
class ScrollWheelStepper final {
public:
    using Clock = base::Scheduler::TimePoint;
    using Driver = ScrollCaptureInput::Driver;

    // How far one automatic step scrolls: 0.16 of the visible length (0.22 of a scroll bar's
    // viewport), at least 16 points; and that in frame pixels.
    struct StepLength {
        double points;
        std::int64_t pixels;
    };
    static StepLength stepLength(double regionLength, std::optional<double> scrollBarLength, double scale);

    // The driver's answer to a step; `unavailable` also without a driver.
    using Outcome = ScrollCaptureInput::StepResult;

    // A new run over a region `regionLength` points long; `driver` may be null.
    void begin(std::unique_ptr<Driver> driver, double regionLength, double scale);
    Driver* driver() const { return driver_.get(); }
    const StepLength& length() const { return step_; }
    // When the last step that scrolled went; absent before the first and once the run paused.
    const std::optional<Clock>& lastStepAt() const { return lastStepAt_; }
    void forgetStep() { lastStepAt_.reset(); }

    // How far the content should have moved since the last step, signed by the scroll
    // direction; absent before a step or while the driver has not measured its wheel.
    std::optional<int> expectedOffset(bool reverse) const;
    // True while a frame that moved `offset`, less than the last step asked, may still be
    // mid-burst at `now`.
    bool stillCatchingUp(int offset, std::optional<int> expected, Clock now) const;

    // Asks the driver for a step of `amount` points (by lines: coarser); a paused driver
    // ends the step. Nothing is counted: see stepped().
    Outcome step(int amount, bool lines);
    // A normal step scrolled at `now`: the stop rules start counting again.
    void stepped(Clock now);
    // Since a step nothing was added for long enough that one coarse step may be tried, once.
    bool mayStepAgain(Clock now) const;
    void steppedAgain() { retried_ = true; }
    // Counts a frame that added nothing; true when the run is to stop there.
    bool givesUp(Clock now);

    // A section was placed `offset` pixels on: the driver learns from it, and steps follow the
    // part that moved, `moving` of the region's `whole` length in points.
    void placed(int offset, double moving, double whole, double scale);

private:
    std::unique_ptr<Driver> driver_;
    StepLength step_ { 16, 16 };
    std::optional<Clock> lastStepAt_;
    int attempts_ = 0;
    bool retried_ = false;
};

} // namespace quillarbor
