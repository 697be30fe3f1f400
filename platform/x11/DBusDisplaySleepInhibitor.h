#pragma once

#include <QDBusConnection>
#include <QString>

#include <functional>

namespace quillarbor::platform {

// Keeps the display from blanking through the desktop's screen saver service
// (org.freedesktop.ScreenSaver on the session bus), as a long capture that the user only
// watches needs. Main thread; nothing here waits for the bus.
class DBusDisplaySleepInhibitor {
public:
    explicit DBusDisplaySleepInhibitor(QDBusConnection bus = QDBusConnection::sessionBus());

    // Asks for the display to stay on until the returned release runs; the release acts once,
    // later calls do nothing. A release that comes before the service answered lifts the hold as
    // soon as the answer arrives. Without a service nothing is held and the release does nothing.
    std::function<void()> hold(const QString& application, const QString& reason);

private:
    QDBusConnection bus_;
};

} // namespace quillarbor::platform
