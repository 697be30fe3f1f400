#include "platform/x11/QtMainThread.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace quillarbor::platform {

void QtMainThread::post(std::function<void()> work)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || !work) {
        return;
    }
    QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

} // namespace quillarbor::platform
