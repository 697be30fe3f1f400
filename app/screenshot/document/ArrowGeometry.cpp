// Geometry of the line-like annotations: handles, heads, shaft, tapered body, bounds and
// hit testing. Pure functions of one annotation.

#include "app/screenshot/document/ShotObject.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace quillarbor {

namespace {

double strokeWidth(double lineWidth)
{
    return std::max(lineWidth, 1.0);
}

double length(QPointF vector)
{
    return std::hypot(vector.x(), vector.y());
}

QPointF unit(QPointF vector)
{
    return vector / std::max(length(vector), 0.001);
}

QPainterPath outline(const QPainterPath& path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setMiterLimit(10);
    QPainterPath stroked = stroker.createStroke(path);
    stroked.setFillRule(Qt::WindingFill);
    // Qt strokes a path without length into nothing; a round cap still covers a dot there.
    if (stroked.isEmpty() && path.elementCount() > 0) {
        QPointF centre = path.elementAt(0);
        stroked.addEllipse(centre, width / 2, width / 2);
    }
    return stroked;
}

// The exact box of a path; a path with no extent still has its one point.
QRectF pathBox(const QPainterPath& path)
{
    if (path.isEmpty()) {
        return QRectF(path.currentPosition(), QSizeF(0, 0));
    }
    return path.boundingRect();
}

QRectF unite(const std::optional<QRectF>& a, const QRectF& b)
{
    if (!a) {
        return b;
    }
    QPointF topLeft(std::min(a->left(), b.left()), std::min(a->top(), b.top()));
    QPointF bottomRight(std::max(a->right(), b.right()), std::max(a->bottom(), b.bottom()));
    return QRectF(topLeft, bottomRight);
}

} // namespace

std::pair<QPointF, QPointF> ShotObject::arrowEndpoints() const
{
    if (points.empty()) {
        QRectF box = frame;
        return { box.topLeft(),
            QPointF(std::max(box.left(), box.right()), std::max(box.top(), box.bottom())) };
    }
    return { points.front(), points.back() };
}

QPointF ShotObject::arrowControlPoint() const
{
    if (points.size() == 3) {
        return points[1];
    }
    auto [start, end] = arrowEndpoints();
    return QPointF((start.x() + end.x()) * 0.5 + (end.y() - start.y()) * 0.2,
        (start.y() + end.y()) * 0.5 - (end.x() - start.x()) * 0.2);
}

std::vector<QPointF> ShotObject::arrowHandlePoints() const
{
    auto [start, end] = arrowEndpoints();
    if (tool == ShotTool::curvedArrow) {
        return { start, end, arrowControlPoint() };
    }
    return { start, end };
}

ShotObject ShotObject::setArrowHandle(int handle, QPointF point) const
{
    auto [start, end] = arrowEndpoints();
    QPointF control = arrowControlPoint();
    if (handle == 0) {
        start = point;
    } else if (handle == 1) {
        end = point;
    } else if (handle == 2) {
        control = point;
    }
    ShotObject copy = *this;
    QPainterPath path(start);
    if (tool == ShotTool::curvedArrow) {
        copy.points = { start, control, end };
        path.quadTo(control, end);
    } else {
        copy.points = { start, end };
        path.lineTo(end);
    }
    QRectF box = path.boundingRect();
    copy.frame = QRectF(box.topLeft(), QSizeF(std::max(box.width(), 1.0), std::max(box.height(), 1.0)));
    return copy;
}

double ShotObject::arrowHeadLength() const
{
    auto [start, end] = arrowEndpoints();
    double w = strokeWidth(lineWidth);
    double distance = length(end - start);
    double a = std::min(7 * w, 0.07 * distance);
    double head = std::max({ a, 4.8 * w, 12.0 });
    return std::min(head, 0.4 * distance);
}

QPainterPath ShotObject::arrowHeadPath(QPointF tip, QPointF direction, double headLength) const
{
    ShotArrowStyle style = arrowStyle.value_or(ShotArrowStyle::classic);
    double dx = direction.x();
    double dy = direction.y();
    QPointF base = tip - direction * headLength;
    double halfWidth = headLength * (style == ShotArrowStyle::tapered ? 0.58 : 0.48);
    QPointF p1(base.x() - dy * halfWidth, base.y() + dx * halfWidth);
    QPointF p2(base.x() + dy * halfWidth, base.y() - dx * halfWidth);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    if (style == ShotArrowStyle::open) {
        path.moveTo(p1);
        path.lineTo(tip);
        path.lineTo(p2);
        return path;
    }
    path.moveTo(tip);
    path.lineTo(p1);
    path.lineTo(tip - direction * (headLength * 0.76));
    path.lineTo(p2);
    path.closeSubpath();
    return path;
}

std::vector<QPainterPath> ShotObject::arrowHeadPaths() const
{
    double headLength = arrowHeadLength();
    if (tool == ShotTool::line || headLength <= 0.2) {
        return {};
    }
    auto [start, end] = arrowEndpoints();
    QPointF reference = tool == ShotTool::curvedArrow ? arrowControlPoint() : start;
    std::vector<QPainterPath> heads { arrowHeadPath(end, unit(end - reference), headLength) };
    if (tool == ShotTool::doubleArrow) {
        heads.push_back(arrowHeadPath(start, unit(start - end), headLength));
    }
    return heads;
}

namespace {

// The ends pulled back under their heads so the shaft does not poke through a tip.
std::pair<QPointF, QPointF> pulledBackEnds(const ShotObject& object)
{
    auto [start, end] = object.arrowEndpoints();
    double headLength = object.arrowHeadLength();
    QPointF reference = object.tool == ShotTool::curvedArrow ? object.arrowControlPoint() : start;
    QPointF pulledEnd = end - unit(end - reference) * (headLength * 0.72);
    QPointF pulledStart = start;
    if (object.tool == ShotTool::doubleArrow) {
        pulledStart = start - unit(start - end) * (headLength * 0.72);
    }
    return { pulledStart, pulledEnd };
}

bool isTaperedBody(const ShotObject& object)
{
    return object.arrowStyle == ShotArrowStyle::tapered && object.tool != ShotTool::line;
}

double shaftWidth(const ShotObject& object)
{
    return strokeWidth(object.lineWidth) * (object.tool == ShotTool::line ? 1.0 : 1.15);
}

} // namespace

QPainterPath ShotObject::arrowShaftPath() const
{
    auto [start, end] = arrowEndpoints();
    if (tool != ShotTool::line && arrowStyle.value_or(ShotArrowStyle::classic) != ShotArrowStyle::open) {
        std::tie(start, end) = pulledBackEnds(*this);
    }
    QPainterPath path(start);
    if (tool == ShotTool::curvedArrow) {
        path.quadTo(arrowControlPoint(), end);
    } else {
        path.lineTo(end);
    }
    return path;
}

QPainterPath ShotObject::taperedArrowBodyPath() const
{
    auto [start, end] = pulledBackEnds(*this);
    QPointF control = arrowControlPoint();
    double w = strokeWidth(lineWidth);
    constexpr int samples = 49;
    std::vector<QPointF> left;
    std::vector<QPointF> right;
    left.reserve(samples);
    right.reserve(samples);
    for (int i = 0; i < samples; ++i) {
        double t = i / 48.0;
        QPointF point;
        QPointF tangent;
        if (tool == ShotTool::curvedArrow) {
            point = start * ((1 - t) * (1 - t)) + control * (2 * t * (1 - t)) + end * (t * t);
            tangent = (end - control) * (2 * t) + (control - start) * (2 * (1 - t));
        } else {
            point = start + (end - start) * t;
            tangent = end - start;
        }
        QPointF n = unit(tangent);
        double half = tool == ShotTool::doubleArrow ? 1.35 * w * (0.7 * std::fabs(t - 0.5) + 0.65)
                                                    : 1.35 * w * (0.85 * t + 0.15);
        left.emplace_back(point.x() - n.y() * half, point.y() + n.x() * half);
        right.emplace_back(point.x() + n.y() * half, point.y() - n.x() * half);
    }
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(left.front());
    for (int i = 1; i < samples; ++i) {
        path.lineTo(left[static_cast<std::size_t>(i)]);
    }
    for (auto it = right.rbegin(); it != right.rend(); ++it) {
        path.lineTo(*it);
    }
    path.closeSubpath();
    return path;
}

void ShotObject::drawArrow(QPainter& painter) const
{
    auto [start, end] = arrowEndpoints();
    if (length(end - start) <= 0.5) {
        return;
    }
    painter.save();
    QPen pen = painter.pen();
    pen.setWidthF(shaftWidth(*this));
    painter.setPen(pen);
    bool open = arrowStyle == ShotArrowStyle::open;
    if (isTaperedBody(*this)) {
        painter.fillPath(taperedArrowBodyPath(), painter.brush());
    } else {
        painter.strokePath(arrowShaftPath(), pen);
    }
    for (const QPainterPath& head : arrowHeadPaths()) {
        if (open) {
            painter.strokePath(head, pen);
        } else {
            painter.fillPath(head, painter.brush());
        }
    }
    painter.restore();
}

QRectF ShotObject::arrowBounds() const
{
    double width = shaftWidth(*this);
    std::optional<QRectF> box;
    if (isTaperedBody(*this)) {
        box = pathBox(taperedArrowBodyPath());
    } else {
        box = pathBox(outline(arrowShaftPath(), width));
    }
    bool open = arrowStyle == ShotArrowStyle::open;
    for (const QPainterPath& head : arrowHeadPaths()) {
        box = unite(box, pathBox(open ? outline(head, strokeWidth(lineWidth) * 1.15) : head));
    }
    return *box;
}

bool ShotObject::arrowHitTest(QPointF point, double tolerance) const
{
    double w = strokeWidth(lineWidth);
    if (isTaperedBody(*this)) {
        QPainterPath body = taperedArrowBodyPath();
        if (body.contains(point)) {
            return true;
        }
        if (tolerance > 0 && outline(body, 2 * tolerance).contains(point)) {
            return true;
        }
    } else {
        auto [start, end] = arrowEndpoints();
        QPainterPath full(start);
        if (tool == ShotTool::curvedArrow) {
            full.quadTo(arrowControlPoint(), end);
        } else {
            full.lineTo(end);
        }
        if (outline(full, 2 * tolerance + shaftWidth(*this)).contains(point)) {
            return true;
        }
    }
    bool open = arrowStyle == ShotArrowStyle::open;
    for (const QPainterPath& head : arrowHeadPaths()) {
        if (open) {
            if (outline(head, std::max(2 * tolerance + w * 1.15, 0.1)).contains(point)) {
                return true;
            }
        } else if (head.contains(point) || outline(head, std::max(2 * tolerance, 0.1)).contains(point)) {
            return true;
        }
    }
    return false;
}

} // namespace quillarbor
