#include "app/screenshot/document/ShotObject.h"

#include "app/screenshot/document/ShotValues_p.h"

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

} // namespace quillarbor
