#include "base/Settings.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/TemporaryDirectory.h"

#include <QAction>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

// Plays the desktop panel's StatusNotifierWatcher on the private bus: accepts item
// registrations and says a host is there.
class StatusNotifierWatcher final : public QDBusVirtualObject {
public:
    QStringList items;

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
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
                for (const char* name : { "IsStatusNotifierHostRegistered", "ProtocolVersion",
                         "RegisteredStatusNotifierItems" }) {
                    all.insert(QString::fromLatin1(name), property(QString::fromLatin1(name)));
                }
                connection.send(message.createReply(all));
                return true;
            }
        }
        return false;
    }

    QString introspect(const QString&) const override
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

private:
    QVariant property(const QString& name) const
    {
        if (name == QStringLiteral("IsStatusNotifierHostRegistered")) {
            return true;
        }
        if (name == QStringLiteral("ProtocolVersion")) {
            return 0;
        }
        return items;
    }
};

struct MenuNode {
    int id = 0;
    QVariantMap properties;
    std::vector<MenuNode> children;
};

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

TEST(ShellTrayX11Test, TheTrayMenuIsExportedPausesRecordingAndTheIconConfirmsACopy)
{
    if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
        GTEST_SKIP() << *reason;
    }
    if (!testing::insidePrivateSessionBus()) {
        testing::rerunInPrivateSessionBus(90s);
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    StatusNotifierWatcher watcher;
    ASSERT_TRUE(bus.registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), &watcher));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));

    testing::TemporaryDirectory folder;
    QProcess application;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("QUILLARBOR_TESTING"), QStringLiteral("1"));
    variables.insert(
        QStringLiteral("QUILLARBOR_APP_SUPPORT"), QString::fromStdString((folder / "support").string()));
    variables.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((folder / "config").string()));
    application.setProcessEnvironment(variables);
    application.setProgram(QStringLiteral(QUILLARBOR_APPLICATION_PATH));
    application.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    application.start();
    ASSERT_TRUE(application.waitForStarted(10000));

    ASSERT_TRUE(platform::x11test::waitUntil([&] { return !watcher.items.isEmpty(); }, 30s))
        << "the application registered no tray item";
    const QString item = watcher.items.first();
    const QString itemPath = QStringLiteral("/StatusNotifierItem");
    QDBusMessage menuProperty = QDBusMessage::createMethodCall(
        item, itemPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    menuProperty << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
    const QDBusMessage menuReply = bus.call(menuProperty, QDBus::BlockWithGui, 5000);
    ASSERT_EQ(menuReply.type(), QDBusMessage::ReplyMessage) << menuReply.errorMessage().toStdString();
    const QString menuPath
        = menuReply.arguments().value(0).value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
    ASSERT_FALSE(menuPath.isEmpty());

    auto layout = [&] {
        // Hosts announce the opening first, which rebuilds the menu.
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
    };
    MenuNode root = layout();
    ASSERT_NE(findLabel(root, QStringLiteral("Clipboard active")), nullptr) << "the header's status row";
    const MenuNode* pause = findLabel(root, QStringLiteral("Pause for 30 Minutes"));
    if (!pause) {
        // Some Qt versions export a submenu's rows only once it is opened.
        if (const MenuNode* holder = findLabel(root, QStringLiteral("Pause Recording"))) {
            QDBusMessage opening = QDBusMessage::createMethodCall(
                item, menuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("AboutToShow"));
            opening << holder->id;
            bus.call(opening, QDBus::BlockWithGui, 5000);
        }
        root = layout();
        pause = findLabel(root, QStringLiteral("Pause for 30 Minutes"));
    }
    ASSERT_NE(pause, nullptr);

    // A copy by another application: the icon changes frame after frame.
    QAction newIcons;
    int frames = 0;
    QObject::connect(&newIcons, &QAction::triggered, [&] { ++frames; });
    bus.connect(item, itemPath, QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("NewIcon"),
        &newIcons, SLOT(trigger()));
    platform::x11test::waitUntil([] { return false; }, 1500ms);
    ASSERT_TRUE(
        platform::x11test::runProgram("xclip", { "-selection", "clipboard" }, "copied for the tray test"));
    EXPECT_TRUE(platform::x11test::waitUntil([&] { return frames >= 5; }, 15s))
        << "the check mark animation shows " << frames << " frames";

    // The copy remade the menu, so its rows have new ids: a host reads the layout again at
    // each opening before the user picks a row. A remaking that slips in between the reading
    // and the click (a slow machine) drops the click, as it would a user's; the host opens again.
    base::Settings settings(folder / "config/Quillarbor/settings.json");
    const auto clickPause = [&] {
        MenuNode reopened = layout();
        const MenuNode* row = findLabel(reopened, QStringLiteral("Pause for 30 Minutes"));
        if (!row) {
            if (const MenuNode* holder = findLabel(reopened, QStringLiteral("Pause Recording"))) {
                QDBusMessage opening = QDBusMessage::createMethodCall(
                    item, menuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("AboutToShow"));
                opening << holder->id;
                bus.call(opening, QDBus::BlockWithGui, 5000);
                reopened = layout();
                row = findLabel(reopened, QStringLiteral("Pause for 30 Minutes"));
            }
        }
        if (!row) {
            return false;
        }
        QDBusMessage click = QDBusMessage::createMethodCall(
            item, menuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"));
        click << row->id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
        bus.call(click, QDBus::BlockWithGui, 5000);
        return platform::x11test::waitUntil(
            [&] { return settings.optionalReal("capturePausedUntil").has_value(); }, 3s);
    };
    bool paused = false;
    for (int attempt = 0; attempt < 4 && !paused; ++attempt) {
        paused = clickPause();
    }
    EXPECT_TRUE(paused) << "choosing the row pauses recording";
    EXPECT_TRUE(platform::x11test::waitUntil(
        [&] { return findLabel(layout(), QStringLiteral("Resume Recording")) != nullptr; }, 5s));

    application.terminate();
    application.waitForFinished(10000);
}

} // namespace
} // namespace quillarbor
