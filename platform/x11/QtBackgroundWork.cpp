#include "platform/x11/QtBackgroundWork.h"

#include "base/BatchThread.h"

#include <QThreadPool>

namespace quillarbor::platform {

void startBackgroundWork(std::function<void()> work)
{
    QThreadPool::globalInstance()->start([work = std::move(work)] {
        // Batch work only while the job runs. Qt's raster engine shares the main thread's
        // large fills among these same threads and the paint waits for them: left batch work,
        // a thread woken for its share waited behind everything else the machine ran, and
        // each paint of a large window held the main thread tens of milliseconds more.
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
    });
}

} // namespace quillarbor::platform
