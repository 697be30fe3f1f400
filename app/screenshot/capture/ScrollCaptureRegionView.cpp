#include "app/screenshot/capture/ScrollCaptureRegionView.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/capture/CapturePlacement.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>

namespace quillarbor {

namespace {

// A bottom-up rectangle of the view of `bounds`, as the painter's top-down one.
QRectF topDownIn(const QRectF& bounds, const QRectF& rect)
{
    return QRectF(rect.x() - bounds.x(), bounds.y() + bounds.height() - rect.y() - rect.height(),
        rect.width(), rect.height());
}

} // namespace

QColor regionAccentColour()
{
    return QColor(53, 132, 228);
}

QFont regionLabelFont(bool monospaced)
{
    QFont font = monospaced ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
    font.setPixelSize(11);
    return font;
}

void drawRegionOutline(QPainter& painter, const QRectF& bounds, const QRectF& region, double dimOpacity)
{
    const QRectF r = topDownIn(bounds, region);
    painter.save();
    if (dimOpacity > 0) {
        QPainterPath dim;
        dim.setFillRule(Qt::OddEvenFill);
        dim.addRect(QRectF(QPointF(0, 0), bounds.size()));
        dim.addRect(r);
        painter.fillPath(dim, QColor::fromRgbF(0, 0, 0, static_cast<float>(dimOpacity)));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.2f), 2));
    painter.drawRect(r.adjusted(-1, -1, 1, 1));
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.9f), 1));
    painter.drawRect(r.adjusted(-0.5, -0.5, 0.5, 0.5));
    painter.setPen(QPen(regionAccentColour(), regionOutlineCornerWidth));
    for (const QPolygonF& mark : regionOutlineCornerMarks(region.translated(-bounds.topLeft()))) {
        QPolygonF flipped;
        for (const QPointF& point : mark) {
            flipped << QPointF(point.x(), bounds.height() - point.y());
        }
        painter.drawPolyline(flipped);
    }
    painter.restore();
}

void drawRegionLabel(QPainter& painter, const QString& text, const QRectF& region, const QRectF& bounds)
{
    const QFont font = regionLabelFont(false);
    const QFontMetricsF metrics(font);
    const QRectF pill = topDownIn(bounds, feedbackLabelRect(metrics.horizontalAdvance(text), region, bounds));
    QString fitted = metrics.elidedText(text, Qt::ElideRight, std::max(pill.width() - 20, 1.0));
    if (fitted.isEmpty()) {
        // Not even the ellipsis fits: the pill is cut short, not the text.
        fitted = text;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.6f));
    painter.drawRoundedRect(pill, 8, 8);
    painter.setClipRect(pill);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(pill.x() + 10, pill.y() + pill.height() - 9), fitted);
    painter.restore();
}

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
    setWindowTitle(localizedText("Quillarbor Scrolling Capture"));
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
    if (!translucent_) {
        // The ring's ground: no dimming can be seen through it.
        painter.fillRect(rect(), QColor(40, 40, 40));
    }
    drawRegionOutline(painter, QRectF(0, 0, width(), height()), selection_, translucent_ ? 0.12 : 0);
}

} // namespace quillarbor
