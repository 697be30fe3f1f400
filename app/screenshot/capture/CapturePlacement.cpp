#include "app/screenshot/capture/CapturePlacement.h"

#include <algorithm>
#include <cmath>

namespace quillarbor {

QRectF feedbackLabelRect(double textWidth, const QRectF& anchor, const QRectF& bounds)
{
    constexpr double height = 26;
    const double width = std::min(textWidth + 20, bounds.width() - 24);
    double y = anchor.y() - 34;
    if (y < bounds.y() + 8) {
        y = std::min(anchor.y() + anchor.height() + 8, bounds.y() + bounds.height() - 34);
    }
    double x = anchor.center().x() - width / 2;
    x = std::max(x, bounds.x() + 12);
    x = std::min(x, bounds.x() + bounds.width() - width - 12);
    return QRectF(x, y, width, height);
}

QRectF bottomHintAnchor(const QRectF& bounds)
{
    return QRectF(bounds.center().x() - 1, 42, 2, 0);
}

QRectF countdownFrame(const QRectF& visibleFrame)
{
    return QRectF(visibleFrame.center().x() - 120, visibleFrame.center().y() - 42, 240, 84);
}

QRectF preparationIndicatorFrame(const QRectF& rect, const QSizeF& size, const QRectF& visibleFrame)
{
    const QRectF b = visibleFrame.adjusted(8, 8, -8, -8);
    const double w = size.width();
    const double h = size.height();
    const double maxY = rect.y() + rect.height();
    double x = rect.x() + rect.width() - w;
    double y = rect.y() - 10 - h;
    if (y < b.y()) {
        y = maxY + 10;
    }
    if (y + h > b.y() + b.height()) {
        y = rect.y() + 10;
    }
    x = std::min(std::max(x, b.x()), b.x() + b.width() - w);
    y = std::min(std::max(y, b.y()), b.y() + b.height() - h);
    return QRectF(x, y, w, h);
}

std::optional<MagnifierLayout> magnifierLayout(
    const QPointF& pointer, const QSizeF& viewSize, const QSize& bitmapSize)
{
    if (viewSize.width() <= 0) {
        return std::nullopt;
    }
    const double k = bitmapSize.width() / viewSize.width();
    const QRectF wanted(k * pointer.x() - 8, k * (viewSize.height() - pointer.y()) - 8, 16, 16);
    const QRectF source = wanted.intersected(QRectF(QPointF(0, 0), QSizeF(bitmapSize)));
    if (source.width() <= 0 || source.height() <= 0) {
        return std::nullopt;
    }
    MagnifierLayout layout;
    layout.source = source.toAlignedRect().intersected(QRect(QPoint(0, 0), bitmapSize));
    layout.square = QRectF(std::min(pointer.x() + 24, viewSize.width() - 90),
        std::min(pointer.y() + 24, viewSize.height() - 90), 80, 80);
    layout.readoutOrigin = QPointF(layout.square.x() + 3, std::max(layout.square.y() - 14, 12.0));
    return layout;
}

} // namespace quillarbor
