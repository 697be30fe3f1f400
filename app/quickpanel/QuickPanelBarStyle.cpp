#include "app/quickpanel/QuickPanelBarStyle.h"

#include "app/quickpanel/QuickPanelRootWidget.h"
#include "app/quickpanel/QuickPanelShapeLayer.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/FloatingChrome.h"

#include <QPainter>
#include <QPainterPath>

namespace quillarbor {

namespace {

// The desktop's wish for increased contrast; one panel per process, set by its root widget.
bool increasedContrast = false;

} // namespace

QuickPanelBarStyle QuickPanelBarStyle::current()
{
    return QuickPanelBarStyle(isDarkAppearance(), increasedContrast);
}

void QuickPanelBarStyle::setIncreasedContrast(bool on)
{
    increasedContrast = on;
}

double QuickPanelBarStyle::contentOpacity(const QWidget& part)
{
    const auto* root = qobject_cast<const QuickPanelRootWidget*>(part.parentWidget());
    return root ? root->contentOpacity() : 1.0;
}

QString QuickPanelBarStyle::key() const
{
    return QString::number(dark_) + (increasedContrast_ ? QStringLiteral("c") : QString());
}

QColor QuickPanelBarStyle::secondaryText() const
{
    if (increasedContrast_) {
        return dark_ ? QColor(255, 255, 255, 230) : QColor(0, 0, 0, 220);
    }
    return dark_ ? QColor(255, 255, 255, 160) : QColor(0, 0, 0, 150);
}

QColor QuickPanelBarStyle::capsuleFill() const
{
    return dark_ ? QColor(255, 255, 255, 22) : QColor(0, 0, 0, 12);
}

QColor QuickPanelBarStyle::capsuleStroke() const
{
    if (increasedContrast_) {
        return dark_ ? QColor(255, 255, 255, 140) : QColor(0, 0, 0, 130);
    }
    return dark_ ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 22);
}

QColor QuickPanelBarStyle::rim() const
{
    if (increasedContrast_) {
        return dark_ ? QColor(255, 255, 255, 170) : QColor(0, 0, 0, 160);
    }
    return dark_ ? QColor(255, 255, 255, 46) : QColor(0, 0, 0, 46);
}

void QuickPanelBarStyle::paintCapsuleLayer(QPainter& painter, const QRect& rect) const
{
    paintShapeLayer(painter, QStringLiteral("capsule/") + key(), rect, [this, rect](QPainter& shape) {
        const QPainterPath path = continuousRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 18);
        shape.fillPath(path, capsuleFill());
        shape.setPen(QPen(capsuleStroke(), 1));
        shape.drawPath(path);
    });
}

} // namespace quillarbor
