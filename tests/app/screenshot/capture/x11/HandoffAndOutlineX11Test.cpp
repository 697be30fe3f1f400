#include "app/screenshot/capture/CaptureHandoffAnimator.h"
#include "app/screenshot/capture/ScrollCaptureRegionView.h"
#include "platform/x11/X11ScreenGrabber.h"
#include "platform/x11/X11Screens.h"
#include "tests/support/CaptureDesktop.h"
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

// Where a drawn label's pill lies in a white image: the bounding box of its dark pixels, in
// top-down pixels.
QRect darkArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qRed(image.pixel(x, y)) < 160) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

// The label helpers as the overlay and its hints use them, drawn into an image of a 1440 x 900
// view: the pill where the placement rule puts it (y flipped to the image's rows), its text
// fitted inside.
TEST_F(HandoffAndOutlineX11Test, RegionLabelsSitBesideTheirRegion)
{
    const QRectF bounds(0, 0, 1440, 900);
    const QString wide = QString(QStringLiteral("Wide text ")).repeated(40);
    struct Case {
        const char* name;
        QString text;
        QRectF region; // bottom-up
        QRect pill; // top-down pixels
    };
    const Case cases[] = {
        // 8 points under the region, whose bottom edge (400 up) is row 500; or 8 over its top.
        { "below the region", QStringLiteral("Selection"), QRectF(600, 400, 200, 100), QRect(0, 508, 0, 26) },
        { "above, low on the view", QStringLiteral("Selection"), QRectF(600, 20, 200, 100),
            QRect(0, 746, 0, 26) },
        { "as wide as the view allows", wide, QRectF(600, 400, 200, 100), QRect(12, 508, 1416, 26) },
        { "an empty text", QString(), QRectF(600, 400, 200, 100), QRect(690, 508, 20, 26) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(1440, 900, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        drawRegionLabel(painter, c.text, c.region, bounds);
        painter.end();
        const QRect area = darkArea(image);
        EXPECT_EQ(area.top(), c.pill.top());
        EXPECT_EQ(area.height(), c.pill.height());
        if (c.pill.width() > 0) {
            EXPECT_EQ(area.left(), c.pill.left());
            EXPECT_EQ(area.width(), c.pill.width());
        } else {
            // Centred under the region's middle, at x 700.
            EXPECT_NEAR(area.center().x(), 700, 1);
        }
        // The text stays 10 points inside the pill; white pixels show it is there.
        int textLeft = image.width();
        int textRight = -1;
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qRed(image.pixel(x, area.top() + 13)) > 200) {
                textLeft = std::min(textLeft, x);
                textRight = std::max(textRight, x);
            }
        }
        if (c.text.isEmpty()) {
            EXPECT_EQ(textRight, -1);
        } else {
            EXPECT_GE(textLeft, area.left() + 10);
            EXPECT_LE(textRight, area.right() - 9);
        }
    }
    save(
        [&] {
            QImage image(700, 200, QImage::Format_RGB32);
            image.fill(QColor(90, 120, 160));
            QPainter painter(&image);
            drawRegionOutline(painter, QRectF(0, 0, 700, 200), QRectF(200, 60, 300, 100), 0.12);
            drawRegionLabel(painter, QStringLiteral("600 \u00D7 200 px"), QRectF(200, 60, 300, 100),
                QRectF(0, 0, 700, 200));
            return image;
        }(),
        "region-label");
}

// A region at the zero rectangle dims the whole view and draws its corner marks as a cross at
// the view's bottom-left corner; a real region stays clear inside its lines.
TEST_F(HandoffAndOutlineX11Test, RegionOutlineDimsOnlyOutsideItsRegion)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawRegionOutline(painter, QRectF(0, 0, 400, 300), QRectF(), 0.5);
    painter.end();
    EXPECT_NEAR(qRed(image.pixel(200, 150)), 128, 2);
    EXPECT_EQ(image.pixel(5, 299), regionAccentColour().rgb()) << "the cross's arm along the bottom";

    image.fill(Qt::white);
    painter.begin(&image);
    drawRegionOutline(painter, QRectF(0, 0, 400, 300), QRectF(100, 100, 200, 100), 0.5);
    painter.end();
    EXPECT_EQ(image.pixel(200, 150), QColor(Qt::white).rgb());
    EXPECT_NEAR(qRed(image.pixel(50, 50)), 128, 2);
    // The light line just outside the region's top edge (row 100), then the accent mark.
    EXPECT_GT(qRed(image.pixel(200, 99)), 200);
    EXPECT_EQ(image.pixel(105, 99), regionAccentColour().rgb());
}

} // namespace
} // namespace quillarbor
