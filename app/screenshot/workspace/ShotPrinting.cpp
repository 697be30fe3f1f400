#include "app/screenshot/workspace/ShotPrinting.h"

#include "app/localization/LocalizedText.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QThreadPool>
#include <QWidget>

#include <cmath>
#include <memory>

namespace quillarbor {

std::vector<ShotPrintPage> shotPrintPages(QSize bitmap, QSizeF printable)
{
    std::vector<ShotPrintPage> pages;
    if (bitmap.isEmpty() || !(printable.width() > 0) || !(printable.height() > 0)) {
        return pages;
    }
    // The paper's width, unless one row would then be taller than a page (a bitmap far wider
    // than the page is tall): each page must show at least one whole row.
    const double scale = std::min(printable.width() / bitmap.width(), printable.height());
    // Whole rows per page, at least one, so every row is printed exactly once.
    const int rowsPerPage = std::max(1, static_cast<int>(std::floor(printable.height() / scale + 1e-9)));
    for (int top = 0; top < bitmap.height(); top += rowsPerPage) {
        const int rows = std::min(rowsPerPage, bitmap.height() - top);
        pages.push_back(
            { QRect(0, top, bitmap.width(), rows), QRectF(0, 0, bitmap.width() * scale, rows * scale) });
    }
    return pages;
}

std::expected<int, QString> printShotBitmap(const QImage& bitmap, QPrinter& printer)
{
    const QRectF printable = printer.pageLayout().paintRectPixels(printer.resolution());
    const std::vector<ShotPrintPage> pages = shotPrintPages(bitmap.size(), printable.size());
    if (pages.empty()) {
        return std::unexpected(localizedText("There is nothing to print."));
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return std::unexpected(localizedText("The printer could not be started."));
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    bool first = true;
    for (const ShotPrintPage& page : pages) {
        if (!first && !printer.newPage()) {
            painter.end();
            return std::unexpected(localizedText("The printer stopped before the last page."));
        }
        first = false;
        // Only the slice goes to the page: a PDF would otherwise carry the whole bitmap on each.
        painter.drawImage(page.target, bitmap.copy(page.source));
    }
    if (!painter.end()) {
        return std::unexpected(localizedText("The printer stopped before the last page."));
    }
    return static_cast<int>(pages.size());
}

ShotPrintJob::ShotPrintJob(QImage bitmap, Completion completion, QObject* parent)
    : QObject(parent), bitmap_(std::move(bitmap)), completion_(std::move(completion))
{ }

QString ShotPrintJob::jobTitle(const QString& title)
{
    // Print systems and their filters take a job's title for Latin-1 or plain ASCII here and
    // there: the narrow and other special spaces of localized times ("5:53:05\u202FAM") came
    // out as "â€¯". Spaces of every kind become a plain space, and invisible marks and control
    // characters go; letters of every script stay.
    QString clean;
    clean.reserve(title.size());
    bool space = false;
    for (const QChar c : title.normalized(QString::NormalizationForm_C)) {
        const QChar::Category category = c.category();
        if (c.isSpace() || category == QChar::Separator_Space) {
            space = !clean.isEmpty();
            continue;
        }
        if (category == QChar::Other_Control || category == QChar::Other_Format
            || category == QChar::Other_NotAssigned || category == QChar::Other_PrivateUse) {
            continue;
        }
        if (space) {
            clean += QLatin1Char(' ');
            space = false;
        }
        clean += c;
    }
    return clean;
}

QString ShotPrintJob::pdfFileName(const QString& title, const QString& documentsFolder)
{
    QString name = title.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) {
        name = localizedText("Screenshot");
    }
    return QDir(documentsFolder).filePath(name + QStringLiteral(".pdf"));
}

void ShotPrintJob::start(QImage bitmap, const QString& title, QWidget* window, Completion completion)
{
    auto* job = new ShotPrintJob(std::move(bitmap), std::move(completion), window);
    // One printer per run: the dialog's choices never leak into the next print.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    const QString cleanTitle = jobTitle(title);
    printer->setDocName(cleanTitle);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(
            pdfFileName(cleanTitle, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    }
    auto* dialog = new QPrintDialog(printer.get(), window);
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QAbstractPrintDialog::PrintToFile, true);
    QObject::connect(dialog, &QDialog::finished, job, [job, printer](int result) {
        if (result != QDialog::Accepted) {
            job->deleteLater();
            return;
        }
        QPointer<ShotPrintJob> alive(job);
        QThreadPool::globalInstance()->start([alive, printer, bitmap = job->bitmap_] {
            std::expected<int, QString> printed = printShotBitmap(bitmap, *printer);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [alive, printed = std::move(printed)] {
                    if (!alive) {
                        return;
                    }
                    if (alive->completion_) {
                        alive->completion_(printed);
                    }
                    alive->deleteLater();
                },
                Qt::QueuedConnection);
        });
    });
    dialog->open();
}

} // namespace quillarbor

#include "moc_ShotPrinting.cpp"
