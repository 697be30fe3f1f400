#include "app/screenshot/editor/view/ShotColorSwatchButton.h"

#include "app/localization/LocalizedText.h"

#include <QPainter>

namespace quillarbor {

ShotColor annotationSwatchColor(std::uint32_t rgb)
{
    return { ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1 };
}

ShotColorSwatchButton::ShotColorSwatchButton(QColor color, QWidget* parent)
    : QToolButton(parent), color_(color)
{
    setAccessibleName(localizedText("Annotation color"));
    setToolTip(color.name(QColor::HexRgb).toUpper());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(22, 22);
}

void ShotColorSwatchButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ring = palette().color(QPalette::WindowText);
    ring.setAlphaF(0.18);
    // A hairline at any scale, so the darkest swatch keeps its edge on a dark panel.
    painter.setPen(QPen(ring, 0));
    painter.setBrush(color_);
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

} // namespace quillarbor

#include "moc_ShotColorSwatchButton.cpp"
