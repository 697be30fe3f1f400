#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include <utility>
#include <vector>

namespace quillarbor {

// The geometry and timing of the panel's drawer motion, free of any widget. Coordinates have
// y growing upward from the panel's bottom edge (y = 0); times are seconds of the steady clock.
namespace QuickPanelDrawerMotion {

struct Shape {
    QRectF frame;
    double topRadius = 0;
    double bottomRadius = 0;
    float contentOpacity = 0;
    double contentScale = 1;
    double contentOffsetY = 0; // negative moves the content down
};

// Quintic smootherstep of x clamped to 0...1.
double smootherstep(double x);
// The outline at an openness (0 closed, 1 open) for a panel of this size: it grows out of the
// middle of the bottom edge.
Shape shape(double openness, double width, double height);
// The outline as a closed path, with single quadratic curves for corners.
QPainterPath path(const Shape& shape);
// Everything outside the outline within the bounds grown by 32 points (even-odd), where the
// shadow may fall.
QPainterPath exteriorPath(const Shape& shape, double width, double height);
// Seconds a motion lasts that starts at this openness.
double duration(bool opening, double startOpenness);

struct Timeline {
    bool opening = true;
    double startOpenness = 0;
    double startOpacity = 0;
    double startTime = 0;
    double duration = 0;

    // (openness, visibility) at progress p, clamped to 0...1.
    std::pair<double, double> sample(double progress) const;
};

// A card of the strip gathered into the closed drawer's pile. Unlike the outline, cards live
// in the strip's top-down coordinates.
struct DrawerCard {
    int index = 0; // the card's place in the strip
    QPointF translation; // from the card's centre to its place in the pile
    double scale = 1; // in the pile; never above 1
};

// Gathers the visible cards (index and rectangle, any order) into a pile at the bottom middle
// of the visible area, for a drawer `width` wide: each fits 76 by 96 points, fanned sideways
// by 3 points a card (at most 12 from the middle) and lifted a point per card from the middle.
// The rectangles and the area share one top-down coordinate space whose x spans the drawer.
std::vector<DrawerCard> gatherCards(
    std::vector<std::pair<int, QRectF>> cards, const QRectF& visibleArea, double width);
// Where a gathered card of this rectangle is drawn at an openness: scaled about its centre and
// moved towards the pile as the drawer closes; the identity when fully open.
QTransform cardTransform(const DrawerCard& card, const QRectF& rect, double openness);

} // namespace QuickPanelDrawerMotion

} // namespace quillarbor
