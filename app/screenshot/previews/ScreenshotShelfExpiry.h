#pragma once

#include "base/Scheduler.h"
#include "base/Uuid.h"

#include <functional>
#include <set>

namespace quillarbor {

class PreviewLayer;

// What the expiry of shelf tiles moves, and on which clock.
struct ScreenshotShelfExpiryEnvironment {
    base::Scheduler* clock = nullptr;
    std::function<bool()> reduceMotion;
    // The layer of a tile placed in the stack now, or none once the tile left it.
    std::function<PreviewLayer*(const base::Uuid&)> placedLayer;
};

// The tiles whose countdown ran out, on their way out: unless their leaving folds the stack,
// each fades, shrinks and drifts toward the shelf's edge; a person who reaches the shelf before
// the exit is over brings them back, eased back to rest. One exit at a time. Main thread.
class ScreenshotShelfExpiry {
public:
    struct Exit {
        std::set<base::Uuid> ids;
        // The whole stack folds instead of the tiles leaving one by one.
        bool folds = false;
        // The stack was unfolded by hand when the countdown ran out.
        bool browsing = false;
    };

    explicit ScreenshotShelfExpiry(ScreenshotShelfExpiryEnvironment environment);
    ~ScreenshotShelfExpiry();
    ScreenshotShelfExpiry(const ScreenshotShelfExpiry&) = delete;
    ScreenshotShelfExpiry& operator=(const ScreenshotShelfExpiry&) = delete;

    bool running() const { return !exit_.ids.empty(); }
    const std::set<base::Uuid>& exitingIDs() const { return exit_.ids; }

    // Starts the exit; `drift` is the distance toward the shelf's edge (negative: up).
    void start(Exit exit, double drift);
    // `done` runs once the exit had its time. Asked after a fold the exit starts has been
    // scheduled, so that the fold, which takes as long, ends first.
    void awaitEnd(std::function<void()> done);
    // Ends a running exit early: its tiles rest again, faded back in when `restoring` and the
    // exit was no fold (a fold brings the stack back by itself). Returns the exit, holding the
    // tiles still placed; an empty one when none ran.
    Exit cancel(bool restoring);
    // The exit's time is over: returns it and forgets it.
    Exit finish();

private:
    ScreenshotShelfExpiryEnvironment environment_;
    Exit exit_;
    base::Scheduler::Token task_ = 0;
};

} // namespace quillarbor
