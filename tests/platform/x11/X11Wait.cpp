#include "tests/platform/x11/X11TestEnvironment.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <xcb/xcb.h>

namespace quillarbor::platform::x11test {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Qt sends what it buffered for the X server only when its event loop is about to block,
        // which this loop never does: a window's last opacity or picture could sit in the buffer
        // while the test reads the screen. The application's own loop blocks, so it never does.
        if (x11 != nullptr) {
            xcb_flush(x11->connection());
        }
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        QThread::msleep(2);
    }
}

} // namespace quillarbor::platform::x11test
