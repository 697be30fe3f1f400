#include "app/quickpanel/preview/QuickPanelPreviewGeometry.h"

#include <algorithm>

namespace quillarbor {
namespace {

constexpr double pointerHeight = 10;
constexpr double pointerHalfWidth = 10;
constexpr double cornerRadius = 14;
constexpr double pointerInset = 24;

} // namespace

double quickPanelPreviewPointerTipX(const QRectF& rect, double pointerX)
{
    const QRectF body(rect.x(), rect.y(), rect.width(), rect.height() - pointerHeight);
    double tip = std::max(pointerX, body.left() + pointerInset);
    return std::min(tip, body.right() - pointerInset);
}

QPainterPath quickPanelPreviewBubblePath(const QRectF& rect, double pointerX)
{
    const QRectF b(rect.x(), rect.y(), rect.width(), rect.height() - pointerHeight);
    const double t = quickPanelPreviewPointerTipX(rect, pointerX);
    const double r = cornerRadius;
    QPainterPath path;
    path.moveTo(b.left() + r, b.top());
    path.lineTo(b.right() - r, b.top());
    path.quadTo(b.right(), b.top(), b.right(), b.top() + r);
    path.lineTo(b.right(), b.bottom() - r);
    path.quadTo(b.right(), b.bottom(), b.right() - r, b.bottom());
    path.lineTo(t + pointerHalfWidth, b.bottom());
    path.lineTo(t, rect.bottom());
    path.lineTo(t - pointerHalfWidth, b.bottom());
    path.lineTo(b.left() + r, b.bottom());
    path.quadTo(b.left(), b.bottom(), b.left(), b.bottom() - r);
    path.lineTo(b.left(), b.top() + r);
    path.quadTo(b.left(), b.top(), b.left() + r, b.top());
    path.closeSubpath();
    return path;
}

PreviewPanelPlacement previewPanelFrame(
    const std::optional<QRectF>& visibleFrame, const QRectF& parentFrame, const std::optional<QRectF>& anchor)
{
    // Bottom-up points: the top edge of a rectangle is its largest y, Qt's bottom().
    const QRectF v = visibleFrame.value_or(parentFrame);
    const QRectF& w = parentFrame;
    const double y = w.bottom() + 8;
    const double height = std::min(std::max(v.bottom() - y - 14, 180.0), 440.0);
    const double width = std::min(std::max(v.width() - 28, 300.0), 640.0);
    const double mid = anchor.value_or(w).center().x();
    const double low = v.left() + 14;
    const double high = std::max(v.right() - 14 - width, low);
    const double x = std::min(std::max(mid - width / 2, low), high);
    const double pointerX = std::min(std::max(mid - x, 26.0), width - 26);
    return { QRectF(x, y, width, height), pointerX };
}

std::optional<ImageZoomCommand> zoomCommandForKey(const ZoomKey& key)
{
    const QString& c = key.characters;
    if (key.control && !key.alt && !key.shift && !key.meta) {
        if (c == QLatin1String("=") || c == QLatin1String("+")) {
            return ImageZoomCommand::zoomIn;
        }
        if (c == QLatin1String("-")) {
            return ImageZoomCommand::zoomOut;
        }
        if (c == QLatin1String("0")) {
            return ImageZoomCommand::fit;
        }
    }
    if (key.control && key.alt && !key.shift && !key.meta && c == QLatin1String("0")) {
        return ImageZoomCommand::actualSize;
    }
    if (key.control && key.shift && !key.alt && !key.meta && c == QLatin1String("+")) {
        return ImageZoomCommand::zoomIn;
    }
    return std::nullopt;
}

} // namespace quillarbor
