#include "app/settings/ShortcutKeycapsView.h"

#include <QPainter>
#include <QPainterPath>

namespace quillarbor {

namespace {

int capWidth(const QFontMetrics& metrics, const QString& text, bool compact)
{
    return std::max(compact ? 19 : 24, metrics.horizontalAdvance(text) + (compact ? 8 : 12));
}

} // namespace

ShortcutKeycapsView::ShortcutKeycapsView(HotKeyConfiguration configuration, bool compact, QWidget* parent)
    : QWidget(parent), configuration_(std::move(configuration)), compact_(compact)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QStringList ShortcutKeycapsView::capTexts(const HotKeyConfiguration& configuration)
{
    QStringList caps;
    for (const std::string& part : configuration.displayParts()) {
        caps << QString::fromStdString(part);
    }
    return caps;
}

void ShortcutKeycapsView::setConfiguration(HotKeyConfiguration configuration)
{
    configuration_ = std::move(configuration);
    updateGeometry();
    update();
}

QFont ShortcutKeycapsView::capFont() const
{
    QFont capFont = font();
    capFont.setPointSizeF(capFont.pointSizeF() * (compact_ ? 0.78 : 0.88));
    capFont.setWeight(QFont::Medium);
    return capFont;
}

QSize ShortcutKeycapsView::sizeHint() const
{
    const QFontMetrics metrics(capFont());
    int width = 0;
    const QStringList caps = capTexts(configuration_);
    for (const QString& cap : caps) {
        width += capWidth(metrics, cap, compact_);
    }
    width += (static_cast<int>(caps.size()) - 1) * (compact_ ? 2 : 4);
    return { width, compact_ ? 18 : 22 };
}

void ShortcutKeycapsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(capFont());
    const QFontMetrics metrics(painter.font());
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(0.10f);
    QColor edge = palette().color(QPalette::WindowText);
    edge.setAlphaF(0.16f);
    qreal x = 0;
    const qreal height = compact_ ? 18 : 22;
    const qreal top = (this->height() - height) / 2.0;
    for (const QString& cap : capTexts(configuration_)) {
        const qreal width = capWidth(metrics, cap, compact_);
        const QRectF box(x + 0.5, top + 0.5, width - 1, height - 1);
        painter.setPen(QPen(edge, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 4, 4);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(box, Qt::AlignCenter, cap);
        x += width + (compact_ ? 2 : 4);
    }
}

} // namespace quillarbor

#include "moc_ShortcutKeycapsView.cpp"
