#include "app/quickpanel/QuickPanelCardLayerCache.h"

#include "app/entry/ClipboardEntry.h"
#include "app/library/EntryImageCache.h"
#include "app/localization/Localization.h"
#include "app/quickpanel/QuickPanelCardPainter.h"
#include "app/ui/AppAppearance.h"

#include <algorithm>

namespace quillarbor {

QString QuickPanelCardLayerCache::entryKey(const ClipboardEntry& entry, bool hasPicture)
{
    const bool pictureSettled = hasPicture || !EntryImageCache::thumbnailKey(entry);
    return QString::fromStdString(entry.id.upperString()) + QLatin1Char('/') + QString::number(entry.useCount)
        + QLatin1Char('/') + QString::number(entry.isPinned)
        + (pictureSettled ? QString() : QStringLiteral("/placeholder"));
}

QString QuickPanelCardLayerCache::entryKey(const ClipboardEntry& entry)
{
    return entryKey(entry, EntryImageCache::shared().image(entry).has_value());
}

QString QuickPanelCardLayerCache::drawingKey(const QSize& size, qreal ratio, bool dark, bool highContrast)
{
    return QLatin1Char('/') + QString::number(size.width()) + QLatin1Char('x')
        + QString::number(size.height()) + QLatin1Char('@') + QString::number(ratio) + QLatin1Char('/')
        + QString::number(dark) + QLatin1Char('/') + QString::number(highContrast) + QLatin1Char('/')
        + QString::fromStdString(localized("Text"));
}

QString QuickPanelCardLayerCache::drawingKey(const QSize& size, qreal ratio) const
{
    return drawingKey(size, ratio, isDarkAppearance(), painter_.highContrast());
}

QPixmap QuickPanelCardLayerCache::layer(const ClipboardEntry& entry, const QSize& size, qreal ratio)
{
    // The picture is looked up without decoding; imageReady() repaints the strip once it has
    // arrived.
    const std::optional<EntryImage> picture = EntryImageCache::shared().image(entry);
    const QString key = entryKey(entry, picture.has_value()) + drawingKey(size, ratio);
    if (const QPixmap* cached = layers_.object(key)) {
        return *cached;
    }
    ++rendered_;
    const QPixmap pixmap = painter_.paintLayer(entry, picture, size, ratio);
    const qsizetype cost = std::max<qsizetype>(1, qsizetype(pixmap.width()) * pixmap.height() * 4 / 1024);
    layers_.insert(key, new QPixmap(pixmap), cost);
    return pixmap;
}

const QPixmap* QuickPanelCardLayerCache::find(const QString& entryKey, const QSize& size, qreal ratio) const
{
    return layers_.object(entryKey + drawingKey(size, ratio));
}

} // namespace quillarbor
