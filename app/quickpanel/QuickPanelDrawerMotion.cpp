#include "app/quickpanel/QuickPanelDrawerMotion.h"

#include <algorithm>

namespace quillarbor::QuickPanelDrawerMotion {

double smootherstep(double x)
{
    const double u = x <= 0 ? 0.0 : (x > 1 ? 1.0 : x);
    return u * u * u * (u * (6 * u - 15) + 10);
}

Shape shape(double openness, double width, double height)
{
    const double e = smootherstep(openness);
    const double w = e * width;
    const double h = e * height;
    Shape result;
    result.frame = QRectF((width - w) * 0.5, 0, w, h);
    result.topRadius = 9 + 7 * e;
    result.bottomRadius = result.topRadius;
    result.contentOpacity = float(smootherstep((h - 32) / 50));
    result.contentScale = 1;
    result.contentOffsetY = -std::min(height * 0.25, 80.0) * (1 - e);
    return result;
}

QPainterPath path(const Shape& shape)
{
    const QRectF& f = shape.frame;
    const double minX = f.x(), minY = f.y(), maxX = f.x() + f.width(), maxY = f.y() + f.height();
    const double rT = std::min({ shape.topRadius, f.height() / 2, f.width() / 2 });
    const double rB = std::min({ shape.bottomRadius, f.height() / 2, f.width() / 2 });
    QPainterPath result;
    result.moveTo(minX + rB, minY);
    result.lineTo(maxX - rB, minY);
    result.quadTo(maxX, minY, maxX, minY + rB);
    result.lineTo(maxX, maxY - rT);
    result.quadTo(maxX, maxY, maxX - rT, maxY);
    result.lineTo(minX + rT, maxY);
    result.quadTo(minX, maxY, minX, maxY - rT);
    result.lineTo(minX, minY + rB);
    result.quadTo(minX, minY, minX + rB, minY);
    result.closeSubpath();
    return result;
}

QPainterPath exteriorPath(const Shape& shape, double width, double height)
{
    QPainterPath result;
    result.setFillRule(Qt::OddEvenFill);
    result.addRect(QRectF(-32, -32, width + 64, height + 64));
    result.addPath(path(shape));
    return result;
}

double duration(bool opening, double startOpenness)
{
    return opening ? std::max(0.56 * (1 - startOpenness), 0.16) : std::max(0.72 * startOpenness, 0.16);
}

std::pair<double, double> Timeline::sample(double progress) const
{
    const double p = progress <= 0 ? 0.0 : (progress > 1 ? 1.0 : progress);
    if (opening) {
        return { startOpenness + (1 - startOpenness) * p,
            startOpacity + (1 - startOpacity) * smootherstep(p / 0.16) };
    }
    return { startOpenness * (1 - p), startOpacity * (1 - smootherstep((p - 0.94) / (1 - 0.94))) };
}

} // namespace quillarbor::QuickPanelDrawerMotion
