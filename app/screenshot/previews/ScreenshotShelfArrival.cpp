#include "app/screenshot/previews/ScreenshotShelfArrival.h"

#include <chrono>
#include <utility>

namespace quillarbor {

ScreenshotShelfArrival::~ScreenshotShelfArrival()
{
    clock_.cancel(task_);
}

void ScreenshotShelfArrival::begin(const base::Uuid& id, double seconds, std::function<void()> timedOut)
{
    id_ = id;
    task_ = clock_.schedule(
        std::chrono::round<base::Scheduler::Duration>(std::chrono::duration<double>(seconds)),
        [this, timedOut = std::move(timedOut)] {
            task_ = 0;
            timedOut();
        });
}

std::optional<base::Uuid> ScreenshotShelfArrival::end()
{
    clock_.cancel(std::exchange(task_, 0));
    return std::exchange(id_, std::nullopt);
}

} // namespace quillarbor
