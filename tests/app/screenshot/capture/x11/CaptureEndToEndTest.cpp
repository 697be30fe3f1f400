#include "platform/x11/X11ScreenGrabber.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/X11WindowList.h"
#include "tests/platform/capture/CaptureDesktop.h"
#include "tests/support/TemporaryDirectory.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace quillarbor {
namespace {

using platform::capturetest::keyboardAndPointerFree;
using platform::capturetest::PaintedWindows;
using platform::capturetest::waitFor;

const QColor targetRed(220, 30, 40);
const QColor patchYellow(240, 220, 20);
const QColor wideGreen(30, 160, 60);

int xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments);
}

// The clipboard's PNG as another client (xclip) reads it; null while there is none.
QImage clipboardPng()
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
        { QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
            QStringLiteral("image/png"), QStringLiteral("-o") });
    if (!waitFor([&] { return xclip.state() == QProcess::NotRunning; }, 5000) || xclip.exitCode() != 0) {
        xclip.kill();
        xclip.waitForFinished(1000);
        return {};
    }
    return QImage::fromData(xclip.readAllStandardOutput(), "PNG");
}

// The application as a user starts it, on the private desktop with a window to capture.
class CaptureEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (auto reason = platform::capturetest::desktopSkipReason()) {
            GTEST_SKIP() << *reason;
        }
        target = windows.create(QRect(400, 300, 800, 500), targetRed, "Target");
        windows.addPatch(target, QRect(100, 100, 200, 100), patchYellow);
        windows.map(target);
        ASSERT_TRUE(windows.waitManaged(target));

        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("QUILLARBOR_TESTING"), QStringLiteral("1"));
        variables.insert(
            QStringLiteral("QUILLARBOR_APP_SUPPORT"), QString::fromStdString((folder / "Support").string()));
        variables.insert(
            QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((folder / "config").string()));
        app.setProgram(QStringLiteral(QUILLARBOR_APPLICATION_PATH));
        app.setProcessEnvironment(variables);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start();
        ASSERT_TRUE(app.waitForStarted(5000));
        QByteArray output;
        ASSERT_TRUE(waitFor([&] { return (output += app.readAll()).contains("is running"); }, 20000));
        // Without a tray the launch presents the library window, which takes the focus once
        // the window manager has mapped it: a shortcut pressed before would lose its overlay's
        // focus to it.
        waitFor([&] { return (output += app.readAll()).contains("Window presentation finished"); }, 5000);
    }
    void TearDown() override
    {
        if (app.state() != QProcess::NotRunning) {
            app.terminate();
            if (!app.waitForFinished(5000)) {
                app.kill();
                app.waitForFinished(2000);
            }
        }
        if (target) {
            windows.destroy(target);
            windows.sync();
        }
    }

    // The application's overlay, while one covers the screen.
    std::optional<std::uint32_t> overlay()
    {
        const auto pid = static_cast<std::int32_t>(app.processId());
        const auto windows = platform::X11WindowList().onScreenWindows();
        if (!windows) {
            return std::nullopt;
        }
        const auto found
            = std::find_if(windows->begin(), windows->end(), [&](const platform::WindowInfo& info) {
                  return info.ownerPID == pid && info.bounds == QRectF(0, 0, 3840, 2160);
              });
        return found != windows->end() ? std::optional<std::uint32_t>(found->number) : std::nullopt;
    }

    // Waits until the application's overlay covers the screen and has the keyboard: it takes
    // the focus just after it shows, and a key sent before would reach the window below.
    bool overlayShown()
    {
        std::optional<std::uint32_t> shown;
        return waitFor([&] { return (shown = overlay()).has_value(); }, 30000)
            && waitFor([&] { return focusedWindow() == *shown; }, 30000);
    }

    static xcb_window_t focusedWindow()
    {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        xcb_window_t focus = XCB_NONE;
        if (xcb_connection_has_error(connection) == 0) {
            if (xcb_get_input_focus_reply_t* reply
                = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)) {
                focus = reply->focus;
                free(reply);
            }
        }
        xcb_disconnect(connection);
        return focus;
    }

    QImage root(const QRect& area)
    {
        platform::X11ScreenGrabber grabber;
        platform::X11Screens screens;
        auto image = grabber.grab(platform::ContentFilter::display(screens.displays().at(0).displayID), {});
        return image ? image->copy(area) : QImage();
    }

    quillarbor::testing::TemporaryDirectory folder;
    PaintedWindows windows;
    xcb_window_t target = 0;
    QProcess app;
};

TEST_F(CaptureEndToEndTest, AreaByShortcutDragAndReleaseEndsOnTheClipboard)
{
    const QImage expected = root(QRect(450, 350, 300, 200));
    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("450"), QStringLiteral("350") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("super+alt+s") }), 0);
    ASSERT_TRUE(overlayShown());
    ASSERT_EQ(xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("600"), QStringLiteral("450") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("750"), QStringLiteral("550") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }), 0);
    QImage copied;
    ASSERT_TRUE(waitFor([&] { return !(copied = clipboardPng()).isNull(); }, 30000));
    EXPECT_EQ(copied.size(), QSize(300, 200));
    EXPECT_TRUE(
        copied.convertToFormat(QImage::Format_RGB32) == expected.convertToFormat(QImage::Format_RGB32));
}

TEST_F(CaptureEndToEndTest, SpaceAndAClickPickAWindow)
{
    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("2000"), QStringLiteral("1500") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("super+alt+s") }), 0);
    ASSERT_TRUE(overlayShown());
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("space") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("700"), QStringLiteral("600") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("click"), QStringLiteral("1") }), 0);
    QImage copied;
    ASSERT_TRUE(waitFor([&] { return !(copied = clipboardPng()).isNull(); }, 30000));
    // The window with its frame: the client's 800 x 500 and the decorations.
    EXPECT_GE(copied.width(), 800);
    EXPECT_GE(copied.height(), 500);
    const int left = (copied.width() - 800) / 2;
    const int top = copied.height() - 500 - left;
    EXPECT_EQ(copied.pixel(left + 150, top + 150) & 0xffffff, patchYellow.rgb() & 0xffffff);
    EXPECT_EQ(copied.pixel(left + 400, top + 400) & 0xffffff, targetRed.rgb() & 0xffffff);
}

// As a quick hand or a script drives it: the shortcut, Space, a move and a click in one go,
// all sent before the screen is even frozen. They wait for the overlay instead of reaching the
// window that had the focus, so the window is picked; and every session, however it ends,
// leaves the keyboard and the pointer free for other programs at once.
TEST_F(CaptureEndToEndTest, AWindowPickTypedAheadAfterARegionCaptureAndEscapeLeaveTheInputFree)
{
    const xcb_window_t wide = windows.create(QRect(1800, 900, 1400, 900), wideGreen, "Wide");
    windows.addPatch(wide, QRect(100, 100, 200, 100), patchYellow);
    windows.map(wide);
    ASSERT_TRUE(windows.waitManaged(wide));
    // The library window the launch showed has the focus, as a user who just opened it.
    ASSERT_EQ(xdotool({ QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("Manage History"),
                  QStringLiteral("windowactivate"), QStringLiteral("--sync") }),
        0);

    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("450"), QStringLiteral("350") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("super+alt+s") }), 0);
    ASSERT_TRUE(overlayShown());
    EXPECT_FALSE(keyboardAndPointerFree());
    ASSERT_EQ(
        xdotool({ QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
            QStringLiteral("750"), QStringLiteral("550"), QStringLiteral("mouseup"), QStringLiteral("1") }),
        0);
    QImage copied;
    ASSERT_TRUE(waitFor([&] { return !(copied = clipboardPng()).isNull(); }, 30000));
    EXPECT_EQ(copied.size(), QSize(300, 200));
    EXPECT_TRUE(keyboardAndPointerFree()) << "after a region";

    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("super+alt+s"), QStringLiteral("key"),
                  QStringLiteral("space"), QStringLiteral("mousemove"), QStringLiteral("2000"),
                  QStringLiteral("1300"), QStringLiteral("click"), QStringLiteral("1") }),
        0);
    ASSERT_TRUE(waitFor([&] { return (copied = clipboardPng()).width() >= 1400; }, 30000))
        << "no window was picked; the overlay is " << (overlay() ? "still up" : "gone");
    EXPECT_TRUE(keyboardAndPointerFree()) << "after a window";
    EXPECT_GE(copied.height(), 900);
    const int left = (copied.width() - 1400) / 2;
    const int top = copied.height() - 900 - left;
    EXPECT_EQ(copied.pixel(left + 150, top + 150) & 0xffffff, patchYellow.rgb() & 0xffffff);
    EXPECT_EQ(copied.pixel(left + 700, top + 600) & 0xffffff, wideGreen.rgb() & 0xffffff);

    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("super+alt+s") }), 0);
    ASSERT_TRUE(overlayShown());
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("Escape") }), 0);
    ASSERT_TRUE(waitFor([&] { return !overlay(); }, 30000));
    EXPECT_TRUE(keyboardAndPointerFree()) << "after Escape";
    windows.destroy(wide);
}

} // namespace
} // namespace quillarbor
