#include "tests/app/quickpanel/preview/x11/PreviewX11Fixture.h"

#include "app/imagepreview/PreviewImageScrollView.h"
#include "app/imagepreview/QuickPanelImagePreview.h"
#include "app/quickpanel/preview/PreviewBubbleController.h"
#include "app/quickpanel/preview/QuickPanelDocumentPreview.h"
#include "app/quickpanel/preview/QuickPanelFilePreview.h"
#include "app/quickpanel/preview/QuickPanelPreviewContent.h"
#include "app/quickpanel/preview/QuickPanelPreviewImageCache.h"
#include "app/quickpanel/preview/QuickPanelPreviewModel.h"
#include "app/quickpanel/preview/QuickPanelPreviewWindow.h"
#include "app/quickpanel/preview/TextPreviewWebView.h"
#include "base/Files.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/support/ManualScheduler.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using testing::evaluate;
using testing::EventLoopTurns;
using testing::fileEntry;
using testing::markdownSample;
using testing::saveScreenshot;
using testing::setDark;
using testing::textEntry;
using testing::waitUntil;

class PreviewX11Test : public testing::PreviewX11Fixture { };

TEST_F(PreviewX11Test, AMarkdownDocumentRendersAndReportsLightAndDark)
{
    for (bool dark : { false, true }) {
        SCOPED_TRACE(dark ? "dark" : "light");
        dark_ = dark;
        setDark(dark);
        const ClipboardEntry entry = textEntry(markdownSample);
        controller_->toggle(entry, card_, &parent_);
        ASSERT_TRUE(waitForContent());
        ASSERT_TRUE(waitForRender());
        TextPreviewWebView& view = *controller_->content()->documentPreview()->webView();
        EXPECT_EQ(evaluate(view, QStringLiteral("document.querySelector('main h1').textContent")).toString(),
            QStringLiteral("Release notes"));
        EXPECT_EQ(
            evaluate(view, QStringLiteral("document.documentElement.classList.contains('dark')")).toBool(),
            dark);
        EXPECT_TRUE(evaluate(view, QStringLiteral("!!document.querySelector('main pre code .hljs-keyword')"))
                        .toBool());
        saveScreenshot(controller_->window(),
            dark ? QStringLiteral("preview-markdown-dark") : QStringLiteral("preview-markdown-light"));
        controller_->close(false, true);
    }
}

TEST_F(PreviewX11Test, ARemoteImageIsFetchedOnlyAfterItsPlaceholderIsClicked)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&listener, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = listener.nextPendingConnection()) {
            ++connections;
            socket->close();
        }
    });
    const std::string url = "https://127.0.0.1:" + std::to_string(listener.serverPort()) + "/pixel.png";
    ClipboardEntry entry = textEntry("A mail with a beacon");
    entry.primaryKind = ClipboardKind::richText;
    ClipboardRepresentation html;
    html.uti = "public.html";
    html.inlineText = "<p>Hello</p><img src=\"" + url + "\"><p style=\"background:url(" + url
        + "?css)\">styled</p>" + "<img srcset=\"" + url + "?set 2x\">";
    entry.items.front().representations.push_back(html);

    controller_->toggle(entry, card_, &parent_);
    ASSERT_TRUE(waitForContent());
    ASSERT_TRUE(waitForRender());
    TextPreviewWebView& view = *controller_->content()->documentPreview()->webView();
    waitUntil([] { return false; }, 500);
    EXPECT_EQ(connections, 0);
    EXPECT_EQ(
        evaluate(view, QStringLiteral("document.querySelectorAll('.qa-image button').length")).toInt(), 1);
    saveScreenshot(controller_->window(), QStringLiteral("preview-remote-image-held"));

    evaluate(view, QStringLiteral("document.querySelector('.qa-image button').click(); true"));
    EXPECT_TRUE(waitUntil([&] { return connections >= 1; }));
    EXPECT_TRUE(view.isImageReleased(QUrl(QString::fromStdString(url))));
}

// A plain http picture cannot load on the secure page: it says so where the picture would be,
// with the address as its tooltip, and never offers a button that could only fail.
TEST_F(PreviewX11Test, AnHttpImageSaysWhyItIsNotShownAndIsNeverRequested)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&listener, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = listener.nextPendingConnection()) {
            ++connections;
            socket->close();
        }
    });
    const std::string url = "http://127.0.0.1:" + std::to_string(listener.serverPort()) + "/photo.png";
    ClipboardEntry entry = textEntry("A page with an old picture");
    entry.primaryKind = ClipboardKind::richText;
    ClipboardRepresentation html;
    html.uti = "public.html";
    html.inlineText = "<p>Hello</p><img alt=\"photo\" src=\"" + url + "\">";
    entry.items.front().representations.push_back(html);

    controller_->toggle(entry, card_, &parent_);
    ASSERT_TRUE(waitForContent());
    ASSERT_TRUE(waitForRender());
    TextPreviewWebView& view = *controller_->content()->documentPreview()->webView();
    EXPECT_EQ(
        evaluate(view, QStringLiteral("document.querySelectorAll('.qa-image button').length")).toInt(), 0);
    EXPECT_EQ(
        evaluate(view, QStringLiteral("document.querySelector('.qa-image-insecure').textContent")).toString(),
        QStringLiteral("Image not shown: its address is not secure (http)"));
    EXPECT_EQ(evaluate(view, QStringLiteral("document.querySelector('.qa-image-insecure').title")).toString(),
        QString::fromStdString(url));
    saveScreenshot(controller_->window(), QStringLiteral("preview-http-image"));
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(connections, 0);
}

TEST_F(PreviewX11Test, ALinkClickGoesToTheUrlHandlerAndThePageStays)
{
    const ClipboardEntry entry = textEntry(markdownSample);
    controller_->toggle(entry, card_, &parent_);
    ASSERT_TRUE(waitForContent());
    ASSERT_TRUE(waitForRender());
    TextPreviewWebView& view = *controller_->content()->documentPreview()->webView();
    std::vector<QUrl> opened;
    view.openExternally = [&](const QUrl& url) { opened.push_back(url); };
    evaluate(view, QStringLiteral("document.querySelector('main a').click(); true"));
    EXPECT_TRUE(waitUntil([&] { return !opened.empty(); }));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), QUrl(QStringLiteral("https://example.com/quillarbor")));
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(evaluate(view, QStringLiteral("document.querySelector('main h1').textContent")).toString(),
        QStringLiteral("Release notes"));
}

// The longest source the page is sent: its first lines are highlighted when the render
// settles, the rest piece by piece afterwards, and the text shown is the text sent. A block
// comment crosses a piece boundary, so each piece must continue the grammar state.
TEST_F(PreviewX11Test, ALongSourceIsHighlightedWholeInPiecesWithItsTextUnchanged)
{
    std::string source = "#include <vector>\n\n";
    for (int index = 0; source.size() < 200'000; ++index) {
        source += "/* step " + std::to_string(index) + "\n   spans two lines */\nint value"
            + std::to_string(index)
            + "(const std::vector<int>& items) { return static_cast<int>(items.size()) + "
            + std::to_string(index % 7) + "; }\n";
    }
    source.resize(200'000);
    const ClipboardEntry entry = textEntry(source);
    controller_->toggle(entry, card_, &parent_);
    ASSERT_TRUE(waitForContent());
    ASSERT_TRUE(waitForRender());
    TextPreviewWebView& view = *controller_->content()->documentPreview()->webView();
    EXPECT_TRUE(
        evaluate(view, QStringLiteral("!!document.querySelector('main .piece .hljs-keyword')")).toBool());
    EXPECT_TRUE(waitUntil([&] {
        return !evaluate(
            view, QStringLiteral("document.querySelector('main').hasAttribute('data-highlighting')"))
                    .toBool();
    }));
    EXPECT_GT(evaluate(view, QStringLiteral("document.querySelectorAll('main .piece').length")).toInt(), 2);
    // Every piece highlighted, and no comment swallowed the code after a boundary.
    EXPECT_TRUE(evaluate(view,
        QStringLiteral("Array.from(document.querySelectorAll('main .piece')).every(function (piece) {"
                       "  return !!piece.querySelector('.hljs-keyword'); })"))
                    .toBool());
    EXPECT_TRUE(evaluate(view,
        QStringLiteral("Array.from(document.querySelectorAll('main .hljs-comment')).every(function (c) {"
                       "  return c.textContent.indexOf('return') < 0; })"))
                    .toBool());
    EXPECT_EQ(evaluate(view, QStringLiteral("document.querySelector('main code').textContent")).toString(),
        QString::fromStdString(source));
    saveScreenshot(controller_->window(), QStringLiteral("preview-long-source"));
    controller_->close(false, true);
}

TEST_F(PreviewX11Test, ScreenshotsOfAZoomedImagePlainTextAndAPdf)
{
    for (bool dark : { false, true }) {
        dark_ = dark;
        setDark(dark);
        const QString suffix = dark ? QStringLiteral("-dark") : QStringLiteral("-light");

        // A zoomed image: the original is loaded on the zoom.
        std::filesystem::path imagePath = folder_ / (dark ? "photo-dark.png" : "photo-light.png");
        testing::writeFile(imagePath,
            testing::encodeImage(testing::patternPixels(1600, 1000, 3), testing::TestImageFormat::png));
        ImageMetadata metadata;
        metadata.pixelWidth = 1600;
        metadata.pixelHeight = 1000;
        const ClipboardEntry image = fileEntry(imagePath, ClipboardKind::image, metadata);
        controller_->toggle(image, card_, &parent_);
        scheduler_.advance(20ms);
        ASSERT_TRUE(waitForContent());
        QKeyEvent zoom(QEvent::KeyPress, Qt::Key_Equal, Qt::ControlModifier);
        ASSERT_TRUE(controller_->handleZoomKey(zoom));
        ASSERT_TRUE(controller_->handleZoomKey(zoom));
        waitUntil([] { return false; }, 300);
        QuickPanelImagePreview* preview = controller_->content()->imagePreview();
        ASSERT_NE(preview, nullptr);
        EXPECT_GT(preview->scrollView()->magnification(), 0.5);
        saveScreenshot(controller_->window(), QStringLiteral("preview-image-zoomed") + suffix);
        controller_->close(false, true);

        // Plain text: an entry of another kind shows its title.
        ClipboardEntry other;
        other.id = base::Uuid::random();
        other.primaryKind = ClipboardKind::other;
        ClipboardRepresentation representation;
        representation.uti = "com.example.notes";
        representation.inlineText
            = "Meeting notes\nThe plain-text preview shows an entry's title when nothing richer fits.";
        ClipboardItem item;
        item.representations = { representation };
        other.items.push_back(item);
        controller_->toggle(other, card_, &parent_);
        waitUntil([] { return false; }, 300);
        EXPECT_EQ(controller_->content()->kind(), QuickPanelPreviewContent::Kind::text);
        saveScreenshot(controller_->window(), QStringLiteral("preview-plain-text") + suffix);
        controller_->close(false, true);

        // A PDF made here.
        std::filesystem::path pdfPath = folder_ / (dark ? "report-dark.pdf" : "report-light.pdf");
        {
            QPdfWriter writer(QString::fromStdString(pdfPath.string()));
            writer.setPageSize(QPageSize(QPageSize::A5));
            QPainter painter(&writer);
            QFont font = painter.font();
            font.setPointSize(28);
            painter.setFont(font);
            painter.drawText(QRect(0, 0, writer.width(), writer.height() / 3), Qt::AlignCenter,
                QStringLiteral("Quarterly report"));
            painter.fillRect(
                QRect(writer.width() / 6, writer.height() / 2, writer.width() * 2 / 3, writer.height() / 8),
                QColor(0x2f, 0x7d, 0xe1));
        }
        const ClipboardEntry pdf = fileEntry(pdfPath, ClipboardKind::file, std::nullopt);
        controller_->toggle(pdf, card_, &parent_);
        QuickPanelFilePreview* file = controller_->content()->filePreview();
        EXPECT_TRUE(waitUntil([&] { return file->kind() == QuickPanelFilePreview::Kind::pdf; }));
        waitUntil([] { return false; }, 500);
        saveScreenshot(controller_->window(), QStringLiteral("preview-pdf") + suffix);
        controller_->close(false, true);
    }
}

// A PDF whose page would take minutes to draw, named in a file list: the bubble stays live
// while the worker spends its processor limit, then its card says why the page is missing.
TEST_F(PreviewX11Test, ACraftedPdfCostsOnlyItsOwnPreview)
{
    const std::string pdf = testing::pdfWithHugeContent(100u * 1024 * 1024);
    for (bool dark : { false, true }) {
        SCOPED_TRACE(dark ? "dark" : "light");
        dark_ = dark;
        setDark(dark);
        // A file of its own each time: the preview keeps what it learnt of a path it shows.
        const std::filesystem::path crafted = folder_ / (dark ? "crafted-dark.pdf" : "crafted-light.pdf");
        ASSERT_TRUE(base::atomicWrite(crafted, pdf));
        const ClipboardEntry entry = fileEntry(crafted, ClipboardKind::file, std::nullopt);
        QElapsedTimer clock;
        clock.start();
        std::optional<EventLoopTurns> turns(std::in_place);
        controller_->toggle(entry, card_, &parent_);
        QuickPanelFilePreview* file = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            file = controller_->content() ? controller_->content()->filePreview() : nullptr;
            return file != nullptr && !file->failure().isEmpty();
        }));
        const double longest = turns->longestMilliseconds();
        turns.reset();
        std::cout << "[ figures ] crafted PDF preview (" << (dark ? "dark" : "light")
                  << "): failure shown after " << clock.elapsed() << " ms, longest event loop gap " << longest
                  << " ms: " << file->failure().toStdString() << "\n";
        EXPECT_EQ(controller_->content()->kind(), QuickPanelPreviewContent::Kind::file);
        EXPECT_EQ(file->kind(), QuickPanelFilePreview::Kind::card);
        // Either of the worker's limits, whichever a loaded machine reaches first.
        EXPECT_TRUE(file->failure().contains(QStringLiteral("processor time"))
            || file->failure().contains(QStringLiteral("took longer than")))
            << file->failure().toStdString();
        // The worker ran for its whole processor limit, the event loop never waited that long.
        EXPECT_LT(longest, 1'000.0);
        saveScreenshot(controller_->window(),
            dark ? QStringLiteral("preview-crafted-pdf-dark") : QStringLiteral("preview-crafted-pdf-light"));
        controller_->close(false, true);
    }
}

} // namespace
} // namespace quillarbor
