#include "tests/app/text/TranslationStandIn.h"
#include "tests/support/CaptureDesktop.h"
#include "tests/support/DesktopApplication.h"
#include "tests/support/TemporaryDirectory.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QWindow>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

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
    QDir().mkpath(QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER) + QStringLiteral("/text-end-to-end"));
    return QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER) + QStringLiteral("/text-end-to-end/") + name
        + QStringLiteral("-") + QLatin1String(appearance) + QStringLiteral(".png");
}

// A QR code read by the text shortcut: its link is copied, and while the lens shows the outcome
// the highlight over the code leaves its dark modules dark, so the code stays readable.
TEST_F(TextRecognitionEndToEndTest, AQrCodesHighlightLeavesTheCodeInSight)
{
    const std::string link = "https://example.com/quillarbor";
    const ZXing::BitMatrix matrix
        = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(0).encode(link, 0, 0);
    constexpr int module = 8;
    QImage code(matrix.width() * module + 80, matrix.height() * module + 80, QImage::Format_RGB32);
    code.fill(Qt::white);
    {
        QPainter painter(&code);
        for (int y = 0; y < matrix.height(); ++y) {
            for (int x = 0; x < matrix.width(); ++x) {
                if (matrix.get(x, y)) {
                    painter.fillRect(QRect(40 + x * module, 40 + y * module, module, module), Qt::black);
                }
            }
        }
    }
    page->setText(QString());
    page->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
    page->setPixmap(QPixmap::fromImage(code));
    page->setGeometry(1400, 700, code.width(), code.height());
    ASSERT_TRUE(waitFor([&] { return page->geometry().topLeft() == QPoint(1400, 700); }, 10000));
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(startApplication());
    const QRect area(page->mapToGlobal(QPoint(10, 10)), QSize(code.width() - 20, code.height() - 20));
    const QRect around = area.adjusted(-40, -40, 400, 200);
    const QRect modules
        = QRect(page->mapToGlobal(QPoint(40, 40)), QSize(matrix.width() * module, matrix.height() * module))
              .translated(-around.topLeft());
    const auto darkShare = [&](const QImage& shown) {
        int dark = 0;
        for (int y = modules.top(); y <= modules.bottom(); ++y) {
            for (int x = modules.left(); x <= modules.right(); ++x) {
                dark += qGray(shown.pixel(x, y)) < 40 ? 1 : 0;
            }
        }
        return double(dark) / double(modules.width() * modules.height());
    };
    // The outcome in full: the lens's green edge at its own colour, before the lens fades away.
    const QRect edge = QRect(area.left() - 8, area.center().y() - 20, 18, 40).translated(-around.topLeft());
    const auto outcomeInFull = [&](const QImage& shown) {
        for (int y = edge.top(); y <= edge.bottom(); ++y) {
            for (int x = edge.left(); x <= edge.right(); ++x) {
                const QColor colour = shown.pixelColor(x, y);
                if (std::abs(colour.red() - 48) < 8 && std::abs(colour.green() - 209) < 8
                    && std::abs(colour.blue() - 88) < 8) {
                    return true;
                }
            }
        }
        return false;
    };
    const double before = darkShare(screenArea(around));
    ASSERT_GT(before, 0.3);
    ASSERT_EQ(
        xdotool({ QStringLiteral("mousemove"), QString::number(area.left()), QString::number(area.top()) }),
        0);
    ASSERT_EQ(xdotool({ QStringLiteral("key"), QStringLiteral("super+alt+t") }), 0);
    ASSERT_TRUE(app.overlayShown());
    ASSERT_EQ(xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }), 0);
    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QString::number(area.center().x()),
                  QString::number(area.center().y()) }),
        0);
    ASSERT_EQ(xdotool({ QStringLiteral("mousemove"), QString::number(area.right()),
                  QString::number(area.bottom()) }),
        0);
    ASSERT_EQ(xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }), 0);
    QImage shown;
    ASSERT_TRUE(waitFor([&] { return outcomeInFull(shown = screenArea(around)); }, 60000))
        << "the lens never showed its outcome" << app.output().toStdString();
    double least = 1;
    QImage last;
    do {
        least = std::min(least, darkShare(shown));
        last = shown;
    } while (outcomeInFull(shown = screenArea(around)));
    // The last look before the lens fades: the highlight grown in over the whole code.
    last.save(screenshotFile(QStringLiteral("qr-code-outcome"), "light"));
    EXPECT_GT(least, before * 0.9) << "the highlight hides the code: " << least << " of " << before;
    EXPECT_TRUE(waitFor([&] { return clipboardText() == QString::fromStdString(link); }, 10000))
        << clipboardText().toStdString();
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
