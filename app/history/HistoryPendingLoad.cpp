#include "app/history/HistoryPendingLoad.h"

#include <utility>

namespace quillarbor {

bool HistoryPendingLoad::awaitAsked()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return asked_ != Ask::waiting; });
    return asked_ == Ask::asked;
}

void HistoryPendingLoad::ask()
{
    answer(Ask::asked);
}

void HistoryPendingLoad::abandon()
{
    answer(Ask::abandoned);
}

void HistoryPendingLoad::answer(Ask answer)
{
    {
        std::lock_guard lock(mutex_);
        // The first answer holds.
        if (asked_ != Ask::waiting) {
            return;
        }
        asked_ = answer;
    }
    changed_.notify_all();
}

void HistoryPendingLoad::finish(HistoryLoaded loaded)
{
    {
        std::lock_guard lock(mutex_);
        loaded_.emplace(std::move(loaded));
        // Under the lock: a store going away waits for it, and is not told after.
        if (then_) {
            std::exchange(then_, nullptr)();
        }
    }
    changed_.notify_all();
}

bool HistoryPendingLoad::finished()
{
    std::lock_guard lock(mutex_);
    return loaded_.has_value() || taken_;
}

HistoryLoaded HistoryPendingLoad::wait()
{
    ask();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return loaded_.has_value(); });
    taken_ = true;
    HistoryLoaded loaded = std::move(*loaded_);
    loaded_.reset();
    return loaded;
}

void HistoryPendingLoad::whenFinished(std::function<void()> then)
{
    {
        std::lock_guard lock(mutex_);
        if (!loaded_ && !taken_) {
            then_ = std::move(then);
            return;
        }
    }
    if (then) {
        then();
    }
}

} // namespace quillarbor
