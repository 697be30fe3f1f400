#include "app/screenshot/capture/ScrollCaptureRegionView.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace quillarbor {

std::array<QPolygonF, 4> regionOutlineCornerMarks(const QRectF& region)
{
    // Half the stroke width outward, so the stroke's inner edge lies on the region's edge.
    const double out = regionOutlineCornerWidth / 2;
    const double x0 = region.x() - out;
    const double x1 = region.x() + region.width() + out;
    const double y0 = region.y() - out;
    const double y1 = region.y() + region.height() + out;
    constexpr double arm = 12;
    return {
        QPolygonF({ QPointF(x0, y0 + arm), QPointF(x0, y0), QPointF(x0 + arm, y0) }),
        QPolygonF({ QPointF(x0, y1 - arm), QPointF(x0, y1), QPointF(x0 + arm, y1) }),
        QPolygonF({ QPointF(x1, y0 + arm), QPointF(x1, y0), QPointF(x1 - arm, y0) }),
        QPolygonF({ QPointF(x1, y1 - arm), QPointF(x1, y1), QPointF(x1 - arm, y1) }),
    };
}

ScrollCaptureRegionView::ScrollCaptureRegionView(bool translucent)
    : QWidget(nullptr,
        Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint
            | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput),
      translucent_(translucent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (translucent_) {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    setWindowTitle(QStringLiteral("Quillarbor Scrolling Capture"));
}

void ScrollCaptureRegionView::setSelection(const QRectF& selection)
{
    selection_ = selection;
    updateShape();
}

QRectF ScrollCaptureRegionView::toWidget(const QRectF& rect) const
{
    return QRectF(rect.x(), height() - rect.y() - rect.height(), rect.width(), rect.height());
}

void ScrollCaptureRegionView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateShape();
}

void ScrollCaptureRegionView::updateShape()
{
    const QRect inside = toWidget(selection_).toAlignedRect();
    if (translucent_) {
        // The dimming covers the whole screen; only the region is cut out.
        setMask(QRegion(rect()) - inside);
        return;
    }
    // Without a compositing manager a dimmed screen cannot be drawn, only the ring: the outer
    // line 2 points out, the corner marks' arms beside it.
    const QRect ring = inside.adjusted(-3, -3, 3, 3);
    setMask(QRegion(ring) - inside);
}

void ScrollCaptureRegionView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF region = toWidget(selection_);
    if (translucent_) {
        QPainterPath dim;
        dim.setFillRule(Qt::OddEvenFill);
        dim.addRect(rect());
        dim.addRect(region);
        painter.fillPath(dim, QColor::fromRgbF(0, 0, 0, 0.12f));
    } else {
        painter.fillRect(rect(), QColor(40, 40, 40));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.2f), 2));
    painter.drawRect(region.adjusted(-1, -1, 1, 1));
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.9f), 1));
    painter.drawRect(region.adjusted(-0.5, -0.5, 0.5, 0.5));
    painter.setPen(QPen(QColor(53, 132, 228), regionOutlineCornerWidth));
    for (const QPolygonF& mark : regionOutlineCornerMarks(selection_)) {
        QPolygonF flipped;
        for (const QPointF& point : mark) {
            flipped << QPointF(point.x(), height() - point.y());
        }
        painter.drawPolyline(flipped);
    }
}

} // namespace quillarbor
