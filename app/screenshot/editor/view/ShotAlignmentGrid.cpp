#include "app/screenshot/editor/view/ShotAlignmentGrid.h"

#include "app/localization/LocalizedText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillarbor {

namespace {

constexpr double alignmentTolerance = 0.17;
constexpr double alignmentPositions[] = { 0, 0.5, 1 };

} // namespace

bool shotAlignmentCellSelected(double x, double y, const ShotBackground& background)
{
    return std::abs(background.alignmentX - x) < alignmentTolerance
        && std::abs(background.alignmentY - y) < alignmentTolerance;
}

ShotAlignmentGrid::ShotAlignmentGrid(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(localizedText("Alignment"));
    setFixedSize(sizeHint());
}

void ShotAlignmentGrid::setBackground(const ShotBackground& background)
{
    // Only the alignment shows; a drag of any other setting must not repaint the grid.
    const bool moved
        = background.alignmentX != background_.alignmentX || background.alignmentY != background_.alignmentY;
    background_ = background;
    if (moved) {
        update();
    }
}

QRect ShotAlignmentGrid::cellRect(int column, int row) const
{
    return { 4 + column * (20 + 3), 4 + row * (16 + 3), 20, 16 };
}

void ShotAlignmentGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = palette().color(QPalette::WindowText);
    QColor track = primary;
    track.setAlphaF(0.05);
    painter.setPen(Qt::NoPen);
    painter.setBrush(track);
    painter.drawRoundedRect(QRectF(rect()), 7, 7);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF cell = cellRect(column, row);
            const bool on
                = shotAlignmentCellSelected(alignmentPositions[column], alignmentPositions[row], background_);
            QColor dot = on ? palette().color(QPalette::Highlight) : primary;
            if (!on) {
                dot.setAlphaF(0.25);
            }
            painter.setPen(Qt::NoPen);
            painter.setBrush(dot);
            painter.drawEllipse(cell.center(), 3, 3);
            if (hasFocus() && column == focusColumn_ && row == focusRow_) {
                painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
                painter.setBrush(Qt::NoBrush);
                painter.drawRoundedRect(cell.adjusted(1, 1, -1, -1), 4, 4);
            }
        }
    }
}

void ShotAlignmentGrid::mousePressEvent(QMouseEvent* event)
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (cellRect(column, row).contains(event->position().toPoint())) {
                focusColumn_ = column;
                focusRow_ = row;
                if (chosen) {
                    chosen(alignmentPositions[column], alignmentPositions[row]);
                }
                return;
            }
        }
    }
}

void ShotAlignmentGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        focusColumn_ = std::max(focusColumn_ - 1, 0);
        break;
    case Qt::Key_Right:
        focusColumn_ = std::min(focusColumn_ + 1, 2);
        break;
    case Qt::Key_Up:
        focusRow_ = std::max(focusRow_ - 1, 0);
        break;
    case Qt::Key_Down:
        focusRow_ = std::min(focusRow_ + 1, 2);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (chosen) {
            chosen(alignmentPositions[focusColumn_], alignmentPositions[focusRow_]);
        }
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    update();
    event->accept();
}

} // namespace quillarbor

#include "moc_ShotAlignmentGrid.cpp"
