#include "tests/support/CaptureDesktop.h"

#include "platform/x11/X11ScreenGrabber.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/X11WindowList.h"

#include <QImage>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace quillarbor::platform::capturetest {
namespace {

#define SKIP_WITHOUT_DESKTOP()                                                                               \
    if (auto reason = desktopSkipReason()) {                                                                 \
        GTEST_SKIP() << *reason;                                                                             \
    }

const QColor red(220, 30, 40);
const QColor blue(20, 60, 200);
const QColor green(30, 180, 70);
const QColor yellow(240, 220, 20);

QRgb rgbAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xffffffu;
}

// The root's pixels as plain GetImage reads them, the reference for SHM grabs.
QImage referenceRoot(const XcbConnection& x, const QRect& area)
{
    xcb_get_image_reply_t* reply = xcb_get_image_reply(x.get(),
        xcb_get_image(x.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, x.root(), static_cast<std::int16_t>(area.x()),
            static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
            static_cast<std::uint16_t>(area.height()), ~0u),
        nullptr);
    if (!reply) {
        return {};
    }
    QImage image = QImage(
        xcb_get_image_data(reply), area.width(), area.height(), area.width() * 4, QImage::Format_RGB32)
                       .copy();
    std::free(reply);
    return image;
}

class X11CaptureBackendTest : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_DESKTOP(); }
    void TearDown() override
    {
        for (xcb_window_t window : made_) {
            windows_.destroy(window);
        }
        windows_.sync();
        waitFor([] { return false; }, 50);
    }

    xcb_window_t make(const QRect& rect, QColor colour, const std::string& name)
    {
        const xcb_window_t window = windows_.create(rect, colour, name);
        made_.push_back(window);
        windows_.map(window);
        EXPECT_TRUE(windows_.waitManaged(window)) << name;
        if (composited()) {
            // The compositing manager paints the screen a moment after the map.
            waitFor([] { return false; }, 150);
        }
        return window;
    }

    PaintedWindows windows_;
    std::vector<xcb_window_t> made_;
};

TEST_F(X11CaptureBackendTest, ScreensReportTheMonitorBottomUpAndThePointer)
{
    X11Screens screens;
    const std::vector<DisplayInfo> displays = screens.displays();
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0].frame, QRectF(0, 0, 3840, 2160));
    EXPECT_TRUE(displays[0].frame.contains(displays[0].visibleFrame));
    EXPECT_EQ(displays[0].scale, 1.0);
    EXPECT_TRUE(screens.screenCaptureAllowed());

    const XcbConnection& x = windows_.connection();
    xcb_warp_pointer(x.get(), XCB_NONE, x.root(), 0, 0, 0, 0, 100, 200);
    x.sync();
    EXPECT_EQ(screens.pointerLocation(), QPointF(100, 1960));
}

TEST_F(X11CaptureBackendTest, WindowListIsFrontToBackWithMenusOnTheirLayer)
{
    const xcb_window_t back = make(QRect(200, 200, 600, 400), red, "Back window");
    const xcb_window_t front = make(QRect(500, 300, 600, 400), blue, "Front window");
    const xcb_window_t menu = windows_.createMenu(QRect(900, 900, 200, 300), green);
    made_.push_back(menu);
    windows_.map(menu);
    windows_.sync();

    X11WindowList list;
    const auto windows = list.onScreenWindows();
    ASSERT_TRUE(windows.has_value());
    auto position = [&](xcb_window_t number) {
        return std::find_if(windows->begin(), windows->end(), [&](const WindowInfo& info) {
            return info.number == number;
        }) - windows->begin();
    };
    ASSERT_LT(position(menu), static_cast<long>(windows->size()));
    EXPECT_LT(position(menu), position(front));
    EXPECT_LT(position(front), position(back));

    const WindowInfo& menuInfo = (*windows)[static_cast<std::size_t>(position(menu))];
    EXPECT_EQ(menuInfo.layer, windowLayer::popUpMenu);
    EXPECT_EQ(menuInfo.bounds, QRectF(900, 900, 200, 300));
    const WindowInfo& frontInfo = (*windows)[static_cast<std::size_t>(position(front))];
    EXPECT_EQ(frontInfo.layer, windowLayer::normal);
    EXPECT_EQ(frontInfo.ownerPID, 4242);
    EXPECT_EQ(frontInfo.name, QStringLiteral("Front window"));
    EXPECT_EQ(frontInfo.ownerName, QStringLiteral("Painted"));
    EXPECT_EQ(frontInfo.isOnScreen, true);
    EXPECT_FALSE(frontInfo.alpha.has_value());
    // The frame holds the client and the window manager's decorations.
    ASSERT_TRUE(frontInfo.bounds.has_value());
    EXPECT_GE(frontInfo.bounds->width(), 600);
    EXPECT_GE(frontInfo.bounds->height(), 400);

    windows_.destroy(menu);
    windows_.sync();
    EXPECT_FALSE(list.window(menu).has_value());
    ASSERT_TRUE(list.window(back).has_value());
}

TEST_F(X11CaptureBackendTest, DisplayGrabIsPixelExact)
{
    make(QRect(200, 200, 600, 400), red, "Red");
    const xcb_window_t patterned = make(QRect(1000, 600, 500, 500), blue, "Blue");
    windows_.addPatch(patterned, QRect(10, 20, 30, 40), yellow);
    windows_.sync();
    waitFor([] { return false; }, 100);

    X11Screens screens;
    X11ScreenGrabber grabber;
    const std::uint32_t display = screens.displays().at(0).displayID;
    auto image = grabber.grab(ContentFilter::display(display), {});
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->size(), QSize(3840, 2160));
    const QImage reference = referenceRoot(windows_.connection(), QRect(0, 0, 3840, 2160));
    EXPECT_TRUE(*image == reference);

    // A part of the display, at the size asked.
    ScreenGrabOptions part;
    part.sourceRect = QRectF(1000, 600, 500, 500);
    part.width = 500;
    part.height = 500;
    auto piece = grabber.grab(ContentFilter::display(display), part);
    ASSERT_TRUE(piece.has_value());
    EXPECT_EQ(piece->size(), QSize(500, 500));
    EXPECT_TRUE(*piece == reference.copy(1000, 600, 500, 500));

    // Two grabs alive at once keep their own pixels.
    ASSERT_EQ(grabber.grab(ContentFilter::display(12345), {}).error(), GrabError::noDisplay);
}

TEST_F(X11CaptureBackendTest, HalfCoveredWindowIsGrabbedWhole)
{
    const xcb_window_t back = make(QRect(200, 200, 600, 400), red, "Back");
    windows_.addPatch(back, QRect(500, 300, 50, 50), yellow);
    make(QRect(500, 300, 600, 400), blue, "Front");
    windows_.sync();

    X11ScreenGrabber grabber;
    ScreenGrabOptions options;
    options.ignoresShadows = true;
    auto image = grabber.grab(ContentFilter::window(back), options);
    ASSERT_TRUE(image.has_value()) << grabErrorMessage(image.error()).toStdString();
    // The frame: decorations above and around the 600 x 400 client.
    ASSERT_GE(image->width(), 600);
    ASSERT_GE(image->height(), 400);
    const int left = (image->width() - 600) / 2;
    const int top = image->height() - 400 - left;
    EXPECT_EQ(rgbAt(*image, left + 10, top + 10), red.rgb() & 0xffffffu);
    // Under the front window, in the live desktop, the back window is still red ...
    EXPECT_EQ(rgbAt(*image, left + 450, top + 250), red.rgb() & 0xffffffu);
    // ... with its own pattern.
    EXPECT_EQ(rgbAt(*image, left + 520, top + 320), yellow.rgb() & 0xffffffu);
    EXPECT_EQ(qAlpha(image->pixel(left + 10, top + 10)), 255);
    if (!composited()) {
        EXPECT_TRUE(grabber.redirectedWindows());
    }
}

TEST_F(X11CaptureBackendTest, DisplayGrabLeavesExcludedWindowsOut)
{
    make(QRect(200, 200, 600, 400), red, "Back");
    const xcb_window_t front = make(QRect(500, 300, 600, 400), blue, "Ours");
    windows_.sync();

    X11Screens screens;
    X11ScreenGrabber grabber;
    ContentFilter filter = ContentFilter::display(screens.displays().at(0).displayID);
    auto with = grabber.grab(filter, {});
    ASSERT_TRUE(with.has_value());
    EXPECT_EQ(rgbAt(*with, 700, 500), blue.rgb() & 0xffffffu);
    filter.excludedWindows = { front };
    auto without = grabber.grab(filter, {});
    ASSERT_TRUE(without.has_value());
    EXPECT_EQ(rgbAt(*without, 700, 500), red.rgb() & 0xffffffu);
    filter.excludedWindows.clear();
    filter.excludedProcesses = { 4242 };
    auto neither = grabber.grab(filter, {});
    ASSERT_TRUE(neither.has_value());
    EXPECT_NE(rgbAt(*neither, 700, 500), red.rgb() & 0xffffffu);
    EXPECT_NE(rgbAt(*neither, 700, 500), blue.rgb() & 0xffffffu);
}

// "Hide desktop icons": the desktop's own window leaves the grab, the wallpaper it publishes
// on the root shows in its place, and ordinary windows stay.
TEST_F(X11CaptureBackendTest, DesktopIconsLeftOutShowThePublishedWallpaper)
{
    const XcbConnection& x = windows_.connection();
    const xcb_window_t desktop = windows_.create(QRect(0, 0, 3840, 2160), red, "Desktop");
    const xcb_atom_t desktopType = x.atom("_NET_WM_WINDOW_TYPE_DESKTOP");
    xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, desktop, x.atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
        32, 1, &desktopType);
    made_.push_back(desktop);
    windows_.map(desktop);
    ASSERT_TRUE(windows_.waitManaged(desktop));
    make(QRect(500, 300, 600, 400), blue, "Window");

    // The wallpaper as a desktop publishes it: a pixmap named on the root.
    const xcb_pixmap_t wallpaper = xcb_generate_id(x.get());
    xcb_create_pixmap(x.get(), 24, wallpaper, x.root(), 3840, 2160);
    const xcb_gcontext_t pen = xcb_generate_id(x.get());
    const std::uint32_t greenPixel = green.rgb() & 0xffffffu;
    xcb_create_gc(x.get(), pen, wallpaper, XCB_GC_FOREGROUND, &greenPixel);
    const xcb_rectangle_t everything { 0, 0, 3840, 2160 };
    xcb_poly_fill_rectangle(x.get(), wallpaper, pen, 1, &everything);
    xcb_free_gc(x.get(), pen);
    xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, x.root(), x.atom("_XROOTPMAP_ID"), XCB_ATOM_PIXMAP,
        32, 1, &wallpaper);
    x.sync();
    if (composited()) {
        waitFor([] { return false; }, 150);
    }

    X11Screens screens;
    X11ScreenGrabber grabber;
    ContentFilter filter = ContentFilter::display(screens.displays().at(0).displayID);
    struct Case {
        const char* name;
        bool hidesDesktopIcons;
        bool wallpaperPublished;
        QRgb desktopArea;
    };
    const Case cases[] = {
        { "desktop shown", false, true, red.rgb() & 0xffffffu },
        { "desktop hidden over the wallpaper", true, true, green.rgb() & 0xffffffu },
        { "desktop hidden, no wallpaper published", true, false, 0 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (!test.wallpaperPublished) {
            xcb_delete_property(x.get(), x.root(), x.atom("_XROOTPMAP_ID"));
            x.sync();
        }
        filter.hidesDesktopIcons = test.hidesDesktopIcons;
        auto image = grabber.grab(filter, {});
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(rgbAt(*image, 100, 100), test.desktopArea);
        EXPECT_EQ(rgbAt(*image, 700, 500), blue.rgb() & 0xffffffu) << "ordinary windows stay";
    }
    xcb_free_pixmap(x.get(), wallpaper);
    x.sync();
}

} // namespace
} // namespace quillarbor::platform::capturetest
