#include "app/screenshot/scroll/ScrollImageStrip.h"

#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ShotImageCache.h"
#include "base/FileDescriptor.h"
#include "base/Uuid.h"

#include <QPainter>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string_view>

namespace quillarbor {

namespace {

double alongAxis(const QRectF& rect, bool horizontal)
{
    return horizontal ? rect.width() : rect.height();
}
double acrossAxis(const QRectF& rect, bool horizontal)
{
    return horizontal ? rect.height() : rect.width();
}

} // namespace

std::expected<ScrollImageStrip, ShotError> writeStrip(
    const QImage& image, const std::filesystem::path& folder)
{
    std::expected<QByteArray, ShotError> png = encodeScreenshotImage(image, QStringLiteral("image/png"), 0.9);
    if (!png) {
        return std::unexpected(png.error());
    }
    const std::string name = base::Uuid::random().upperString();
    const std::filesystem::path destination = folder / (name + ".png");
    const std::filesystem::path temporary = folder / ("." + name + ".partial");
    // O_EXCL and O_NOFOLLOW: nothing already in the folder is ever written through.
    base::FileDescriptor file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.isOpen()) {
        return std::unexpected(ShotError::interrupted);
    }
    const bool written
        = base::writeAll(file.get(), std::string_view(png->constData(), std::size_t(png->size())))
        && file.close();
    if (!written || std::rename(temporary.c_str(), destination.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return std::unexpected(ShotError::interrupted);
    }
    return ScrollImageStrip { destination, image.width(), image.height(),
        QRectF(0, 0, image.width(), image.height()) };
}

std::expected<QImage, ShotError> renderStrips(const std::vector<ScrollImageStrip>& strips, bool horizontal,
    std::optional<int> maxPixelSize, std::optional<ScrollCrossRange> contentCrossRange, std::stop_token stop)
{
    if (strips.empty()) {
        return std::unexpected(ShotError::imageUnavailable);
    }
    double length = 0;
    for (const ScrollImageStrip& strip : strips) {
        length += std::trunc(alongAxis(strip.sourceRect, horizontal));
    }
    const double cross = contentCrossRange ? double(contentCrossRange->upper - contentCrossRange->lower)
                                           : std::trunc(acrossAxis(strips.front().sourceRect, horizontal));
    const double width = horizontal ? length : cross;
    const double height = horizontal ? cross : length;
    double scale = 1;
    if (maxPixelSize && std::max(width, height) > 0) {
        scale = std::min(1.0, *maxPixelSize / std::max(width, height));
    }
    std::expected<QImage, ShotError> canvas = makeRenderContext(width * scale, height * scale);
    if (!canvas) {
        return std::unexpected(canvas.error());
    }
    QPainter painter(&*canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    double position = 0;
    for (const ScrollImageStrip& strip : strips) {
        if (stop.stop_requested()) {
            return std::unexpected(ShotError::interrupted);
        }
        std::expected<QImage, ShotError> loaded
            = loadScreenshotThumbnail(QString::fromStdString(strip.url.string()), maxPixelSize);
        if (!loaded) {
            return std::unexpected(loaded.error());
        }
        QRectF source = strip.sourceRect;
        if (contentCrossRange) {
            const double lower = contentCrossRange->lower;
            const double extent = contentCrossRange->upper - contentCrossRange->lower;
            source = horizontal ? QRectF(source.x(), lower, source.width(), extent)
                                : QRectF(lower, source.y(), extent, source.height());
        }
        const double sx = strip.sourceWidth > 0 ? double(loaded->width()) / double(strip.sourceWidth) : 0;
        const double sy = strip.sourceHeight > 0 ? double(loaded->height()) / double(strip.sourceHeight) : 0;
        const QRect crop = QRectF(source.x() * sx, source.y() * sy, source.width() * sx, source.height() * sy)
                               .toAlignedRect()
                               .intersected(loaded->rect());
        if (crop.isEmpty()) {
            return std::unexpected(ShotError::renderFailed);
        }
        const QRectF destination = horizontal ? QRectF(position, 0, source.width(), source.height())
                                              : QRectF(0, position, source.width(), source.height());
        painter.drawImage(destination, *loaded, crop);
        position += std::trunc(alongAxis(strip.sourceRect, horizontal));
    }
    painter.end();
    return std::move(*canvas);
}

} // namespace quillarbor
