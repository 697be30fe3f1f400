#include "app/screenshot/editor/view/ShotEditorTopBar.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/view/ShotFloatingStrip.h"
#include "app/ui/AppAppearance.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace quillarbor {

namespace {

constexpr int topBarRowHeight = 56;
constexpr int glyphBox = 20;

QHBoxLayout* stripRow(ShotFloatingStrip* strip)
{
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(2);
    return row;
}

} // namespace

ShotWindowDragArea::ShotWindowDragArea(bool showsGlyph, QWidget* parent)
    : QWidget(parent), showsGlyph_(showsGlyph)
{
    if (showsGlyph) {
        setFixedSize(36, 32);
        setAccessibleName(QStringLiteral("Quillarbor"));
    } else {
        setMinimumSize(8, 32);
        setMaximumHeight(32);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

QSize ShotWindowDragArea::sizeHint() const
{
    return showsGlyph_ ? QSize(36, 32) : QSize(8, 32);
}

void ShotWindowDragArea::paintEvent(QPaintEvent*)
{
    if (!showsGlyph_) {
        return;
    }
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const QImage glyph = makeAppGlyphImage(palette().color(QPalette::WindowText), ratio);
    // The 18-point glyph fits a 20-point box at the leading edge, centred in it.
    const QRectF box(0, (height() - glyphBox) / 2.0, glyphBox, glyphBox);
    const QSizeF size = QSizeF(glyph.size()) / glyph.devicePixelRatio();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(box.center() - QPointF(size.width(), size.height()) / 2, size), glyph);
}

void ShotWindowDragArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && window()->windowHandle()) {
        window()->windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

ShotEditorTopBar::ShotEditorTopBar(QWidget* parent)
    : QWidget(parent), glyph_(new ShotWindowDragArea(true, this)),
      toolStrip_(new ShotFloatingStrip(21, this)), spacer_(new ShotWindowDragArea(false, this)),
      actionStrip_(new ShotFloatingStrip(21, this))
{
    setFixedHeight(topBarRowHeight);
    auto* row = new QHBoxLayout(this);
    // The window manager draws the title bar, so the bar starts at the edge, not after
    // traffic-light buttons.
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(4);
    row->addWidget(glyph_, 0, Qt::AlignVCenter);
    row->addWidget(toolStrip_, 0, Qt::AlignVCenter);
    row->addWidget(spacer_, 1, Qt::AlignVCenter);
    row->addWidget(actionStrip_, 0, Qt::AlignVCenter);
    stripRow(toolStrip_);
    stripRow(actionStrip_);
    toolStrip_->setAccessibleName(localizedText("Tools"));
    actionStrip_->setAccessibleName(localizedText("Actions"));
}

QHBoxLayout& ShotEditorTopBar::toolRow() const
{
    return *static_cast<QHBoxLayout*>(toolStrip_->layout());
}

QHBoxLayout& ShotEditorTopBar::actionRow() const
{
    return *static_cast<QHBoxLayout*>(actionStrip_->layout());
}

} // namespace quillarbor

#include "moc_ShotEditorTopBar.cpp"
