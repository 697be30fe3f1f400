#pragma once

#include "platform/SessionState.h"

#include <QDBusConnection>
#include <QObject>

namespace quillarbor::platform {

// Sleep and wake from logind's PrepareForSleep on the system bus; lock and unlock from the
// screen saver's ActiveChanged on the session bus. A bus that cannot be reached is skipped.
class DBusSessionState final : public QObject, public SessionState {
    Q_OBJECT

public:
    // The buses are given so that tests can use private ones.
    DBusSessionState(QDBusConnection systemBus, QDBusConnection sessionBus, QObject* parent = nullptr);
    // The system and session buses of the desktop.
    explicit DBusSessionState(QObject* parent = nullptr);

    void setObserver(std::function<void(SessionEvent)> observer) override { observer_ = std::move(observer); }

    // Whether each bus was reached and the signal subscribed.
    bool watchesSleep() const { return watchesSleep_; }
    bool watchesLock() const { return watchesLock_; }

private Q_SLOTS:
    void prepareForSleep(bool sleeping);
    void screenSaverActiveChanged(bool active);

private:
    void deliver(SessionEvent event);

    std::function<void(SessionEvent)> observer_;
    bool watchesSleep_ = false;
    bool watchesLock_ = false;
};

} // namespace quillarbor::platform
