#include "app/screenshot/previews/ShotPinGeometry.h"

#include <algorithm>
#include <cmath>

namespace quillarbor {

namespace {

constexpr double largestSide = 480.0;
constexpr double smallestSide = 80.0;
constexpr double controlBarWidth = 196.0;
constexpr QSizeF screenlessArea { 1000.0, 800.0 };
constexpr double screenlessScale = 2.0;
constexpr double edgeBand = 6.0;

double usableSide(double side)
{
    return std::isfinite(side) && side > 0.0 ? side : 1.0;
}

} // namespace

QSizeF shotPinPixelSize(QSizeF pixelSize)
{
    return { usableSide(pixelSize.width()), usableSide(pixelSize.height()) };
}

QRectF shotPinInitialFrame(QSizeF pixelSize, std::optional<QRectF> visibleArea, double scale)
{
    const QSizeF pixels = shotPinPixelSize(pixelSize);
    const QRectF area = visibleArea.value_or(QRectF(QPointF(0, 0), screenlessArea));
    const double ratio = visibleArea ? (std::isfinite(scale) && scale > 0.0 ? scale : 1.0) : screenlessScale;
    const double factor = std::min({ largestSide / std::max(pixels.width(), pixels.height()), 1.0 / ratio,
        std::max(area.width(), 1.0) / pixels.width(), std::max(area.height(), 1.0) / pixels.height() });
    const QSizeF size = pixels * factor;
    return { area.center() - QPointF(size.width(), size.height()) / 2.0, size };
}

QSizeF shotPinMinimumSize(QSizeF size)
{
    const double longer = std::max(size.width(), size.height());
    if (!(longer > 0.0)) {
        return size;
    }
    return size * std::min(smallestSide / longer, 1.0);
}

std::optional<QRectF> shotPinRefitFrame(QRectF frame, QSizeF imageSize, std::optional<QSizeF> screenSize)
{
    const double ratio = imageSize.width() / imageSize.height();
    if (!std::isfinite(ratio) || !(ratio > 0.0)) {
        return std::nullopt;
    }
    const QSizeF room = screenSize.value_or(screenlessArea);
    const double width = std::min({ frame.width(), room.width(), ratio * room.height() });
    return QRectF(frame.topLeft(), QSizeF(width, width / ratio));
}

QRect shotPinPixelFrame(const QRectF& frame)
{
    return { static_cast<int>(std::lround(frame.x())), static_cast<int>(std::lround(frame.y())),
        std::max(1, static_cast<int>(std::lround(frame.width()))),
        std::max(1, static_cast<int>(std::lround(frame.height()))) };
}

bool shotPinShowsControlBar(double width)
{
    return width >= controlBarWidth;
}

unsigned shotPinEdgesAt(QSizeF size, QPointF point)
{
    unsigned edges = shotPinNoEdge;
    if (point.x() < edgeBand) {
        edges |= shotPinLeft;
    } else if (point.x() >= size.width() - edgeBand) {
        edges |= shotPinRight;
    }
    if (point.y() < edgeBand) {
        edges |= shotPinTop;
    } else if (point.y() >= size.height() - edgeBand) {
        edges |= shotPinBottom;
    }
    return edges;
}

QRectF shotPinResizedFrame(QRectF start, unsigned edges, QPointF delta, QSizeF aspect, QSizeF minimum)
{
    double ratio = aspect.width() / aspect.height();
    if (!std::isfinite(ratio) || !(ratio > 0.0)) {
        ratio = start.width() / std::max(start.height(), 1.0);
    }
    const bool horizontal = (edges & (shotPinLeft | shotPinRight)) != 0;
    const bool vertical = (edges & (shotPinTop | shotPinBottom)) != 0;
    if (!horizontal && !vertical) {
        return start;
    }
    double width = start.width()
        + ((edges & shotPinRight) != 0       ? delta.x()
                : (edges & shotPinLeft) != 0 ? -delta.x()
                                             : 0.0);
    double height = start.height()
        + ((edges & shotPinBottom) != 0     ? delta.y()
                : (edges & shotPinTop) != 0 ? -delta.y()
                                            : 0.0);
    // A corner follows whichever side the pointer stretched more.
    const bool byWidth = horizontal
        && (!vertical
            || std::abs(width / std::max(start.width(), 1.0) - 1.0)
                >= std::abs(height / std::max(start.height(), 1.0) - 1.0));
    if (byWidth) {
        height = width / ratio;
    } else {
        width = height * ratio;
    }
    const double least = std::max(minimum.width(), minimum.height() * ratio);
    if (!(width >= least)) {
        width = least;
        height = width / ratio;
    }
    const double x = (edges & shotPinLeft) != 0 ? start.right() - width : start.left();
    const double y = (edges & shotPinTop) != 0 ? start.bottom() - height : start.top();
    return { x, y, width, height };
}

} // namespace quillarbor
