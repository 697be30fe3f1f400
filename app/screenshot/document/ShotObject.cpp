#include "app/screenshot/document/ShotObject.h"

#include "app/screenshot/document/ShotText.h"
#include "app/screenshot/document/ShotValues_p.h"

#include <algorithm>
#include <cmath>

namespace quillarbor {

QRectF ShotObject::bounds() const
{
    switch (tool) {
    case ShotTool::arrow:
    case ShotTool::curvedArrow:
    case ShotTool::doubleArrow:
    case ShotTool::line:
        return arrowBounds();
    case ShotTool::pencil:
    case ShotTool::highlighter: {
        QRectF box = shot::standardized(frame);
        double left = box.left();
        double top = box.top();
        double right = box.right();
        double bottom = box.bottom();
        for (QPointF point : points) {
            left = std::min(left, point.x());
            top = std::min(top, point.y());
            right = std::max(right, point.x());
            bottom = std::max(bottom, point.y());
        }
        double grow = tool == ShotTool::highlighter ? 2 * lineWidth : 0.5 * lineWidth;
        return QRectF(QPointF(left - grow, top - grow), QPointF(right + grow, bottom + grow));
    }
    case ShotTool::rectangle:
    case ShotTool::ellipse: {
        double grow = 0.5 * lineWidth;
        return shot::standardized(frame).adjusted(-grow, -grow, grow, grow);
    }
    default:
        return shot::standardized(frame);
    }
}

bool ShotObject::operator==(const ShotObject& other) const
{
    using namespace shot;
    return id == other.id && tool == other.tool && sameRect(frame, other.frame)
        && sameList(points, other.points, samePoint) && color == other.color && lineWidth == other.lineWidth
        && fontSize == other.fontSize && sameText(text, other.text) && filled == other.filled
        && opacity == other.opacity && locked == other.locked && groupID == other.groupID
        && arrowStyle == other.arrowStyle;
}

namespace {

// The height a corner drag leads to, from the width or the height, whichever moved more.
double draggedHeight(const QRectF& frame, int corner, QPointF delta)
{
    double width = frame.width();
    double height = frame.height();
    double ratio = width / std::max(height, 1.0);
    bool left = corner == 0 || corner == 2;
    bool top = corner == 0 || corner == 1;
    double signedDx = left ? -delta.x() : delta.x();
    double signedDy = top ? -delta.y() : delta.y();
    if (std::fabs(delta.y()) / std::max(height, 1.0) > std::fabs(delta.x()) / std::max(width, 1.0)) {
        return std::max(height + signedDy, 10.0);
    }
    double candidateWidth = std::max(width + signedDx, 10.0);
    return candidateWidth / ratio;
}

} // namespace

ShotObject ShotObject::resizeText(int corner, QPointF delta) const
{
    double newHeight = draggedHeight(frame, corner, delta);
    double newFont = std::clamp(
        fontSize * std::max(newHeight - 12, 1.0) / std::max(frame.height() - 12, 1.0), 1.0, 4096.0);
    ShotObject copy = *this;
    copy.fontSize = newFont;
    QSizeF size = measureShotText(text, newFont);
    QRectF box = frame.normalized();
    double x = frame.x();
    double y = frame.y();
    if (corner == 0 || corner == 2) {
        x = box.right() - size.width();
    }
    if (corner == 0 || corner == 1) {
        y = box.bottom() - size.height();
    }
    copy.frame = QRectF(QPointF(x, y), size);
    return copy;
}

ShotObject ShotObject::resizeCounter(int corner, QPointF delta) const
{
    QRectF box = frame.normalized();
    double newHeight = draggedHeight(frame, corner, delta);
    double newFont = std::clamp(fontSize * newHeight / std::max(frame.height(), 1.0), 6.0, 1024.0);
    QSizeF size = counterBadgeSize(text, newFont);
    double x = (corner == 0 || corner == 2) ? box.right() - size.width() : box.left();
    double y = (corner == 0 || corner == 1) ? box.bottom() - size.height() : box.top();
    ShotObject copy = *this;
    copy.fontSize = newFont;
    copy.frame = QRectF(QPointF(x, y), size);
    return copy;
}

} // namespace quillarbor
