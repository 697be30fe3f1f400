#include "app/ui/FloatingChrome.h"

#include "app/ui/AppAppearance.h"
#include "platform/DesktopCapabilities.h"

#include <QCache>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quillarbor {

namespace {

// The corner's extent in radii; the curve's points below are fractions of the radius.
constexpr qreal cornerExtent = 1.52866483;

// One corner from the end of the top edge to the start of the right edge, in a frame where
// the corner point is the origin, x runs back along the top edge and y down the right edge.
void addCorner(QPainterPath& path, QPointF corner, QPointF alongEdge, QPointF alongNext, qreal r)
{
    auto at = [&](qreal a, qreal b) { return corner + alongEdge * (a * r) + alongNext * (b * r); };
    path.cubicTo(at(1.08849323, 0), at(0.86840689, 0), at(0.66993427, 0.06549600));
    path.cubicTo(at(0.37282392, 0.19204646), at(0.19204646, 0.37282392), at(0.06549600, 0.66993427));
    path.cubicTo(at(0, 0.86840689), at(0, 1.08849323), at(0, cornerExtent));
}

// Three box blurs approximate a Gaussian of the given standard deviation.
void blurAlpha(QImage& image, qreal sigma)
{
    if (sigma <= 0) {
        return;
    }
    const int width = image.width();
    const int height = image.height();
    const int boxes = 3;
    const qreal ideal = std::sqrt(12 * sigma * sigma / boxes + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) {
        --lower;
    }
    const int upper = lower + 2;
    const int m = static_cast<int>(std::round(
        (12 * sigma * sigma - boxes * lower * lower - 4 * boxes * lower - 3 * boxes) / (-4 * lower - 4)));
    std::vector<int> alpha(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            alpha[static_cast<std::size_t>(y * width + x)] = qAlpha(line[x]);
        }
    }
    std::vector<int> scratch(alpha.size());
    auto pass = [&](int radius, bool horizontal) {
        const int length = horizontal ? width : height;
        const int lines = horizontal ? height : width;
        const int span = 2 * radius + 1;
        for (int l = 0; l < lines; ++l) {
            auto index
                = [&](int i) { return static_cast<std::size_t>(horizontal ? l * width + i : i * width + l); };
            int sum = 0;
            for (int i = -radius; i <= radius; ++i) {
                sum += (i >= 0 && i < length) ? alpha[index(i)] : 0;
            }
            for (int i = 0; i < length; ++i) {
                scratch[index(i)] = sum / span;
                const int out = i - radius;
                const int in = i + radius + 1;
                sum += (in < length ? alpha[index(in)] : 0) - (out >= 0 ? alpha[index(out)] : 0);
            }
        }
        alpha.swap(scratch);
    };
    for (int box = 0; box < boxes; ++box) {
        const int size = box < m ? lower : upper;
        pass((size - 1) / 2, true);
        pass((size - 1) / 2, false);
    }
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int a = alpha[static_cast<std::size_t>(y * width + x)];
            line[x] = qRgba(0, 0, 0, a); // premultiplied black
        }
    }
}

// The blurred silhouette of the panel, black, cached per geometry.
QPixmap shadowPixmap(QSizeF panelSize, qreal cornerRadius, qreal blurRadius, qreal ratio)
{
    static QCache<QString, QPixmap> cache(64);
    const QString key = QStringLiteral("%1x%2 r%3 b%4 @%5")
                            .arg(panelSize.width())
                            .arg(panelSize.height())
                            .arg(cornerRadius)
                            .arg(blurRadius)
                            .arg(ratio);
    if (QPixmap* known = cache.object(key)) {
        return *known;
    }
    const qreal margin = std::ceil(blurRadius) + 2;
    const QSize pixels(
        (QSizeF(panelSize.width() + 2 * margin, panelSize.height() + 2 * margin) * ratio).toSize());
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        painter.fillPath(
            continuousRoundedRect(QRectF(QPointF(margin, margin), panelSize), cornerRadius), Qt::black);
    }
    // A view's shadow radius is about twice the Gaussian's standard deviation.
    blurAlpha(image, blurRadius / 2 * ratio);
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(ratio);
    cache.insert(key, new QPixmap(pixmap));
    return pixmap;
}

// Both shadow layers of a style, in their colours and offsets, composed once per geometry so
// that a repaint is one plain blit.
QPixmap shadowLayers(const FloatingPanelStyle& style, QSizeF panelSize, qreal ratio)
{
    static QCache<QString, QPixmap> cache(32);
    const QString key = QStringLiteral("%1x%2 r%3 %4 @%5")
                            .arg(panelSize.width())
                            .arg(panelSize.height())
                            .arg(style.cornerRadius)
                            .arg(style.dark ? 1 : 0)
                            .arg(ratio);
    if (QPixmap* known = cache.object(key)) {
        return *known;
    }
    const QMargins margins = FloatingPanelStyle::shadowMargins();
    const QSizeF outer(panelSize.width() + margins.left() + margins.right(),
        panelSize.height() + margins.top() + margins.bottom());
    QImage image((outer * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    {
        QPainter painter(&image);
        for (const FloatingPanelStyle::Layer& layer : { style.largeShadow(), style.smallShadow() }) {
            const QPixmap blurred = shadowPixmap(panelSize, style.cornerRadius, layer.radius, ratio);
            const qreal margin = std::ceil(layer.radius) + 2;
            painter.setOpacity(layer.color.alphaF());
            painter.drawPixmap(
                QPointF(margins.left() - margin, margins.top() - margin + layer.offsetY), blurred);
        }
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(ratio);
    cache.insert(key, new QPixmap(pixmap));
    return pixmap;
}

} // namespace

QPainterPath continuousRoundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    const qreal limit = std::min(rect.width(), rect.height()) / 2 / cornerExtent;
    const qreal r = std::clamp(radius, 0.0, std::max(limit, 0.0));
    if (r <= 0) {
        path.addRect(rect);
        return path;
    }
    const qreal e = r * cornerExtent;
    path.moveTo(rect.left() + e, rect.top());
    path.lineTo(rect.right() - e, rect.top());
    addCorner(path, rect.topRight(), QPointF(-1, 0), QPointF(0, 1), r);
    path.lineTo(rect.right(), rect.bottom() - e);
    addCorner(path, rect.bottomRight(), QPointF(0, -1), QPointF(-1, 0), r);
    path.lineTo(rect.left() + e, rect.bottom());
    addCorner(path, rect.bottomLeft(), QPointF(1, 0), QPointF(0, -1), r);
    path.lineTo(rect.left(), rect.top() + e);
    addCorner(path, rect.topLeft(), QPointF(0, 1), QPointF(1, 0), r);
    path.closeSubpath();
    return path;
}

QPainterPath continuousCapsule(const QRectF& rect)
{
    // A capsule's ends are half circles; the continuous corner cannot exceed a third of the
    // side, so the path uses the largest radius that fits.
    return continuousRoundedRect(rect, std::min(rect.width(), rect.height()) / 2);
}

QColor FloatingPanelStyle::borderColor() const
{
    return dark ? QColor::fromRgbF(1, 1, 1, 0.14f) : QColor::fromRgbF(0, 0, 0, 0.07f);
}

qreal FloatingPanelStyle::borderWidth() const
{
    return dark ? 1.0 : 0.5;
}

FloatingPanelStyle::Layer FloatingPanelStyle::largeShadow() const
{
    return { QColor::fromRgbF(0, 0, 0, dark ? 0.35f : 0.1f), 14, 4 };
}

FloatingPanelStyle::Layer FloatingPanelStyle::smallShadow() const
{
    return { QColor::fromRgbF(0, 0, 0, dark ? 0.2f : 0.05f), 1, 0.5 };
}

QColor FloatingPanelStyle::background(bool translucent) const
{
    if (dark) {
        return translucent ? QColor(0x2a, 0x2a, 0x2d, 232) : QColor(0x2a, 0x2a, 0x2d);
    }
    return translucent ? QColor(0xf6, 0xf6, 0xf7, 236) : QColor(0xf6, 0xf6, 0xf7);
}

QMargins FloatingPanelStyle::shadowMargins()
{
    return { 18, 14, 18, 22 };
}

void FloatingPanelStyle::paintParts(QPainter& painter, const QRectF& panel, bool translucent) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = continuousRoundedRect(panel, cornerRadius);
    if (translucent) {
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QMargins margins = shadowMargins();
        painter.drawPixmap(QPointF(panel.left() - margins.left(), panel.top() - margins.top()),
            shadowLayers(*this, panel.size(), ratio));
        // The panel is see-through: no shadow beneath it.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.fillPath(shape, Qt::black);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    painter.fillPath(shape, background(translucent));
    // Inset by half the line so the border never reaches past the panel.
    const qreal half = borderWidth() / 2;
    QPen pen(borderColor(), borderWidth(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(
        continuousRoundedRect(panel.adjusted(half, half, -half, -half), std::max(0.0, cornerRadius - half)));
    painter.restore();
}

void FloatingPanelStyle::paint(QPainter& painter, const QRectF& panel, bool translucent) const
{
    // The whole panel is drawn once per geometry; a repaint blits the ring of shadow, corners
    // and border and fills the plain middle, which is most of the area.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QMargins margins = translucent ? shadowMargins() : QMargins();
    static QCache<QString, QPixmap> cache(32);
    const QString key = QStringLiteral("%1x%2 r%3 %4%5 @%6")
                            .arg(panel.width())
                            .arg(panel.height())
                            .arg(cornerRadius)
                            .arg(dark ? 1 : 0)
                            .arg(translucent ? 1 : 0)
                            .arg(ratio);
    QPixmap* composed = cache.object(key);
    if (!composed) {
        const QRectF local(QPointF(margins.left(), margins.top()), panel.size());
        QImage image((QSizeF(panel.width() + margins.left() + margins.right(),
                          panel.height() + margins.top() + margins.bottom())
                         * ratio)
                         .toSize(),
            QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        image.setDevicePixelRatio(ratio);
        {
            QPainter composer(&image);
            paintParts(composer, local, translucent);
        }
        composed = new QPixmap(QPixmap::fromImage(std::move(image)));
        composed->setDevicePixelRatio(ratio);
        cache.insert(key, composed);
    }
    const QPointF origin(panel.left() - margins.left(), panel.top() - margins.top());
    const qreal ring = std::ceil(std::max(cornerRadius * cornerExtent, borderWidth()) + 1);
    const QRectF inner = panel.adjusted(ring, ring, -ring, -ring);
    if (inner.width() <= 0 || inner.height() <= 0) {
        painter.drawPixmap(origin, *composed);
        return;
    }
    const QRectF whole(origin, composed->deviceIndependentSize());
    const QRectF bands[] = {
        QRectF(whole.left(), whole.top(), whole.width(), inner.top() - whole.top()),
        QRectF(whole.left(), inner.bottom(), whole.width(), whole.bottom() - inner.bottom()),
        QRectF(whole.left(), inner.top(), inner.left() - whole.left(), inner.height()),
        QRectF(inner.right(), inner.top(), whole.right() - inner.right(), inner.height()),
    };
    for (const QRectF& band : bands) {
        const QRectF source((band.topLeft() - origin) * ratio, band.size() * ratio);
        painter.drawPixmap(band, *composed, source);
    }
    painter.fillRect(inner, background(translucent));
}

QColor FloatingHoverCapsule::fill(bool dark, const QColor& primary, bool hovered)
{
    QColor color = primary;
    color.setAlphaF(hovered ? (dark ? 0.1f : 0.055f) : 0.0f);
    return color;
}

void FloatingHoverCapsule::paint(
    QPainter& painter, const QRectF& rect, bool dark, const QColor& primary, bool hovered)
{
    if (!hovered) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(continuousCapsule(rect), fill(dark, primary, hovered));
    painter.restore();
}

QColor FloatingSelectedChip::fill(bool dark)
{
    return dark ? QColor::fromRgbF(1, 1, 1, 0.18f) : QColor(Qt::white);
}

QColor FloatingSelectedChip::shadow(bool dark)
{
    return QColor::fromRgbF(0, 0, 0, dark ? 0.3f : 0.12f);
}

void FloatingSelectedChip::paint(QPainter& painter, const QPainterPath& shape, bool dark, bool isOn)
{
    if (!isOn) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Radius 1.5 is within a pixel or two: a soft offset copy reads the same as a blur.
    QColor shade = shadow(dark);
    for (const auto& [offset, share] : { std::pair { 0.5, 0.6 }, std::pair { 1.0, 0.4 } }) {
        QColor layer = shade;
        layer.setAlphaF(static_cast<float>(shade.alphaF() * share));
        painter.fillPath(shape.translated(0, offset), layer);
    }
    painter.fillPath(shape, fill(dark));
    painter.restore();
}

FloatingPanel::FloatingPanel(
    qreal cornerRadius, const platform::DesktopCapabilities* capabilities, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), style_ { cornerRadius, false }
{
    translucent_ = capabilities && capabilities->hasCompositor();
    if (translucent_) {
        setAttribute(Qt::WA_TranslucentBackground);
        setContentsMargins(FloatingPanelStyle::shadowMargins());
    }
}

QRectF FloatingPanel::panelRect() const
{
    return QRectF(rect()).marginsRemoved(
        translucent_ ? QMarginsF(FloatingPanelStyle::shadowMargins()) : QMarginsF());
}

void FloatingPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style_.dark = isDarkAppearance();
    style_.paint(painter, panelRect(), translucent_);
}

} // namespace quillarbor

#include "moc_FloatingChrome.cpp"
