#include "app/screenshot/capture/CaptureCoordinator.h"
#include "app/screenshot/capture/CaptureOverlayView.h"
#include "app/screenshot/capture/CapturePanels.h"
#include "app/ui/AppAppearance.h"
#include "base/Settings.h"
#include "platform/fake/FakeMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "platform/x11/X11HotKeys.h"
#include "platform/x11/X11ScreenGrabber.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/X11WindowList.h"
#include "tests/support/CaptureDesktop.h"

#include <QDir>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

namespace quillarbor {
namespace {

using platform::capturetest::PaintedWindows;
using platform::capturetest::waitFor;

const QColor red(220, 30, 40);
const QColor blue(20, 60, 200);

// Saves the whole screen and, at full size, the part of it worth a close look.
void saveScreenshot(const QImage& image, const char* name, QRect detail = {})
{
    const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const QString base = folder + QStringLiteral("/") + QString::fromUtf8(name);
    image.save(base + QStringLiteral(".png"));
    if (!detail.isNull()) {
        image.copy(detail).save(base + QStringLiteral("-detail.png"));
    }
}

// The coordinator with the X11 backends and its real panels, as the application builds it.
class CaptureOverlayX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (auto reason = platform::capturetest::desktopSkipReason()) {
            GTEST_SKIP() << *reason;
        }
        coordinator.onCapture = [this](const CaptureResult& result) { results.push_back(result); };
        panels.setCoordinator(&coordinator);
        back = make(QRect(300, 300, 900, 600), red, "Back window");
        front = make(QRect(900, 500, 900, 600), blue, "Front window");
    }
    void TearDown() override
    {
        coordinator.endSession();
        for (xcb_window_t window : made) {
            windows.destroy(window);
        }
        windows.sync();
    }

    xcb_window_t make(const QRect& rect, QColor colour, const std::string& name)
    {
        const xcb_window_t window = windows.create(rect, colour, name);
        made.push_back(window);
        windows.map(window);
        EXPECT_TRUE(windows.waitManaged(window));
        return window;
    }

    // What the user sees now: the root window, our panels included.
    QImage screen()
    {
        waitFor([] { return false; }, 150);
        platform::X11ScreenGrabber reader;
        auto image = reader.grab(platform::ContentFilter::display(screens.displays().at(0).displayID), {});
        return image ? image->copy() : QImage();
    }

    void pointTo(const QPointF& bottomUp)
    {
        const QPointF topLeft = screens.geometry().toTopLeft(bottomUp);
        QProcess::execute(QStringLiteral("xdotool"),
            { QStringLiteral("mousemove"), QString::number(topLeft.x()), QString::number(topLeft.y()) });
    }

    PaintedWindows windows;
    std::vector<xcb_window_t> made;
    xcb_window_t back = 0;
    xcb_window_t front = 0;
    platform::X11Screens screens;
    platform::X11WindowList windowList;
    platform::X11ScreenGrabber grabber;
    platform::X11HotKeys hotKeys;
    platform::FakeMainThread mainThread;
    platform::QtScheduler scheduler;
    base::Settings settings;
    NoTextRectangleDetector detector;
    CapturePanels panels { screens, scheduler, [] { return false; } };
    CaptureCoordinator coordinator { { screens, windowList, grabber, hotKeys, mainThread, scheduler, settings,
        panels, detector, [] { return std::optional<std::int32_t>(); }, [] { return false; },
        static_cast<std::int32_t>(getpid()) } };
    std::vector<CaptureResult> results;
};

TEST_F(CaptureOverlayX11Test, DraggingShowsTheSelectionLabelAndMagnifier)
{
    pointTo({ 500, 1500 });
    coordinator.beginCapture(false, ScreenshotCaptureMode::area);
    ASSERT_TRUE(waitFor([&] { return panels.hasOverlays(); }));
    const QImage idle = screen();
    saveScreenshot(idle, "overlay-idle");
    // Frozen and undimmed with nothing selected: the red window shows as it is.
    EXPECT_EQ(idle.pixel(400, 400) & 0xffffff, red.rgb() & 0xffffff);

    coordinator.mouseDown({ 500, 1500 }, false);
    pointTo({ 1500, 1100 });
    coordinator.mouseDragged({ 1500, 1100 });
    panels.overlays().front()->setPointer({ 1500, 1100 });
    waitFor([] { return false; }, 200); // the mask animation
    const QImage dragging = screen();
    saveScreenshot(dragging, "overlay-dragging", QRect(450, 600, 1200, 600));
    // Outside the selection the screen is dimmed; inside it is clear.
    EXPECT_EQ(dragging.pixel(700, 800) & 0xffffff, red.rgb() & 0xffffff);
    EXPECT_LT(qRed(dragging.pixel(400, 400)), qRed(idle.pixel(400, 400)));

    coordinator.mouseUp({ 1500, 1100 });
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].image.size(), QSize(1000, 400));
    EXPECT_EQ(results[0].image.pixel(100, 100) & 0xffffff, red.rgb() & 0xffffff);
    EXPECT_FALSE(panels.hasOverlays());
}

TEST_F(CaptureOverlayX11Test, WindowModeHighlightsTheWindowUnderThePointer)
{
    pointTo({ 1300, 1300 });
    coordinator.beginCapture(false, ScreenshotCaptureMode::window);
    ASSERT_TRUE(waitFor([&] { return panels.hasOverlays(); }));
    coordinator.mouseMoved({ 1300, 1300 });
    ASSERT_EQ(coordinator.selectedWindowID(), front);
    // The preview of the picked window arrives on the next turn.
    waitFor([&] { return coordinator.windowPreview().has_value(); }, 1000);
    saveScreenshot(screen(), "overlay-window", QRect(850, 450, 1100, 800));
    coordinator.keyPressed(CaptureKey::tab, false);
    EXPECT_EQ(coordinator.selectedWindowID(), back);
    const QImage backPicked = screen();
    saveScreenshot(backPicked, "overlay-window-back");
    coordinator.keyPressed(CaptureKey::returnKey, false);
    ASSERT_TRUE(waitFor([&] { return !results.empty(); }));
    // The whole back window, the part under the front window included.
    const QImage& image = results[0].image;
    EXPECT_GE(image.width(), 900);
    EXPECT_EQ(image.pixel(image.width() - 100, image.height() - 100) & 0xffffff, red.rgb() & 0xffffff);
}

TEST_F(CaptureOverlayX11Test, TextModeCountdownAndIndicator)
{
    pointTo({ 2000, 1000 });
    coordinator.beginCapture(false, ScreenshotCaptureMode::text);
    ASSERT_TRUE(waitFor([&] { return panels.hasOverlays(); }));
    waitFor([] { return false; }, 300);
    saveScreenshot(screen(), "overlay-text", QRect(1300, 1800, 1240, 360));
    coordinator.endSession();

    ASSERT_TRUE(settings.setInteger("screenshot.delay", 3));
    coordinator.beginCapture(false, ScreenshotCaptureMode::area);
    ASSERT_TRUE(waitFor([&] { return panels.hasControl(); }));
    const QImage countdown = screen();
    saveScreenshot(countdown, "countdown", QRect(1720, 980, 400, 200));
    coordinator.endSession();
    EXPECT_FALSE(panels.hasControl());
    ASSERT_TRUE(settings.setInteger("screenshot.delay", 0));

    ASSERT_TRUE(settings.setInteger("screenshot.afterCaptureActions", 4));
    coordinator.holdsForEditor = true;
    coordinator.showsCommittedCapture = [] { return false; };
    coordinator.beginCapture(false, ScreenshotCaptureMode::area);
    ASSERT_TRUE(waitFor([&] { return panels.hasOverlays(); }));
    coordinator.mouseDown({ 600, 600 }, false);
    coordinator.mouseUp({ 1400, 1200 });
    ASSERT_TRUE(waitFor([&] { return panels.hasControl(); }, 3000));
    EXPECT_TRUE(coordinator.isFinishing());
    const QRect indicator = panels.control()->geometry();
    const QWidget* spinner = panels.control()->findChild<QWidget*>(QStringLiteral("spinner"));
    ASSERT_NE(spinner, nullptr);
    const QRect spinnerArea(spinner->mapToGlobal(QPoint(0, 0)), spinner->size());
    const QImage light = screen();
    saveScreenshot(light, "preparation-indicator", indicator.adjusted(-60, -40, 60, 40));
    // Its spinner turns while it waits.
    EXPECT_NE(screen().copy(spinnerArea), light.copy(spinnerArea));

    applyAppAppearance("dark");
    waitFor([] { return false; }, 100);
    saveScreenshot(screen(), "preparation-indicator-dark", indicator.adjusted(-60, -40, 60, 40));
    applyAppAppearance("system");
}

} // namespace
} // namespace quillarbor
