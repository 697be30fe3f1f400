#include "app/screenshot/capture/CaptureHandoffAnimator.h"
#include "app/screenshot/capture/ScrollCaptureRegionView.h"
#include "platform/x11/X11ScreenGrabber.h"
#include "platform/x11/X11Screens.h"
#include "tests/platform/capture/CaptureDesktop.h"
#include "tests/support/ManualScheduler.h"

#include <QDir>
#include <QPainter>

#include <cmath>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using platform::capturetest::PaintedWindows;
using platform::capturetest::waitFor;

const QColor green(30, 180, 70);

QImage screen(QRect detail = {})
{
    waitFor([] { return false; }, 150);
    platform::X11ScreenGrabber grabber;
    platform::X11Screens screens;
    auto image = grabber.grab(platform::ContentFilter::display(screens.displays().at(0).displayID), {});
    if (!image) {
        return {};
    }
    return detail.isNull() ? image->copy() : image->copy(detail);
}

void save(const QImage& image, const char* name)
{
    const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    image.save(folder + QStringLiteral("/") + QString::fromUtf8(name) + QStringLiteral(".png"));
}

QImage pattern(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 250));
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(20, 20), size - QSize(40, 40)), QColor(230, 120, 20));
    return image;
}

class HandoffAndOutlineX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (auto reason = platform::capturetest::desktopSkipReason()) {
            GTEST_SKIP() << *reason;
        }
    }

    platform::X11Screens screens;
    testing::ManualScheduler scheduler;
    bool reduceMotion = false;
    CaptureHandoffAnimator animator { screens, scheduler, [this] { return reduceMotion; } };
};

TEST_F(HandoffAndOutlineX11Test, LiftFlyAndFade)
{
    // Bottom-up (1000, 1000, 800, 400): top-left (1000, 760).
    animator.lift(pattern({ 800, 400 }), QRectF(1000, 1000, 800, 400));
    ASSERT_EQ(animator.phase(), CaptureHandoffAnimator::Phase::lifted);
    // Enlarged by 8 points along the longer side about its centre, once the lift's animation
    // has run (its frames come from the event loop).
    waitFor([&] { return animator.cardFrame().width() > 807.5; }, 10000);
    EXPECT_NEAR(animator.cardFrame().width(), 808, 0.5);
    EXPECT_NEAR(animator.cardFrame().center().x(), 1400, 0.5);
    const QImage lifted = screen(QRect(900, 660, 1000, 600));
    save(lifted, "handoff-card");
    EXPECT_EQ(lifted.pixel(500, 300) & 0xffffff, QColor(230, 120, 20).rgb() & 0xffffff);

    EXPECT_FALSE(animator.replaceImage(pattern({ 1010, 400 })));
    EXPECT_TRUE(animator.replaceImage(pattern({ 1600, 800 })));

    int arrived = 0;
    animator.flyToShelf(QRectF(3400, 100, 200, 100), 6, false, [&] { ++arrived; });
    EXPECT_EQ(animator.phase(), CaptureHandoffAnimator::Phase::flying);
    // A second flight only lands.
    animator.flyToShelf(QRectF(3400, 100, 200, 100), 6, false, [&] { ++arrived; });
    EXPECT_EQ(arrived, 1);
    waitFor([&] { return std::abs(animator.cardFrame().x() - 3400) < 0.5; }, 10000);
    scheduler.advance(CaptureHandoffAnimator::flightDuration);
    EXPECT_EQ(arrived, 2);
    EXPECT_EQ(animator.phase(), CaptureHandoffAnimator::Phase::settling);
    EXPECT_NEAR(animator.cardFrame().x(), 3400, 0.5);
    save(screen(QRect(3200, 1800, 640, 360)), "handoff-landed");
    scheduler.advance(20ms);
    scheduler.advance(200ms);
    EXPECT_EQ(animator.phase(), CaptureHandoffAnimator::Phase::idle);
    EXPECT_FALSE(animator.hasCard());
}

TEST_F(HandoffAndOutlineX11Test, FadeDuringAFlightSilencesItsLanding)
{
    animator.lift(pattern({ 400, 200 }), QRectF(100, 100, 400, 200));
    int landed = 0;
    animator.flyToEditor(QRectF(1000, 1000, 800, 400), 0, true, 0.15, [&](double settle) {
        ++landed;
        EXPECT_EQ(settle, 0.15);
    });
    animator.fadeOut(0);
    scheduler.advance(1s);
    EXPECT_EQ(landed, 0);
    EXPECT_FALSE(animator.hasCard());

    // Too small, or mostly off the card's screen: the card settles where it is.
    animator.lift(pattern({ 400, 200 }), QRectF(100, 100, 400, 200));
    animator.flyToEditor(QRectF(3800, 100, 200, 100), 0, true, 0.15, [&](double) { ++landed; });
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(animator.phase(), CaptureHandoffAnimator::Phase::settling);
    EXPECT_TRUE(animator.hasCard());

    // A region under 2 points shows nothing and takes the earlier card down.
    animator.lift(pattern({ 400, 200 }), QRectF(100, 100, 1.5, 200));
    EXPECT_FALSE(animator.hasCard());
    EXPECT_EQ(animator.phase(), CaptureHandoffAnimator::Phase::idle);
}

TEST_F(HandoffAndOutlineX11Test, ScrollOutlineStaysOutOfItsRegion)
{
    PaintedWindows windows;
    const xcb_window_t window = windows.create(QRect(600, 400, 1200, 800), green, "Scrolled");
    windows.map(window);
    ASSERT_TRUE(windows.waitManaged(window));
    // The window manager may still be framing it; wait until it shows.
    ASSERT_TRUE(waitFor(
        [] { return (screen(QRect(1000, 700, 1, 1)).pixel(0, 0) & 0xffffff) == (green.rgb() & 0xffffff); },
        30000));

    ScrollCaptureRegionView outline;
    outline.setGeometry(0, 0, 3840, 2160);
    // Bottom-up region (800, 1160, 600, 400): top-left (800, 600).
    outline.setSelection(QRectF(800, 1160, 600, 400));
    outline.show();
    waitFor([&] { return outline.isVisible(); });
    const QImage shown = screen(QRect(700, 500, 800, 600));
    save(shown, "scroll-outline");
    // The region itself shows only the window beneath.
    for (const QPoint& p : { QPoint(100, 100), QPoint(101, 101), QPoint(699, 499), QPoint(400, 100) }) {
        EXPECT_EQ(shown.pixel(p) & 0xffffff, green.rgb() & 0xffffff) << p.x() << "," << p.y();
    }
    // The outline is drawn just outside it.
    EXPECT_NE(shown.pixel(99, 300) & 0xffffff, green.rgb() & 0xffffff);
    outline.hide();
    windows.destroy(window);
    windows.sync();
}

} // namespace
} // namespace quillarbor
