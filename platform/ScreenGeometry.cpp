#include "platform/ScreenGeometry.h"

namespace quillarbor::platform {

QRectF flipScreenRect(const QRectF& rect, double primaryMaxY)
{
    // QRectF keeps y as the top edge; in the bottom-up space that field is minY.
    return QRectF(rect.x(), primaryMaxY - (rect.y() + rect.height()), rect.width(), rect.height());
}

QRectF ScreenGeometry::toBottomUp(const QRectF& topLeft) const
{
    return flipScreenRect(topLeftToWindowList(topLeft), primaryMaxY());
}

QRectF ScreenGeometry::toTopLeft(const QRectF& bottomUp) const
{
    return windowListToTopLeft(flipScreenRect(bottomUp, primaryMaxY()));
}

QPointF ScreenGeometry::toBottomUp(const QPointF& topLeft) const
{
    return { topLeft.x() - primary_.x(), primaryMaxY() - (topLeft.y() - primary_.y()) };
}

QPointF ScreenGeometry::toTopLeft(const QPointF& bottomUp) const
{
    return { bottomUp.x() + primary_.x(), primaryMaxY() - bottomUp.y() + primary_.y() };
}

} // namespace quillarbor::platform
