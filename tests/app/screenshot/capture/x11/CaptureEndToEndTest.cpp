#include "app/history/HistoryDatabase.h"
#include "platform/x11/X11ScreenGrabber.h"
#include "platform/x11/X11Screens.h"
#include "tests/platform/capture/CaptureDesktop.h"
#include "tests/platform/capture/DesktopApplication.h"
#include "tests/support/TemporaryDirectory.h"

#include <QColorSpace>
#include <QImage>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <optional>

namespace quillarbor {
namespace {

using platform::capturetest::clipboardData;
using platform::capturetest::DesktopApplication;
using platform::capturetest::keyboardAndPointerFree;
using platform::capturetest::PaintedWindows;
using platform::capturetest::waitFor;
using platform::capturetest::xdotool;

const QColor targetRed(220, 30, 40);
const QColor patchYellow(240, 220, 20);
const QColor wideGreen(30, 160, 60);

// The clipboard's PNG as another client reads it; null while there is none.
QImage clipboardPng()
{
    return QImage::fromData(clipboardData(QStringLiteral("image/png")), "PNG");
}

// Pixel for pixel, whatever colour space the PNG declares (the stored capture says sRGB).
bool samePixels(const QImage& left, const QImage& right)
{
    QImage a = left.convertToFormat(QImage::Format_RGB32);
    QImage b = right.convertToFormat(QImage::Format_RGB32);
    a.setColorSpace(QColorSpace());
    b.setColorSpace(QColorSpace());
    return a == b;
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

        ASSERT_TRUE(app.start(QStringLiteral(QUILLARBOR_APPLICATION_PATH), folder.path()))
            << app.output().toStdString();
    }
    void TearDown() override
    {
        app.stop();
        if (target) {
            windows.destroy(target);
            windows.sync();
        }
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
    DesktopApplication app;
};

TEST_F(CaptureEndToEndTest, AreaByShortcutDragAndReleaseEndsOnTheClipboard)
{
    const QImage expected = root(QRect(450, 350, 300, 200));
    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("450"), QStringLiteral("350") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("super+alt+s") }), 0);
    ASSERT_TRUE(app.overlayShown());
    ASSERT_EQ(xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("600"), QStringLiteral("450") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("750"), QStringLiteral("550") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }), 0);
    QImage copied;
    ASSERT_TRUE(waitFor([&] { return !(copied = clipboardPng()).isNull(); }, 30000));
    EXPECT_EQ(copied.size(), QSize(300, 200));
    EXPECT_TRUE(samePixels(copied, expected));

    // The workspace recorded it: one history entry linked to its saved screenshot document.
    const std::filesystem::path support = folder.path() / "Support";
    std::vector<ClipboardEntry> entries;
    ASSERT_TRUE(waitFor(
        [&] {
            auto database = HistoryDatabase::open(support / "Database" / "history.sqlite");
            if (!database) {
                return false;
            }
            auto loaded = database->loadEntries();
            entries = loaded ? *loaded : std::vector<ClipboardEntry> {};
            return entries.size() == 1 && entries[0].screenshot.has_value();
        },
        30000));
    EXPECT_TRUE(entries[0].screenshot->isCapture);
    EXPECT_TRUE(std::filesystem::exists(
        support / "Screenshots" / (entries[0].screenshot->documentID.upperString() + ".json")));
}

TEST_F(CaptureEndToEndTest, SpaceAndAClickPickAWindow)
{
    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("2000"), QStringLiteral("1500") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("super+alt+s") }), 0);
    ASSERT_TRUE(app.overlayShown());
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
    ASSERT_TRUE(app.overlayShown());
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
        << "no window was picked; the overlay is " << (app.overlay() ? "still up" : "gone");
    EXPECT_TRUE(keyboardAndPointerFree()) << "after a window";
    EXPECT_GE(copied.height(), 900);
    const int left = (copied.width() - 1400) / 2;
    const int top = copied.height() - 900 - left;
    EXPECT_EQ(copied.pixel(left + 150, top + 150) & 0xffffff, patchYellow.rgb() & 0xffffff);
    EXPECT_EQ(copied.pixel(left + 700, top + 600) & 0xffffff, wideGreen.rgb() & 0xffffff);

    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("super+alt+s") }), 0);
    ASSERT_TRUE(app.overlayShown());
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("Escape") }), 0);
    ASSERT_TRUE(waitFor([&] { return !app.overlay(); }, 30000));
    EXPECT_TRUE(keyboardAndPointerFree()) << "after Escape";
    windows.destroy(wide);
}

bool sameColour(QRgb pixel, const QColor& colour)
{
    return (pixel & 0xffffff) == (colour.rgb() & 0xffffff);
}

// Programs that never say which process they are (Tk, plain Xlib) still have the active window:
// Capture Active Window preselects it, frame and all, wherever the pointer rests.
TEST_F(CaptureEndToEndTest, TheActiveWindowIsPickedWithoutItsProcess)
{
    const xcb_window_t anonymous
        = windows.create(QRect(1800, 900, 1000, 600), wideGreen, "Anonymous", std::nullopt);
    windows.addPatch(anonymous, QRect(100, 100, 200, 100), patchYellow);
    windows.map(anonymous);
    ASSERT_TRUE(windows.waitManaged(anonymous));
    ASSERT_EQ(
        xdotool({ QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(anonymous) }),
        0);
    // Over the other window, which a hover would pick.
    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("700"), QStringLiteral("600") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("super+alt+shift+w") }), 0);
    ASSERT_TRUE(app.overlayShown());
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("Return") }), 0);
    QImage copied;
    ASSERT_TRUE(waitFor([&] { return (copied = clipboardPng()).width() >= 1000; }, 30000))
        << "the active window was not picked";
    EXPECT_GE(copied.height(), 600);
    const int left = (copied.width() - 1000) / 2;
    const int top = copied.height() - 600 - left;
    EXPECT_GT(top, left) << "its frame's title bar belongs to it";
    EXPECT_TRUE(sameColour(copied.pixel(left + 150, top + 150), patchYellow));
    EXPECT_TRUE(sameColour(copied.pixel(left + 700, top + 400), wideGreen));
    windows.destroy(anonymous);
}

} // namespace
} // namespace quillarbor
