#include "app/screenshot/previews/ShotPinController.h"
#include "app/screenshot/previews/ShotPinSettings.h"
#include "app/screenshot/previews/ShotPinView.h"
#include "app/ui/AppAppearance.h"

#include "platform/x11/X11PanelFocus.h"
#include "platform/x11/X11TaskbarHints.h"
#include "platform/x11/XcbConnection.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/OpenboxTest.h"

#include <QDir>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using platform::x11test::waitUntil;

QImage sample(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(0x2f, 0x80, 0xed));
    gradient.setColorAt(1, QColor(0xf2, 0x99, 0x4a));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawEllipse(
        QRect(QPoint(0, 0), size)
            .adjusted(size.width() / 4, size.height() / 4, -size.width() / 4, -size.height() / 4));
    return image;
}

// Pins on the private display with openbox managing them, as a user's desktop would.
class PinX11Test : public testing::OpenboxTest {
protected:
    ShotPinEnvironment environment()
    {
        ShotPinEnvironment pins;
        pins.hints = &hints_;
        pins.focus = &focus_;
        pins.hasCompositor = [] { return false; };
        pins.reduceMotion = [] { return true; };
        return pins;
    }

    static QString xprop(std::uint64_t window, const char* property)
    {
        auto result = platform::x11test::runProgram("xprop", { "-id", std::to_string(window), property });
        return result ? QString::fromStdString(result->output) : QString();
    }

    static bool xdotool(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        return waitUntil([&] { return process.state() == QProcess::NotRunning; }, 10s)
            && process.exitCode() == 0;
    }

    // Mapped, drawn and framed by the window manager (a window that maps while openbox is still
    // starting is taken over only afterwards).
    static bool shown(ShotPinController& pin)
    {
        return waitUntil(
            [&] {
                return pin.window().windowHandle() != nullptr && pin.window().windowHandle()->isExposed()
                    && xprop(pin.window().winId(), "_NET_FRAME_EXTENTS").contains(QStringLiteral(" = "));
            },
            10s);
    }

    platform::X11TaskbarHints hints_;
    platform::X11PanelFocus focus_;
};

TEST_F(PinX11Test, XpropShowsAboveSkipTaskbarNoFocusAndThenEveryDesktop)
{
    ShotPinController pin(sample({ 400, 300 }), { 400, 300 }, QStringLiteral("Pinned"), environment());
    pin.present();
    ASSERT_TRUE(shown(pin));
    const std::uint64_t window = pin.window().winId();
    EXPECT_TRUE(waitUntil(
        [&] {
            const QString states = xprop(window, "_NET_WM_STATE");
            return states.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))
                && states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))
                && states.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER"));
        },
        5s))
        << xprop(window, "_NET_WM_STATE").toStdString();
    EXPECT_TRUE(
        xprop(window, "_NET_WM_DESKTOP").contains(QStringLiteral("= %1").arg(hints_.currentDesktop())));
    EXPECT_TRUE(xprop(window, "WM_HINTS").contains(QStringLiteral("input focus: False")))
        << xprop(window, "WM_HINTS").toStdString();
    EXPECT_TRUE(xprop(window, "WM_NORMAL_HINTS").contains(QStringLiteral("user specified location")))
        << xprop(window, "WM_NORMAL_HINTS").toStdString();
    EXPECT_TRUE(waitUntil(
        [&] { return xprop(window, "_NET_FRAME_EXTENTS").contains(QStringLiteral("0, 0, 0, 0")); }, 5s))
        << "no frame: " << xprop(window, "_NET_FRAME_EXTENTS").toStdString();

    // Openbox keeps a window on every desktop by its desktop number.
    pin.settings().setAllSpaces(true);
    EXPECT_TRUE(waitUntil(
        [&] { return xprop(window, "_NET_WM_DESKTOP").contains(QStringLiteral("4294967295")); }, 5s))
        << xprop(window, "_NET_WM_DESKTOP").toStdString();
    // Hidden and shown again at once, while openbox may still be withdrawing it, it comes back
    // on every desktop and above the others, every time.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        pin.orderOut();
        pin.present();
        ASSERT_TRUE(shown(pin));
        EXPECT_TRUE(waitUntil(
            [&] {
                const QString states = xprop(window, "_NET_WM_STATE");
                return xprop(window, "_NET_WM_DESKTOP").contains(QStringLiteral("4294967295"))
                    && states.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))
                    && states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"));
            },
            5s))
            << xprop(window, "_NET_WM_DESKTOP").toStdString() << xprop(window, "_NET_WM_STATE").toStdString();
    }
    pin.settings().setAllSpaces(false);
    EXPECT_TRUE(waitUntil(
        [&] {
            return xprop(window, "_NET_WM_DESKTOP")
                .contains(QStringLiteral("= %1").arg(hints_.currentDesktop()));
        },
        5s))
        << xprop(window, "_NET_WM_DESKTOP").toStdString();
}

// After a click the pin has the keyboard although the window manager never gives it focus.
TEST_F(PinX11Test, ArrowsMoveOneShiftTenDragsMoveAndResizeLockedPinsStay)
{
    ShotPinController pin(sample({ 400, 300 }), { 400, 300 }, QStringLiteral("Pinned"), environment());
    pin.present();
    ASSERT_TRUE(shown(pin));
    waitUntil([] { return false; }, 300ms);
    const auto centre = [&] { return pin.window().geometry().center(); };
    const auto at = [](QPoint point) {
        return QStringList { QString::number(point.x()), QString::number(point.y()) };
    };
    // Clicked where the server has the window, whatever Qt has heard of its place so far.
    ASSERT_TRUE(xdotool({ QStringLiteral("mousemove"), QStringLiteral("--window"),
        QString::number(pin.window().winId()), QString::number(pin.window().width() / 2),
        QString::number(pin.window().height() / 2), QStringLiteral("click"), QStringLiteral("1") }));
    QPoint expected = pin.window().pos();
    struct Step {
        const char* keys;
        QPoint offset;
    };
    for (const Step& step : { Step { "Right", { 1, 0 } }, Step { "shift+Right", { 10, 0 } },
             Step { "Down", { 0, 1 } }, Step { "shift+Up", { 0, -10 } } }) {
        ASSERT_TRUE(xdotool({ QStringLiteral("key"), QString::fromLatin1(step.keys) }));
        expected += step.offset;
        EXPECT_TRUE(waitUntil([&] { return pin.window().pos() == expected; }, 3s))
            << step.keys << ": at " << pin.window().pos().x() << ", " << pin.window().pos().y();
    }

    // The window manager moves it by the image.
    const QPoint before = pin.window().pos();
    const QPoint from = centre();
    ASSERT_TRUE(xdotool(QStringList { QStringLiteral("mousemove") } + at(from)
        + QStringList { QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
            QStringLiteral("0.2"), QStringLiteral("mousemove") }
        + at(from + QPoint(60, 40))
        + QStringList { QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousemove") }
        + at(from + QPoint(120, 80))
        + QStringList { QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mouseup"),
            QStringLiteral("1") }));
    EXPECT_TRUE(waitUntil([&] { return pin.window().pos() == before + QPoint(120, 80); }, 3s))
        << pin.window().pos().x() << ", " << pin.window().pos().y();

    // Its right edge widens it, the proportions kept.
    const QRect start = pin.window().geometry();
    const QPoint edge(start.right() - 1, start.center().y());
    ASSERT_TRUE(xdotool(QStringList { QStringLiteral("mousemove") } + at(edge)
        + QStringList { QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
            QStringLiteral("0.1"), QStringLiteral("mousemove") }
        + at(edge + QPoint(40, 0))
        + QStringList { QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("mousemove") }
        + at(edge + QPoint(80, 0))
        + QStringList { QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mouseup"),
            QStringLiteral("1") }));
    EXPECT_TRUE(waitUntil([&] { return pin.window().width() == start.width() + 80; }, 3s))
        << pin.window().width();
    EXPECT_EQ(pin.window().pos(), start.topLeft());
    EXPECT_NEAR(static_cast<double>(pin.window().width()) / pin.window().height(), 400.0 / 300.0, 0.01);

    // Locked: neither keys nor the pointer move or resize it.
    pin.settings().setLocked(true);
    const QRect locked = pin.window().geometry();
    ASSERT_TRUE(xdotool(QStringList { QStringLiteral("mousemove") } + at(locked.center())
        + QStringList { QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("key"),
            QStringLiteral("Right"), QStringLiteral("key"), QStringLiteral("shift+Down"),
            QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.1"),
            QStringLiteral("mousemove") }
        + at(locked.center() + QPoint(90, 60))
        + QStringList { QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mouseup"),
            QStringLiteral("1"), QStringLiteral("mousemove") }
        + at(QPoint(locked.right() - 1, locked.center().y()))
        + QStringList { QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove") }
        + at(QPoint(locked.right() + 60, locked.center().y()))
        + QStringList { QStringLiteral("mouseup"), QStringLiteral("1") }));
    waitUntil([] { return false; }, 500ms);
    EXPECT_EQ(pin.window().geometry(), locked);

    // Escape still hides a locked pin.
    ASSERT_TRUE(xdotool({ QStringLiteral("key"), QStringLiteral("Escape") }));
    EXPECT_TRUE(waitUntil([&] { return !pin.isVisible(); }, 3s));
}

// A pin with its control bar and a narrow one with its menu open, light and dark, for a look.
TEST_F(PinX11Test, PinScreenshots)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        ShotPinController wide(sample({ 400, 300 }), { 400, 300 }, QStringLiteral("Wide"), environment());
        ShotPinController narrow(sample({ 170, 120 }), { 170, 120 }, QStringLiteral("Narrow"), environment());
        wide.present();
        narrow.present();
        wide.window().move(40, 40);
        narrow.window().move(480, 40);
        ASSERT_TRUE(shown(wide));
        ASSERT_TRUE(shown(narrow));
        wide.settings().setOpacity(0.6);
        wide.settings().setLocked(true);
        wide.settings().setHovered(true);
        narrow.settings().setHovered(true);
        narrow.settings().setAllSpaces(true);
        waitUntil([] { return false; }, 300ms);
        ShotPinView& view = narrow.container().host().view();
        view.menu()->popup(view.menuButton()->mapToGlobal(QPoint(0, view.menuButton()->height())));
        ASSERT_TRUE(waitUntil([&] { return view.menu()->isVisible(); }, 3s));
        waitUntil([] { return false; }, 300ms);
        const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
        QDir().mkpath(folder);
        EXPECT_TRUE(screen->grabWindow(0, 20, 20, 720, 400)
                        .save(folder + QStringLiteral("/previews-pins-") + QString::fromLatin1(appearance)
                            + QStringLiteral(".png")));
        view.menu()->hide();
    }
    applyAppAppearance("light");
}

} // namespace
} // namespace quillarbor
