#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;

namespace quillarbor {

// A shape without text (a capsule, a key cap, a selection ring) painted once into a pixmap
// and blitted at every later frame. Antialiased paths are the costly part of a panel frame;
// a blit is not. `bounds` is where the pixmap lands, in the caller's coordinates; `draw`
// paints in those same coordinates, so a blit at integer `bounds` matches painting in place.
// Kept per key, size and pixel ratio; the key carries what else the drawing depends on.
QPixmap shapeLayer(
    const QString& key, const QRect& bounds, qreal ratio, const std::function<void(QPainter&)>& draw);

// The pixel ratio of what the painter really paints on: the window's backing store, or the
// image a widget is rendered into, which may be sharper than the widget's own screen.
qreal paintedPixelRatio(QPainter& painter);

// Paints the shape's layer at `bounds`.
void paintShapeLayer(
    QPainter& painter, const QString& key, const QRect& bounds, const std::function<void(QPainter&)>& draw);

} // namespace quillarbor
