#include "app/screenshot/capture/CaptureComposition.h"

#include <QColorSpace>

#include <cmath>

namespace quillarbor {

namespace {

// 160 million pixels: beyond that no bitmap of ours is made.
constexpr double maximumPixels = 160'000'000;

} // namespace

std::expected<QImage, CaptureError> makeRenderImage(double width, double height)
{
    if (!std::isfinite(width) || !std::isfinite(height) || width < 1 || height < 1
        || width * height > maximumPixels) {
        return std::unexpected(CaptureError::tooLarge);
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return std::unexpected(CaptureError::renderFailed);
    }
    image.fill(Qt::transparent);
    return image;
}

std::optional<QRect> snapshotCropRect(const QSize& imageSize, const QRectF& frame, const QRectF& wanted)
{
    const QRectF inside = wanted.intersected(frame);
    if (inside.width() <= 0 || inside.height() <= 0 || frame.width() <= 0 || frame.height() <= 0) {
        return std::nullopt;
    }
    const double sx = imageSize.width() / frame.width();
    const double sy = imageSize.height() / frame.height();
    const double x = (inside.x() - frame.x()) * sx;
    const double y = (frame.y() + frame.height() - (inside.y() + inside.height())) * sy;
    const double right = x + inside.width() * sx;
    const double bottom = y + inside.height() * sy;
    const int left = static_cast<int>(std::floor(x));
    const int top = static_cast<int>(std::floor(y));
    const QRect pixels(
        left, top, static_cast<int>(std::ceil(right)) - left, static_cast<int>(std::ceil(bottom)) - top);
    const QRect clipped = pixels.intersected(QRect(QPoint(0, 0), imageSize));
    if (clipped.isEmpty()) {
        return std::nullopt;
    }
    return clipped;
}

QImage sharedSnapshotRegion(const QImage& snapshot, const QRect& area)
{
    if (snapshot.isNull() || snapshot.depth() < 8 || snapshot.depth() % 8 != 0
        || !QRect(QPoint(0, 0), snapshot.size()).contains(area)) {
        return snapshot.copy(area);
    }
    auto* kept = new QImage(snapshot);
    const uchar* start
        = kept->constScanLine(area.y()) + static_cast<qsizetype>(area.x()) * (kept->depth() / 8);
    QImage region(
        start, area.width(), area.height(), kept->bytesPerLine(), kept->format(),
        [](void* held) { delete static_cast<QImage*>(held); }, kept);
    region.setColorTable(snapshot.colorTable());
    region.setDotsPerMeterX(snapshot.dotsPerMeterX());
    region.setDotsPerMeterY(snapshot.dotsPerMeterY());
    region.setDevicePixelRatio(snapshot.devicePixelRatio());
    region.setOffset(snapshot.offset());
    region.setColorSpace(snapshot.colorSpace());
    for (const QString& key : snapshot.textKeys()) {
        region.setText(key, snapshot.text(key));
    }
    return region;
}

bool isSharedRegion(const QImage& image)
{
    return !image.isNull()
        && image.bytesPerLine() > (static_cast<qsizetype>(image.width()) * image.depth() + 31) / 32 * 4;
}

QRectF pieceSourceRect(const QRectF& piece, const QRectF& screenFrame)
{
    return QRectF(piece.x() - screenFrame.x(),
        screenFrame.y() + screenFrame.height() - (piece.y() + piece.height()), piece.width(), piece.height());
}

QRectF piecePlacement(const QRectF& piece, const QRectF& whole, double scale)
{
    return QRectF((piece.x() - whole.x()) * scale,
        (whole.y() + whole.height() - (piece.y() + piece.height())) * scale, piece.width() * scale,
        piece.height() * scale);
}

} // namespace quillarbor
