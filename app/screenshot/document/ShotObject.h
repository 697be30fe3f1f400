#pragma once

#include "app/screenshot/document/ShotColor.h"
#include "app/screenshot/document/ShotTool.h"
#include "base/Uuid.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace quillarbor {

// One annotation on the canvas, in canvas points with y growing downward.
struct ShotObject {
    base::Uuid id = base::Uuid::random();
    ShotTool tool = ShotTool::rectangle;
    QRectF frame;
    std::vector<QPointF> points;
    ShotColor color { 1, 0.23, 0.19, 1 };
    double lineWidth = 4;
    double fontSize = 24;
    QString text;
    bool filled = false;
    double opacity = 1;
    bool locked = false;
    std::optional<base::Uuid> groupID;
    std::optional<ShotArrowStyle> arrowStyle;

    // The area the drawn annotation covers on the canvas.
    QRectF bounds() const;

    // Geometry of the line-like tools. w below is max(lineWidth, 1).
    std::pair<QPointF, QPointF> arrowEndpoints() const;
    QPointF arrowControlPoint() const;
    // [start, end], and the control point third for a curved arrow.
    std::vector<QPointF> arrowHandlePoints() const;
    // A copy with handle 0 (start), 1 (end) or 2 (control) moved to `point`.
    ShotObject setArrowHandle(int handle, QPointF point) const;
    double arrowHeadLength() const;
    QPainterPath arrowHeadPath(QPointF tip, QPointF direction, double length) const;
    std::vector<QPainterPath> arrowHeadPaths() const;
    QPainterPath arrowShaftPath() const;
    QPainterPath taperedArrowBodyPath() const;
    // Draws with the pen and brush colour, opacity, caps and joins the caller has set.
    void drawArrow(QPainter& painter) const;
    QRectF arrowBounds() const;
    bool arrowHitTest(QPointF point, double tolerance) const;

    // Corner drags of text annotations and counter badges: corner 0 top-left, 1 top-right,
    // 2 bottom-left, 3 bottom-right.
    ShotObject resizeText(int corner, QPointF delta) const;
    ShotObject resizeCounter(int corner, QPointF delta) const;

    bool operator==(const ShotObject& other) const;
};

} // namespace quillarbor
