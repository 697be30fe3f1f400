#pragma once

// Pages the scrolling tests capture: long text a document or a web page would show, and the
// viewport of it at a scroll position with what stays in place over it.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

namespace quillarbor::scrolltest {

inline constexpr int frameWidth = 480;
inline constexpr int frameHeight = 400;

// A long page of unique lines of text, as a document or a web page would show it.
inline QImage renderPage(int width, int height)
{
    static const char* const words[] = { "quill", "arbor", "scroll", "capture", "history", "stitch", "frame",
        "window", "region", "pixel", "offset", "strip", "paste", "clipboard", "header", "sidebar" };
    QImage page(width, height, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int line = 0, y = 18; y < height; ++line, y += 21) {
        QString text = QStringLiteral("%1  ").arg(line, 4, 10, QLatin1Char('0'));
        for (int w = 0; w < 3 + (line * 7) % 6; ++w) {
            text += QString::fromLatin1(words[(line * 5 + w * 3) % 16]) + QLatin1Char(' ');
        }
        painter.drawText(8 + (line % 4) * 12, y, text);
    }
    return page;
}

enum class Decoration { none, stickyHeader, fixedSidebar, blinkingCaret };

// The viewport of the page scrolled to `top`, with what stays in place over it.
inline QImage frameAt(const QImage& page, int top, Decoration decoration, bool caretShown)
{
    QImage frame = page.copy(0, top, frameWidth, frameHeight);
    QPainter painter(&frame);
    QFont font = painter.font();
    font.setPixelSize(16);
    painter.setFont(font);
    switch (decoration) {
    case Decoration::none:
        break;
    case Decoration::stickyHeader:
        painter.fillRect(0, 0, frameWidth, 56, QColor(40, 60, 90));
        painter.setPen(Qt::white);
        painter.drawText(16, 34, QStringLiteral("Release notes — Quillarbor"));
        break;
    case Decoration::fixedSidebar:
        painter.fillRect(0, 0, 120, frameHeight, QColor(230, 232, 236));
        painter.setPen(QColor(30, 30, 30));
        for (int i = 0; i < 12; ++i) {
            painter.drawText(10, 28 + i * 30, QStringLiteral("Section %1").arg(i + 1));
        }
        break;
    case Decoration::blinkingCaret:
        if (caretShown) {
            painter.fillRect(300, 190, 2, 18, Qt::black);
        }
        break;
    }
    return frame;
}

inline QImage transposed(const QImage& image)
{
    QImage result(image.height(), image.width(), image.format());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            result.setPixel(y, x, line[x]);
        }
    }
    return result;
}

} // namespace quillarbor::scrolltest
