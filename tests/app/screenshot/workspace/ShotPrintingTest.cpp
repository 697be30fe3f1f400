#include "app/screenshot/workspace/ShotPrinting.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPdfDocument>
#include <QPrinter>

#include <cmath>

namespace quillarbor {
namespace {

// Every row lands on exactly one page, in order, scaled to the printable width; a page holds
// as many whole rows as fit.
TEST(ShotPrinting, PagesCoverTheBitmapInPageHighSlices)
{
    struct Case {
        const char* name;
        QSize bitmap;
        QSizeF printable;
        std::vector<int> rowsPerPage;
    };
    const Case cases[] = {
        { "shorter than a page", QSize(100, 50), QSizeF(200, 300), { 50 } },
        { "exactly one page", QSize(100, 150), QSizeF(200, 300), { 150 } },
        { "one row more", QSize(100, 151), QSizeF(200, 300), { 150, 1 } },
        { "tall", QSize(1000, 9000), QSizeF(500, 700), { 1400, 1400, 1400, 1400, 1400, 1400, 600 } },
        { "wider than the page", QSize(4000, 100), QSizeF(400, 600), { 100 } },
        { "a row as wide as the paper would be taller than a page", QSize(10, 3), QSizeF(1000, 50),
            { 1, 1, 1 } },
        { "nothing to print", QSize(0, 0), QSizeF(500, 700), {} },
        { "no printable area", QSize(100, 100), QSizeF(0, 700), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ShotPrintPage> pages = shotPrintPages(c.bitmap, c.printable);
        std::vector<int> rows;
        int next = 0;
        for (const ShotPrintPage& page : pages) {
            rows.push_back(page.source.height());
            EXPECT_EQ(page.source.top(), next);
            EXPECT_EQ(page.source.width(), c.bitmap.width());
            EXPECT_LE(page.target.width(), c.printable.width() + 1e-6);
            EXPECT_NEAR(
                page.target.width() / c.bitmap.width(), page.target.height() / page.source.height(), 1e-9)
                << "scaled alike both ways";
            EXPECT_LE(page.target.height(), c.printable.height() + 1e-6);
            next += page.source.height();
        }
        EXPECT_EQ(rows, c.rowsPerPage);
        if (!pages.empty() && c.printable.width() / c.bitmap.width() <= c.printable.height()) {
            EXPECT_DOUBLE_EQ(pages.front().target.width(), c.printable.width()) << "at the paper's width";
        }
    }
}

QColor bandColour(int band)
{
    return QColor::fromHsv((band * 67) % 360, 220, 230);
}

// A screenshot three pages tall printed to a PDF printer gives three pages at the paper's
// width, each showing its own slice: read back with Qt's PDF renderer.
TEST(ShotPrinting, ATallBitmapPrintsOnSeveralPagesAtPaperWidth)
{
    constexpr int band = 200;
    QImage bitmap(800, 16 * band, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y) {
        const QRgb colour = bandColour(y / band).rgb();
        for (int x = 0; x < bitmap.width(); ++x) {
            bitmap.setPixel(x, y, colour);
        }
    }
    testing::TemporaryDirectory folder;
    const QString file = QString::fromStdString((folder / "print.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);

    const QRectF printable = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = printable.width() / bitmap.width();
    const int expectedPages
        = static_cast<int>(std::ceil(bitmap.height() / std::floor(printable.height() / scale)));
    ASSERT_GE(expectedPages, 3) << "the bitmap must need several pages";

    std::expected<int, QString> printed = printShotBitmap(bitmap, printer);
    ASSERT_TRUE(printed.has_value()) << printed.error().toStdString();
    EXPECT_EQ(*printed, expectedPages);

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), expectedPages);
    const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Point);
    const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Point);
    const double rowsPerPage = std::floor(printable.height() / scale);
    for (int page = 0; page < pdf.pageCount(); ++page) {
        SCOPED_TRACE(page);
        const QSizeF size = pdf.pagePointSize(page);
        EXPECT_NEAR(size.width(), paper.width(), 1);
        const QImage rendered = pdf.render(page, (size * 2).toSize());
        ASSERT_FALSE(rendered.isNull());
        // Two pixels per point: a point a little below the printable top, across the middle.
        const double pointsPerRow = paint.width() / bitmap.width();
        const int firstRow = static_cast<int>(page * rowsPerPage);
        const int row = firstRow + 20;
        const QPointF spot(paint.center().x(), paint.top() + (row - firstRow + 0.5) * pointsPerRow);
        const QColor got = rendered.pixelColor((spot * 2).toPoint());
        const QColor want = bandColour(row / band);
        EXPECT_NEAR(got.red(), want.red(), 6);
        EXPECT_NEAR(got.green(), want.green(), 6);
        EXPECT_NEAR(got.blue(), want.blue(), 6);
        // The image reaches across the printable width: its right edge is painted too.
        const QColor edge = rendered.pixelColor(QPointF((paint.right() - 2) * 2, spot.y() * 2).toPoint());
        EXPECT_NEAR(edge.red(), want.red(), 6);
        // Nothing is painted in the margin.
        const QColor margin = rendered.pixelColor(QPointF((paint.left() - 8) * 2, spot.y() * 2).toPoint());
        EXPECT_TRUE(margin.alpha() == 0 || margin == QColor(Qt::white))
            << margin.name(QColor::HexArgb).toStdString();
    }
}

// Print systems and their filters read a job's name as Latin-1 or ASCII here and there: the
// narrow space of a localized time came out as "â€¯". Every kind of space goes
// out plain, invisible marks and controls not at all, letters of any script as they are.
TEST(ShotPrinting, TheJobIsNamedInPlainUtf8)
{
    struct Case {
        QString title;
        QString job;
    };
    const std::vector<Case> cases {
        { QStringLiteral("Screenshot 2026-12-17 at 5:53:05\u202FAM"),
            QStringLiteral("Screenshot 2026-12-17 at 5:53:05 AM") },
        { QStringLiteral("Capture\u00A0du\u2009matin"), QStringLiteral("Capture du matin") },
        { QStringLiteral("\u200Eline one\nline\ttwo\u0007 "), QStringLiteral("line one line two") },
        { QStringLiteral("Bildschirmfoto \u65E5\u672C \U0001F600"),
            QStringLiteral("Bildschirmfoto \u65E5\u672C \U0001F600") },
        { QStringLiteral("Cafe\u0301"), QStringLiteral("Caf\u00E9") },
    };
    for (const Case& c : cases) {
        const QString job = ShotPrintJob::jobTitle(c.title);
        EXPECT_EQ(job, c.job) << c.title.toStdString();
        EXPECT_EQ(QString::fromUtf8(job.toUtf8()), job);
        for (const QChar ch : job) {
            EXPECT_TRUE(ch == QLatin1Char(' ') || !ch.isSpace()) << c.title.toStdString();
        }
    }
}

TEST(ShotPrinting, TheProposedPdfIsNamedAfterTheScreenshot)
{
    struct Case {
        QString title;
        QString file;
    };
    const Case cases[] = {
        { QStringLiteral("Screenshot 2026-12-15"),
            QStringLiteral("/home/u/Documents/Screenshot 2026-12-15.pdf") },
        { QStringLiteral("a/b"), QStringLiteral("/home/u/Documents/a-b.pdf") },
        { QStringLiteral("  "), QStringLiteral("/home/u/Documents/Screenshot.pdf") },
        { QStringLiteral(".."), QStringLiteral("/home/u/Documents/Screenshot.pdf") },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShotPrintJob::pdfFileName(c.title, QStringLiteral("/home/u/Documents")), c.file);
    }
}

} // namespace
} // namespace quillarbor
