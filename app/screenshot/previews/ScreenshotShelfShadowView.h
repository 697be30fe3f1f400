#pragma once

#include "app/screenshot/previews/PreviewLayer.h"

#include <QImage>
#include <QWidget>

#include <utility>
#include <vector>

namespace quillarbor {

// A soft black band whose two ends fade out: the shade beside a tile pushed against the screen
// edge (darkest at that edge), or the fold's band across the bar. It never takes the mouse,
// starts invisible and shows only through its opacity, animated on the injected clock under
// one key, so a new fade or flash replaces the running one. Main thread.
class ScreenshotShelfShadowView final : public QWidget {
    Q_OBJECT
public:
    ScreenshotShelfShadowView(base::Scheduler& clock, QWidget* parent);

    // Edge band: horizontal, darkest at the left (at the right when flipped). Fold band:
    // vertical, symmetric about its middle, darkest toward the bottom (the top when flipped).
    void configure(bool edge, bool flipped);
    bool isEdge() const { return edge_; }
    bool isFlipped() const { return flipped_; }

    // To a resting opacity, from the one shown when the duration is positive.
    void fadeShadow(double target, double duration);
    // Up to the peak (never below what shows) within the first 8 % of the duration, gone again
    // at 32 %; its resting opacity is 0.
    void flashShadow(double peak, double duration);
    double opacity() const { return layer_.value(LayerProperty::opacity); }
    double presentedOpacity() const { return layer_.presented(LayerProperty::opacity); }

    // The band's darkness (alpha) along its axis, 0 at its darkest end.
    static const std::vector<std::pair<double, double>>& edgeStops();
    static const std::vector<std::pair<double, double>>& foldStops();
    // The band as drawn at full opacity, its ends faded over 22 % of their length each.
    QImage band() const;
    // A see-through buffer of `size` points at `ratio` pixels a point, for a picture composed
    // off the window; null when it cannot be made.
    static QImage clearBuffer(QSizeF size, qreal ratio);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PreviewLayer layer_;
    bool edge_ = false;
    bool flipped_ = false;
    QImage cache_;
};

} // namespace quillarbor
