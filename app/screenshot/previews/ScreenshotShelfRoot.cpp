#include "app/screenshot/previews/ScreenshotShelfRoot.h"

#include "app/screenshot/previews/ScreenshotShelfShadowView.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace quillarbor {

ScreenshotShelfRoot::ScreenshotShelfRoot(base::Scheduler& clock, QWidget* parent) : QWidget(parent)
{
    scroll_ = new QWidget(this);
    scroll_->setObjectName(QStringLiteral("shelfScroll"));
    document_ = new QWidget(scroll_);
    document_->setObjectName(QStringLiteral("shelfDocument"));
    edgeShade_ = new ScreenshotShelfShadowView(clock, this);
    edgeShade_->setObjectName(QStringLiteral("preview.edgeShadow"));
    edgeShade_->configure(true, false);
    foldShade_ = new ScreenshotShelfShadowView(clock, this);
    foldShade_->setObjectName(QStringLiteral("preview.foldShadow"));
    foldShade_->configure(false, false);
}

void ScreenshotShelfRoot::moveFold(double boundary)
{
    foldBoundary_ = boundary;
    foldShade_->configure(false, isTop_);
    const double top = isTop_ ? boundary - 16.0 : boundary - 36.0;
    foldShade_->setGeometry(QRectF(0, top, width(), foldShadeHeight).toRect());
    if (showsStackPicture()) {
        update();
    }
}

void ScreenshotShelfRoot::showEdgeShade(const QRectF& rect, double distance, double duration)
{
    const QRectF shown = rect.intersected(QRectF(QPointF(), size()));
    if (shown.isEmpty() || distance <= 0.0) {
        edgeShade_->fadeShadow(0.0, duration);
        if (duration == 0.0 && std::exchange(edgeFaded_, false)) {
            update();
        }
        return;
    }
    const double x = isLeft_ ? 0.0 : width() - edgeShadeWidth;
    edgeShade_->setGeometry(
        QRectF(x, shown.top() - edgeShadeOverhang, edgeShadeWidth, shown.height() + 2 * edgeShadeOverhang)
            .toRect());
    edgeShade_->configure(true, !isLeft_);
    edgeShade_->raise();
    if (bar) {
        bar->raise();
    }
    if (!std::exchange(edgeFaded_, true)) {
        update();
    }
    const double opacity = distance - 4.0 < 0.0 ? 0.0 : std::min((distance - 4.0) / 28.0, 1.0);
    if (duration > 0.0) {
        edgeShade_->flashShadow(opacity, duration);
    } else {
        edgeShade_->fadeShadow(opacity, 0.0);
    }
}

void ScreenshotShelfRoot::showEdgeShade(QWidget& content, double distance, double duration)
{
    if (!isAncestorOf(&content)) {
        showEdgeShade(QRectF(), 0.0, duration);
        return;
    }
    // Only the part of the tile inside the stack's viewport has a shade beside it.
    const QRectF viewport(scroll_->mapTo(this, QPoint()), scroll_->size());
    const QRectF rect = QRectF(content.mapTo(this, QPoint()), content.size()).intersected(viewport);
    showEdgeShade(rect, distance, duration);
}

void ScreenshotShelfRoot::setStackPicture(ScreenshotShelfStackPicture picture)
{
    picture_ = std::move(picture);
    update();
}

void ScreenshotShelfRoot::clearStackPicture()
{
    if (showsStackPicture()) {
        picture_ = {};
        update();
    }
}

QRectF ScreenshotShelfRoot::shownStackArea() const
{
    QRectF clip = picture_.clip;
    if (isTop_) {
        clip.setTop(std::max(clip.top(), foldBoundary_));
    } else {
        clip.setBottom(std::min(clip.bottom(), foldBoundary_));
    }
    return clip;
}

QRegion ScreenshotShelfRoot::stackPictureRegion() const
{
    const QRectF clip = shownStackArea();
    QRegion region;
    for (const auto& tile : picture_.tiles) {
        const QRectF card = QRectF(tile.at, tile.picture.deviceIndependentSize()).intersected(clip);
        if (!card.isEmpty()) {
            region += card.toAlignedRect();
        }
    }
    return region;
}

void ScreenshotShelfRoot::drawStackLayer(QPainter& painter) const
{
    if (!picture_.sheet.isNull()) {
        painter.drawPixmap(picture_.sheetAt, picture_.sheet);
        return;
    }
    for (const auto& tile : picture_.tiles) {
        painter.setOpacity(tile.opacity);
        painter.drawPixmap(tile.at, tile.picture);
    }
    painter.setOpacity(1.0);
}

void ScreenshotShelfRoot::paintStackPicture(QPainter& painter) const
{
    const QRect shown = shownStackArea().toAlignedRect();
    if (shown.isEmpty()) {
        return;
    }
    // Only the feather along the fold boundary (the whole stack while its edge fades) is
    // blended through a buffer of its own, a strip the size of the feather: the rest of a
    // frame is the stack's picture copied straight onto the window.
    QRect band = shown;
    if (!edgeFaded_) {
        if (isTop_) {
            band.setBottom(
                std::min(shown.bottom(), static_cast<int>(std::ceil(foldBoundary_ + foldFeather))));
        } else {
            band.setTop(std::max(shown.top(), static_cast<int>(std::floor(foldBoundary_ - foldFeather))));
        }
    }
    QRect solid = shown;
    if (isTop_) {
        solid.setTop(band.bottom() + 1);
    } else {
        solid.setBottom(band.top() - 1);
    }
    if (!solid.isEmpty()) {
        painter.save();
        painter.setClipRect(solid, Qt::IntersectClip);
        drawStackLayer(painter);
        painter.restore();
    }
    if (band.isEmpty()) {
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : devicePixelRatioF();
    QImage buffer = ScreenshotShelfShadowView::clearBuffer(band.size(), ratio);
    if (buffer.isNull()) {
        return;
    }
    QPainter blend(&buffer);
    blend.translate(-band.topLeft());
    drawStackLayer(blend);
    blend.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    // The fold: nothing on the bar's side of the boundary, full strength a feather inside it.
    const double inner = isTop_ ? foldBoundary_ + foldFeather : foldBoundary_ - foldFeather;
    QLinearGradient fold(0, foldBoundary_, 0, inner);
    fold.setColorAt(0.0, QColor(0, 0, 0, 0));
    fold.setColorAt(1.0, QColor(0, 0, 0, 255));
    blend.fillRect(band, fold);
    if (edgeFaded_) {
        const double edge = isLeft_ ? 0.0 : width();
        const double in = isLeft_ ? edgeFadeWidth : width() - edgeFadeWidth;
        QLinearGradient fade(edge, 0, in, 0);
        fade.setColorAt(0.0, QColor(0, 0, 0, 0));
        fade.setColorAt(1.0, QColor(0, 0, 0, 255));
        blend.fillRect(band, fade);
    }
    blend.end();
    painter.drawImage(band.topLeft(), buffer);
}

QImage ScreenshotShelfRoot::composedStackPicture() const
{
    QImage image = ScreenshotShelfShadowView::clearBuffer(size(), devicePixelRatioF());
    if (image.isNull()) {
        return image;
    }
    QPainter painter(&image);
    paintStackPicture(painter);
    return image;
}

void ScreenshotShelfRoot::paintEvent(QPaintEvent*)
{
    if (!showsStackPicture()) {
        return;
    }
    QPainter painter(this);
    paintStackPicture(painter);
}

void ScreenshotShelfRoot::setTop(bool top)
{
    if (std::exchange(isTop_, top) != top) {
        layoutChildren();
    }
}

void ScreenshotShelfRoot::setLeft(bool left)
{
    if (std::exchange(isLeft_, left) != left) {
        layoutChildren();
    }
}

void ScreenshotShelfRoot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void ScreenshotShelfRoot::layoutChildren()
{
    if (holdsLayout) {
        return;
    }
    const int w = width();
    const int h = height();
    const int stackHeight = std::max(0, h - static_cast<int>(barStrip));
    scroll_->setGeometry(0, isTop_ ? static_cast<int>(barStrip) : 0, w, stackHeight);
    if (bar) {
        // In line with the tiles: as far from the screen edge and as wide, so its capsule is
        // whole on the screen and both its ends are round.
        bar->setGeometry(isLeft_ ? 20 : 8, isTop_ ? 0 : h - static_cast<int>(barHeight), barWidth,
            static_cast<int>(barHeight));
        bar->raise();
    }
    moveFold(isTop_ ? barHeight / 2.0 : h - barHeight / 2.0);
}

std::array<double, 2> ScreenshotShelfRoot::foldLocations(double y, double viewportHeight, bool top)
{
    const double h = std::max(viewportHeight, 1.0);
    const double b = top ? y - foldFeather : y;
    auto clamp = [](double value) { return std::isnan(value) || value < 0.0 ? 0.0 : std::min(value, 1.0); };
    return { clamp(b / h), clamp((b + foldFeather) / h) };
}

} // namespace quillarbor

#include "moc_ScreenshotShelfRoot.cpp"
