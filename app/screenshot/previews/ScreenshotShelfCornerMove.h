#pragma once

#include "base/Scheduler.h"

#include <QString>

#include <functional>
#include <optional>

namespace quillarbor {

// A move of the shelf to another corner, put off while a person is busy with it (a swipe, a
// tile tracked, pushed off or dragged out): it is looked at again every 30 ms and taken up once
// the shelf is idle, and only the corner asked for last counts. Main thread.
class ScreenshotShelfCornerMove {
public:
    // `move` takes a corner up; it is called again through request() when a wait ends.
    ScreenshotShelfCornerMove(
        base::Scheduler& clock, std::function<bool()> busy, std::function<void(const QString&)> move);
    ~ScreenshotShelfCornerMove();
    ScreenshotShelfCornerMove(const ScreenshotShelfCornerMove&) = delete;
    ScreenshotShelfCornerMove& operator=(const ScreenshotShelfCornerMove&) = delete;

    // Whether `corner` may be taken up now; if not, it waits, in place of any corner before it.
    bool request(const QString& corner);
    bool waiting() const { return pending_.has_value(); }

private:
    void poll();

    base::Scheduler& clock_;
    std::function<bool()> busy_;
    std::function<void(const QString&)> move_;
    std::optional<QString> pending_;
    base::Scheduler::Token task_ = 0;
};

} // namespace quillarbor
