#include "app/screenshot/previews/ScreenshotShelfCornerMove.h"

#include <chrono>
#include <utility>

namespace quillarbor {

namespace {

constexpr auto cornerPoll = std::chrono::milliseconds(30);

} // namespace

ScreenshotShelfCornerMove::ScreenshotShelfCornerMove(
    base::Scheduler& clock, std::function<bool()> busy, std::function<void(const QString&)> move)
    : clock_(clock), busy_(std::move(busy)), move_(std::move(move))
{ }

ScreenshotShelfCornerMove::~ScreenshotShelfCornerMove()
{
    clock_.cancel(task_);
}

bool ScreenshotShelfCornerMove::request(const QString& corner)
{
    pending_ = corner;
    if (busy_()) {
        if (task_ == 0) {
            poll();
        }
        return false;
    }
    pending_.reset();
    clock_.cancel(std::exchange(task_, 0));
    return true;
}

void ScreenshotShelfCornerMove::poll()
{
    task_ = clock_.schedule(cornerPoll, [this] {
        task_ = 0;
        if (busy_()) {
            poll();
            return;
        }
        if (auto corner = std::exchange(pending_, std::nullopt)) {
            move_(*corner);
        }
    });
}

} // namespace quillarbor
