#include "app/screenshot/editor/view/ShotFillKindBar.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/view/ShotBackgroundPanel.h"
#include "app/screenshot/editor/view/ShotSwatchPainting.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/FloatingChrome.h"
#include "app/ui/SymbolIcons.h"

#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace quillarbor {

// Fill-kind bar ----------------------------------------------------------------------------

namespace {

constexpr int fillKindHeight = 42;
constexpr int fillKindPadding = 3;
constexpr int fillKindSpacing = 2;

// The tab icons, drawn in a 13-point square.
void paintFillKindIcon(
    QPainter& painter, ShotBackgroundTab tab, const QRectF& box, const QColor& color, qreal ratio)
{
    painter.save();
    painter.setPen(QPen(color, 1.3));
    painter.setBrush(Qt::NoBrush);
    const QRectF inner = box.adjusted(1, 1, -1, -1);
    switch (tab) {
    case ShotBackgroundTab::gradient: {
        painter.drawEllipse(inner);
        QPainterPath half;
        half.moveTo(inner.center().x(), inner.top());
        half.arcTo(inner, 90, 180);
        half.closeSubpath();
        painter.fillPath(half, color);
        break;
    }
    case ShotBackgroundTab::mesh:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        for (const QPointF& point : { QPointF(0.3, 0.35), QPointF(0.72, 0.3), QPointF(0.5, 0.72) }) {
            const QPointF centre
                = inner.topLeft() + QPointF(point.x() * inner.width(), point.y() * inner.height());
            painter.drawEllipse(centre, inner.width() * 0.2, inner.width() * 0.2);
        }
        break;
    case ShotBackgroundTab::wallpaper:
        painter.drawPixmap(box, symbolPixmap("photo", int(std::ceil(box.width())), color, ratio), QRectF());
        break;
    case ShotBackgroundTab::solid:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(inner, 2.5, 2.5);
        break;
    case ShotBackgroundTab::none:
        painter.setPen(QPen(color, 1.2, Qt::DashLine));
        painter.drawRoundedRect(inner, 2.5, 2.5);
        break;
    }
    painter.restore();
}

} // namespace

ShotFillKindBar::ShotFillKindBar(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(localizedText("Background"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
}

QSize ShotFillKindBar::sizeHint() const
{
    return { 220, fillKindHeight + 2 * fillKindPadding };
}

void ShotFillKindBar::setTab(ShotBackgroundTab tab)
{
    if (tab_ != tab) {
        tab_ = tab;
        setAccessibleDescription(localizedText(shotBackgroundTabTitle(tab)));
        update();
    }
}

QRect ShotFillKindBar::tileRect(ShotBackgroundTab tab) const
{
    const int count = int(std::size(allShotBackgroundTabs));
    const int index = int(std::ranges::find(allShotBackgroundTabs, tab) - std::begin(allShotBackgroundTabs));
    const double inner = width() - 2 * fillKindPadding - (count - 1) * fillKindSpacing;
    const double tile = inner / count;
    const int left = int(std::lround(fillKindPadding + index * (tile + fillKindSpacing)));
    const int right = int(std::lround(fillKindPadding + index * (tile + fillKindSpacing) + tile));
    return { left, fillKindPadding, right - left, fillKindHeight };
}

void ShotFillKindBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = isDarkAppearance();
    const QColor primary = palette().color(QPalette::WindowText);
    QColor track = primary;
    track.setAlphaF(0.05);
    painter.setPen(Qt::NoPen);
    painter.setBrush(track);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);

    // One size for every label: 10 points, down to four fifths where the longest needs it.
    QFont labelFont = font();
    labelFont.setPixelSize(10);
    const double room = tileRect(ShotBackgroundTab::gradient).width() - 2;
    for (ShotBackgroundTab tab : allShotBackgroundTabs) {
        if (QFontMetricsF(labelFont).horizontalAdvance(localizedText(shotBackgroundTabTitle(tab))) > room) {
            labelFont.setPixelSize(8);
        }
    }
    for (ShotBackgroundTab tab : allShotBackgroundTabs) {
        const QRectF tile = tileRect(tab);
        const bool selected = tab == tab_;
        FloatingSelectedChip::paint(painter, shotRoundedTile(tile, 9), dark, selected);
        QColor color = primary;
        if (!selected) {
            color.setAlphaF(0.6);
        }
        const double icon = 13;
        const double top = tile.top() + (tile.height() - icon - 3 - 12) / 2;
        paintFillKindIcon(
            painter, tab, QRectF(tile.center().x() - icon / 2, top, icon, icon), color, devicePixelRatioF());
        const QString label = localizedText(shotBackgroundTabTitle(tab));
        painter.setFont(labelFont);
        painter.setPen(color);
        const QString shown = QFontMetricsF(labelFont).elidedText(label, Qt::ElideRight, tile.width() - 2);
        painter.drawText(QRectF(tile.left(), top + icon + 3, tile.width(), 12),
            Qt::AlignHCenter | Qt::AlignVCenter, shown);
        if (selected && hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(shotRoundedTile(tile.adjusted(1, 1, -1, -1), 8));
        }
    }
}

void ShotFillKindBar::mousePressEvent(QMouseEvent* event)
{
    for (ShotBackgroundTab tab : allShotBackgroundTabs) {
        if (tileRect(tab).contains(event->position().toPoint())) {
            if (chosen) {
                chosen(tab);
            }
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void ShotFillKindBar::keyPressEvent(QKeyEvent* event)
{
    const auto* at = std::ranges::find(allShotBackgroundTabs, tab_);
    const auto index = at - std::begin(allShotBackgroundTabs);
    const auto count = std::ssize(allShotBackgroundTabs);
    std::ptrdiff_t next = index;
    if (event->key() == Qt::Key_Left) {
        next = std::max<std::ptrdiff_t>(index - 1, 0);
    } else if (event->key() == Qt::Key_Right) {
        next = std::min<std::ptrdiff_t>(index + 1, count - 1);
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    if (next != index && chosen) {
        chosen(allShotBackgroundTabs[next]);
    }
    event->accept();
}

} // namespace quillarbor

#include "moc_ShotFillKindBar.cpp"
