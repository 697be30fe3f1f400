#include "app/quickpanel/QuickPanelFilterChips.h"

#include "app/model/AppModel.h"
#include "app/quickpanel/QuickPanelBarStyle.h"
#include "app/quickpanel/QuickPanelShapeLayer.h"
#include "app/quickpanel/QuickPanelView.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/FloatingChrome.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quillarbor {

QuickPanelFilterChips::QuickPanelFilterChips(QuickPanelView& view, QWidget* parent)
    : QWidget(parent), view_(view)
{
    setObjectName(QStringLiteral("QuickPanelFilterChips"));
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

int QuickPanelFilterChips::idealWidth() const
{
    int total = 8;
    for (LibraryFilter filter : QuickPanelView::filters) {
        total += chipWidth(filter) + 2;
    }
    return total - 2;
}

void QuickPanelFilterChips::paintEvent(QPaintEvent*)
{
    const QuickPanelBarStyle style = QuickPanelBarStyle::current();
    QPainter painter(this);
    painter.setOpacity(QuickPanelBarStyle::contentOpacity(*this));
    painter.setRenderHint(QPainter::Antialiasing);
    style.paintCapsuleLayer(painter, rect());
    painter.setClipRect(rect().adjusted(2, 0, -2, 0));
    int x = 4 - scroll_;
    for (LibraryFilter filter : QuickPanelView::filters) {
        const int w = chipWidth(filter);
        const QRectF chip(x, 4, w, 28);
        const bool selected = view_.model().quickFilter() == filter;
        if (selected || chip.contains(hover_)) {
            QColor fill = selected ? palette().color(QPalette::Highlight) : style.capsuleFill();
            if (selected) {
                fill.setAlphaF(isDarkAppearance() ? 0.45f : 0.2f);
            }
            paintShapeLayer(painter, QStringLiteral("chip/") + fill.name(QColor::HexArgb), chip.toRect(),
                [chip, fill](QPainter& shape) {
                    shape.setPen(Qt::NoPen);
                    shape.setBrush(fill);
                    shape.drawPath(continuousCapsule(chip));
                });
        }
        QFont chipFont = font();
        chipFont.setBold(selected);
        painter.setFont(chipFont);
        painter.setPen(selected ? palette().color(QPalette::WindowText) : style.secondaryText());
        painter.drawText(chip, Qt::AlignCenter, QString::fromStdString(title(filter)));
        x += w + 2;
    }
}

void QuickPanelFilterChips::mouseMoveEvent(QMouseEvent* event)
{
    hover_ = event->position();
    update();
}

void QuickPanelFilterChips::leaveEvent(QEvent*)
{
    hover_ = QPointF(-1, -1);
    update();
}

void QuickPanelFilterChips::mousePressEvent(QMouseEvent* event)
{
    int x = 4 - scroll_;
    for (LibraryFilter filter : QuickPanelView::filters) {
        const int w = chipWidth(filter);
        if (event->position().x() >= x && event->position().x() < x + w) {
            view_.chooseFilter(filter);
            update();
            return;
        }
        x += w + 2;
    }
}

void QuickPanelFilterChips::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().x() != 0 ? event->angleDelta().x() : event->angleDelta().y();
    scroll_ = std::clamp(scroll_ - delta / 3, 0, std::max(0, idealWidth() - width()));
    update();
}

int QuickPanelFilterChips::chipWidth(LibraryFilter filter) const
{
    const QString language = QString::fromStdString(title(LibraryFilter::all));
    if (widthsFont_ != font().key() || widthsLanguage_ != language) {
        widthsFont_ = font().key();
        widthsLanguage_ = language;
        widths_.clear();
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        for (LibraryFilter each : QuickPanelView::filters) {
            widths_.emplace_back(each, metrics.horizontalAdvance(QString::fromStdString(title(each))) + 24);
        }
    }
    for (const auto& [each, width] : widths_) {
        if (each == filter) {
            return width;
        }
    }
    return 24;
}

} // namespace quillarbor
