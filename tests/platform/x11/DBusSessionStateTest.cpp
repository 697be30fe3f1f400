#include "platform/x11/DBusSessionState.h"
#include "tests/platform/x11/X11TestEnvironment.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

namespace quillarbor::platform {
namespace {

// A private message bus that stands for both the system bus and the session bus, with a
// second connection that plays logind and the screen saver.
class DBusSessionStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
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
        QDBusConnection::disconnectFromBus(QStringLiteral("session-state-listener"));
        QDBusConnection::disconnectFromBus(QStringLiteral("session-state-sender"));
        if (daemon.state() != QProcess::NotRunning) {
            daemon.terminate();
            daemon.waitForFinished(5000);
        }
    }

    QDBusConnection connect(const QString& name) { return QDBusConnection::connectToBus(address, name); }

    QProcess daemon;
    QString address;
};

TEST_F(DBusSessionStateTest, SleepAndLockSignalsBecomeSessionEvents)
{
    QDBusConnection listener = connect(QStringLiteral("session-state-listener"));
    QDBusConnection sender = connect(QStringLiteral("session-state-sender"));
    ASSERT_TRUE(listener.isConnected());
    ASSERT_TRUE(sender.isConnected());
    DBusSessionState state(listener, listener);
    EXPECT_TRUE(state.watchesSleep());
    EXPECT_TRUE(state.watchesLock());
    // Subscriptions are sent without waiting; a blocking call behind them makes sure the bus
    // has them before the other connection signals.
    ASSERT_TRUE(listener.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")).value());
    std::vector<SessionEvent> events;
    state.setObserver([&](SessionEvent event) { events.push_back(event); });

    auto send = [&](const char* path, const char* interface, const char* member, bool value) {
        QDBusMessage signal = QDBusMessage::createSignal(
            QString::fromUtf8(path), QString::fromUtf8(interface), QString::fromUtf8(member));
        signal << value;
        ASSERT_TRUE(sender.send(signal));
    };
    send("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", true);
    send("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", true);
    send("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", false);
    send("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged", false);
    // The same member on another object is someone else's signal.
    send("/org/example/Other", "org.freedesktop.ScreenSaver", "ActiveChanged", true);

    const std::vector<SessionEvent> expected { SessionEvent::willSleep, SessionEvent::screenLocked,
        SessionEvent::didWake, SessionEvent::screenUnlocked };
    ASSERT_TRUE(x11test::waitUntil([&] { return events.size() >= expected.size(); }));
    // Give a stray fifth event the chance to show up before judging.
    x11test::waitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(events, expected);
}

TEST_F(DBusSessionStateTest, AbsentBusesAreSkipped)
{
    QDBusConnection absent = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/quillarbor-bus"), QStringLiteral("absent"));
    DBusSessionState state(absent, absent);
    EXPECT_FALSE(state.watchesSleep());
    EXPECT_FALSE(state.watchesLock());
    QDBusConnection::disconnectFromBus(QStringLiteral("absent"));
}

} // namespace
} // namespace quillarbor::platform
