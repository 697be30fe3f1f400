#include "app/shell/AppDelegate.h"
#include "base/Settings.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/StatusNotifierHost.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/XEmbedTray.h"

#include <QAction>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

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
    // Above the sum of the waits below, each of which a loaded two-core machine may use up.
    QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(240s);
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

    // What a panel reads of the item at once: its icon's pixels at each size it draws, in
    // ARGB32 rows, and its tool tip.
    QDBusMessage everything = QDBusMessage::createMethodCall(
        item, itemPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    everything << QStringLiteral("org.kde.StatusNotifierItem");
    const QDBusMessage all = bus.call(everything, QDBus::BlockWithGui, 5000);
    ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage) << all.errorMessage().toStdString();
    const QVariantMap itemProperties = qdbus_cast<QVariantMap>(all.arguments().value(0));
    EXPECT_EQ(itemProperties.value(QStringLiteral("Status")).toString(), QStringLiteral("Active"));
    std::vector<QSize> sizes;
    {
        const QDBusArgument pixmaps
            = itemProperties.value(QStringLiteral("IconPixmap")).value<QDBusArgument>();
        pixmaps.beginArray();
        while (!pixmaps.atEnd()) {
            int width = 0;
            int height = 0;
            QByteArray bytes;
            pixmaps.beginStructure();
            pixmaps >> width >> height >> bytes;
            pixmaps.endStructure();
            EXPECT_EQ(bytes.size(), static_cast<qsizetype>(width) * height * 4);
            sizes.emplace_back(width, height);
        }
        pixmaps.endArray();
    }
    EXPECT_NE(std::ranges::find(sizes, QSize(22, 22)), sizes.end()) << "sizes: " << sizes.size();
    EXPECT_TRUE(itemProperties.contains(QStringLiteral("ToolTip")));

    // Hosts announce the opening first, which rebuilds the menu, then read its layout.
    auto layout = [&] { return testing::trayMenuLayout(bus, item); };
    MenuNode root = layout();
    ASSERT_NE(findLabel(root, QStringLiteral("Clipboard active")), nullptr) << "the header's status row";
    // An opening with nothing changed keeps the layout the panel has: it says so, and the
    // revision stays. (Right after the launch the history may still come in and change it.)
    const auto openingChangesNothing = [&] {
        const auto revision = [&] {
            QDBusMessage read = QDBusMessage::createMethodCall(
                item, menuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"));
            read << 0 << 0 << QStringList();
            return bus.call(read, QDBus::BlockWithGui, 5000).arguments().value(0).toUInt();
        };
        const uint before = revision();
        QDBusMessage opening = QDBusMessage::createMethodCall(
            item, menuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("AboutToShow"));
        opening << 0;
        const QDBusMessage answer = bus.call(opening, QDBus::BlockWithGui, 5000);
        return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().value(0).toBool()
            && revision() == before;
    };
    EXPECT_TRUE(platform::x11test::waitUntil(openingChangesNothing, 10s));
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

    // Titles come from what people copy, and dbusmenu reads "_" as the mark of a mnemonic:
    // each recent copy is labelled with every "_" doubled and nothing else changed, so the
    // panel shows it as copied; choosing it copies it again.
    const auto rowLabelled = [](const MenuNode& node, const QString& label) {
        const std::function<const MenuNode*(const MenuNode&)> find
            = [&](const MenuNode& at) -> const MenuNode* {
            if (at.properties.value(QStringLiteral("label")).toString() == label) {
                return &at;
            }
            for (const MenuNode& child : at.children) {
                if (const MenuNode* found = find(child)) {
                    return found;
                }
            }
            return nullptr;
        };
        return find(node);
    };
    for (const char* copied : { "aws_secret_access_key", "Tom & Jerry: my_file_name.txt" }) {
        SCOPED_TRACE(copied);
        ASSERT_TRUE(platform::x11test::runProgram("xclip", { "-selection", "clipboard" }, copied));
        const QString label = QString::fromUtf8(copied).replace(QLatin1Char('_'), QStringLiteral("__"));
        EXPECT_TRUE(
            platform::x11test::waitUntil([&] { return rowLabelled(layout(), label) != nullptr; }, 15s))
            << "no recent copy labelled " << label.toStdString();
    }
    ASSERT_TRUE(platform::x11test::runProgram("xclip", { "-selection", "clipboard" }, "something else"));
    const auto pasted = [] {
        auto read = platform::x11test::runProgram("xclip", { "-selection", "clipboard", "-o" });
        return read && read->exitCode == 0 ? read->output : std::string();
    };
    ASSERT_TRUE(platform::x11test::waitUntil(
        [&] { return rowLabelled(layout(), QStringLiteral("something else")) != nullptr; }, 15s));
    bool copiedAgain = false;
    for (int attempt = 0; attempt < 4 && !copiedAgain; ++attempt) {
        const MenuNode reopened = layout();
        if (const MenuNode* row = rowLabelled(reopened, QStringLiteral("Tom & Jerry: my__file__name.txt"))) {
            QDBusMessage click = QDBusMessage::createMethodCall(
                item, menuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"));
            click << row->id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
            bus.call(click, QDBus::BlockWithGui, 5000);
            copiedAgain = platform::x11test::waitUntil(
                [&] { return pasted() == "Tom & Jerry: my_file_name.txt"; }, 5s);
        }
    }
    EXPECT_TRUE(copiedAgain) << "choosing the recent copy puts it on the clipboard: " << pasted();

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

bool quickPanelShows()
{
    auto found
        = platform::x11test::runProgram("xdotool", { "search", "--onlyvisible", "--name", "^Quick Panel$" });
    return found && found->exitCode == 0 && !found->output.empty();
}

// The desktop's panel draws our tray icon in a window of its own: to the application a press
// on the icon is a press in another program, which would close the Quick Panel. A press on the
// tray host's window leaves it open; a press anywhere else still closes it.
TEST(ShellTrayX11Test, APressOnTheTrayIconLeavesTheQuickPanelOpen)
{
    if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
        GTEST_SKIP() << *reason;
    }
    QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(240s);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    testing::StatusNotifierWatcher watcher;
    ASSERT_TRUE(watcher.serve(bus));
    // The host's panel along the top of the screen, in the process that keeps the watcher, as a
    // desktop panel keeps it.
    QWidget hostPanel(
        nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint);
    hostPanel.setGeometry(0, 0, 800, 28);
    hostPanel.show();
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return hostPanel.isVisible(); }, 5s));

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

    // The host's left click on the icon: the Quick Panel opens.
    QDBusMessage activate = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
        QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
    activate << 20 << 14;
    bus.call(activate, QDBus::BlockWithGui, 5000);
    ASSERT_TRUE(platform::x11test::waitUntil(quickPanelShows, 15s));
    // Its opening motion over, it watches the presses.
    platform::x11test::waitUntil([] { return false; }, 1200ms);

    // The press on the icon, in the host's window.
    ASSERT_TRUE(platform::x11test::runProgram("xdotool", { "mousemove", "20", "14", "click", "1" }));
    EXPECT_FALSE(platform::x11test::waitUntil([] { return !quickPanelShows(); }, 1500ms))
        << "a press on the tray icon closed the Quick Panel";

    // A press on the desktop is the user turning elsewhere.
    ASSERT_TRUE(platform::x11test::runProgram("xdotool", { "mousemove", "400", "300", "click", "1" }));
    EXPECT_TRUE(platform::x11test::waitUntil([] { return !quickPanelShows(); }, 10s))
        << "a press elsewhere closes the Quick Panel";
    EXPECT_EQ(application.state(), QProcess::Running);

    application.terminate();
    application.waitForFinished(10000);
}

// An XEmbed tray embeds our own icon window in its panel: the press lands in the panel's
// window, another program's to the window list, and no StatusNotifier host is there to tell it
// from the rest of the screen. A press on the icon leaves the Quick Panel open all the same,
// and a left click on it closes the panel as the toggle it is, without opening it again.
TEST(ShellTrayX11Test, APressOnTheXEmbedTrayIconLeavesTheQuickPanelOpen)
{
    if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
        GTEST_SKIP() << *reason;
    }
    QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(240s);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    ASSERT_FALSE(QDBusConnection::sessionBus()
                     .interface()
                     ->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"))
                     .value());
    testing::XEmbedTray tray;
    ASSERT_TRUE(tray.owns());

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
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return tray.hasIcon(); }, 30s))
        << "the application docked no icon in the tray";
    const QPoint icon = tray.iconGeometry().center();
    const std::string x = std::to_string(icon.x());
    const std::string y = std::to_string(icon.y());
    const auto clickIcon = [&](const char* button) {
        return platform::x11test::runProgram("xdotool", { "mousemove", x, y, "click", button }).has_value();
    };

    // A left click on the icon opens the Quick Panel; the icon may take a moment to be drawn
    // and take presses once it is embedded.
    bool shown = false;
    for (int attempt = 0; attempt < 4 && !shown; ++attempt) {
        ASSERT_TRUE(clickIcon("1"));
        shown = platform::x11test::waitUntil(quickPanelShows, 8s);
    }
    ASSERT_TRUE(shown) << "a left click on the icon opens the Quick Panel";
    // Its opening motion over, it watches the presses.
    platform::x11test::waitUntil([] { return false; }, 1200ms);

    // The middle button does nothing on the icon: only the press itself is left to close it.
    ASSERT_TRUE(clickIcon("2"));
    EXPECT_FALSE(platform::x11test::waitUntil([] { return !quickPanelShows(); }, 1500ms))
        << "a press on the tray icon closed the Quick Panel";

    // A left click toggles: the panel closes and stays closed.
    ASSERT_TRUE(clickIcon("1"));
    EXPECT_TRUE(platform::x11test::waitUntil([] { return !quickPanelShows(); }, 10s))
        << "a left click on the icon closes the open Quick Panel";
    EXPECT_FALSE(platform::x11test::waitUntil(quickPanelShows, 1500ms))
        << "the press closed the panel and the click opened it again";

    // A press elsewhere on the tray's panel is no press on our icon.
    ASSERT_TRUE(clickIcon("1"));
    ASSERT_TRUE(platform::x11test::waitUntil(quickPanelShows, 10s));
    platform::x11test::waitUntil([] { return false; }, 1200ms);
    const QRect panel(0, 0, 200, 28);
    ASSERT_TRUE(platform::x11test::runProgram("xdotool",
        { "mousemove", std::to_string(panel.right() - 20), std::to_string(panel.center().y()), "click",
            "1" }));
    EXPECT_TRUE(platform::x11test::waitUntil([] { return !quickPanelShows(); }, 10s))
        << "a press beside the icon closes the Quick Panel";
    EXPECT_EQ(application.state(), QProcess::Running);

    application.terminate();
    application.waitForFinished(10000);
}

bool libraryWindowShows()
{
    auto found
        = platform::x11test::runProgram("xdotool", { "search", "--onlyvisible", "--name", "Manage History" });
    return found && found->exitCode == 0 && !found->output.empty();
}

// At login the panel often starts after the applications it lists. A tray that comes a moment
// after the launch, as a StatusNotifierWatcher on the bus or as an XEmbed tray on the screen,
// gets the icon, and no library window is opened in its place; with no tray at all, the
// library window opens once the wait is over, so the application stays reachable.
TEST(ShellTrayX11Test, ATrayThatComesAMomentLateGetsTheIconAndNoLibraryOpens)
{
    if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
        GTEST_SKIP() << *reason;
    }
    QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(240s);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    ASSERT_FALSE(
        bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")).value());
    ASSERT_FALSE(libraryWindowShows());

    enum class Tray { none, statusNotifier, xembed };
    struct Case {
        std::string name;
        Tray tray;
    };
    const std::vector<Case> cases {
        { "no tray at all", Tray::none },
        { "a StatusNotifierWatcher a moment late", Tray::statusNotifier },
        { "an XEmbed tray a moment late", Tray::xembed },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::printf("case: %s\n", test.name.c_str());
        testing::TemporaryDirectory folder;
        QProcess application;
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("QUILLARBOR_TESTING"), QStringLiteral("1"));
        // The wait a user's application has.
        variables.remove(QStringLiteral("QUILLARBOR_TRAY_WAIT_MS"));
        variables.insert(
            QStringLiteral("QUILLARBOR_APP_SUPPORT"), QString::fromStdString((folder / "support").string()));
        variables.insert(
            QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((folder / "config").string()));
        application.setProcessEnvironment(variables);
        application.setProgram(QStringLiteral(QUILLARBOR_APPLICATION_PATH));
        application.setProcessChannelMode(QProcess::MergedChannels);
        application.start();
        ASSERT_TRUE(application.waitForStarted(10000));
        QByteArray output;
        const auto said = [&](const char* line) {
            output += application.readAll();
            return output.contains(line);
        };
        ASSERT_TRUE(platform::x11test::waitUntil([&] { return said("Application launch completed"); }, 30s))
            << output.toStdString();
        const auto launched = std::chrono::steady_clock::now();

        // The panel starts a moment after the application.
        platform::x11test::waitUntil([] { return false; }, 1500ms);
        testing::StatusNotifierWatcher watcher;
        std::optional<testing::XEmbedTray> xembed;
        if (test.tray == Tray::statusNotifier) {
            ASSERT_TRUE(watcher.serve(bus));
        } else if (test.tray == Tray::xembed) {
            xembed.emplace();
        }

        if (test.tray == Tray::statusNotifier) {
            EXPECT_TRUE(platform::x11test::waitUntil([&] { return !watcher.items.isEmpty(); }, 15s))
                << "the icon is registered with the late watcher";
        }
        if (test.tray == Tray::none) {
            EXPECT_TRUE(platform::x11test::waitUntil(libraryWindowShows, 30s))
                << "without a tray the library window opens";
            EXPECT_GE(std::chrono::steady_clock::now() - launched, AppDelegate::trayArrivalWait - 500ms)
                << "only once the wait is over";
        } else {
            // Past the end of the wait, with room for a loaded machine.
            const auto waited = AppDelegate::trayArrivalWait + 4s;
            platform::x11test::waitUntil(
                [&] { return libraryWindowShows() || std::chrono::steady_clock::now() - launched > waited; },
                waited + 5s);
            EXPECT_FALSE(libraryWindowShows()) << "a library window nobody asked for";
            EXPECT_FALSE(said("No system tray")) << output.toStdString();
        }
        EXPECT_EQ(application.state(), QProcess::Running) << output.toStdString();

        application.terminate();
        application.waitForFinished(10000);
        if (test.tray == Tray::statusNotifier) {
            bus.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
            bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
        }
        ASSERT_TRUE(platform::x11test::waitUntil([] { return !libraryWindowShows(); }, 10s));
    }
}

} // namespace
} // namespace quillarbor
