#include "app/screenshot/scroll/ScrollImageStrip.h"

#include "app/screenshot/document/ShotImageCache.h"
#include "base/FileDescriptor.h"
#include "base/Uuid.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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

// The strips are this run's own files, read back only by this process: Qt's codec writes and
// reads them, so a scrolling capture does not load the image library into the application,
// whose start keeps it out. Light compression: the strips are written while the page scrolls.
std::expected<QByteArray, ShotError> encodeStrip(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(70);
    if (image.isNull() || !writer.write(image)) {
        return std::unexpected(ShotError::renderFailed);
    }
    return bytes;
}

// A strip at its size or, given a limit, scaled so that its longer side fits it.
std::expected<QImage, ShotError> readStrip(const std::filesystem::path& path, std::optional<int> maxPixelSize)
{
    QImageReader reader(QString::fromStdString(path.string()), "png");
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!size.isValid() || double(size.width()) * double(size.height()) > shotMaximumPixelCount) {
        return std::unexpected(ShotError::imageUnavailable);
    }
    if (maxPixelSize && *maxPixelSize > 0 && std::max(size.width(), size.height()) > *maxPixelSize) {
        reader.setScaledSize(size.scaled(*maxPixelSize, *maxPixelSize, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return std::unexpected(ShotError::imageUnavailable);
    }
    return image;
}

// A transparent picture of the composed strips, refused past the documents' own size limit.
std::expected<QImage, ShotError> makeCanvas(double width, double height)
{
    if (!std::isfinite(width) || !std::isfinite(height) || !(width > 0) || !(height > 0)) {
        return std::unexpected(ShotError::tooLarge);
    }
    const double pixelWidth = std::ceil(width);
    const double pixelHeight = std::ceil(height);
    if (pixelWidth * pixelHeight > shotMaximumPixelCount || pixelWidth > 1e9 || pixelHeight > 1e9) {
        return std::unexpected(ShotError::tooLarge);
    }
    QImage image(
        static_cast<int>(pixelWidth), static_cast<int>(pixelHeight), QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull()) {
        return std::unexpected(ShotError::renderFailed);
    }
    image.fill(Qt::transparent);
    // 72 dots per inch, as every picture the application writes.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    return image;
}

} // namespace

std::expected<ScrollImageStrip, ShotError> writeStrip(
    const QImage& image, const std::filesystem::path& folder)
{
    std::expected<QByteArray, ShotError> png = encodeStrip(image);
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
    std::expected<QImage, ShotError> canvas = makeCanvas(width * scale, height * scale);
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
        std::expected<QImage, ShotError> loaded = readStrip(strip.url, maxPixelSize);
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
