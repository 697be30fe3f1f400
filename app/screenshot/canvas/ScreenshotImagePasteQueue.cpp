#include "app/screenshot/canvas/ScreenshotImagePasteQueue.h"

#include "platform/MainThread.h"

namespace quillarbor {

ScreenshotImagePasteQueue::ScreenshotImagePasteQueue(platform::MainThread& mainThread, QObject* parent)
    : QObject(parent), mainThread_(mainThread)
{ }

ScreenshotImagePasteQueue::~ScreenshotImagePasteQueue()
{
    // A job still running holds a `finished` that must find nothing to do.
    *alive_ = false;
}

void ScreenshotImagePasteQueue::enqueue(Job job)
{
    const base::Uuid id = base::Uuid::random();
    tasks_.emplace(id, Entry { std::move(job), std::stop_source() });
    order_.push_back(id);
    updateCount();
    if (!running_ && !startPosted_) {
        startPosted_ = true;
        mainThread_.post([this, alive = std::weak_ptr(alive_)] {
            if (auto live = alive.lock(); live && *live) {
                startPosted_ = false;
                startNext();
            }
        });
    }
}

void ScreenshotImagePasteQueue::cancelAll()
{
    for (auto& [id, entry] : tasks_) {
        entry.stop.request_stop();
    }
    tasks_.clear();
    order_.clear();
    running_.reset();
    updateCount();
}

void ScreenshotImagePasteQueue::startNext()
{
    while (!running_ && !order_.empty()) {
        const base::Uuid id = order_.front();
        order_.pop_front();
        auto found = tasks_.find(id);
        if (found == tasks_.end()) {
            continue;
        }
        running_ = id;
        Job job = found->second.job;
        std::stop_token stop = found->second.stop.get_token();
        auto calledOnce = std::make_shared<bool>(false);
        job(stop, [this, id, calledOnce, alive = std::weak_ptr(alive_)] {
            auto live = alive.lock();
            if (*calledOnce || !live || !*live) {
                return;
            }
            *calledOnce = true;
            finish(id);
        });
    }
}

void ScreenshotImagePasteQueue::finish(const base::Uuid& id)
{
    tasks_.erase(id);
    if (running_ == id) {
        running_.reset();
        updateCount();
        startNext();
        return;
    }
    // A job cancelled by cancelAll() winding down: the chain has started afresh without it.
    updateCount();
}

void ScreenshotImagePasteQueue::updateCount()
{
    const int count = static_cast<int>(tasks_.size());
    if (pendingCount_ != count) {
        pendingCount_ = count;
        Q_EMIT pendingCountChanged();
    }
}

} // namespace quillarbor

#include "moc_ScreenshotImagePasteQueue.cpp"
