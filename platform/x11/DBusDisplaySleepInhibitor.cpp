#include "platform/x11/DBusDisplaySleepInhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <memory>
#include <optional>

namespace quillarbor::platform {

namespace {

const QString screenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

void uninhibit(QDBusConnection& bus, std::uint32_t cookie)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        screenSaverService, screenSaverPath, screenSaverService, QStringLiteral("UnInhibit"));
    call << cookie;
    bus.asyncCall(call);
}

} // namespace

DBusDisplaySleepInhibitor::DBusDisplaySleepInhibitor(QDBusConnection bus) : bus_(std::move(bus))
{ }

std::function<void()> DBusDisplaySleepInhibitor::hold(const QString& application, const QString& reason)
{
    struct Hold {
        QDBusConnection bus;
        bool released = false;
        std::optional<std::uint32_t> cookie;
    };
    auto state = std::make_shared<Hold>(Hold { bus_, false, std::nullopt });
    if (!bus_.isConnected()) {
        return [] {};
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        screenSaverService, screenSaverPath, screenSaverService, QStringLiteral("Inhibit"));
    call << application << reason;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call));
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, watcher, [state](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            const QDBusPendingReply<std::uint32_t> reply = *done;
            if (reply.isError()) {
                return;
            }
            if (state->released) {
                uninhibit(state->bus, reply.value());
                return;
            }
            state->cookie = reply.value();
        });
    return [state] {
        if (std::exchange(state->released, true)) {
            return;
        }
        if (state->cookie) {
            uninhibit(state->bus, *state->cookie);
        }
    };
}

} // namespace quillarbor::platform
