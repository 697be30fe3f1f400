#include "platform/x11/X11WindowList.h"
#include "tests/platform/capture/CaptureDesktop.h"
#include "tests/support/TemporaryDirectory.h"

#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWindow>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace quillarbor {
namespace {

using platform::capturetest::waitFor;

int xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments);
}

// The clipboard's text as another client (xclip) reads it; empty while there is none.
QString clipboardText()
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
        { QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
            QStringLiteral("UTF8_STRING"), QStringLiteral("-o") });
    if (!waitFor([&] { return xclip.state() == QProcess::NotRunning; }, 5000) || xclip.exitCode() != 0) {
        xclip.kill();
        xclip.waitForFinished(1000);
        return {};
    }
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

// The application as a user starts it, on the private desktop, with a window of known text: the
// text shortcut, a drag over the text, and the text on the clipboard.
class TextRecognitionEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (auto reason = platform::capturetest::desktopSkipReason()) {
            GTEST_SKIP() << *reason;
        }
        page = std::make_unique<QLabel>(
            QStringLiteral("Quarterly report for Lisbon\nShipping closes on Friday"));
        page->setWindowTitle(QStringLiteral("Known text"));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(36);
        page->setFont(font);
        page->setStyleSheet(QStringLiteral("QLabel { background: white; color: #1e1e24; padding: 40px; }"));
        page->setGeometry(400, 300, 900, 300);
        page->show();
        ASSERT_TRUE(waitFor([&] { return page->isVisible() && page->windowHandle()->isExposed(); }, 10000));

        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("QUILLARBOR_TESTING"), QStringLiteral("1"));
        variables.insert(
            QStringLiteral("QUILLARBOR_APP_SUPPORT"), QString::fromStdString((folder / "Support").string()));
        variables.insert(
            QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((folder / "config").string()));
        // No keyring on this desktop: translation keys are then simply absent.
        variables.insert(
            QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        app.setProgram(QStringLiteral(QUILLARBOR_APPLICATION_PATH));
        app.setProcessEnvironment(variables);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start();
        ASSERT_TRUE(app.waitForStarted(5000));
        ASSERT_TRUE(waitFor([&] { return (output += app.readAll()).contains("is running"); }, 20000));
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
    }

    // Waits until the application's capture overlay covers the screen and has the keyboard.
    bool overlayShown()
    {
        const auto pid = static_cast<std::int32_t>(app.processId());
        std::optional<std::uint32_t> shown;
        return waitFor(
                   [&] {
                       const auto windows = platform::X11WindowList().onScreenWindows();
                       if (!windows) {
                           return false;
                       }
                       const auto found
                           = std::ranges::find_if(*windows, [&](const platform::WindowInfo& info) {
                                 return info.ownerPID == pid && info.bounds == QRectF(0, 0, 3840, 2160);
                             });
                       if (found != windows->end()) {
                           shown = found->number;
                       }
                       return found != windows->end();
                   },
                   30000)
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

    quillarbor::testing::TemporaryDirectory folder;
    std::unique_ptr<QLabel> page;
    QProcess app;
    QByteArray output;
};

TEST_F(TextRecognitionEndToEndTest, TheTextShortcutAndADragPutTheTextOnTheClipboard)
{
    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("420"), QStringLiteral("320") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("super+alt+t") }), 0);
    ASSERT_TRUE(overlayShown());
    ASSERT_EQ(xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("800"), QStringLiteral("450") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("1280"), QStringLiteral("580") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }), 0);
    QString copied;
    EXPECT_TRUE(waitFor([&] { return (copied = clipboardText()).contains(QLatin1String("Friday")); }, 60000))
        << copied.toStdString() << "\n"
        << (output += app.readAll()).toStdString();
    EXPECT_EQ(copied, QStringLiteral("Quarterly report for Lisbon\nShipping closes on Friday"));
}

} // namespace
} // namespace quillarbor
