#include "app/screenshot/document/ShotObjectPainter.h"

#include "app/screenshot/document/ShotPixelMemory_p.h"
#include "app/screenshot/document/ShotText.h"
#include "app/screenshot/document/ShotVips_p.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace quillarbor {

QPainterPath shotRoundedRect(const QRectF& rect, double radiusX, double radiusY)
{
    QPainterPath path;
    const double rx = std::clamp(radiusX, 0.0, rect.width() / 2);
    const double ry = std::clamp(radiusY, 0.0, rect.height() / 2);
    if (rx <= 0 || ry <= 0) {
        path.addRect(rect);
    } else {
        path.addRoundedRect(rect, rx, ry);
    }
    return path;
}

namespace {

QPainterPath freehandPath(const std::vector<QPointF>& points)
{
    QPainterPath path;
    if (points.empty()) {
        return path;
    }
    path.moveTo(points.front());
    if (points.size() >= 3) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            path.quadTo(points[i], (points[i] + points[i + 1]) / 2);
        }
    }
    path.lineTo(points.back());
    return path;
}

void strokeFreehand(QPainter& painter, const ShotObject& object)
{
    if (object.points.empty()) {
        return;
    }
    QPainterPath path = freehandPath(object.points);
    // A single point is a dot under a round cap; Qt strokes a zero-length path as nothing.
    if (path.length() == 0 && painter.pen().capStyle() == Qt::RoundCap) {
        const double radius = painter.pen().widthF() / 2;
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(object.color.toQColor());
        painter.drawEllipse(object.points.front(), radius, radius);
        painter.restore();
        return;
    }
    painter.strokePath(path, painter.pen());
}

void drawCounter(QPainter& painter, const ShotObject& object, const QRectF& rect)
{
    painter.fillPath(shotRoundedRect(rect, rect.height() / 2, rect.height() / 2), object.color.toQColor());
    const QFont font = shotTextFont(object.fontSize);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(object.text);
    painter.setPen(Qt::white);
    drawShotTextLine(painter, object.text, font,
        QPointF(rect.center().x() - width / 2, rect.center().y() + metrics.capHeight() / 2));
}

} // namespace

void drawShotObject(const ShotObject& object, QPainter& painter, const QRectF& canvasRect)
{
    painter.save();
    painter.setOpacity(std::clamp(object.opacity, 0.0, 1.0));
    const QColor color = object.color.toQColor();
    QPen pen(color, object.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(color);
    const QRectF rect = object.frame.normalized();
    switch (object.tool) {
    case ShotTool::select:
    case ShotTool::crop:
    case ShotTool::blur:
    case ShotTool::pixelate:
        break;
    case ShotTool::arrow:
    case ShotTool::curvedArrow:
    case ShotTool::doubleArrow:
    case ShotTool::line:
        object.drawArrow(painter);
        break;
    case ShotTool::rectangle: {
        const double radius = std::min(rect.height() / 5, 12.0);
        QPainterPath path = shotRoundedRect(rect, radius, radius);
        if (object.filled) {
            painter.fillPath(path, color);
        }
        painter.strokePath(path, pen);
        break;
    }
    case ShotTool::ellipse: {
        QPainterPath path;
        path.addEllipse(rect);
        if (object.filled) {
            painter.fillPath(path, color);
        }
        painter.strokePath(path, pen);
        break;
    }
    case ShotTool::pencil:
        strokeFreehand(painter, object);
        break;
    case ShotTool::highlighter:
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.setOpacity(std::clamp(object.opacity, 0.0, 1.0) * 0.35);
        pen.setWidthF(object.lineWidth * 4);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        strokeFreehand(painter, object);
        break;
    case ShotTool::text:
        if (object.filled) {
            painter.fillPath(shotRoundedRect(rect, 8, 8), color);
        }
        painter.setPen(object.filled ? QColor(Qt::white) : color);
        drawShotText(painter, object.text, object.fontSize, rect.topLeft() + QPointF(8, 6));
        break;
    case ShotTool::counter:
        drawCounter(painter, object, rect);
        break;
    case ShotTool::spotlight: {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        path.addRect(canvasRect);
        path.addPath(shotRoundedRect(rect, 8, 8));
        painter.fillPath(path, QColor::fromRgbF(0, 0, 0, 0.55f));
        break;
    }
    case ShotTool::redact: {
        painter.setOpacity(1);
        QColor opaque = color;
        opaque.setAlphaF(1);
        painter.fillRect(rect, opaque);
        break;
    }
    }
    painter.restore();
}

namespace {

// Each cell of `cell` pixels becomes the average of its pixels (premultiplied, so colour
// and coverage average together).
void pixelate(QImage& image, int cell)
{
    for (int top = 0; top < image.height(); top += cell) {
        const int bottom = std::min(top + cell, image.height());
        for (int left = 0; left < image.width(); left += cell) {
            const int right = std::min(left + cell, image.width());
            std::uint64_t sum[4] = { 0, 0, 0, 0 };
            for (int y = top; y < bottom; ++y) {
                const uchar* row = image.constScanLine(y);
                for (int x = left; x < right; ++x) {
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += row[x * 4 + c];
                    }
                }
            }
            const auto count = static_cast<std::uint64_t>((bottom - top) * (right - left));
            uchar average[4];
            for (int c = 0; c < 4; ++c) {
                average[c] = static_cast<uchar>((sum[c] + count / 2) / count);
            }
            for (int y = top; y < bottom; ++y) {
                uchar* row = image.scanLine(y);
                for (int x = left; x < right; ++x) {
                    std::memcpy(row + x * 4, average, 4);
                }
            }
        }
    }
}

} // namespace

void applyShotFilter(const ShotObject& object, QImage& target, double scale, const QRectF& contentRect)
{
    if (object.tool != ShotTool::blur && object.tool != ShotTool::pixelate) {
        return;
    }
    const QRectF frame = object.frame.normalized();
    const QRectF pixels(scale * (frame.x() - contentRect.x()), scale * (frame.y() - contentRect.y()),
        scale * frame.width(), scale * frame.height());
    const QRect whole = QRect(QPoint(static_cast<int>(std::floor(std::max(pixels.left(), -1.0))),
                                  static_cast<int>(std::floor(std::max(pixels.top(), -1.0)))),
        QPoint(static_cast<int>(std::ceil(std::min(pixels.right(), 1e9))) - 1,
            static_cast<int>(std::ceil(std::min(pixels.bottom(), 1e9))) - 1))
                            .intersected(target.rect());
    if (whole.isEmpty()) {
        return;
    }
    const bool blur = object.tool == ShotTool::blur;
    const double sigma = std::max(2 * scale * object.lineWidth, 4.0);
    const int cell = std::max(1, static_cast<int>(std::lround(std::max(3 * scale * object.lineWidth, 6.0))));
    const int width = whole.width();
    const int height = whole.height();
    // A large region is filtered in bands of rows, each read with the rows its blur reaches
    // above and below it, so the working copies are a band's, not the region's three times
    // over: the same pixels come out, since an output row depends only on rows within reach.
    // A pixelate band is whole cells from the region's top, whose cells stay as they were.
    const int reach = blur ? static_cast<int>(std::ceil(1.8 * sigma)) + 2 : 0;
    int bandRows = std::max(1, static_cast<int>(shotFilterBandPixels / width));
    if (!blur) {
        bandRows = std::max(cell, bandRows / cell * cell);
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::size_t left = static_cast<std::size_t>(whole.left()) * 4;
    // The original rows just above the next band: its band above has already been written back.
    std::vector<std::vector<uchar>> above;
    int aboveTop = 0;
    for (int top = 0; top < height; top += bandRows) {
        const int bottom = std::min(height, top + bandRows);
        const int readTop = std::max(0, top - reach);
        const int readBottom = std::min(height, bottom + reach);
        QImage region = shot::allocateImage(width, readBottom - readTop, target.format());
        if (region.isNull()) {
            return;
        }
        for (int y = readTop; y < readBottom; ++y) {
            const uchar* source = y < top && y - aboveTop < static_cast<int>(above.size())
                ? above[static_cast<std::size_t>(y - aboveTop)].data()
                : target.constScanLine(whole.top() + y) + left;
            std::memcpy(region.scanLine(y - readTop), source, rowBytes);
        }
        if (bottom < height && reach > 0) {
            aboveTop = std::max(0, bottom - reach);
            above.assign(static_cast<std::size_t>(bottom - aboveTop), std::vector<uchar>(rowBytes));
            for (int y = aboveTop; y < bottom; ++y) {
                std::memcpy(above[static_cast<std::size_t>(y - aboveTop)].data(),
                    region.constScanLine(y - readTop), rowBytes);
            }
        }
        if (blur) {
            std::optional<QImage> blurred = shot::gaussianBlur(region, sigma);
            if (!blurred) {
                return;
            }
            region = *blurred;
        } else {
            pixelate(region, cell);
        }
        for (int y = top; y < bottom; ++y) {
            std::memcpy(target.scanLine(whole.top() + y) + left, region.constScanLine(y - readTop), rowBytes);
        }
    }
}

} // namespace quillarbor
