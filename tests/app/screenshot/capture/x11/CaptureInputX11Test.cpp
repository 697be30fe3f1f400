#include "app/screenshot/capture/CaptureCoordinator.h"
#include "app/screenshot/capture/CapturePanels.h"
#include "base/Settings.h"
#include "platform/fake/FakeMainThread.h"
#include "platform/x11/X11HotKeys.h"
#include "platform/x11/X11ScreenGrabber.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/X11WindowList.h"
#include "tests/support/CaptureDesktop.h"
#include "tests/support/ManualScheduler.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <utility>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using platform::capturetest::keyboardAndPointerFree;
using platform::capturetest::PaintedWindows;
using platform::capturetest::waitFor;

const QColor pickedPurple(120, 40, 160);

int drive(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments);
}

// The X11 grabber, with a moment of the test's own while the first display is frozen (the user
// acting right after the shortcut), and grabs that fail once the test says so.
class PausingGrabber final : public platform::ScreenGrabber {
public:
    std::expected<QImage, platform::GrabError> grab(
        const platform::ContentFilter& filter, const platform::ScreenGrabOptions& options) override
    {
        if (duringFreeze && filter.kind == platform::ContentFilter::Kind::display) {
            std::exchange(duringFreeze, nullptr)();
        }
        if (failing) {
            return std::unexpected(platform::GrabError::failed);
        }
        return real.grab(filter, options);
    }

    platform::X11ScreenGrabber real;
    std::function<void()> duringFreeze;
    bool failing = false;
};

// The coordinator and its real panels on the private desktop, with the scheduler in the test's
// hands: the keyboard and the pointer as another program sees them through a session.
class CaptureInputX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (auto reason = platform::capturetest::desktopSkipReason()) {
            GTEST_SKIP() << *reason;
        }
        coordinator.onCapture = [this](const CaptureResult& result) { results.push_back(result); };
        coordinator.onError = [this](const QString& message) { errors.push_back(message); };
        panels.setCoordinator(&coordinator);
        ASSERT_EQ(drive({ QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("300") }), 0);
    }
    void TearDown() override
    {
        coordinator.endSession();
        for (xcb_window_t window : made) {
            windows.destroy(window);
        }
        windows.sync();
    }

    // Starts an area capture and runs it up to its overlay.
    void start()
    {
        coordinator.beginCapture(false, ScreenshotCaptureMode::area);
        scheduler.advance(0ms);
    }

    PaintedWindows windows;
    std::vector<xcb_window_t> made;
    platform::X11Screens screens;
    platform::X11WindowList windowList;
    PausingGrabber grabber;
    platform::X11HotKeys hotKeys;
    platform::FakeMainThread mainThread;
    testing::ManualScheduler scheduler;
    base::Settings settings;
    NoTextRectangleDetector detector;
    CapturePanels panels { screens, scheduler, [] { return true; } };
    CaptureCoordinator coordinator { { screens, windowList, grabber, hotKeys, mainThread, scheduler, settings,
        panels, detector, [] { return std::optional<std::int32_t>(); }, [] { return true; },
        static_cast<std::int32_t>(getpid()) } };
    std::vector<CaptureResult> results;
    std::vector<QString> errors;
};

TEST_F(CaptureInputX11Test, EveryWayOutLeavesTheKeyboardAndPointerFreeAtOnce)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        // Ends the session; returns once it has ended.
        std::function<void()> leave;
        std::size_t results = 0;
        std::size_t errors = 0;
    };
    const Case cases[] = {
        { "a region dragged and released", [] {},
            [&] {
                ASSERT_EQ(drive({ QStringLiteral("mousemove"), QStringLiteral("500"), QStringLiteral("500"),
                              QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                              QStringLiteral("900"), QStringLiteral("800"), QStringLiteral("mouseup"),
                              QStringLiteral("1") }),
                    0);
                ASSERT_TRUE(waitFor([&] { return !results.empty(); }));
            },
            1 },
        { "Escape on the overlay", [] {},
            [&] {
                ASSERT_EQ(drive({ QStringLiteral("key"), QStringLiteral("Escape") }), 0);
                ASSERT_TRUE(waitFor([&] { return !coordinator.isCapturing(); }));
            } },
        { "a live grab that fails while the editor holds the session",
            [&] {
                ASSERT_TRUE(settings.setBoolean("screenshot.freeze", false));
                ASSERT_TRUE(settings.setInteger("screenshot.afterCaptureActions", 4));
                coordinator.holdsForEditor = true;
            },
            [&] {
                coordinator.mouseDown({ 500, 1500 }, false);
                coordinator.mouseUp({ 900, 1200 });
                // Finishing for the editor, the session keeps them: Escape must still reach it.
                EXPECT_FALSE(keyboardAndPointerFree());
                grabber.failing = true;
                scheduler.advance(CaptureCoordinator::liveGrabSettle);
            },
            0, 1 },
        { "the idle limit", [] {}, [&] { scheduler.advance(CaptureCoordinator::idleLimit); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& key : settings.keys()) {
            ASSERT_TRUE(settings.remove(key));
        }
        coordinator.holdsForEditor = false;
        grabber.failing = false;
        results.clear();
        errors.clear();
        c.arrange();
        start();
        ASSERT_TRUE(panels.hasOverlays());
        ASSERT_FALSE(keyboardAndPointerFree()) << "the overlay does not hold them";
        c.leave();
        EXPECT_FALSE(coordinator.isCapturing());
        EXPECT_TRUE(keyboardAndPointerFree());
        EXPECT_EQ(results.size(), c.results);
        EXPECT_EQ(errors.size(), c.errors);
    }
}

// Held for an overlay that never comes (no display could be covered), the keyboard and the
// pointer go back to the desktop at once instead of staying queued for it.
TEST_F(CaptureInputX11Test, AHoldWithNoOverlayToTakeItLetsGo)
{
    std::unique_ptr<CaptureInputHold> hold = panels.holdInput();
    EXPECT_FALSE(keyboardAndPointerFree());
    EXPECT_FALSE(hold->moveToOverlay(0));
    EXPECT_TRUE(keyboardAndPointerFree());
    hold.reset();
    EXPECT_TRUE(keyboardAndPointerFree());
}

TEST_F(CaptureInputX11Test, KeysAndClicksSentWhileTheScreensFreezeReachTheOverlay)
{
    const xcb_window_t picked = windows.create(QRect(1600, 700, 1400, 900), pickedPurple, "Picked");
    made.push_back(picked);
    windows.map(picked);
    ASSERT_TRUE(windows.waitManaged(picked));
    // Space for the window pick, then a click on the window: before any panel of ours is up.
    grabber.duringFreeze = [] {
        ASSERT_EQ(drive({ QStringLiteral("key"), QStringLiteral("space"), QStringLiteral("mousemove"),
                      QStringLiteral("2300"), QStringLiteral("1150"), QStringLiteral("click"),
                      QStringLiteral("1") }),
            0);
    };
    start();
    ASSERT_TRUE(waitFor([&] {
        scheduler.advance(0ms);
        return !results.empty();
    }));
    EXPECT_TRUE(coordinator.windowMode());
    const QImage& image = results[0].image;
    EXPECT_GE(image.width(), 1400);
    EXPECT_GE(image.height(), 900);
    EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2) & 0xffffff, pickedPurple.rgb() & 0xffffff);
    EXPECT_TRUE(keyboardAndPointerFree());
}

} // namespace
} // namespace quillarbor
