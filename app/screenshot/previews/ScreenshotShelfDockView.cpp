#include "app/screenshot/previews/ScreenshotShelfDockView.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/previews/ScreenshotShelfDockState.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/SymbolIcons.h"

#include <QEvent>
#include <QPainter>

namespace quillarbor {

namespace {

// A rectangle with its screen-edge corners square and its interior corners rounded.
QPainterPath dockEdgePath(const QRectF& rect, double radius, bool edgeOnLeft)
{
    const double r = std::min(radius, std::min(rect.width(), rect.height()) / 2.0);
    QPainterPath path;
    if (edgeOnLeft) {
        path.moveTo(rect.topLeft());
        path.lineTo(rect.right() - r, rect.top());
        path.arcTo(QRectF(rect.right() - 2 * r, rect.top(), 2 * r, 2 * r), 90, -90);
        path.lineTo(rect.right(), rect.bottom() - r);
        path.arcTo(QRectF(rect.right() - 2 * r, rect.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
        path.lineTo(rect.bottomLeft());
    } else {
        path.moveTo(rect.topRight());
        path.lineTo(rect.right(), rect.bottom());
        path.lineTo(rect.left() + r, rect.bottom());
        path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
        path.lineTo(rect.left(), rect.top() + r);
        path.arcTo(QRectF(rect.left(), rect.top(), 2 * r, 2 * r), 180, -90);
    }
    path.closeSubpath();
    return path;
}

QColor dockMaterial(bool dark)
{
    return dark ? QColor(44, 44, 48, 236) : QColor(246, 246, 248, 240);
}

QColor dockPrimary(bool dark)
{
    return dark ? QColor(242, 242, 247) : QColor(28, 28, 30);
}

} // namespace

ScreenshotShelfDockView::ScreenshotShelfDockView(ScreenshotShelfDockState& state, QWidget* parent)
    : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("shelfDockView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    connect(&state_, &ScreenshotShelfDockState::changed, this, [this] {
        refreshTexts();
        update();
    });
    refreshTexts();
}

void ScreenshotShelfDockView::refreshTexts()
{
    setAccessibleName(
        localizedText("Recent Screenshots") + QStringLiteral(" ") + QString::number(state_.count()));
    setAccessibleDescription(localizedText("Drag along the screen edge to move it."));
}

void ScreenshotShelfDockView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        refreshTexts();
        update();
    }
    QWidget::changeEvent(event);
}

QRectF ScreenshotShelfDockView::tabRect() const
{
    const double shift = state_.isLeft() ? -state_.offset() : state_.offset();
    return QRectF(shift, (height() - tabHeight) / 2.0, width(), tabHeight);
}

QRectF ScreenshotShelfDockView::handleRect() const
{
    const double x = state_.isLeft() ? 0.0 : width() - handleWidth;
    return QRectF(x, (height() - tabHeight) / 2.0, handleWidth, tabHeight);
}

QPainterPath ScreenshotShelfDockView::outline() const
{
    QPainterPath shape = state_.expanded() ? dockEdgePath(tabRect(), tabRadius, state_.isLeft())
                                           : dockEdgePath(handleRect(), 4, state_.isLeft());
    QPainterPath bounds;
    bounds.addRect(rect());
    return shape.intersected(bounds);
}

QString ScreenshotShelfDockView::shownTitle() const
{
    QFont font = this->font();
    font.setPixelSize(11);
    font.setWeight(QFont::Medium);
    return QFontMetrics(font).elidedText(localizedText("Recent Screenshots"), Qt::ElideRight, titleWidth);
}

void ScreenshotShelfDockView::paintEvent(QPaintEvent*)
{
    const bool dark = isDarkAppearance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect());
    const QColor primary = dockPrimary(dark);
    const QColor secondary = dark ? QColor(174, 174, 178) : QColor(99, 99, 102);
    const qreal ratio = devicePixelRatioF();
    if (!state_.expanded()) {
        const QRectF handle = handleRect();
        const QPainterPath path = dockEdgePath(handle.adjusted(0.5, 0.5, -0.5, -0.5), 4, state_.isLeft());
        // A faint halo in place of a shadow: it stays inside the window's shape.
        painter.strokePath(path, QPen(QColor(0, 0, 0, 30), 1.5));
        painter.fillPath(path, dockMaterial(dark));
        QColor border = primary;
        border.setAlphaF(0.22);
        painter.strokePath(
            dockEdgePath(handle.adjusted(0.75, 0.75, -0.75, -0.75), 4, state_.isLeft()), QPen(border, 0.5));
        QColor grip = primary;
        grip.setAlphaF(0.45);
        const QRectF gripRect(handle.center().x() - 1.0, handle.center().y() - 7.0, 2.0, 14.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(grip);
        painter.drawRoundedRect(gripRect, 1.0, 1.0);
        return;
    }
    const QRectF tab = tabRect();
    const QPainterPath path = dockEdgePath(tab.adjusted(0.5, 0.5, -0.5, -0.5), tabRadius, state_.isLeft());
    painter.strokePath(path, QPen(QColor(0, 0, 0, 30), 1.5));
    painter.fillPath(path, dockMaterial(dark));
    painter.strokePath(path, QPen(dark ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 30), 1.0));

    QFont font = this->font();
    font.setPixelSize(11);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int centre = static_cast<int>(tab.center().y());
    int x = static_cast<int>(tab.left()) + 10;
    const int right = static_cast<int>(tab.right()) - 10;
    painter.drawPixmap(QPoint(x, centre - 7), symbolPixmap("photo.stack", 14, primary, ratio));
    x += 14 + 5;
    const QString count = QString::number(state_.count());
    const int countWidth = metrics.horizontalAdvance(count);
    // The chevron and the count keep their room; the title gives way.
    const int room = std::max(0, std::min(titleWidth, right - 10 - 5 - countWidth - 5 - x));
    const QString title = metrics.elidedText(localizedText("Recent Screenshots"), Qt::ElideRight, room);
    painter.setPen(primary);
    painter.drawText(
        QRect(x, static_cast<int>(tab.top()), room, tabHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
    x += std::min(metrics.horizontalAdvance(title), room) + 5;
    painter.setPen(secondary);
    painter.drawText(QRect(x, static_cast<int>(tab.top()), countWidth, tabHeight),
        Qt::AlignLeft | Qt::AlignVCenter, count);
    const QPixmap chevron = symbolPixmap("chevron.down", 10, primary, ratio);
    painter.save();
    painter.translate(right - 5, centre);
    if (!state_.isTop()) {
        painter.rotate(180);
    }
    painter.drawPixmap(QPoint(-5, -5), chevron);
    painter.restore();
}

} // namespace quillarbor

#include "moc_ScreenshotShelfDockView.cpp"
