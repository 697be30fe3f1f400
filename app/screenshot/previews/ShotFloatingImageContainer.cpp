#include "app/screenshot/previews/ShotFloatingImageContainer.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>

namespace quillarbor {

ShotFloatingImageContainer::ShotFloatingImageContainer(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_Hover);
}

void ShotFloatingImageContainer::setInteraction(QWidget* interaction)
{
    interaction_ = interaction;
    interaction_->setParent(this);
    interaction_->setGeometry(rect());
    interaction_->lower();
}

void ShotFloatingImageContainer::setRestingPosition(QPoint position)
{
    restingPosition_ = position;
    move(restingPosition_ + QPoint(qRound(translationX_), 0));
}

void ShotFloatingImageContainer::applyLayer(double translationX, double opacity)
{
    translationX_ = translationX;
    move(restingPosition_ + QPoint(qRound(translationX), 0));
    layerOpacity_ = opacity;
    applyOpacity();
}

void ShotFloatingImageContainer::setShelfOpacity(double opacity)
{
    if (shelfOpacity_ != opacity) {
        shelfOpacity_ = opacity;
        applyOpacity();
    }
}

void ShotFloatingImageContainer::applyOpacity()
{
    const double opacity = shownOpacity();
    // The effect renders the tile offscreen; it is there only while the tile is see-through,
    // and it is the only one in the tile: Qt draws an effect inside another from the wrong place.
    if (opacity < 1.0) {
        if (opacity_ == nullptr) {
            opacity_ = new QGraphicsOpacityEffect(this);
            setGraphicsEffect(opacity_);
        }
        opacity_->setOpacity(opacity);
    } else if (opacity_ != nullptr) {
        setGraphicsEffect(nullptr); // deletes the effect
        opacity_ = nullptr;
    }
}

void ShotFloatingImageContainer::resizeEvent(QResizeEvent*)
{
    if (interaction_ != nullptr) {
        interaction_->setGeometry(rect());
    }
    if (onLayout) {
        onLayout(rect());
    }
}

void ShotFloatingImageContainer::paintEvent(QPaintEvent*)
{
    if (paint_) {
        QPainter painter(this);
        paint_(painter, rect());
    }
}

void ShotFloatingImageContainer::enterEvent(QEnterEvent*)
{
    if (onHover) {
        onHover(true);
    }
}

void ShotFloatingImageContainer::leaveEvent(QEvent*)
{
    if (onHover) {
        onHover(false);
    }
}

} // namespace quillarbor

#include "moc_ShotFloatingImageContainer.cpp"
