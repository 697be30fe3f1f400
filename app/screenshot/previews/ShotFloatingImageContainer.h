#pragma once

#include <QPoint>
#include <QWidget>

#include <functional>

class QGraphicsOpacityEffect;

namespace quillarbor {

// The root of one tile: the drag view underneath fills it, the overlay paints the card on it,
// and only the overlay's close button and control bar lie above the drag view, so every other
// press reaches the drag view. The shelf places it by its resting position; the drag view's
// layer moves it from there and fades it.
class ShotFloatingImageContainer final : public QWidget {
    Q_OBJECT
public:
    explicit ShotFloatingImageContainer(QWidget* parent = nullptr);

    void setInteraction(QWidget* interaction);
    void setPainter(std::function<void(QPainter&, const QRect&)> paint) { paint_ = std::move(paint); }
    std::function<void(const QRect&)> onLayout;
    std::function<void(bool hovering)> onHover;

    void setRestingPosition(QPoint position);
    QPoint restingPosition() const { return restingPosition_; }
    // Where the layer shows the tile: offset sideways from its resting place, at this opacity.
    void applyLayer(double translationX, double opacity);
    // The shelf's own fade of the tile (its expiry), on top of the drag view's.
    void setShelfOpacity(double opacity);
    double shownOpacity() const { return layerOpacity_ * shelfOpacity_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QWidget* interaction_ = nullptr;
    std::function<void(QPainter&, const QRect&)> paint_;
    QPoint restingPosition_;
    void applyOpacity();

    double translationX_ = 0.0;
    double layerOpacity_ = 1.0;
    double shelfOpacity_ = 1.0;
    QGraphicsOpacityEffect* opacity_ = nullptr;
};

} // namespace quillarbor
