#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <stop_token>
#include <utility>

namespace quillarbor {

// A piece of preview work (a full-size decode, a text document) run on the thread pool,
// whose result comes back to the main thread unless the task was cancelled first or the
// receiving object is gone. Cancelling also reaches the work through its stop token.
class PreviewTask {
public:
    void cancel() { stop_.request_stop(); }
    bool isCancelled() const { return stop_.stop_requested(); }

    template<typename Result>
    static std::shared_ptr<PreviewTask> start(
        QObject* receiver, std::function<Result(std::stop_token)> work, std::function<void(Result)> done)
    {
        auto task = std::make_shared<PreviewTask>();
        QPointer<QObject> guard(receiver);
        QThreadPool::globalInstance()->start(
            [task, guard, work = std::move(work), done = std::move(done)]() mutable {
                Result result = work(task->stop_.get_token());
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [task, guard, done = std::move(done), result = std::move(result)]() mutable {
                        if (guard && !task->isCancelled()) {
                            done(std::move(result));
                        }
                    },
                    Qt::QueuedConnection);
            });
        return task;
    }

private:
    std::stop_source stop_;
};

} // namespace quillarbor
