// The preview built the application's way (the engine opened from its module), in a folder
// without the module: the preview must say why a document cannot be shown, and settle,
// instead of crashing or waiting for a page that never comes. PDFs do without the module.
#include "app/entry/ClipboardEntry.h"
#include "app/quickpanel/preview/QuickPanelDocumentPreview.h"
#include "app/quickpanel/preview/QuickPanelFilePreview.h"
#include "app/quickpanel/preview/TextPreviewWebView.h"
#include "base/BoundedImageAnalysis.h"
#include "tests/support/TemporaryDirectory.h"

#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSignalSpy>

#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

const QString missingEngine = QStringLiteral("the preview engine could not be loaded");

TEST(PreviewEngineMissingTest, ADocumentPreviewSaysWhyAndSettles)
{
    // Where the engine's sandbox could not start (root, as test containers run), the engine
    // would not even be looked for; it is looked for here, as for a user who turned the
    // sandbox off.
    if (::geteuid() == 0) {
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    }
    auto* webView = new TextPreviewWebView();
    QuickPanelDocumentPreview preview(webView);
    QSignalSpy rendered(&preview, &QuickPanelDocumentPreview::rendered);

    ClipboardEntry entry;
    entry.id = base::Uuid::random();
    entry.primaryKind = ClipboardKind::text;
    ClipboardRepresentation representation;
    representation.uti = "public.utf8-plain-text";
    representation.inlineText = "# Release notes\n\nThe **preview** renders Markdown.";
    ClipboardItem item;
    item.representations = { representation };
    entry.items.push_back(item);
    preview.update(entry.id, QuickPanelTextDocument(entry), false);

    EXPECT_EQ(rendered.count(), 1);
    EXPECT_TRUE(preview.isRendererReady());
    EXPECT_FALSE(preview.showsPlainText());
    EXPECT_FALSE(preview.isCovered()) << "the message is in view";
    ASSERT_NE(webView->engineProblem(), nullptr);
    EXPECT_TRUE(webView->engineProblem()->text().contains(missingEngine));
    EXPECT_TRUE(webView->engineProblem()->toolTip().contains(QStringLiteral("quillarbor-preview.so")));
    EXPECT_FALSE(webView->isPageLoaded());
}

// A PDF is drawn by the image worker, not by the engine: without the engine its page still
// shows; without the worker it keeps its card, saying why.
TEST(PreviewEngineMissingTest, APdfNeedsTheImageWorkerNotTheEngine)
{
    testing::TemporaryDirectory folder;
    const std::filesystem::path path = folder / "report.pdf";
    {
        QPdfWriter writer(QString::fromStdString(path.string()));
        writer.setPageSize(QPageSize(QPageSize::A5));
        QPainter painter(&writer);
        painter.drawText(QRect(0, 0, writer.width(), writer.height() / 3), Qt::AlignCenter,
            QStringLiteral("Quarterly report"));
    }
    {
        base::ImageAnalysisWorker::install(base::ImageAnalysisWorker(
            std::filesystem::path(QUILLARBOR_HELPERS_DIR) / base::imageAnalysisWorkerName));
        QuickPanelFilePreview preview;
        QSignalSpy loaded(&preview, &QuickPanelFilePreview::loaded);
        preview.show(path);
        ASSERT_TRUE(loaded.wait(10'000));
        EXPECT_EQ(preview.kind(), QuickPanelFilePreview::Kind::pdf);
        EXPECT_TRUE(preview.failure().isEmpty()) << preview.failure().toStdString();
    }

    base::ImageAnalysisWorker::install(base::ImageAnalysisWorker(folder / "no-such-worker"));
    QuickPanelFilePreview preview;
    QSignalSpy loaded(&preview, &QuickPanelFilePreview::loaded);
    preview.show(path);
    ASSERT_TRUE(loaded.wait(10'000));

    EXPECT_EQ(preview.kind(), QuickPanelFilePreview::Kind::card);
    EXPECT_FALSE(preview.failure().isEmpty());
    const QList<QLabel*> labels = preview.findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::any_of(
        labels, [](const QLabel* label) { return label->text().contains(QStringLiteral("report.pdf")); }));
    EXPECT_TRUE(std::ranges::any_of(labels, [](const QLabel* label) {
        return label->text().contains(QStringLiteral("The preview could not be shown"));
    }));
}

} // namespace
} // namespace quillarbor
