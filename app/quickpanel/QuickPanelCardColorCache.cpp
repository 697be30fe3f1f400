#include "app/quickpanel/QuickPanelCardColorCache.h"

#include <QPainter>

#include <algorithm>

namespace quillarbor {

std::optional<std::array<double, 3>> dominantColor(const std::uint8_t* rgba, std::size_t byteCount)
{
    struct Bucket {
        double weight = 0, red = 0, green = 0, blue = 0;
    };
    std::array<Bucket, 512> buckets {};
    for (std::size_t offset = 0; offset + 4 <= byteCount; offset += 4) {
        const double alpha = rgba[offset + 3] / 255.0;
        if (!(alpha > 0.5)) {
            continue;
        }
        const double r = std::min(rgba[offset] / 255.0 / alpha, 1.0);
        const double g = std::min(rgba[offset + 1] / 255.0 / alpha, 1.0);
        const double b = std::min(rgba[offset + 2] / 255.0 / alpha, 1.0);
        const double high = std::max({ r, g, b });
        const double low = std::min({ r, g, b });
        if (high == 0 || high <= 0.16) {
            continue;
        }
        const double saturation = (high - low) / high;
        if (!(saturation > 0.18)) {
            continue;
        }
        const double weight = alpha * (saturation * saturation + 0.25);
        auto level = [](double component) { return std::min(int(component * 8), 7); };
        Bucket& bucket = buckets[std::size_t(64 * level(r) + 8 * level(g) + level(b))];
        bucket.weight += weight;
        bucket.red += r * weight;
        bucket.green += g * weight;
        bucket.blue += b * weight;
    }
    const Bucket* winner = &buckets[0];
    for (const Bucket& bucket : buckets) {
        if (bucket.weight > winner->weight) {
            winner = &bucket;
        }
    }
    if (winner->weight < 2.0) {
        return std::nullopt;
    }
    return std::array<double, 3> { winner->red / winner->weight, winner->green / winner->weight,
        winner->blue / winner->weight };
}

QColor quickPanelCardFallbackTint(bool dark)
{
    return dark ? QColor(255, 255, 255, 150) : QColor(0, 0, 0, 140);
}

QuickPanelCardColorCache& QuickPanelCardColorCache::shared()
{
    static QuickPanelCardColorCache instance;
    return instance;
}

QColor QuickPanelCardColorCache::color(const QImage* image, const QString& key, const QColor& fallback)
{
    if (const QColor* cached = cache_.object(key)) {
        // A picture without a dominant colour is remembered as none: the fallback is the
        // caller's, and follows the appearance in force.
        return cached->isValid() ? *cached : fallback;
    }
    if (!image || image->isNull()) {
        return fallback;
    }
    QImage rendition(32, 32, QImage::Format_RGBA8888_Premultiplied);
    rendition.fill(Qt::transparent);
    {
        QPainter painter(&rendition);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(0, 0, 32, 32), *image);
    }
    const std::optional<std::array<double, 3>> dominant
        = dominantColor(rendition.constBits(), std::size_t(rendition.sizeInBytes()));
    const QColor tint = dominant
        ? QColor::fromRgbF(float((*dominant)[0]), float((*dominant)[1]), float((*dominant)[2]))
        : QColor();
    cache_.insert(key, new QColor(tint));
    return tint.isValid() ? tint : fallback;
}

} // namespace quillarbor
