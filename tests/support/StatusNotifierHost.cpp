#include "tests/support/StatusNotifierHost.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace quillarbor::testing {

namespace {

MenuNode readNode(const QDBusArgument& argument)
{
    MenuNode node;
    argument.beginStructure();
    argument >> node.id >> node.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        node.children.push_back(readNode(child.variant().value<QDBusArgument>()));
    }
    argument.endArray();
    argument.endStructure();
    return node;
}

} // namespace

bool StatusNotifierWatcher::serve(QDBusConnection& bus)
{
    return bus.registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), this)
        && bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

bool StatusNotifierWatcher::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.member() == QStringLiteral("RegisterStatusNotifierItem")) {
        const QString name = message.arguments().value(0).toString();
        items << (name.startsWith(QLatin1Char('/')) ? message.service() : name);
        connection.send(message.createReply());
        return true;
    }
    if (message.interface() == QStringLiteral("org.freedesktop.DBus.Properties")) {
        if (message.member() == QStringLiteral("Get")) {
            connection.send(message.createReply(
                QVariant::fromValue(QDBusVariant(property(message.arguments().value(1).toString())))));
            return true;
        }
        if (message.member() == QStringLiteral("GetAll")) {
            QVariantMap all;
            for (const char* name :
                { "IsStatusNotifierHostRegistered", "ProtocolVersion", "RegisteredStatusNotifierItems" }) {
                all.insert(QString::fromLatin1(name), property(QString::fromLatin1(name)));
            }
            connection.send(message.createReply(all));
            return true;
        }
    }
    return false;
}

QString StatusNotifierWatcher::introspect(const QString&) const
{
    return QStringLiteral("<interface name=\"org.kde.StatusNotifierWatcher\">"
                          "<method name=\"RegisterStatusNotifierItem\"><arg name=\"service\" type=\"s\" "
                          "direction=\"in\"/></method>"
                          "<method name=\"RegisterStatusNotifierHost\"><arg name=\"service\" type=\"s\" "
                          "direction=\"in\"/></method>"
                          "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
                          "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
                          "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
                          "<signal name=\"StatusNotifierItemRegistered\"><arg type=\"s\"/></signal>"
                          "<signal name=\"StatusNotifierItemUnregistered\"><arg type=\"s\"/></signal>"
                          "<signal name=\"StatusNotifierHostRegistered\"/>"
                          "</interface>");
}

QVariant StatusNotifierWatcher::property(const QString& name) const
{
    if (name == QStringLiteral("IsStatusNotifierHostRegistered")) {
        return true;
    }
    if (name == QStringLiteral("ProtocolVersion")) {
        return 0;
    }
    return items;
}

const MenuNode* findLabel(const MenuNode& node, const QString& label)
{
    if (node.properties.value(QStringLiteral("label")).toString().remove(QLatin1Char('_')) == label) {
        return &node;
    }
    for (const MenuNode& child : node.children) {
        if (const MenuNode* found = findLabel(child, label)) {
            return found;
        }
    }
    return nullptr;
}

MenuNode trayMenuLayout(QDBusConnection& bus, const QString& item)
{
    QDBusMessage menuProperty = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    menuProperty << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
    const QDBusMessage menuReply = bus.call(menuProperty, QDBus::BlockWithGui, 5000);
    const QString menuPath
        = menuReply.arguments().value(0).value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
    if (menuPath.isEmpty()) {
        return {};
    }
    QDBusMessage opening = QDBusMessage::createMethodCall(
        item, menuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("AboutToShow"));
    opening << 0;
    bus.call(opening, QDBus::BlockWithGui, 5000);
    QDBusMessage call = QDBusMessage::createMethodCall(
        item, menuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"));
    call << 0 << -1 << QStringList();
    const QDBusMessage reply = bus.call(call, QDBus::BlockWithGui, 5000);
    return reply.arguments().size() == 2 ? readNode(reply.arguments().at(1).value<QDBusArgument>())
                                         : MenuNode {};
}

} // namespace quillarbor::testing
