#include "platform/x11/DBusDistributedNotifications.h"

#include <QDBusMessage>

namespace quillarbor::platform {

DBusDistributedNotifications::DBusDistributedNotifications(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus))
{
    if (bus_.isConnected()) {
        // Empty service: signals from any sender on the bus.
        subscribed_
            = bus_.connect(QString(), QString::fromLatin1(objectPath), QString::fromLatin1(interfaceName),
                QString::fromLatin1(memberName), this, SLOT(posted(QString, QString)));
    }
}

DBusDistributedNotifications::DBusDistributedNotifications(QObject* parent)
    : DBusDistributedNotifications(QDBusConnection::sessionBus(), parent)
{ }

DistributedNotifications::Token DBusDistributedNotifications::observe(std::string name, Handler handler)
{
    observers_.emplace(++lastToken_, std::pair { std::move(name), std::move(handler) });
    return lastToken_;
}

bool DBusDistributedNotifications::post(std::string_view name, std::string_view object)
{
    if (!bus_.isConnected()) {
        return false;
    }
    QDBusMessage message = QDBusMessage::createSignal(
        QString::fromLatin1(objectPath), QString::fromLatin1(interfaceName), QString::fromLatin1(memberName));
    message << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
            << QString::fromUtf8(object.data(), static_cast<qsizetype>(object.size()));
    return bus_.send(message);
}

void DBusDistributedNotifications::posted(const QString& name, const QString& object)
{
    const std::string nameText = name.toStdString();
    const std::string objectText = object.toStdString();
    // Copied first: a handler may add or remove observers.
    auto observers = observers_;
    for (const auto& [token, entry] : observers) {
        if (entry.first == nameText && observers_.contains(token)) {
            entry.second(nameText, objectText);
        }
    }
}

} // namespace quillarbor::platform

#include "moc_DBusDistributedNotifications.cpp"
