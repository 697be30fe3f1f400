#include "platform/x11/DBusSessionState.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/PrivateSessionBus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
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

// Plays logind on the bus: the manager names one session for "auto", and the session
// object answers for its LockedHint property.
class StandInLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    using QObject::QObject;

public Q_SLOTS:
    QDBusObjectPath GetSession(const QString& id)
    {
        askedFor = id;
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/login1/session/_32"));
    }

public:
    QString askedFor;
};

class StandInSession : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
    Q_PROPERTY(bool LockedHint READ lockedHint)

public:
    using QObject::QObject;
    bool lockedHint() const { return locked; }
    bool locked = false;
};

TEST(DBusSessionLockTest, GnomeScreenSaverAndLogindSessionLocksPauseAndResume)
{
    if (std::optional<std::string> reason = x11test::displaySkipReason()) {
        GTEST_SKIP() << *reason;
    }
    QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(std::chrono::seconds(60));
    // The private bus stands for both buses. A second connection owns logind's name and, so
    // that the bus keeps their order, sends every signal but the impostor's.
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString address = QString::fromLocal8Bit(qgetenv("DBUS_SESSION_BUS_ADDRESS"));
    QDBusConnection logind = QDBusConnection::connectToBus(address, QStringLiteral("stand-in-logind"));
    QDBusConnection impostor = QDBusConnection::connectToBus(address, QStringLiteral("impostor"));
    ASSERT_TRUE(bus.isConnected());
    ASSERT_TRUE(logind.isConnected());
    ASSERT_TRUE(impostor.isConnected());
    StandInLogind manager;
    StandInSession session;
    session.locked = true; // locked before the application started
    ASSERT_TRUE(logind.registerObject(
        QStringLiteral("/org/freedesktop/login1"), &manager, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(logind.registerObject(QStringLiteral("/org/freedesktop/login1/session/_32"), &session,
        QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(logind.registerService(QStringLiteral("org.freedesktop.login1")));

    DBusSessionState state(bus, bus);
    std::vector<SessionEvent> events;
    state.setObserver([&](SessionEvent event) { events.push_back(event); });
    ASSERT_TRUE(x11test::waitUntil([&] { return state.watchesSessionLock() && !events.empty(); }));
    EXPECT_EQ(manager.askedFor, QStringLiteral("auto"));
    // The session was already locked: that counts, once.
    EXPECT_EQ(events, std::vector<SessionEvent> { SessionEvent::screenLocked });
    ASSERT_TRUE(bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")).value());
    // A second observer, added later, hears what follows.
    std::vector<SessionEvent> later;
    state.addObserver([&](SessionEvent event) { later.push_back(event); });

    auto send = [](QDBusConnection& from, const char* path, const char* interface, const char* member,
                    QVariantList arguments) {
        QDBusMessage signal = QDBusMessage::createSignal(
            QString::fromUtf8(path), QString::fromUtf8(interface), QString::fromUtf8(member));
        signal.setArguments(arguments);
        ASSERT_TRUE(from.send(signal));
    };
    auto lockedHint = [&](bool locked) {
        send(logind, "/org/freedesktop/login1/session/_32", "org.freedesktop.DBus.Properties",
            "PropertiesChanged",
            { QStringLiteral("org.freedesktop.login1.Session"),
                QVariantMap { { QStringLiteral("LockedHint"), locked } }, QStringList() });
    };
    const char* sessionPath = "/org/freedesktop/login1/session/_32";
    // logind's hint clears, then its Unlock repeats it: one unlock.
    lockedHint(false);
    send(logind, sessionPath, "org.freedesktop.login1.Session", "Unlock", {});
    // GNOME's screen saver locks; logind's Lock and hint say the same again: one lock.
    send(logind, "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "ActiveChanged", { true });
    send(logind, sessionPath, "org.freedesktop.login1.Session", "Lock", {});
    lockedHint(true);
    send(logind, "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "ActiveChanged", { false });
    // A plain logind session: Lock and Unlock alone.
    send(logind, sessionPath, "org.freedesktop.login1.Session", "Lock", {});
    send(logind, sessionPath, "org.freedesktop.login1.Session", "Unlock", {});
    // Another session takes the screen and gives it back; the session starts in front, and
    // repeats are not news.
    const auto active = [&](bool isActive) {
        send(logind, sessionPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
            { QStringLiteral("org.freedesktop.login1.Session"),
                QVariantMap { { QStringLiteral("Active"), isActive } }, QStringList() });
    };
    active(true);
    active(false);
    active(false);
    active(true);
    // Someone other than logind sending the session's signal is not heard.
    send(impostor, sessionPath, "org.freedesktop.login1.Session", "Lock", {});

    const std::vector<SessionEvent> expected { SessionEvent::screenLocked, SessionEvent::screenUnlocked,
        SessionEvent::screenLocked, SessionEvent::screenUnlocked, SessionEvent::screenLocked,
        SessionEvent::screenUnlocked, SessionEvent::sessionInactive, SessionEvent::sessionActive };
    ASSERT_TRUE(x11test::waitUntil([&] { return events.size() >= expected.size(); }));
    x11test::waitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(events, expected);
    EXPECT_EQ(later, std::vector<SessionEvent>(expected.begin() + 1, expected.end()));
    QDBusConnection::disconnectFromBus(QStringLiteral("stand-in-logind"));
    QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
}

} // namespace
} // namespace quillarbor::platform

#include "DBusSessionStateTest.moc"
