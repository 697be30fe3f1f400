#include "app/shell/TrayHostPresses.h"

#include "platform/WindowList.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace quillarbor {

namespace {

const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");

} // namespace

TrayHostPresses::TrayHostPresses(const platform::WindowList& windows, QObject* parent)
    : QObject(parent), windows_(windows),
      watcher_(watcherName, QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForOwnerChange)
{
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] {
        hostProcess_.reset();
        readHostProcess();
    });
    readHostProcess();
}

void TrayHostPresses::readHostProcess()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    QDBusMessage question = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("GetConnectionUnixProcessID"));
    question << watcherName;
    auto* pending = new QDBusPendingCallWatcher(bus.asyncCall(question), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<std::uint32_t> reply = *call;
        if (!reply.isError() && reply.value() > 0) {
            hostProcess_ = static_cast<std::int32_t>(reply.value());
        }
        call->deleteLater();
    });
}

bool TrayHostPresses::landsOnTrayHost(QPointF globalPosition) const
{
    if (!hostProcess_) {
        return false;
    }
    const std::optional<std::vector<platform::WindowInfo>> shown = windows_.onScreenWindows();
    if (!shown) {
        return false;
    }
    for (const platform::WindowInfo& window : *shown) {
        if (window.isOnScreen == false || !window.bounds || !window.bounds->contains(globalPosition)) {
            continue;
        }
        // The frontmost window there decides: the host's panel, or whatever lies over it.
        return window.ownerPID && *window.ownerPID == *hostProcess_;
    }
    return false;
}

} // namespace quillarbor

#include "moc_TrayHostPresses.cpp"
