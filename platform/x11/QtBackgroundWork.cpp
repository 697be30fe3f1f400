#include "platform/x11/QtBackgroundWork.h"

#include "base/BatchThread.h"

#include <QThreadPool>

namespace quillarbor::platform {

void startBackgroundWork(std::function<void()> work)
{
    QThreadPool::globalInstance()->start([work = std::move(work)] {
        // Once per pool thread: the policy stays with the thread for every later job.
        thread_local const bool batched = base::runAsBatchWork();
        (void)batched;
        work();
    });
}

} // namespace quillarbor::platform
