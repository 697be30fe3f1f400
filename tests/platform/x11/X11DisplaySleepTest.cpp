#include "platform/x11/X11DisplaySleep.h"
#include "platform/x11/DBusSessionState.h"
#include "platform/x11/XcbConnection.h"
#include "tests/platform/x11/X11TestEnvironment.h"

#include <xcb/dpms.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <vector>

namespace quillarbor::platform {
namespace {

// The private server's screen saver, switched on and off by another client as the server's
// own timeout would; the session state hands it on as the display's sleep and wake.
TEST(X11DisplaySleepTest, ScreenSaverOnAndOffArriveAsDisplaySleepAndWake)
{
    if (std::optional<std::string> reason = x11test::displaySkipReason()) {
        GTEST_SKIP() << *reason;
    }
    DBusSessionState session { QDBusConnection(QString()), QDBusConnection(QString()) };
    session.watchDisplaySleep();
    ASSERT_NE(session.displaySleep(), nullptr);
    ASSERT_TRUE(session.displaySleep()->watchesScreenSaver()) << "Xvfb has MIT-SCREEN-SAVER";
    EXPECT_FALSE(session.displaySleep()->asleep());
    std::vector<SessionEvent> events;
    session.addObserver([&](SessionEvent event) { events.push_back(event); });

    XcbConnection other;
    ASSERT_TRUE(other.isOpen());
    auto force = [&](std::uint8_t mode) {
        xcb_force_screen_saver(other.get(), mode);
        other.sync();
    };
    force(XCB_SCREEN_SAVER_ACTIVE);
    ASSERT_TRUE(x11test::waitUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector { SessionEvent::displaySlept });
    EXPECT_TRUE(session.displaySleep()->asleep());

    session.refresh();
    EXPECT_EQ(events.size(), 1u) << "reading an unchanged state again is no news";

    force(XCB_SCREEN_SAVER_RESET);
    ASSERT_TRUE(x11test::waitUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events.back(), SessionEvent::displayWoke);
    EXPECT_FALSE(session.displaySleep()->asleep());
}

// The power level has no event: a display counts as asleep in standby, suspend or off while
// power management is enabled, whatever the screen saver does.
TEST(X11DisplaySleepTest, PowerLevelsOtherThanOnAreSleepWhilePowerManagementIsEnabled)
{
    struct Case {
        const char* name;
        bool screenSaverOn;
        bool managed;
        std::uint16_t level;
        bool asleep;
    };
    const std::vector<Case> cases {
        { "everything on", false, true, XCB_DPMS_DPMS_MODE_ON, false },
        { "screen saver on", true, true, XCB_DPMS_DPMS_MODE_ON, true },
        { "standby", false, true, XCB_DPMS_DPMS_MODE_STANDBY, true },
        { "suspend", false, true, XCB_DPMS_DPMS_MODE_SUSPEND, true },
        { "off", false, true, XCB_DPMS_DPMS_MODE_OFF, true },
        { "power management disabled", false, false, XCB_DPMS_DPMS_MODE_OFF, false },
        { "screen saver on, management disabled", true, false, XCB_DPMS_DPMS_MODE_ON, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(X11DisplaySleep::displayAsleep(c.screenSaverOn, c.managed, c.level), c.asleep);
    }
}

// Where the server offers power management, forcing the monitors off and on is heard at the
// next refresh.
TEST(X11DisplaySleepTest, MonitorsForcedOffAreSeenAtTheNextRefresh)
{
    if (std::optional<std::string> reason = x11test::displaySkipReason()) {
        GTEST_SKIP() << *reason;
    }
    std::vector<bool> changes;
    X11DisplaySleep display([&](bool asleep) { changes.push_back(asleep); });
    if (!display.readsPowerLevel()) {
        GTEST_SKIP() << "this X server has no DPMS";
    }
    XcbConnection other;
    xcb_dpms_enable(other.get());
    xcb_dpms_force_level(other.get(), XCB_DPMS_DPMS_MODE_OFF);
    other.sync();
    display.check();
    xcb_dpms_force_level(other.get(), XCB_DPMS_DPMS_MODE_ON);
    other.sync();
    display.check();
    EXPECT_EQ(changes, (std::vector { true, false }));
}

} // namespace
} // namespace quillarbor::platform
