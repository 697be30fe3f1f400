#include "app/screenshot/editor/view/ShotSwatchViews.h"

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ShotBackgroundPainter.h"
#include "app/screenshot/document/ShotObject.h"

#include <QPainter>
#include <QPainterPath>

namespace quillarbor {

void paintShotBackgroundSwatch(QPainter& painter, const ShotBackground& background, QSizeF size)
{
    if (background.kind == ShotBackground::Kind::transparent || size.isEmpty()) {
        return;
    }
    ScreenshotDocument document;
    document.canvasSize = size;
    document.background = background;
    document.background.padding = 0;
    document.background.aspect = 0;
    document.background.outerRadius = 8;
    document.background.shadow = 0;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), document.outputSize()), 8, 8);
    painter.setClipPath(clip);
    drawShotBackground(document, painter, std::nullopt, nullptr);
    painter.restore();
}

ShotBackgroundSwatchView::ShotBackgroundSwatchView(ShotBackground background, QWidget* parent)
    : QWidget(parent), background_(std::move(background))
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void ShotBackgroundSwatchView::setBackground(ShotBackground background)
{
    background_ = std::move(background);
    update();
}

void ShotBackgroundSwatchView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintShotBackgroundSwatch(painter, background_, QSizeF(size()));
}

void paintShotBackgroundIcon(QPainter& painter, const QRectF& rect, const QColor& color)
{
    // Drawn in a 20 x 20 design space, scaled separately in each direction.
    QPainterPath outer;
    outer.addRoundedRect(QRectF(1, 3, 18, 14), 1.5, 1.5);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(5, 6, 10, 8), 0.5, 0.5);
    QPainterPath frame = outer;
    frame.addPath(inner);
    frame.setFillRule(Qt::OddEvenFill);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / 20, rect.height() / 20);
    painter.setClipPath(frame);
    const double opacity = painter.opacity();
    painter.setOpacity(opacity * 0.08);
    QPainterPath filled = outer;
    filled.addPath(inner);
    filled.setFillRule(Qt::WindingFill);
    painter.fillPath(filled, color);

    painter.setOpacity(opacity * 0.45);
    for (int row = 0; row < 7; ++row) {
        const double y = 3 + row * 2;
        for (double x = (row % 2 == 0) ? 1 : 3; x < 19; x += 4) {
            painter.fillRect(QRectF(x, y, 2, 2), color);
        }
    }
    QPen pen(color, 1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outer);
    painter.drawPath(inner);
    painter.restore();
}

ShotBackgroundIcon::ShotBackgroundIcon(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void ShotBackgroundIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintShotBackgroundIcon(painter, QRectF(rect()), palette().color(QPalette::WindowText));
}

void paintShotArrowStyleIcon(QPainter& painter, ShotArrowStyle style, QSizeF size, const QColor& color)
{
    const double w = size.width();
    const double h = size.height();
    ShotObject sample;
    sample.tool = ShotTool::arrow;
    sample.frame = QRectF(0, 0, w, h);
    sample.points = { QPointF(2, h - 3), QPointF(w - 2, 3) };
    sample.lineWidth = 1.8;
    sample.fontSize = 28;
    sample.arrowStyle = style;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(color);
    sample.drawArrow(painter);
    painter.restore();
}

ShotArrowStyleIcon::ShotArrowStyleIcon(ShotArrowStyle style, QWidget* parent) : QWidget(parent), style_(style)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(
        QString::fromLatin1(rawValue(style).data(), static_cast<qsizetype>(rawValue(style).size())));
}

void ShotArrowStyleIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintShotArrowStyleIcon(painter, style_, QSizeF(size()), palette().color(QPalette::WindowText));
}

} // namespace quillarbor

#include "moc_ShotSwatchViews.cpp"
