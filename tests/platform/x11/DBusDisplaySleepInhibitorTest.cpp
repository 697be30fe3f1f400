#include "platform/x11/DBusDisplaySleepInhibitor.h"
#include "tests/platform/x11/X11TestEnvironment.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

namespace quillarbor::platform {
namespace {

// The desktop's screen saver, played on a private bus: hands out cookies and records what was
// asked of it.
class RecordingScreenSaver final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    std::vector<QString> inhibited;
    std::vector<std::uint32_t> uninhibited;

public Q_SLOTS:
    Q_SCRIPTABLE uint Inhibit(const QString& application, const QString& reason)
    {
        inhibited.push_back(application + QLatin1Char('|') + reason);
        return 700 + static_cast<uint>(inhibited.size());
    }
    Q_SCRIPTABLE void UnInhibit(uint cookie) { uninhibited.push_back(cookie); }
};

void pump(int milliseconds = 300)
{
    x11test::waitUntil([] { return false; }, std::chrono::milliseconds(milliseconds));
}

class DBusDisplaySleepInhibitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (access("/usr/bin/dbus-daemon", X_OK) != 0) {
            GTEST_SKIP() << "dbus-daemon is not installed (package dbus-daemon)";
        }
        daemon.start(QStringLiteral("/usr/bin/dbus-daemon"),
            { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address") });
        ASSERT_TRUE(daemon.waitForStarted(5000));
        ASSERT_TRUE(x11test::waitUntil([&] { return daemon.canReadLine(); }));
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
    }
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("sleep-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("sleep-service"));
        if (daemon.state() != QProcess::NotRunning) {
            daemon.terminate();
            daemon.waitForFinished(5000);
        }
    }
    QDBusConnection serve(RecordingScreenSaver& saver)
    {
        QDBusConnection service = QDBusConnection::connectToBus(address, QStringLiteral("sleep-service"));
        EXPECT_TRUE(service.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
        EXPECT_TRUE(service.registerObject(
            QStringLiteral("/org/freedesktop/ScreenSaver"), &saver, QDBusConnection::ExportScriptableSlots));
        return service;
    }

    QProcess daemon;
    QString address;
};

// A hold is lifted with the cookie it got, once, however early or often the release comes;
// without a service there is nothing to lift.
TEST_F(DBusDisplaySleepInhibitorTest, EveryHoldIsLiftedOnceWithItsOwnCookie)
{
    RecordingScreenSaver saver;
    QDBusConnection service = serve(saver);
    DBusDisplaySleepInhibitor inhibitor(
        QDBusConnection::connectToBus(address, QStringLiteral("sleep-client")));

    // Released after the answer came.
    std::function<void()> release
        = inhibitor.hold(QStringLiteral("Quillarbor"), QStringLiteral("Scrolling capture"));
    ASSERT_TRUE(x11test::waitUntil([&] { return saver.inhibited.size() == 1; }));
    pump();
    EXPECT_TRUE(saver.uninhibited.empty()) << "held until released";
    release();
    release();
    ASSERT_TRUE(x11test::waitUntil([&] { return !saver.uninhibited.empty(); }));
    pump();
    EXPECT_EQ(saver.inhibited.front(), QStringLiteral("Quillarbor|Scrolling capture"));
    EXPECT_EQ(saver.uninhibited, std::vector<std::uint32_t> { 701 });

    // Released before the service answered: lifted as soon as the cookie arrives.
    inhibitor.hold(QStringLiteral("Quillarbor"), QStringLiteral("Scrolling capture"))();
    ASSERT_TRUE(x11test::waitUntil([&] { return saver.uninhibited.size() == 2; }));
    pump();
    EXPECT_EQ(saver.uninhibited, (std::vector<std::uint32_t> { 701, 702 }));

    // No service on the bus.
    service.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
    std::function<void()> none
        = inhibitor.hold(QStringLiteral("Quillarbor"), QStringLiteral("Scrolling capture"));
    pump();
    none();
    pump();
    EXPECT_EQ(saver.inhibited.size(), 2u);
    EXPECT_EQ(saver.uninhibited.size(), 2u);
}

} // namespace
} // namespace quillarbor::platform

#include "DBusDisplaySleepInhibitorTest.moc"
