#include "app/screenshot/scroll/ScrollCaptureInput.h"
#include "app/screenshot/scroll/ScrollCaptureSession.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "platform/x11/X11ScreenGrabber.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/X11SyntheticInput.h"
#include "platform/x11/X11WindowList.h"
#include "platform/x11/XcbConnection.h"
#include "tests/app/screenshot/scroll/ScrollTestPages.h"

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QPainter>
#include <QThreadPool>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace quillarbor {
namespace {

using namespace scrolltest;

constexpr int headerHeight = 40;
// What one wheel click scrolls; the capture is not told, it has to measure it.
constexpr int pixelsPerClick = 37;

// A page under a fixed header that scrolls by wheel clicks, as a document viewer does.
class ScrollingPage final : public QWidget {
public:
    explicit ScrollingPage(QImage page) : page_(std::move(page))
    {
        setFixedSize(frameWidth, frameHeight);
        setWindowTitle(QStringLiteral("Scrolling page"));
    }

    int top() const { return top_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, page_, 0, top_, frameWidth, frameHeight);
        painter.fillRect(0, 0, frameWidth, headerHeight, QColor(40, 60, 90));
        painter.setPen(Qt::white);
        painter.drawText(12, 26, QStringLiteral("Fixed header"));
    }

    void wheelEvent(QWheelEvent* event) override
    {
        const int clicks = event->angleDelta().y() / 120;
        top_ = std::clamp(top_ - clicks * pixelsPerClick, 0, page_.height() - frameHeight);
        repaint();
    }

private:
    QImage page_;
    int top_ = 0;
};

std::optional<QPointF> pointerTopDown()
{
    platform::XcbConnection connection;
    if (!connection.isOpen()) {
        return std::nullopt;
    }
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(
        connection.get(), xcb_query_pointer(connection.get(), connection.root()), nullptr);
    if (!reply) {
        return std::nullopt;
    }
    const QPointF point(reply->root_x, reply->root_y);
    std::free(reply);
    return point;
}

TEST(ScrollCaptureEndToEnd, AutomaticCaptureStitchesTheWholePage)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        GTEST_SKIP() << "needs Xvfb";
    }
    platform::X11SyntheticInput input;
    if (!input.canPostKeyEvents()) {
        GTEST_SKIP() << "the display has no XTest";
    }
    // 990 rows to scroll: the last step stops 28 rows short of a whole click, which the capture
    // still places (a last scroll of a single row could not be told from noise).
    const QImage page = renderPage(frameWidth, 1390);
    ScrollingPage window(page);
    window.move(200, 150);
    window.show();
    QElapsedTimer shown;
    shown.start();
    while ((!window.windowHandle() || !window.windowHandle()->isExposed()) && shown.elapsed() < 10'000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    const QRect region(window.mapToGlobal(QPoint(0, 0)), QSize(frameWidth, frameHeight));

    platform::QtScheduler scheduler;
    platform::QtMainThread mainThread;
    platform::X11WindowList windows;
    platform::X11Screens screens;
    ASSERT_FALSE(screens.displays().empty());
    const std::uint32_t display = screens.displays().front().displayID;

    ScrollCaptureEnvironment environment;
    environment.scheduler = &scheduler;
    environment.mainThread = &mainThread;
    environment.background
        = [](std::function<void()> work) { QThreadPool::globalInstance()->start(std::move(work)); };
    environment.startFrames = [&]() -> std::unique_ptr<ScrollFrameSource> {
        auto frames = std::make_unique<ScrollCaptureFrames>(scheduler);
        platform::ScreenGrabOptions options;
        options.sourceRect = QRectF(region);
        frames->start([] { return std::make_unique<platform::X11ScreenGrabber>(); },
            platform::ContentFilter::display(display), options);
        return frames;
    };
    environment.makeDriver = [&]() -> std::unique_ptr<ScrollCaptureInput::Driver> {
        ScrollCaptureInput::WheelServices services;
        services.windows = [&windows] { return windows.onScreenWindows(); };
        services.pointer = [] { return pointerTopDown(); };
        services.buttonsDown = [&screens] { return screens.mouseButtonsDown(); };
        services.input = &input;
        // The page is a window of this process; nothing of ours to leave out here.
        services.ownProcess = -1;
        return ScrollCaptureInput::WheelDriver::create(QRectF(region), false, 1.0, services);
    };
    environment.mouseButtonDown = [&screens] { return screens.mouseButtonsDown(); };

    ScrollCaptureSession session(environment, QRectF(region), false, true);
    std::optional<QImage> result;
    session.onComplete = [&](const QImage& image) { result = image; };
    session.start();
    ASSERT_TRUE(session.running()) << session.status();
    QElapsedTimer running;
    running.start();
    while (session.running() && running.elapsed() < 90'000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_FALSE(session.running()) << "the run never ended: " << session.status();
    EXPECT_EQ(window.top(), page.height() - frameHeight) << session.status();
    session.finish();
    QElapsedTimer finishing;
    finishing.start();
    while (!result && finishing.elapsed() < 30'000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_TRUE(result) << session.status();

    // The header once, then the page from under the header of the first frame to the bottom.
    QImage expected(frameWidth, page.height(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&expected);
        painter.drawImage(0, 0, page);
        QImage header = window.grab(QRect(0, 0, frameWidth, headerHeight)).toImage();
        painter.drawImage(0, 0, header);
    }
    ASSERT_EQ(result->size(), expected.size()) << session.frameCount() << " sections";
    int mismatched = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); x += 3) {
            if (QColor(result->pixel(x, y)) != QColor(expected.pixel(x, y))) {
                ++mismatched;
            }
        }
    }
    EXPECT_EQ(mismatched, 0);
}

} // namespace
} // namespace quillarbor
