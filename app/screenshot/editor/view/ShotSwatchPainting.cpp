#include "app/screenshot/editor/view/ShotSwatchPainting.h"

#include "app/screenshot/document/ShotBackgroundPainter.h"
#include "app/screenshot/document/ShotJson.h"
#include "app/screenshot/editor/view/ShotSwatchImageNotifier.h"
#include "platform/MainThread.h"

#include <QImageReader>
#include <QPainter>

#include <list>
#include <map>
#include <set>

namespace quillarbor {

namespace {

constexpr std::size_t swatchCacheLimit = 600;

// Painted swatches by fill, size and pixel ratio, on the main thread; the oldest go first.
struct SwatchImageCache {
    std::map<QString, QImage> images;
    std::list<QString> order;
    std::set<QString> pending;
};

SwatchImageCache& swatchCache()
{
    static SwatchImageCache cache;
    return cache;
}

QString swatchKey(const ShotBackground& fill, QSize pixels, qreal ratio)
{
    return QString::fromStdString(toJson(fill).dump()) + QLatin1Char('@') + QString::number(pixels.width())
        + QLatin1Char('x') + QString::number(pixels.height()) + QLatin1Char('@') + QString::number(ratio);
}

void storeSwatch(const QString& key, QImage image)
{
    SwatchImageCache& cache = swatchCache();
    cache.pending.erase(key);
    if (!cache.images.contains(key)) {
        cache.order.push_back(key);
    }
    cache.images[key] = std::move(image);
    while (cache.order.size() > swatchCacheLimit) {
        cache.images.erase(cache.order.front());
        cache.order.pop_front();
    }
}

// A picture file read from the disk itself: the desktop picture, which is no material.
bool paintPictureFile(QPainter& painter, const QString& path, QSizeF size, qreal ratio)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty()) {
        return false;
    }
    const QSizeF wanted = size * ratio;
    const QSize scaled = QSizeF(full).scaled(wanted, Qt::KeepAspectRatioByExpanding).toSize();
    reader.setScaledSize(scaled.expandedTo(QSize(1, 1)));
    const QImage picture = reader.read();
    if (picture.isNull()) {
        return false;
    }
    const QRectF target(QPointF(0, 0), size);
    const QRectF source(
        QPointF((picture.width() - wanted.width()) / 2, (picture.height() - wanted.height()) / 2), wanted);
    painter.drawImage(target, picture, source);
    return true;
}

} // namespace

QPainterPath shotRoundedTile(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QImage paintShotSwatchImage(
    const ShotBackground& fill, QSize pixels, qreal ratio, const std::optional<ShotMaterials>& materials)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    if (fill.kind == ShotBackground::Kind::transparent || pixels.isEmpty()) {
        return image;
    }
    const QSizeF size = QSizeF(pixels) / ratio;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(shotRoundedTile(QRectF(QPointF(0, 0), size), shotSwatchRadius));
    const bool material = fill.imagePath && ShotMaterials::materialName(*fill.imagePath);
    if (fill.kind == ShotBackground::Kind::image && fill.imagePath && !material) {
        painter.fillRect(QRectF(QPointF(0, 0), size), fill.color.toQColor());
        paintPictureFile(painter, *fill.imagePath, size, ratio);
        return image;
    }
    ScreenshotDocument document;
    document.canvasSize = size;
    document.background = fill;
    document.background.padding = 0;
    document.background.aspect = 0;
    document.background.outerRadius = shotSwatchRadius;
    document.background.shadow = 0;
    drawShotBackground(document, painter, std::nullopt, materials ? &*materials : nullptr);
    return image;
}

QImage shotSwatchImage(
    const ShotBackground& fill, QSize pixels, qreal ratio, const ShotSwatchPainting& painting)
{
    SwatchImageCache& cache = swatchCache();
    const QString key = swatchKey(fill, pixels, ratio);
    if (auto found = cache.images.find(key); found != cache.images.end()) {
        return found->second;
    }
    if (!painting.background || !painting.mainThread) {
        QImage image = paintShotSwatchImage(fill, pixels, ratio, painting.materials);
        storeSwatch(key, image);
        return image;
    }
    if (cache.pending.insert(key).second) {
        platform::MainThread* mainThread = painting.mainThread;
        painting.background([fill, pixels, ratio, materials = painting.materials, key, mainThread] {
            QImage image = paintShotSwatchImage(fill, pixels, ratio, materials);
            mainThread->post([key, image = std::move(image)]() mutable {
                storeSwatch(key, std::move(image));
                Q_EMIT ShotSwatchImageNotifier::shared().painted();
            });
        });
    }
    return {};
}

void clearShotSwatchImages()
{
    SwatchImageCache& cache = swatchCache();
    cache.images.clear();
    cache.order.clear();
    cache.pending.clear();
}

} // namespace quillarbor
