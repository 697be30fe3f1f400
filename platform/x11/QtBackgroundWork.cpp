#include "platform/x11/QtBackgroundWork.h"

#include "base/BatchThread.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>

namespace quillarbor::platform {

namespace {

// Our jobs run on Qt's shared pool, where Qt's own image work in them (scaling, converting,
// filling) stays on their thread instead of being shared out over the pool, but never on more
// of its threads than the machine has cores: Qt's raster engine shares each large fill of a
// paint among that pool's threads and the paint waits for every share. With our jobs on every
// thread (scaling, encoding and reading bitmaps of hundreds of megabytes, seconds each), a
// paint of the main thread waited for one of them to end, a tenth of a second and more.
class BackgroundQueue {
public:
    BackgroundQueue() : limit_(std::max(1, QThread::idealThreadCount()))
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        pool->setMaxThreadCount(std::max(pool->maxThreadCount(), 2 * limit_));
    }

    void start(std::function<void()> work)
    {
        {
            std::scoped_lock lock(mutex_);
            waiting_.push_back(std::move(work));
            if (running_ >= limit_) {
                return;
            }
            ++running_;
        }
        QThreadPool::globalInstance()->start([this] { drain(); });
    }

private:
    void drain()
    {
        for (;;) {
            std::function<void()> work;
            {
                std::scoped_lock lock(mutex_);
                if (waiting_.empty()) {
                    --running_;
                    return;
                }
                work = std::move(waiting_.front());
                waiting_.pop_front();
            }
            // Batch work only while the job runs: the thread may serve a paint's share next.
            struct Batch {
                bool on = base::runAsBatchWork();
                ~Batch()
                {
                    if (on) {
                        base::endBatchWork();
                    }
                }
            } batch;
            work();
        }
    }

    const int limit_;
    std::mutex mutex_;
    std::deque<std::function<void()>> waiting_;
    int running_ = 0;
};

} // namespace

void startBackgroundWork(std::function<void()> work)
{
    // Never destroyed: a job may still be handed over while the process ends.
    static auto* queue = new BackgroundQueue;
    queue->start(std::move(work));
}

} // namespace quillarbor::platform
