#include "tests/platform/capture/CaptureDesktop.h"
#include "tests/platform/capture/DesktopApplication.h"
#include "tests/support/TemporaryDirectory.h"

#include <QLabel>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace quillarbor {
namespace {

using platform::capturetest::clipboardData;
using platform::capturetest::DesktopApplication;
using platform::capturetest::waitFor;
using platform::capturetest::xdotool;

// The clipboard's text as another client reads it; empty while there is none.
QString clipboardText()
{
    return QString::fromUtf8(clipboardData(QStringLiteral("UTF8_STRING")));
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

        // No keyring on this desktop: translation keys are then simply absent.
        ASSERT_TRUE(app.start(QStringLiteral(QUILLARBOR_APPLICATION_PATH), folder.path(),
            { { QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent") } }))
            << app.output().toStdString();
    }

    quillarbor::testing::TemporaryDirectory folder;
    std::unique_ptr<QLabel> page;
    DesktopApplication app;
};

TEST_F(TextRecognitionEndToEndTest, TheTextShortcutAndADragPutTheTextOnTheClipboard)
{
    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("420"), QStringLiteral("320") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("super+alt+t") }), 0);
    ASSERT_TRUE(app.overlayShown());
    ASSERT_EQ(xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("800"), QStringLiteral("450") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("1280"), QStringLiteral("580") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }), 0);
    QString copied;
    EXPECT_TRUE(waitFor([&] { return (copied = clipboardText()).contains(QLatin1String("Friday")); }, 60000))
        << copied.toStdString() << "\n"
        << app.output().toStdString();
    EXPECT_EQ(copied, QStringLiteral("Quarterly report for Lisbon\nShipping closes on Friday"));
}

} // namespace
} // namespace quillarbor
