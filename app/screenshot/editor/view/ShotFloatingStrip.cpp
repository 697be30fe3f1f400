#include "app/screenshot/editor/view/ShotFloatingStrip.h"

#include "app/ui/AppAppearance.h"
#include "app/ui/FloatingChrome.h"

#include <QPainter>

namespace quillarbor {

ShotFloatingStrip::ShotFloatingStrip(qreal cornerRadius, QWidget* parent)
    : QWidget(parent), cornerRadius_(cornerRadius)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void ShotFloatingStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FloatingPanelStyle style { cornerRadius_, isDarkAppearance() };
    // Half a pixel in, so the hairline border lands on whole device pixels.
    style.paint(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), false);
}

} // namespace quillarbor

#include "moc_ShotFloatingStrip.cpp"
