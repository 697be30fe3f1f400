#include "base/Settings.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/StatusNotifierHost.h"
#include "tests/support/TemporaryDirectory.h"

#include <QAction>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QProcess>

#include <cstdio>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

using testing::findLabel;
using testing::MenuNode;

TEST(ShellTrayX11Test, TheTrayMenuIsExportedPausesRecordingAndTheIconConfirmsACopy)
{
    if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
        GTEST_SKIP() << *reason;
    }
    if (!testing::insidePrivateSessionBus()) {
        // Above the sum of the waits below, each of which a loaded two-core machine may use up.
        testing::rerunInPrivateSessionBus(240s);
        return;
    }
    // The outer run prints what this one printed; line by line, a run it has to end still
    // shows the step it was at.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    testing::StatusNotifierWatcher watcher;
    ASSERT_TRUE(watcher.serve(bus));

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

    // Hosts announce the opening first, which rebuilds the menu, then read its layout.
    auto layout = [&] { return testing::trayMenuLayout(bus, item); };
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
