#include "app/screenshot/capture/RoundedWindowMask.h"

#include <QBitmap>
#include <QPainter>
#include <QWidget>

namespace quillarbor {

void setRoundedWindowMask(QWidget& window, double radius)
{
    QBitmap shape(window.size());
    shape.fill(Qt::color0);
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::color1);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(window.rect(), radius, radius);
    painter.end();
    window.setMask(shape);
}

} // namespace quillarbor
