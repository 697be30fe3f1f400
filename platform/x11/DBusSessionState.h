#pragma once

#include "platform/SessionState.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

class QDBusError;

namespace quillarbor::platform {

class X11DisplaySleep;

// Sleep and wake from logind's PrepareForSleep on the system bus. Lock and unlock from every
// source a desktop may use: the screen saver's ActiveChanged on the session bus (the
// freedesktop interface of KDE and others, and GNOME's own), and the logind session of this
// process on the system bus (its Lock and Unlock signals and its LockedHint property, which
// is also read once at start, so a session locked before the application started counts as
// locked). Sources may overlap, so a lock or unlock is delivered only when it changes the
// state. The same session's Active property tells when another session (a user switch, a
// remote login) takes the screen and when this one has it back. A bus or service that cannot
// be reached is skipped. The X display's own sleep is watched on request.
class DBusSessionState final : public QObject, public SessionState {
    Q_OBJECT

public:
    // The buses are given so that tests can use private ones.
    DBusSessionState(QDBusConnection systemBus, QDBusConnection sessionBus, QObject* parent = nullptr);
    // The system and session buses of the desktop.
    explicit DBusSessionState(QObject* parent = nullptr);
    ~DBusSessionState() override;

    // Also reports the X display's sleep (screen saver, power management); the power level is
    // read again at each refresh().
    void watchDisplaySleep();
    const X11DisplaySleep* displaySleep() const { return displaySleep_.get(); }
    void refresh() override;

    // Whether each bus was reached and the signals subscribed.
    bool watchesSleep() const { return watchesSleep_; }
    bool watchesLock() const { return watchesLock_; }
    // Whether logind named this process's session and its signals are subscribed; that
    // answer arrives after construction.
    bool watchesSessionLock() const { return watchesSessionLock_; }

private Q_SLOTS:
    void prepareForSleep(bool sleeping);
    void screenSaverActiveChanged(bool active);
    void sessionFound(const QDBusMessage& reply);
    void sessionNotFound(const QDBusError& error);
    void sessionLock();
    void sessionUnlock();
    void sessionPropertiesChanged(
        const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
    void lockedHintRead(const QDBusMessage& reply);
    void lockedHintUnreadable(const QDBusError& error);

private:
    void setLocked(bool locked);
    void setActive(bool active);

    QDBusConnection systemBus_;
    std::optional<bool> locked_;
    std::optional<bool> active_;
    QString sessionPath_;
    bool watchesSleep_ = false;
    bool watchesLock_ = false;
    bool watchesSessionLock_ = false;
    std::unique_ptr<X11DisplaySleep> displaySleep_;
};

} // namespace quillarbor::platform
