#include "base/BatchThread.h"

#include <pthread.h>
#include <sched.h>

namespace quillarbor::base {

bool runAsBatchWork()
{
    sched_param unused {};
    return pthread_setschedparam(pthread_self(), SCHED_BATCH, &unused) == 0;
}

bool endBatchWork()
{
    sched_param unused {};
    return pthread_setschedparam(pthread_self(), SCHED_OTHER, &unused) == 0;
}

bool runsAsBatchWork()
{
    int policy = 0;
    sched_param parameters {};
    return pthread_getschedparam(pthread_self(), &policy, &parameters) == 0 && policy == SCHED_BATCH;
}

} // namespace quillarbor::base
