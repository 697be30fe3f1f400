#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <QRectF>
#include <QString>

#ifndef Q_MOC_RUN
#include <expected>
#include <functional>
#include <vector>
#endif

class QPrinter;
class QWidget;

namespace quillarbor {

// One page of a printed screenshot: the rows of the bitmap it shows, and where they go in the
// page's printable area (device pixels, from its top left).
struct ShotPrintPage {
    QRect source;
    QRectF target;
};

// The bitmap scaled to the printable width and cut into page-high slices, top to bottom. An
// empty bitmap or page has no pages.
std::vector<ShotPrintPage> shotPrintPages(QSize bitmap, QSizeF printable);

// Paints the bitmap on the printer, one slice per page, and ends the job. QPainter may paint a
// printer on any thread, so this runs off the main thread. Answers the number of pages, or why
// nothing was printed.
std::expected<int, QString> printShotBitmap(const QImage& bitmap, QPrinter& printer);

// Printing one rendered screenshot: Qt's print dialog, window-modal over the editor window and
// opened without a nested event loop, on a printer of its own (never one shared between runs).
// Without any printer installed the dialog offers a PDF file. After Print the pages are painted
// on a worker thread; `completion` then runs on the main thread (not at all for Cancel, nor once
// the window is gone).
class ShotPrintJob final : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(std::expected<int, QString>)>;

    static void start(QImage bitmap, const QString& title, QWidget* window, Completion completion);

    // The job's name as print systems are given it: the title on one line with plain spaces,
    // without invisible or control characters.
    static QString jobTitle(const QString& title);
    // The PDF proposed when no printer is installed: the title, in the documents folder.
    static QString pdfFileName(const QString& title, const QString& documentsFolder);

private:
    ShotPrintJob(QImage bitmap, Completion completion, QObject* parent);

    QImage bitmap_;
    Completion completion_;
};

} // namespace quillarbor
