#include "app/history/HistoryDatabase.h"
#include "platform/x11/X11ScreenGrabber.h"
#include "platform/x11/X11Screens.h"
#include "tests/support/CaptureDesktop.h"
#include "tests/support/DesktopApplication.h"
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
using platform::capturetest::steadyScreenArea;
using platform::capturetest::waitFor;
using platform::capturetest::xdotool;

const QColor targetRed(220, 30, 40);
const QColor patchYellow(240, 220, 20);
const QColor wideGreen(30, 160, 60);
const QColor patternBlue(40, 70, 200);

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

// The desktop's own background as a tile of 40 x 40 pixels: yellow in its top left quarter,
// blue elsewhere, laid from the root's origin. The server keeps no picture of it beneath a
// window: a window's area can only show it once the window is out of the way.
class TiledDesktop {
public:
    explicit TiledDesktop(const PaintedWindows& windows) : windows_(windows)
    {
        xcb_connection_t* x = windows_.connection().get();
        const xcb_window_t root = windows_.connection().root();
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
        const xcb_pixmap_t tile = xcb_generate_id(x);
        xcb_create_pixmap(x, screen->root_depth, tile, root, 40, 40);
        const xcb_gcontext_t gc = xcb_generate_id(x);
        xcb_create_gc(x, gc, tile, 0, nullptr);
        const auto fill = [&](const QColor& colour, xcb_rectangle_t rect) {
            const std::uint32_t pixel = colour.rgb() & 0xffffff;
            xcb_change_gc(x, gc, XCB_GC_FOREGROUND, &pixel);
            xcb_poly_fill_rectangle(x, tile, gc, 1, &rect);
        };
        fill(patternBlue, { 0, 0, 40, 40 });
        fill(patchYellow, { 0, 0, 20, 20 });
        xcb_change_window_attributes(x, root, XCB_CW_BACK_PIXMAP, &tile);
        xcb_clear_area(x, 0, root, 0, 0, 0, 0);
        xcb_free_gc(x, gc);
        xcb_free_pixmap(x, tile);
        windows_.sync();
    }
    ~TiledDesktop()
    {
        xcb_connection_t* x = windows_.connection().get();
        const std::uint32_t black = 0;
        xcb_change_window_attributes(x, windows_.connection().root(), XCB_CW_BACK_PIXEL, &black);
        xcb_clear_area(x, 0, windows_.connection().root(), 0, 0, 0, 0);
        windows_.sync();
    }
    TiledDesktop(const TiledDesktop&) = delete;
    TiledDesktop& operator=(const TiledDesktop&) = delete;

    static QColor at(QPoint root)
    {
        return root.x() % 40 < 20 && root.y() % 40 < 20 ? patchYellow : patternBlue;
    }

private:
    const PaintedWindows& windows_;
};

// Without a compositing manager the server keeps no picture of what our windows cover: they
// are taken off the screen while it is read. An area captured over the library window shows
// the desktop beneath it (not black), and the library window is back afterwards as the user
// left it: in its place, above the desktop, with the keyboard.
TEST_F(CaptureEndToEndTest, AnAreaOverTheLibraryWindowShowsWhatLiesBeneathIt)
{
    if (platform::capturetest::composited()) {
        GTEST_SKIP() << "a compositing manager keeps the pictures";
    }
    TiledDesktop desktop(windows);
    const QString title = QStringLiteral("Manage History");
    ASSERT_EQ(xdotool({ QStringLiteral("search"), QStringLiteral("--name"), title,
                  QStringLiteral("windowactivate"), QStringLiteral("--sync") }),
        0);
    const std::optional<QRect> library = app.windowFocused(title);
    ASSERT_TRUE(library);
    // Its lower right part, away from the other window.
    const QRect area(library->right() - 380, library->bottom() - 260, 300, 200);
    ASSERT_TRUE(library->contains(area));
    ASSERT_FALSE(area.intersects(QRect(380, 260, 840, 560))) << "the target window lies beneath";
    const QImage before = steadyScreenArea(area);
    ASSERT_FALSE(before.isNull());
    const auto desktopPixels = [&](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count
                    += sameColour(image.pixel(x, y), TiledDesktop::at(area.topLeft() + QPoint(x, y))) ? 1 : 0;
            }
        }
        return count;
    };
    ASSERT_LT(desktopPixels(before), area.width() * area.height() / 2)
        << "the library window covers the desktop";

    ASSERT_EQ(
        xdotool({ QStringLiteral("mousemove"), QString::number(area.left()), QString::number(area.top()) }),
        0);
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("super+alt+s") }), 0);
    ASSERT_TRUE(app.overlayShown());
    ASSERT_EQ(xdotool({ QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                  QString::number(area.right() + 1), QString::number(area.bottom() + 1),
                  QStringLiteral("mouseup"), QStringLiteral("1") }),
        0);
    QImage copied;
    ASSERT_TRUE(waitFor([&] { return !(copied = clipboardPng()).isNull(); }, 30000));
    ASSERT_EQ(copied.size(), area.size());
    EXPECT_EQ(desktopPixels(copied), area.width() * area.height()) << "the desktop's pattern, every pixel";

    EXPECT_EQ(app.window(title), library) << "moved";
    EXPECT_TRUE(app.windowFocused(title)) << "the keyboard went elsewhere";
    // Its list now shows the capture, so only the desktop's absence is compared.
    const QImage after = steadyScreenArea(area);
    ASSERT_FALSE(after.isNull());
    EXPECT_LT(desktopPixels(after), area.width() * area.height() / 2)
        << "not back above the desktop, or not repainted";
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
