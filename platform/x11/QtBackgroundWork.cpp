#include "platform/x11/QtBackgroundWork.h"

#include <QThreadPool>

#include <pthread.h>
#include <sched.h>

namespace quillarbor::platform {

void startBackgroundWork(std::function<void()> work)
{
    QThreadPool::globalInstance()->start([work = std::move(work)] {
        // Once per pool thread: the policy stays with the thread for every later job.
        thread_local const bool batched = [] {
            sched_param unused {};
            return pthread_setschedparam(pthread_self(), SCHED_BATCH, &unused) == 0;
        }();
        (void)batched;
        work();
    });
}

bool runsAsBackgroundWork()
{
    int policy = 0;
    sched_param parameters {};
    return pthread_getschedparam(pthread_self(), &policy, &parameters) == 0 && policy == SCHED_BATCH;
}

} // namespace quillarbor::platform
