#include "app/quickpanel/QuickPanelDrawerMotion.h"

#include <algorithm>
#include <cmath>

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

std::vector<DrawerCard> gatherCards(
    std::vector<std::pair<int, QRectF>> cards, const QRectF& visibleArea, double width)
{
    std::erase_if(
        cards, [](const auto& card) { return !(card.second.width() > 0 && card.second.height() > 0); });
    std::stable_sort(cards.begin(), cards.end(),
        [](const auto& a, const auto& b) { return a.second.center().x() < b.second.center().x(); });
    const double middle = (double(cards.size()) - 1) / 2;
    std::vector<DrawerCard> result;
    result.reserve(cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const QRectF& rect = cards[i].second;
        const double fromMiddle = double(i) - middle;
        const double scale = std::min({ 76 / rect.width(), 96 / rect.height(), 1.0 });
        const QPointF target(width / 2 + std::clamp(3 * fromMiddle, -12.0, 12.0),
            visibleArea.bottom() - (scale * rect.height() / 2 + 5 + std::abs(fromMiddle)));
        result.push_back({ cards[i].first, target - rect.center(), scale });
    }
    return result;
}

QTransform cardTransform(const DrawerCard& card, const QRectF& rect, double openness)
{
    const double e = smootherstep(openness);
    const double s = 1 - (1 - card.scale) * (1 - e);
    const QPointF centre = rect.center();
    const QPointF moved = centre + card.translation * (1 - e);
    QTransform transform;
    transform.translate(moved.x(), moved.y());
    transform.scale(s, s);
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

} // namespace quillarbor::QuickPanelDrawerMotion
