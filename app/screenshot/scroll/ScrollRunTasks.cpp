#include "app/screenshot/scroll/ScrollRunTasks.h"

#include "base/Files.h"

namespace quillarbor {

void ScrollRunTasks::startRun()
{
    ++run_;
    running_ = true;
}

void ScrollRunTasks::stopRun()
{
    running_ = false;
    ++run_;
    for (const base::Scheduler::Token token : tokens_) {
        scheduler_->cancel(token);
    }
    tokens_.clear();
}

void ScrollRunTasks::later(base::Scheduler::Duration delay, std::function<void()> work)
{
    tokens_.push_back(scheduler_->schedule(delay, duringRun(std::move(work))));
}

void ScrollRunTasks::remove(
    std::vector<std::filesystem::path> files, std::optional<ScrollTileFolder> folder) const
{
    if (files.empty() && !folder) {
        return;
    }
    auto work = [files = std::move(files),
                    folder = std::make_shared<std::optional<ScrollTileFolder>>(std::move(folder))] {
        for (const std::filesystem::path& file : files) {
            base::removeTemporaryItem(file);
        }
        folder->reset();
    };
    if (background_) {
        background_(std::move(work));
    } else {
        work();
    }
}

} // namespace quillarbor
