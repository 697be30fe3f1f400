#pragma once

#include <QPointF>
#include <QRectF>

namespace quillarbor::platform {

// The capture rules keep the geometry of the desktop they were designed on: points, origin at
// the bottom left of the primary screen, y growing upward ("bottom-up"). Window lists keep
// the same points with the origin at the top left of the primary screen ("top-down", the
// window list's space). Qt and X11 use the root window's top-left corner as origin. This is
// the one place that converts between them.

// Converts a rectangle between the bottom-up and the top-down global spaces; its own inverse.
// `primaryMaxY` is the top edge of the primary screen in bottom-up points, its height: x,
// width and height stay, y becomes primaryMaxY - maxY.
QRectF flipScreenRect(const QRectF& rect, double primaryMaxY);

class ScreenGeometry {
public:
    ScreenGeometry() = default;
    // The primary screen's frame in Qt's top-left global coordinates (root pixels / scale).
    explicit ScreenGeometry(const QRectF& primaryTopLeft) : primary_(primaryTopLeft) { }

    const QRectF& primaryTopLeft() const { return primary_; }
    double primaryMaxY() const { return primary_.height(); }

    QRectF toBottomUp(const QRectF& topLeft) const;
    QRectF toTopLeft(const QRectF& bottomUp) const;
    QPointF toBottomUp(const QPointF& topLeft) const;
    QPointF toTopLeft(const QPointF& bottomUp) const;
    // Window-list space (top-down, origin at the primary's corner) to and from Qt's.
    QRectF windowListToTopLeft(const QRectF& windowList) const
    {
        return windowList.translated(primary_.topLeft());
    }
    QRectF topLeftToWindowList(const QRectF& topLeft) const
    {
        return topLeft.translated(-primary_.topLeft());
    }

private:
    QRectF primary_;
};

} // namespace quillarbor::platform
