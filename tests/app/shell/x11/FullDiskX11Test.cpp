// The application as the user starts it, over a base folder on a disk that fills up while
// copying: the tray menu's header says that copies are not being recorded and why, and says
// "Clipboard active" again once a copy is stored; the library window shows its banner and the
// Quick Panel its pill, whose pictures are saved for a look.
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/StatusNotifierHost.h"
#include "tests/support/TemporaryDirectory.h"

#include <QColor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

#include <cstdio>
#include <optional>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

using testing::findLabel;
using testing::MenuNode;

QImage screenImage()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

void saveScreen(const QImage& image, const QString& name)
{
    const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
    QDir().mkpath(folder);
    image.save(folder + QStringLiteral("/full-disk-") + name + QStringLiteral(".png"));
}

// Whether the screen shows the warning symbol, by the orange it is drawn in (the light
// appearance's, which a bare X session gets): the library's banner or the Quick Panel's pill.
bool showsWarning(const QImage& image)
{
    const QRgb orange = qRgb(0xf0, 0x8a, 0x00);
    int pixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            pixels += (line[x] & 0xffffff) == (orange & 0xffffff) ? 1 : 0;
        }
    }
    return pixels >= 20;
}

bool windowShows(const char* name)
{
    auto found = platform::x11test::runProgram("xdotool", { "search", "--onlyvisible", "--name", name });
    return found && found->exitCode == 0 && !found->output.empty();
}

TEST(FullDiskX11Test, TheTrayLibraryAndQuickPanelSayCopiesAreNotRecordedUntilOneIsStored)
{
    if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
        GTEST_SKIP() << *reason;
    }
    if (!testing::onSmallFileSystem()) {
        testing::rerunOnSmallFileSystem(32 * 1024 * 1024, 300s);
        return;
    }
    QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(240s);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    testing::StatusNotifierWatcher watcher;
    ASSERT_TRUE(watcher.serve(bus));

    // Only the history is on the small disk; the settings stay where they have room.
    testing::TemporaryDirectory folder;
    const std::filesystem::path disk = testing::smallFileSystem();
    QProcess application;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("QUILLARBOR_TESTING"), QStringLiteral("1"));
    variables.insert(
        QStringLiteral("QUILLARBOR_APP_SUPPORT"), QString::fromStdString((disk / "support").string()));
    variables.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((folder / "config").string()));
    application.setProcessEnvironment(variables);
    application.setProgram(QStringLiteral(QUILLARBOR_APPLICATION_PATH));
    application.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    application.start();
    ASSERT_TRUE(application.waitForStarted(10000));
    ASSERT_TRUE(platform::x11test::waitUntil([&] { return !watcher.items.isEmpty(); }, 30s))
        << "the application registered no tray item";
    const QString item = watcher.items.first();
    QDBusMessage menuProperty = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    menuProperty << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
    const QString menuPath = bus.call(menuProperty, QDBus::BlockWithGui, 5000)
                                 .arguments()
                                 .value(0)
                                 .value<QDBusVariant>()
                                 .variant()
                                 .value<QDBusObjectPath>()
                                 .path();
    ASSERT_FALSE(menuPath.isEmpty());
    auto layout = [&] { return testing::trayMenuLayout(bus, item); };
    const auto headerSays = [&](const QString& label) {
        return platform::x11test::waitUntil([&] { return findLabel(layout(), label) != nullptr; }, 30s);
    };
    const auto copy = [](const std::string& text) {
        auto copied = platform::x11test::runProgram("xclip", { "-selection", "clipboard" }, text);
        return copied && copied->exitCode == 0;
    };
    ASSERT_TRUE(headerSays(QStringLiteral("Clipboard active")));
    const QString title = QStringLiteral("Copies are not being recorded");
    const QString reason = QStringLiteral("No space left on the disk that holds the history.");

    // The disk fills; the next copy cannot be stored. It is longer than any room the history's
    // journal may have left, so it needs blocks of its own.
    const std::filesystem::path filler = testing::fillFileSystem(disk);
    ASSERT_TRUE(copy("copied onto a full disk " + std::string(512 * 1024, 'x')));
    EXPECT_TRUE(headerSays(title)) << "the header says it";
    const MenuNode full = layout();
    const MenuNode* reasonRow = findLabel(full, reason);
    ASSERT_NE(reasonRow, nullptr) << "and why, on the row below";
    EXPECT_EQ(findLabel(full, QStringLiteral("Clipboard active")), nullptr);
    EXPECT_EQ(reasonRow->properties.value(QStringLiteral("enabled"), true).toBool(), false);

    // The library, opened from its row as a user opens it (the host reads the layout again,
    // whose ids a rebuild may have changed), shows its banner; the Quick Panel its pill.
    EXPECT_FALSE(showsWarning(screenImage())) << "nothing on screen says it yet";
    if (const MenuNode* row = findLabel(layout(), QStringLiteral("Manage History..."))) {
        QDBusMessage click = QDBusMessage::createMethodCall(
            item, menuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"));
        click << row->id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
        bus.call(click, QDBus::BlockWithGui, 5000);
    }
    // Pictures are taken once two grabs in a row agree: the window has stopped moving.
    QImage shown;
    const auto settlesShowingWarning = [&shown] {
        QImage now = screenImage();
        const bool settled = now == shown && showsWarning(now);
        shown = std::move(now);
        return settled;
    };
    EXPECT_TRUE(platform::x11test::waitUntil(
        [&] { return windowShows("Manage History") && settlesShowingWarning(); }, 30s))
        << "the library's banner";
    saveScreen(shown, QStringLiteral("library"));
    platform::x11test::runProgram(
        "xdotool", { "search", "--onlyvisible", "--name", "Manage History", "windowclose" });
    ASSERT_TRUE(platform::x11test::waitUntil(
        [] { return !windowShows("Manage History") && !showsWarning(screenImage()); }, 30s));
    QDBusMessage activate = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
        QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
    activate << 0 << 0;
    bus.call(activate, QDBus::BlockWithGui, 5000);
    // Open: the panel spans the screen's width, and its bar's ends are drawn.
    const auto panelOpen = [&shown] {
        const int barY = shown.height() - 50;
        return !shown.isNull() && QColor(shown.pixel(8, barY)).lightness() > 100
            && QColor(shown.pixel(shown.width() - 8, barY)).lightness() > 100;
    };
    shown = QImage();
    EXPECT_TRUE(platform::x11test::waitUntil([&] { return settlesShowingWarning() && panelOpen(); }, 30s))
        << "the Quick Panel's pill";
    saveScreen(shown, QStringLiteral("quickpanel"));
    bus.call(activate, QDBus::BlockWithGui, 5000);

    // Room again: the next copy is stored, and the header says so.
    std::filesystem::remove(filler);
    ASSERT_TRUE(copy("copied once there was room again"));
    EXPECT_TRUE(headerSays(QStringLiteral("Clipboard active"))) << "a stored copy ends the warning";
    EXPECT_EQ(findLabel(layout(), title), nullptr);
    EXPECT_EQ(application.state(), QProcess::Running);

    application.terminate();
    application.waitForFinished(10000);
}

} // namespace
} // namespace quillarbor
