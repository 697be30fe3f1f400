#include "app/screenshot/capture/HandoffGeometry.h"

#include <algorithm>
#include <cmath>

namespace quillarbor {

std::optional<std::size_t> handoffScreenIndex(const QRectF& region, const std::vector<QRectF>& screens)
{
    std::optional<std::size_t> best;
    double bestArea = 0;
    for (std::size_t index = 0; index < screens.size(); ++index) {
        const QRectF overlap = screens[index].intersected(region);
        const double area = overlap.width() * overlap.height();
        if (!best || area > bestArea) {
            best = index;
            bestArea = area;
        }
    }
    if (!best || !(bestArea > 0)) {
        return std::nullopt;
    }
    return best;
}

double handoffLiftScale(const QSizeF& cardSize)
{
    return std::min(1 + 8 / std::max(cardSize.width(), cardSize.height()), 1.02);
}

bool handoffAcceptsImage(const QSizeF& cardSize, const QSize& imageSize)
{
    if (cardSize.width() <= 0 || cardSize.height() <= 0 || imageSize.height() <= 0) {
        return false;
    }
    const double a = (static_cast<double>(imageSize.width()) / imageSize.height())
        / (cardSize.width() / cardSize.height());
    return std::abs(a - 1) < 0.01;
}

bool handoffCanFly(const QRectF& panelFrame, const QRectF& destination)
{
    if (destination.width() < 2 || destination.height() < 2) {
        return false;
    }
    const QRectF overlap = panelFrame.intersected(destination);
    return overlap.width() * overlap.height() > destination.width() * destination.height() / 2;
}

QRectF aspectFitRect(const QSizeF& size, const QRectF& bounds)
{
    if (!(size.width() > 0 && size.height() > 0 && bounds.width() > 0 && bounds.height() > 0)) {
        return bounds;
    }
    const double scale = std::min(bounds.width() / size.width(), bounds.height() / size.height());
    const QSizeF fitted(size.width() * scale, size.height() * scale);
    return QRectF(bounds.center().x() - fitted.width() / 2, bounds.center().y() - fitted.height() / 2,
        fitted.width(), fitted.height());
}

QRectF handoffContentUnitRect(const QImage& image, double width, double height)
{
    const QRectF whole(0, 0, 1, 1);
    const int iw = image.width();
    const int ih = image.height();
    if (iw < 1 || ih < 1 || width <= 0 || height <= 0 || (iw - width <= 2 && ih - height <= 2)) {
        return whole;
    }
    const double s = std::min(256.0 / std::max(iw, ih), 1.0);
    const int w = std::max(static_cast<int>(s * iw), 1);
    const int h = std::max(static_cast<int>(s * ih), 1);
    const QImage small = image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (small.isNull()) {
        return whole;
    }
    int minX = w;
    int maxX = -1;
    int minY = h;
    int maxY = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(small.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(row[x]) >= 242) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    double cx = 0.5;
    double cy = 0.5;
    if (maxX >= 0) {
        cx = ((minX + maxX) + 1) * 0.5 / w;
        cy = ((minY + maxY) + 1) * 0.5 / h;
    }
    const double uw = std::min(width / iw, 1.0);
    const double uh = std::min(height / ih, 1.0);
    const double x = std::min(std::max(cx - uw / 2, 0.0), 1 - uw);
    const double y = std::min(std::max(cy - uh / 2, 0.0), 1 - uh);
    return QRectF(x, y, uw, uh);
}

} // namespace quillarbor
