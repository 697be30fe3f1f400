#include "app/screenshot/canvas/ShotCanvasGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillarbor {

QRectF ShotViewport::viewportRect() const
{
    const QRectF inset = bounds.marginsRemoved(insets);
    return inset.width() > 120 && inset.height() > 120 ? inset : bounds;
}

bool ShotViewport::fitsBesideObstruction() const
{
    if (!fit || userFramed || obstruction <= 0) {
        return false;
    }
    const QRectF beside = viewportRect().adjusted(0, 0, -obstruction, 0);
    if (beside.width() <= 120) {
        return false;
    }
    // The ordinary fit, slid aside as far as it may go: does the panel still cover part of
    // the picture?
    ShotViewport ordinary = *this;
    ordinary.obstruction = 0;
    const QRectF rect = ordinary.centeredDocumentRect();
    const double shift = ordinary.targetAvoidanceShift(obstruction);
    return rect.right() - shift + 16 > bounds.right() - obstruction;
}

QRectF ShotViewport::fittingRect() const
{
    const QRectF viewport = viewportRect();
    return fitsBesideObstruction() ? viewport.adjusted(0, 0, -obstruction, 0) : viewport;
}

double ShotViewport::displayScale() const
{
    if (!fit) {
        return zoom / std::max(backingScale, 1.0);
    }
    if (preservedFitScale) {
        return *preservedFitScale;
    }
    const QRectF viewport = fittingRect();
    const double w = std::max(displayedSize.width(), 1e-9);
    const double h = std::max(displayedSize.height(), 1e-9);
    return std::max(0.01,
        std::min(
            { 1 / std::max(backingScale, 1e-9), (viewport.width() - 48) / w, (viewport.height() - 48) / h }));
}

QRectF ShotViewport::centeredDocumentRect() const
{
    const QRectF viewport = fit ? fittingRect() : viewportRect();
    const double s = displayScale();
    const double width = displayedSize.width() * s;
    const double height = displayedSize.height() * s;
    return QRectF(viewport.x() + (viewport.width() - width) / 2 + pan.x(),
        viewport.y() + (viewport.height() - height) / 2 + pan.y(), width, height);
}

QRectF ShotViewport::documentRect() const
{
    QRectF rect = centeredDocumentRect();
    if (fit && !userFramed) {
        rect.moveLeft(rect.x() - avoidanceShift);
    }
    // std::round rounds halves away from zero.
    const double b = backingScale > 0 ? backingScale : 1;
    rect.moveTo(std::round(rect.x() * b) / b, std::round(rect.y() * b) / b);
    return rect;
}

double ShotViewport::targetAvoidanceShift(double obstruction) const
{
    if (!fit || userFramed || obstruction <= 0) {
        return 0;
    }
    const QRectF rect = centeredDocumentRect();
    const double overlap = (rect.right() + 16) - (bounds.right() - obstruction);
    if (overlap <= 0) {
        return 0;
    }
    const double room = rect.left() - (viewportRect().left() + 16);
    return std::max(0.0, std::min(room, overlap));
}

QPointF ShotViewport::panZoomedAbout(QPointF anchor, double newScale) const
{
    const double s = displayScale();
    // The zoomed document is centred in the whole viewport, the fitted one perhaps beside the
    // obstruction: the point under the anchor is found where the document is now.
    const QPointF middle = viewportRect().center();
    const QPointF now = fit ? fittingRect().center() : middle;
    return (anchor - middle) - (anchor - now - pan) * (newScale / s);
}

QSizeF displayedDocumentSize(const ScreenshotDocument& document, bool cropPending, bool showsOutput)
{
    if (cropPending) {
        return document.canvasSize;
    }
    const QSizeF output = document.outputSize();
    return showsOutput && document.quarterTurns % 2 != 0 ? output.transposed() : output;
}

QPointF documentPointForOutputPoint(const ScreenshotDocument& document, bool cropPending, QPointF output)
{
    if (cropPending) {
        return output;
    }
    const QPointF crop = document.crop ? document.crop->topLeft() : QPointF();
    return crop + output - document.contentFrame().topLeft();
}

QPointF outputPointForDocumentPoint(const ScreenshotDocument& document, bool cropPending, QPointF point)
{
    if (cropPending) {
        return point;
    }
    const QPointF crop = document.crop ? document.crop->topLeft() : QPointF();
    return document.contentFrame().topLeft() + point - crop;
}

QPointF constrainedDragPoint(QPointF point, QPointF start, ShotTool tool)
{
    const QPointF d = point - start;
    switch (tool) {
    case ShotTool::rectangle:
    case ShotTool::ellipse:
    case ShotTool::spotlight:
    case ShotTool::blur:
    case ShotTool::pixelate:
    case ShotTool::redact: {
        const double side = std::max(std::abs(d.x()), std::abs(d.y()));
        return start + QPointF(d.x() < 0 ? -side : side, d.y() < 0 ? -side : side);
    }
    case ShotTool::arrow:
    case ShotTool::curvedArrow:
    case ShotTool::doubleArrow:
    case ShotTool::line: {
        const double r = std::hypot(d.x(), d.y());
        const double step = std::numbers::pi / 4;
        const double a = std::round(std::atan2(d.y(), d.x()) / step) * step;
        return start + QPointF(r * std::cos(a), r * std::sin(a));
    }
    default:
        return std::abs(d.y()) < std::abs(d.x()) ? QPointF(point.x(), start.y())
                                                 : QPointF(start.x(), point.y());
    }
}

QRectF resizedFrame(const QRectF& frame, int corner, QPointF offset, bool keepsAspect)
{
    const bool left = corner == 0 || corner == 2;
    const bool top = corner == 0 || corner == 1;
    const double dx = offset.x();
    const double dy = offset.y();
    double w = std::max(frame.width() + (left ? -dx : dx), 10.0);
    double h = std::max(frame.height() + (top ? -dy : dy), 10.0);
    if (keepsAspect) {
        const double ratio = frame.width() / std::max(frame.height(), 1.0);
        if (std::abs(dy) / std::max(frame.height(), 1.0) > std::abs(dx) / std::max(frame.width(), 1.0)) {
            w = h * ratio;
        } else {
            h = w / ratio;
        }
    }
    const double x = left ? frame.right() - w : frame.left();
    const double y = top ? frame.bottom() - h : frame.top();
    return QRectF(x, y, w, h);
}

ShotObject objectInFrame(const ShotObject& object, const QRectF& frame)
{
    ShotObject moved = object;
    const QRectF& old = object.frame;
    for (QPointF& point : moved.points) {
        point = QPointF(frame.x() + (point.x() - old.x()) * frame.width() / std::max(old.width(), 1.0),
            frame.y() + (point.y() - old.y()) * frame.height() / std::max(old.height(), 1.0));
    }
    moved.frame = frame;
    return moved;
}

ShotObject resizedObject(const ShotObject& object, int corner, QPointF offset)
{
    if (object.tool == ShotTool::text) {
        return object.resizeText(corner, offset);
    }
    if (object.tool == ShotTool::counter) {
        return object.resizeCounter(corner, offset);
    }
    return objectInFrame(object, resizedFrame(object.frame, corner, offset, false));
}

} // namespace quillarbor
