#include "app/quickpanel/QuickPanelShapeLayer.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>

namespace quillarbor {

QPixmap shapeLayer(
    const QString& key, const QRect& bounds, qreal ratio, const std::function<void(QPainter&)>& draw)
{
    // The offset within a pixel is the caller's to keep: only whole-pixel moves reuse a layer.
    const QString full = QStringLiteral("quillarbor-shape/") + key + QLatin1Char('/')
        + QString::number(bounds.width()) + QLatin1Char('x') + QString::number(bounds.height())
        + QLatin1Char('@') + QString::number(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(full, &pixmap)) {
        return pixmap;
    }
    pixmap = QPixmap(bounds.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-bounds.topLeft());
    draw(painter);
    painter.end();
    QPixmapCache::insert(full, pixmap);
    return pixmap;
}

qreal paintedPixelRatio(QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->paintDevice() ? engine->paintDevice()->devicePixelRatioF()
                                           : painter.device()->devicePixelRatioF();
}

void paintShapeLayer(
    QPainter& painter, const QString& key, const QRect& bounds, const std::function<void(QPainter&)>& draw)
{
    painter.drawPixmap(bounds.topLeft(), shapeLayer(key, bounds, paintedPixelRatio(painter), draw));
}

} // namespace quillarbor
