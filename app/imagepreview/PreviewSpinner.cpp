#include "app/imagepreview/PreviewSpinner.h"

#include <QPainter>

namespace quillarbor {

PreviewSpinner::PreviewSpinner(int diameter, QWidget* parent) : QWidget(parent), diameter_(diameter)
{
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_.setInterval(80);
    connect(&timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % 12;
        update();
    });
}

void PreviewSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const double radius = std::min(width(), height()) / 2.0;
    QColor color = palette().color(QPalette::WindowText);
    for (int spoke = 0; spoke < 12; ++spoke) {
        const int age = (step_ - spoke + 12) % 12;
        color.setAlphaF(1.0 - age / 13.0);
        QPen pen(color, std::max(1.5, radius / 5.0), Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.save();
        painter.rotate(spoke * 30.0);
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.9));
        painter.restore();
    }
}

void PreviewSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    timer_.start();
}

void PreviewSpinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    timer_.stop();
}

} // namespace quillarbor

#include "moc_PreviewSpinner.cpp"
