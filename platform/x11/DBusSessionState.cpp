#include "platform/x11/DBusSessionState.h"

#include "platform/x11/X11DisplaySleep.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace quillarbor::platform {

namespace {

const QString login1Service = QStringLiteral("org.freedesktop.login1");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString lockedHint = QStringLiteral("LockedHint");

} // namespace

DBusSessionState::DBusSessionState(QDBusConnection systemBus, QDBusConnection sessionBus, QObject* parent)
    : QObject(parent), systemBus_(systemBus)
{
    // No service name on the screen savers' signals: they are taken from whichever process
    // owns the interface, so a screen saver that registers late is still heard.
    if (systemBus.isConnected()) {
        watchesSleep_ = systemBus.connect(QString(), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
            SLOT(prepareForSleep(bool)));
        // "auto" is the caller's own session, or the user's graphical one when the caller runs
        // outside any. Asked without waiting: start-up never stalls on the system bus.
        QDBusMessage call
            = QDBusMessage::createMethodCall(login1Service, QStringLiteral("/org/freedesktop/login1"),
                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("GetSession"));
        call << QStringLiteral("auto");
        systemBus.callWithCallback(
            call, this, SLOT(sessionFound(QDBusMessage)), SLOT(sessionNotFound(QDBusError)), 5000);
    }
    if (sessionBus.isConnected()) {
        const struct {
            const char* path;
            const char* interface;
        } screenSavers[] = {
            { "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver" },
            { "/ScreenSaver", "org.freedesktop.ScreenSaver" },
            { "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver" },
        };
        for (const auto& screenSaver : screenSavers) {
            watchesLock_ |= sessionBus.connect(QString(), QString::fromLatin1(screenSaver.path),
                QString::fromLatin1(screenSaver.interface), QStringLiteral("ActiveChanged"), this,
                SLOT(screenSaverActiveChanged(bool)));
        }
    }
}

DBusSessionState::DBusSessionState(QObject* parent)
    : DBusSessionState(QDBusConnection::systemBus(), QDBusConnection::sessionBus(), parent)
{ }

DBusSessionState::~DBusSessionState() = default;

void DBusSessionState::watchDisplaySleep()
{
    if (displaySleep_) {
        return;
    }
    displaySleep_ = std::make_unique<X11DisplaySleep>([this](bool asleep) {
        notifyObservers(asleep ? SessionEvent::displaySlept : SessionEvent::displayWoke);
    });
}

void DBusSessionState::refresh()
{
    if (displaySleep_) {
        displaySleep_->check();
    }
}

void DBusSessionState::prepareForSleep(bool sleeping)
{
    notifyObservers(sleeping ? SessionEvent::willSleep : SessionEvent::didWake);
}

void DBusSessionState::screenSaverActiveChanged(bool active)
{
    setLocked(active);
}

void DBusSessionState::sessionFound(const QDBusMessage& reply)
{
    const QList<QVariant> arguments = reply.arguments();
    if (arguments.isEmpty() || !arguments.first().canConvert<QDBusObjectPath>()) {
        return;
    }
    sessionPath_ = arguments.first().value<QDBusObjectPath>().path();
    // Only logind may speak for the session: a signal of the same shape from another process
    // on the system bus is not heard.
    bool lock = systemBus_.connect(
        login1Service, sessionPath_, sessionInterface, QStringLiteral("Lock"), this, SLOT(sessionLock()));
    bool unlock = systemBus_.connect(
        login1Service, sessionPath_, sessionInterface, QStringLiteral("Unlock"), this, SLOT(sessionUnlock()));
    bool properties = systemBus_.connect(login1Service, sessionPath_, propertiesInterface,
        QStringLiteral("PropertiesChanged"), this,
        SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
    watchesSessionLock_ = lock && unlock && properties;

    QDBusMessage get = QDBusMessage::createMethodCall(
        login1Service, sessionPath_, propertiesInterface, QStringLiteral("Get"));
    get << sessionInterface << lockedHint;
    systemBus_.callWithCallback(
        get, this, SLOT(lockedHintRead(QDBusMessage)), SLOT(lockedHintUnreadable(QDBusError)), 5000);
}

void DBusSessionState::sessionNotFound(const QDBusError&)
{
    // No logind, or no session for this user: the screen savers' signals are all there is.
}

void DBusSessionState::sessionLock()
{
    setLocked(true);
}

void DBusSessionState::sessionUnlock()
{
    setLocked(false);
}

void DBusSessionState::sessionPropertiesChanged(
    const QString& interface, const QVariantMap& changed, const QStringList&)
{
    if (interface != sessionInterface) {
        return;
    }
    auto hint = changed.constFind(lockedHint);
    if (hint != changed.constEnd() && hint->canConvert<bool>()) {
        setLocked(hint->toBool());
    }
    auto active = changed.constFind(QStringLiteral("Active"));
    if (active != changed.constEnd() && active->canConvert<bool>()) {
        setActive(active->toBool());
    }
}

void DBusSessionState::lockedHintRead(const QDBusMessage& reply)
{
    const QList<QVariant> arguments = reply.arguments();
    // Only a session already locked matters here; an unlocked one is the state assumed.
    if (!arguments.isEmpty() && arguments.first().value<QDBusVariant>().variant().toBool()) {
        setLocked(true);
    }
}

void DBusSessionState::lockedHintUnreadable(const QDBusError&)
{ }

void DBusSessionState::setLocked(bool locked)
{
    if (locked_ == locked || (!locked_ && !locked)) {
        locked_ = locked;
        return;
    }
    locked_ = locked;
    notifyObservers(locked ? SessionEvent::screenLocked : SessionEvent::screenUnlocked);
}

void DBusSessionState::setActive(bool active)
{
    // The session runs in front until logind says otherwise; only changes are news.
    if (active_.value_or(true) == active) {
        active_ = active;
        return;
    }
    active_ = active;
    notifyObservers(active ? SessionEvent::sessionActive : SessionEvent::sessionInactive);
}

} // namespace quillarbor::platform

#include "moc_DBusSessionState.cpp"
