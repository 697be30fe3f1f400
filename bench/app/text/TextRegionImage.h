#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>

namespace quillarbor {

// An 800 x 600 region of 30 lines of 14-pixel dark text on white, as a document window shows
// them: what the lens magnifies and the engines read.
inline QImage textRegionImage(QImage::Format format)
{
    QImage image(800, 600, format);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 36));
    for (int line = 0; line < 30; ++line) {
        painter.drawText(16, 24 + line * 19,
            QStringLiteral("Line %1: shipping closes on Friday, the quarterly report is due.").arg(line));
    }
    return image;
}

} // namespace quillarbor
