#include "app/screenshot/editor/view/ShotSwatchGrid.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/view/ShotSwatchImageNotifier.h"
#include "app/ui/SymbolIcons.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace quillarbor {

namespace {

constexpr int swatchColumns = 4;
constexpr int swatchSpacing = 8;
constexpr int swatchHeight = 36;

} // namespace

// Swatch grid ------------------------------------------------------------------------------

ShotSwatchGrid::ShotSwatchGrid(QString title, const ShotSwatchPainting& painting, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), painting_(painting)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(localizedText(title_.toStdString()));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A picture painted for another grid may be the one this grid waits for.
    connect(
        &ShotSwatchImageNotifier::shared(), &ShotSwatchImageNotifier::painted, this, [this] { update(); });
}

void ShotSwatchGrid::setSwatches(std::vector<ShotBackgroundSwatch> swatches, bool showsAddImage)
{
    const bool resized = swatches.size() != swatches_.size() || showsAddImage != addImage_;
    // The panel sets its swatches again after every edit; the same tiles need no new paint.
    const bool same = !resized
        && std::equal(swatches.begin(), swatches.end(), swatches_.begin(),
            [](const ShotBackgroundSwatch& a, const ShotBackgroundSwatch& b) {
                return a.id == b.id && a.fill == b.fill;
            });
    swatches_ = std::move(swatches);
    addImage_ = showsAddImage;
    current_ = std::clamp(current_, 0, std::max(tileCount() - 1, 0));
    if (resized) {
        updateGeometry();
    }
    if (!same) {
        update();
    }
}

void ShotSwatchGrid::setCurrentFill(const ShotBackground& fill)
{
    // Only which tile is marked shows of the fill: padding or corners move nothing here.
    const int before = selectedIndex();
    currentFill_ = fill;
    if (selectedIndex() != before) {
        update();
    }
}

int ShotSwatchGrid::selectedIndex() const
{
    for (std::size_t index = 0; index < swatches_.size(); ++index) {
        if (swatches_[index].fill.hasSameFill(currentFill_)) {
            return int(index);
        }
    }
    return -1;
}

int ShotSwatchGrid::tileCount() const
{
    return int(swatches_.size()) + (addImage_ ? 1 : 0);
}

int ShotSwatchGrid::heightForWidth(int) const
{
    const int rows = (tileCount() + swatchColumns - 1) / swatchColumns;
    return rows == 0 ? 0 : rows * swatchHeight + (rows - 1) * swatchSpacing;
}

QSize ShotSwatchGrid::sizeHint() const
{
    return { 220, heightForWidth(220) };
}

QSize ShotSwatchGrid::minimumSizeHint() const
{
    return { swatchColumns * 10 + (swatchColumns - 1) * swatchSpacing, heightForWidth(220) };
}

QRect ShotSwatchGrid::tileRect(int index) const
{
    const double column = (width() - (swatchColumns - 1) * swatchSpacing) / double(swatchColumns);
    const int row = index / swatchColumns;
    const int col = index % swatchColumns;
    const int left = int(std::lround(col * (column + swatchSpacing)));
    const int right = int(std::lround(col * (column + swatchSpacing) + column));
    return { left, row * (swatchHeight + swatchSpacing), right - left, swatchHeight };
}

void ShotSwatchGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal ratio = devicePixelRatioF();
    const QColor primary = palette().color(QPalette::WindowText);
    const int selected = selectedIndex();
    for (int index = 0; index < tileCount(); ++index) {
        const QRectF tile = tileRect(index);
        if (index < int(swatches_.size())) {
            const ShotBackground& fill = swatches_[std::size_t(index)].fill;
            const QSize pixels = (tile.size() * ratio).toSize();
            const QImage picture = shotSwatchImage(fill, pixels, ratio, painting_);
            if (picture.isNull()) {
                // Until the picture is painted, the fill's base colour.
                painter.setPen(Qt::NoPen);
                painter.setBrush(fill.color.toQColor());
                painter.drawPath(shotRoundedTile(tile, shotSwatchRadius));
            } else {
                painter.drawImage(tile.topLeft(), picture);
            }
            if (index == selected) {
                painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawPath(shotRoundedTile(tile.adjusted(1, 1, -1, -1), shotSwatchRadius - 1));
            } else {
                QColor ring = primary;
                ring.setAlphaF(0.08);
                painter.setPen(QPen(ring, 0.5));
                painter.setBrush(Qt::NoBrush);
                painter.drawPath(shotRoundedTile(tile.adjusted(0.25, 0.25, -0.25, -0.25), shotSwatchRadius));
            }
        } else {
            QColor fill = primary;
            fill.setAlphaF(0.05);
            QColor ring = primary;
            ring.setAlphaF(0.1);
            painter.setPen(QPen(ring, 0.5));
            painter.setBrush(fill);
            painter.drawPath(shotRoundedTile(tile.adjusted(0.25, 0.25, -0.25, -0.25), shotSwatchRadius));
            QColor secondary = primary;
            secondary.setAlphaF(0.6);
            const int symbol = 13;
            painter.drawPixmap(QRectF(tile.center() - QPointF(symbol, symbol) / 2, QSizeF(symbol, symbol)),
                symbolPixmap("plus", symbol, secondary, ratio), QRectF());
        }
        if (hasFocus() && index == current_) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(shotRoundedTile(tile.adjusted(-1.5, -1.5, 1.5, 1.5), shotSwatchRadius + 1.5));
        }
    }
}

void ShotSwatchGrid::activate(int index)
{
    if (index < 0 || index >= tileCount()) {
        return;
    }
    current_ = index;
    update();
    if (index < int(swatches_.size())) {
        if (chosen) {
            // A copy: choosing rebuilds the sections this swatch came from.
            const ShotBackgroundSwatch swatch = swatches_[std::size_t(index)];
            chosen(swatch);
        }
    } else if (addImage) {
        addImage();
    }
}

void ShotSwatchGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    for (int index = 0; index < tileCount(); ++index) {
        if (tileRect(index).contains(event->position().toPoint())) {
            activate(index);
            return;
        }
    }
}

void ShotSwatchGrid::keyPressEvent(QKeyEvent* event)
{
    int next = current_;
    switch (event->key()) {
    case Qt::Key_Left:
        next -= 1;
        break;
    case Qt::Key_Right:
        next += 1;
        break;
    case Qt::Key_Up:
        next -= swatchColumns;
        break;
    case Qt::Key_Down:
        next += swatchColumns;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        activate(current_);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (next >= 0 && next < tileCount()) {
        current_ = next;
        update();
    }
    event->accept();
}

} // namespace quillarbor

#include "moc_ShotSwatchGrid.cpp"
