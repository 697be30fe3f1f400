#include "app/screenshot/capture/SelectionGeometry.h"

#include <algorithm>
#include <cmath>

namespace quillarbor {

double rectMaxY(const QRectF& rect)
{
    return rect.y() + rect.height();
}

QRectF unionOfFrames(const std::vector<QRectF>& frames)
{
    QRectF result;
    for (const QRectF& frame : frames) {
        result = result.isNull() ? frame : result.united(frame);
    }
    return result;
}

std::optional<QRectF> drawnSelection(const QPointF& anchor, const QPointF& point, double fixedWidth,
    double fixedHeight, double ratio, double scale, const QRectF& screensBounds)
{
    double width = fixedWidth > 0 ? fixedWidth / scale : std::abs(point.x() - anchor.x());
    double height = fixedHeight > 0 ? fixedHeight / scale : std::abs(point.y() - anchor.y());
    if (ratio > 0) {
        height = width / ratio;
    }
    if (!std::isfinite(width) || !std::isfinite(height)) {
        return std::nullopt;
    }
    const QRectF drawn(std::min(point.x(), anchor.x()), std::min(point.y(), anchor.y()), width, height);
    const QRectF clipped = drawn.intersected(screensBounds);
    return clipped.isValid() ? clipped : QRectF();
}

PressKind pressKind(const QPointF& point, const QRectF& selection, bool windowMode, bool shiftHeld)
{
    if (windowMode || shiftHeld) {
        return PressKind::draw;
    }
    const QPointF corner(selection.x() + selection.width(), selection.y());
    if (std::hypot(point.x() - corner.x(), point.y() - corner.y()) < 12) {
        return PressKind::resize;
    }
    // CGRectContains: the minimum edges belong to the rectangle, the maximum ones do not.
    const bool inside = point.x() >= selection.x() && point.x() < selection.x() + selection.width()
        && point.y() >= selection.y() && point.y() < rectMaxY(selection);
    return inside ? PressKind::move : PressKind::draw;
}

QPointF resizeFixedCorner(const QRectF& selection)
{
    return { selection.x(), rectMaxY(selection) };
}

std::optional<QRectF> nudgedSelection(
    const QRectF& selection, double dx, double dy, const QRectF& screenFrame)
{
    const QRectF moved = selection.translated(dx, dy);
    if (!screenFrame.contains(moved)) {
        return std::nullopt;
    }
    return moved;
}

std::optional<std::size_t> cycledWindowIndex(
    std::size_t count, std::optional<std::size_t> current, bool backward)
{
    if (count == 0) {
        return std::nullopt;
    }
    const auto n = static_cast<long long>(count);
    long long next = 0;
    if (current) {
        next = static_cast<long long>(*current) + (backward ? -1 : 1);
    } else {
        next = backward ? -1 : 0;
    }
    return static_cast<std::size_t>(((next + n) % n + n) % n);
}

bool acceptsScrollRegion(const QRectF& selection)
{
    return selection.width() > 40 && selection.height() > 40;
}

bool isTextClick(const QRectF& selection)
{
    return selection.width() < 4 || selection.height() < 4;
}

std::optional<std::size_t> hoveredTextBlockIndex(const std::vector<QRectF>& blocks, const QPointF& point)
{
    std::optional<std::size_t> best;
    double bestArea = 0;
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        const QRectF& block = blocks[index];
        const bool inside = point.x() >= block.x() && point.x() < block.x() + block.width()
            && point.y() >= block.y() && point.y() < rectMaxY(block);
        if (!inside) {
            continue;
        }
        const double area = block.width() * block.height();
        if (!best || area < bestArea) {
            best = index;
            bestArea = area;
        }
    }
    return best;
}

double maskTarget(ScreenshotCaptureMode mode, bool hasSelection)
{
    if (mode == ScreenshotCaptureMode::text) {
        return 0.3;
    }
    return hasSelection ? 0.18 : 0.0;
}

double maskAnimationDuration(ScreenshotCaptureMode mode)
{
    return mode == ScreenshotCaptureMode::text ? 0.2 : 0.12;
}

QString selectionSizeLabel(const QRectF& selection, double scale, bool windowMode, const QString& windowName)
{
    const auto width = static_cast<long long>(std::trunc(selection.width() * scale));
    const auto height = static_cast<long long>(std::trunc(selection.height() * scale));
    QString label = QString::number(width) + QStringLiteral(" \u00D7 ") + QString::number(height)
        + QStringLiteral(" px");
    if (windowMode) {
        label += QStringLiteral(" \u00B7 ") + windowName;
    }
    return label;
}

QRectF alignToPixels(const QRectF& rect, double scale)
{
    const double left = std::floor(rect.x() * scale);
    const double bottom = std::floor(rect.y() * scale);
    const double right = std::ceil((rect.x() + rect.width()) * scale);
    const double top = std::ceil((rect.y() + rect.height()) * scale);
    return QRectF(left / scale, bottom / scale, (right - left) / scale, (top - bottom) / scale);
}

} // namespace quillarbor
