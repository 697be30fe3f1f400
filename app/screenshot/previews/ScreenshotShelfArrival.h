#pragma once

#include "base/Scheduler.h"
#include "base/Uuid.h"

#include <functional>
#include <optional>

namespace quillarbor {

// A capture flying onto its tile: the tile stays unseen until the flight lands, or until the
// wait runs out should the flight never report. One arrival at a time. Main thread.
class ScreenshotShelfArrival {
public:
    explicit ScreenshotShelfArrival(base::Scheduler& clock) : clock_(clock) { }
    ~ScreenshotShelfArrival();
    ScreenshotShelfArrival(const ScreenshotShelfArrival&) = delete;
    ScreenshotShelfArrival& operator=(const ScreenshotShelfArrival&) = delete;

    // The tile waiting for its flight, if one does.
    const std::optional<base::Uuid>& id() const { return id_; }
    // Waits for `id`'s flight; `timedOut` runs when it has not landed after `seconds`.
    void begin(const base::Uuid& id, double seconds, std::function<void()> timedOut);
    // The flight landed or is given up: the tile that waited, now to show.
    std::optional<base::Uuid> end();

private:
    base::Scheduler& clock_;
    std::optional<base::Uuid> id_;
    base::Scheduler::Token task_ = 0;
};

} // namespace quillarbor
