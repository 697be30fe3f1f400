#include "app/screenshot/document/ShotCropHandle.h"

#include <algorithm>
#include <cmath>

namespace quillarbor {

QPointF ShotCropHandle::direction() const
{
    switch (value) {
    case topLeft:
        return { -1, -1 };
    case top:
        return { 0, -1 };
    case topRight:
        return { 1, -1 };
    case right:
        return { 1, 0 };
    case bottomRight:
        return { 1, 1 };
    case bottom:
        return { 0, 1 };
    case bottomLeft:
        return { -1, 1 };
    case left:
        return { -1, 0 };
    case move:
        break;
    }
    return { 0, 0 };
}

std::optional<ShotCropHandle> ShotCropHandle::hitTest(QPointF point, const QRectF& rect, double tolerance)
{
    const QRectF r = rect.normalized();
    for (Value candidate : { topLeft, topRight, bottomRight, bottomLeft, top, right, bottom, left }) {
        QPointF d = ShotCropHandle { candidate }.direction();
        QPointF anchor(r.center().x() + d.x() * r.width() / 2, r.center().y() + d.y() * r.height() / 2);
        if (std::fabs(point.x() - anchor.x()) <= tolerance
            && std::fabs(point.y() - anchor.y()) <= tolerance) {
            return ShotCropHandle { candidate };
        }
    }
    if (r.left() <= point.x() && point.x() <= r.right()) {
        if (std::fabs(point.y() - r.top()) <= tolerance) {
            return ShotCropHandle { top };
        }
        if (std::fabs(point.y() - r.bottom()) <= tolerance) {
            return ShotCropHandle { bottom };
        }
    }
    if (r.top() <= point.y() && point.y() <= r.bottom()) {
        if (std::fabs(point.x() - r.left()) <= tolerance) {
            return ShotCropHandle { left };
        }
        if (std::fabs(point.x() - r.right()) <= tolerance) {
            return ShotCropHandle { right };
        }
    }
    if (point.x() >= r.left() && point.x() < r.right() && point.y() >= r.top() && point.y() < r.bottom()) {
        return ShotCropHandle { move };
    }
    return std::nullopt;
}

QRectF ShotCropHandle::resize(
    bool keepAspect, const QRectF& startRect, QPointF translation, const QRectF& boundsRect) const
{
    const QRectF s = startRect.normalized();
    const QRectF b = boundsRect.normalized();
    const double dx = translation.x();
    const double dy = translation.y();
    if (value == move) {
        double x = std::min(std::max(s.left() + dx, b.left()), b.right() - s.width());
        double y = std::min(std::max(s.top() + dy, b.top()), b.bottom() - s.height());
        return QRectF(x, y, s.width(), s.height());
    }
    const QPointF d = direction();
    const double fx = d.x();
    const double fy = d.y();
    const double minimumWidth = std::min(b.width(), 2.0);
    const double minimumHeight = std::min(b.height(), 2.0);
    double leftEdge = s.left();
    double rightEdge = s.right();
    double topEdge = s.top();
    double bottomEdge = s.bottom();
    if (fx < 0) {
        leftEdge = std::min(std::max(s.left() + dx, b.left()), rightEdge - minimumWidth);
    } else if (fx > 0) {
        rightEdge = std::min(std::max(s.right() + dx, leftEdge + minimumWidth), b.right());
    }
    if (fy < 0) {
        topEdge = std::min(std::max(s.top() + dy, b.top()), bottomEdge - minimumHeight);
    } else if (fy > 0) {
        bottomEdge = std::min(std::max(s.bottom() + dy, topEdge + minimumHeight), b.bottom());
    }
    if (!keepAspect) {
        return QRectF(leftEdge, topEdge, rightEdge - leftEdge, bottomEdge - topEdge);
    }
    // Scaling a rectangle without width or height has no factor to keep.
    if (!(s.width() > 0) || !(s.height() > 0)) {
        return startRect;
    }
    const double ax = fx < 0 ? s.right() : (fx > 0 ? s.left() : s.center().x());
    const double ay = fy < 0 ? s.bottom() : (fy > 0 ? s.top() : s.center().y());
    const double roomWidth
        = fx < 0 ? ax - b.left() : (fx > 0 ? b.right() - ax : 2 * std::min(b.right() - ax, ax - b.left()));
    const double roomHeight
        = fy < 0 ? ay - b.top() : (fy > 0 ? b.bottom() - ay : 2 * std::min(b.bottom() - ay, ay - b.top()));
    const double kx = (rightEdge - leftEdge) / s.width();
    const double ky = (bottomEdge - topEdge) / s.height();
    double k;
    if (fx == 0) {
        k = ky;
    } else if (fy == 0) {
        k = kx;
    } else {
        k = std::fabs(kx - 1) > std::fabs(ky - 1) ? kx : ky;
    }
    k = std::min(std::max(k, std::max(minimumWidth / s.width(), minimumHeight / s.height())),
        std::min(roomWidth / s.width(), roomHeight / s.height()));
    const double w = s.width() * k;
    const double h = s.height() * k;
    const double x = fx < 0 ? ax - w : (fx == 0 ? ax - w / 2 : ax);
    const double y = fy < 0 ? ay - h : (fy == 0 ? ay - h / 2 : ay);
    return QRectF(x, y, w, h);
}

} // namespace quillarbor
