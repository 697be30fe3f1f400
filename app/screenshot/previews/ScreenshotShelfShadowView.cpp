#include "app/screenshot/previews/ScreenshotShelfShadowView.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace quillarbor {

namespace {

const char* const shadowOpacityKey = "edge.opacity";

} // namespace

ScreenshotShelfShadowView::ScreenshotShelfShadowView(base::Scheduler& clock, QWidget* parent)
    : QWidget(parent), layer_(clock)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    layer_.setValue(LayerProperty::opacity, 0.0);
    layer_.setOnFrame([this] { update(); });
}

const std::vector<std::pair<double, double>>& ScreenshotShelfShadowView::edgeStops()
{
    static const std::vector<std::pair<double, double>> stops { { 0.0, 0.2 }, { 0.16, 0.12 }, { 0.42, 0.045 },
        { 0.75, 0.008 }, { 1.0, 0.0 } };
    return stops;
}

const std::vector<std::pair<double, double>>& ScreenshotShelfShadowView::foldStops()
{
    static const std::vector<std::pair<double, double>> stops { { 0.0, 0.0 }, { 0.12, 0.055 }, { 0.31, 0.24 },
        { 0.52, 0.13 }, { 0.75, 0.025 }, { 1.0, 0.0 } };
    return stops;
}

void ScreenshotShelfShadowView::configure(bool edge, bool flipped)
{
    if (edge == edge_ && flipped == flipped_ && !cache_.isNull()) {
        return;
    }
    edge_ = edge;
    flipped_ = flipped;
    cache_ = QImage();
    update();
}

void ScreenshotShelfShadowView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    cache_ = QImage();
}

QImage ScreenshotShelfShadowView::clearBuffer(QSizeF size, qreal ratio)
{
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull()) {
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
    }
    return image;
}

QImage ScreenshotShelfShadowView::band() const
{
    QImage image = clearBuffer(size(), devicePixelRatioF());
    if (image.isNull()) {
        return image;
    }
    const double w = width();
    const double h = height();
    QPainter painter(&image);
    // The band's axis: across the edge (x) or across the fold (y, upward as the stops read).
    QLinearGradient gradient = edge_ ? (flipped_ ? QLinearGradient(w, 0, 0, 0) : QLinearGradient(0, 0, w, 0))
                                     : (flipped_ ? QLinearGradient(0, 0, 0, h) : QLinearGradient(0, h, 0, 0));
    for (const auto& [location, alpha] : edge_ ? edgeStops() : foldStops()) {
        gradient.setColorAt(location, QColor::fromRgbF(0, 0, 0, static_cast<float>(alpha)));
    }
    painter.fillRect(QRectF(0, 0, w, h), gradient);
    // The ends fade along the other axis: composed in, so the band keeps only what they let by.
    QLinearGradient ends = edge_ ? QLinearGradient(0, 0, 0, h) : QLinearGradient(0, 0, w, 0);
    ends.setColorAt(0.0, QColor(0, 0, 0, 0));
    ends.setColorAt(0.22, QColor(0, 0, 0, 255));
    ends.setColorAt(0.78, QColor(0, 0, 0, 255));
    ends.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(QRectF(0, 0, w, h), ends);
    return image;
}

void ScreenshotShelfShadowView::fadeShadow(double target, double duration)
{
    const double shown = layer_.presented(LayerProperty::opacity);
    layer_.removeAnimation(shadowOpacityKey);
    layer_.setValue(LayerProperty::opacity, target);
    if (duration > 0.0) {
        LayerAnimation fade;
        fade.property = LayerProperty::opacity;
        fade.from = shown;
        fade.to = target;
        fade.duration = duration;
        layer_.addAnimation(shadowOpacityKey, fade);
    }
    update();
}

void ScreenshotShelfShadowView::flashShadow(double peak, double duration)
{
    const double shown = layer_.presented(LayerProperty::opacity);
    layer_.removeAnimation(shadowOpacityKey);
    layer_.setValue(LayerProperty::opacity, 0.0);
    if (duration > 0.0) {
        LayerAnimation flash;
        flash.property = LayerProperty::opacity;
        flash.duration = duration;
        flash.keyFrames = { { 0.0, shown }, { 0.08, std::max(shown, peak) }, { 0.32, 0.0 }, { 1.0, 0.0 } };
        layer_.addAnimation(shadowOpacityKey, flash);
    }
    update();
}

void ScreenshotShelfShadowView::paintEvent(QPaintEvent*)
{
    const double opacity = layer_.presented(LayerProperty::opacity);
    if (opacity <= 0.0 || width() <= 0 || height() <= 0) {
        return;
    }
    if (cache_.isNull() || cache_.deviceIndependentSize().toSize() != size()) {
        cache_ = band();
    }
    QPainter painter(this);
    painter.setOpacity(std::min(opacity, 1.0));
    painter.drawImage(QPointF(), cache_);
}

} // namespace quillarbor

#include "moc_ScreenshotShelfShadowView.cpp"
