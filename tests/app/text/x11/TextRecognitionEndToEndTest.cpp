#include "tests/app/text/TranslationStandIn.h"
#include "tests/platform/capture/CaptureDesktop.h"
#include "tests/platform/capture/DesktopApplication.h"
#include "tests/support/TemporaryDirectory.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QWindow>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <utility>

namespace quillarbor {
namespace {

using platform::capturetest::clipboardData;
using platform::capturetest::DesktopApplication;
using platform::capturetest::saveSteadyScreenArea;
using platform::capturetest::screenArea;
using platform::capturetest::steadyScreenArea;
using platform::capturetest::waitFor;
using platform::capturetest::xdotool;

// The clipboard's text as another client reads it; empty while there is none.
QString clipboardText()
{
    return QString::fromUtf8(clipboardData(QStringLiteral("UTF8_STRING")));
}

constexpr const char* knownText = "Quarterly report for Lisbon\nShipping closes on Friday";

// The application as a user starts it, on the private desktop, with a window of known text: the
// text shortcut, a drag over the text, and the text on the clipboard.
class TextRecognitionEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (auto reason = platform::capturetest::desktopSkipReason()) {
            GTEST_SKIP() << *reason;
        }
        page = std::make_unique<QLabel>(QString::fromUtf8(knownText));
        page->setWindowTitle(QStringLiteral("Known text"));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(36);
        page->setFont(font);
        page->setStyleSheet(QStringLiteral("QLabel { background: white; color: #1e1e24; padding: 40px; }"));
        page->setGeometry(400, 300, 900, 300);
        page->show();
        ASSERT_TRUE(waitFor([&] { return page->isVisible() && page->windowHandle()->isExposed(); }, 10000));
    }

    // The application with these stored settings. No keyring on this desktop: translation keys
    // are then simply absent.
    void startApplication(const QJsonObject& settings = {})
    {
        const std::filesystem::path config = folder.path() / "config" / "Quillarbor";
        std::filesystem::create_directories(config);
        std::ofstream(config / "settings.json") << QJsonDocument(settings).toJson().toStdString();
        ASSERT_TRUE(app.start(QStringLiteral(QUILLARBOR_APPLICATION_PATH), folder.path(),
            { { QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent") } }))
            << app.output().toStdString();
    }

    // The pointer dragged over the page's text after `shortcut`.
    void dragOverTheText(const QString& shortcut)
    {
        ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("420"), QStringLiteral("320") }), 0);
        ASSERT_EQ(xdotool({ QStringLiteral("key"), shortcut }), 0);
        ASSERT_TRUE(app.overlayShown());
        ASSERT_EQ(xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }), 0);
        ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("800"), QStringLiteral("450") }), 0);
        ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QStringLiteral("1280"), QStringLiteral("580") }), 0);
        ASSERT_EQ(xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }), 0);
    }

    quillarbor::testing::TemporaryDirectory folder;
    std::unique_ptr<QLabel> page;
    DesktopApplication app;
};

TEST_F(TextRecognitionEndToEndTest, TheTextShortcutAndADragPutTheTextOnTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(startApplication());
    ASSERT_NO_FATAL_FAILURE(dragOverTheText(QStringLiteral("super+alt+t")));
    QString copied;
    EXPECT_TRUE(waitFor([&] { return (copied = clipboardText()).contains(QLatin1String("Friday")); }, 60000))
        << copied.toStdString() << "\n"
        << app.output().toStdString();
    EXPECT_EQ(copied, QString::fromUtf8(knownText));
}

QString screenshotFile(const QString& name, const char* appearance)
{
    return QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER) + QStringLiteral("/text-end-to-end/") + name
        + QStringLiteral("-") + QLatin1String(appearance) + QStringLiteral(".png");
}

// One server-sent event of a chat-completions stream carrying `content`.
QByteArray contentEvent(const QString& content)
{
    const QJsonObject delta { { QStringLiteral("content"), content } };
    const QJsonObject choice { { QStringLiteral("delta"), delta } };
    return "data: "
        + QJsonDocument(QJsonObject { { QStringLiteral("choices"), QJsonArray { choice } } })
              .toJson(QJsonDocument::Compact);
}

// The same desktop in each appearance, with a translation service on 127.0.0.1 standing in for
// the user's.
class TextTranslationEndToEndTest : public TextRecognitionEndToEndTest,
                                    public ::testing::WithParamInterface<const char*> {
protected:
    void startTranslating()
    {
        ASSERT_NO_FATAL_FAILURE(startApplication({
            { QStringLiteral("appAppearance"), QString::fromLatin1(GetParam()) },
            { QStringLiteral("translation.baseURL"), service.address() },
            { QStringLiteral("translation.model"), QStringLiteral("stand-in-model") },
            { QStringLiteral("translation.targetLanguage"), QStringLiteral("pt-BR") },
        }));
    }

    quillarbor::testing::TranslationStandIn service;
};

// The translate shortcut reads the region, opens the result window and streams the service's
// translation into it; the finished translation replaces the text on the clipboard.
TEST_P(TextTranslationEndToEndTest, TheTranslateShortcutShowsTheTranslationAndCopiesIt)
{
    const QString translation
        = QStringLiteral("Relatório trimestral para Lisboa\nO envio fecha na sexta-feira");
    service.script({ quillarbor::testing::TranslationStandIn::events({ contentEvent(translation.left(20)),
        contentEvent(translation.mid(20, 20)), contentEvent(translation.mid(40)), "data: [DONE]" }) });
    ASSERT_NO_FATAL_FAILURE(startTranslating());
    ASSERT_NO_FATAL_FAILURE(dragOverTheText(QStringLiteral("super+alt+y")));

    QString copied;
    EXPECT_TRUE(waitFor([&] { return (copied = clipboardText()) == translation; }, 90000))
        << copied.toStdString() << "\n"
        << app.output().toStdString();
    ASSERT_EQ(service.requests().size(), 1u);
    const QJsonObject sent = QJsonDocument::fromJson(service.requests().front().body).object();
    EXPECT_EQ(sent.value(QStringLiteral("model")).toString(), QStringLiteral("stand-in-model"));
    EXPECT_TRUE(service.requests().front().body.contains("Shipping closes on Friday"))
        << service.requests().front().body.toStdString();
    EXPECT_FALSE(service.requests().front().hasHeader("Authorization")) << "no key was stored";

    std::optional<QRect> window;
    ASSERT_TRUE(waitFor(
        [&] { return (window = app.window(QStringLiteral("Translation Result"))).has_value(); }, 30000))
        << app.output().toStdString();
    EXPECT_TRUE(saveSteadyScreenArea(
        *window, screenshotFile(QStringLiteral("result-window-translated"), GetParam())));
}

// A stream that stops halfway: the window keeps what arrived while it streams, then says the
// service failed.
TEST_P(TextTranslationEndToEndTest, ATranslationCutOffShowsWhatArrivedThenTheFailure)
{
    service.script({ quillarbor::testing::TranslationStandIn::openEvents(
        { contentEvent(QStringLiteral("Relatório trimestral ")),
            contentEvent(QStringLiteral("para Lisboa")) }) });
    ASSERT_NO_FATAL_FAILURE(startTranslating());
    ASSERT_NO_FATAL_FAILURE(dragOverTheText(QStringLiteral("super+alt+y")));

    // While it streams the window moves its progress: taken once it stands still and its text,
    // above the progress, has stopped changing (the lens fading over it, the window growing).
    std::optional<QRect> window;
    ASSERT_TRUE(waitFor([&] { return service.hasOpenConnection(); }, 90000)) << app.output().toStdString();
    std::optional<QRect> previous;
    ASSERT_TRUE(waitFor(
        [&] {
            previous = std::exchange(window, app.window(QStringLiteral("Translation Result")));
            return window && window == previous
                && !steadyScreenArea(QRect(window->topLeft(), QSize(window->width(), window->height() / 3)))
                        .isNull();
        },
        30000))
        << app.output().toStdString();
    const QImage streaming = screenArea(*window);
    ASSERT_FALSE(streaming.isNull());
    EXPECT_TRUE(streaming.save(screenshotFile(QStringLiteral("result-window-streaming"), GetParam())));
    service.dropConnections();

    // The window stays and changes to say so.
    QImage failed;
    EXPECT_TRUE(waitFor(
        [&] {
            window = app.window(QStringLiteral("Translation Result"));
            failed = window ? steadyScreenArea(*window) : QImage();
            return !failed.isNull() && failed != streaming;
        },
        30000));
    EXPECT_TRUE(failed.save(screenshotFile(QStringLiteral("result-window-failed"), GetParam())));
    EXPECT_FALSE(clipboardText().contains(QLatin1String("Lisboa"))) << "half a translation is never copied";
}

// The settings page opened from the command line, as the menu's "Settings…" opens it.
TEST_P(TextTranslationEndToEndTest, TheSettingsOptionOpensTheTextRecognitionPage)
{
    ASSERT_NO_FATAL_FAILURE(startTranslating());
    ASSERT_EQ(app.runAgain({ QStringLiteral("--settings=textRecognition") }), 0);
    const std::optional<QRect> window = app.windowFocused(QStringLiteral("Text Recognition & Translation"));
    ASSERT_TRUE(window) << app.output().toStdString();
    EXPECT_TRUE(saveSteadyScreenArea(*window, screenshotFile(QStringLiteral("settings-page"), GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Appearances, TextTranslationEndToEndTest, ::testing::Values("light", "dark"));

} // namespace
} // namespace quillarbor
