#include "platform/x11/DBusSessionState.h"

namespace quillarbor::platform {

DBusSessionState::DBusSessionState(QDBusConnection systemBus, QDBusConnection sessionBus, QObject* parent)
    : QObject(parent)
{
    // No service name: the signal is taken from whichever process owns the interface, so a
    // screen saver that registers late is still heard.
    if (systemBus.isConnected()) {
        watchesSleep_ = systemBus.connect(QString(), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
            SLOT(prepareForSleep(bool)));
    }
    if (sessionBus.isConnected()) {
        watchesLock_ = sessionBus.connect(QString(), QStringLiteral("/org/freedesktop/ScreenSaver"),
            QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("ActiveChanged"), this,
            SLOT(screenSaverActiveChanged(bool)));
    }
}

DBusSessionState::DBusSessionState(QObject* parent)
    : DBusSessionState(QDBusConnection::systemBus(), QDBusConnection::sessionBus(), parent)
{ }

void DBusSessionState::prepareForSleep(bool sleeping)
{
    deliver(sleeping ? SessionEvent::willSleep : SessionEvent::didWake);
}

void DBusSessionState::screenSaverActiveChanged(bool active)
{
    deliver(active ? SessionEvent::screenLocked : SessionEvent::screenUnlocked);
}

void DBusSessionState::deliver(SessionEvent event)
{
    if (observer_) {
        observer_(event);
    }
}

} // namespace quillarbor::platform
