#pragma once

#include <QColor>
#include <QFont>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <array>

class QPainter;

namespace quillarbor {

// The drawing that the capture's overlay, its hints and the scrolling-capture outline share.
// Rectangles are in bottom-up points of a view whose bottom-left corner is the bottom-left
// corner of `bounds`; the painter paints that view top-down, as for any widget.

// The accent of selections, corner marks and text blocks.
QColor regionAccentColour();
// Dims everything of `bounds` outside `region` by `dimOpacity` (0 to 1; 0 leaves it as it is),
// then draws a dark and a light line round the region and its accent corner marks.
void drawRegionOutline(QPainter& painter, const QRectF& bounds, const QRectF& region, double dimOpacity);
// A dark pill with one line of white text next to `region`, placed by feedbackLabelRect; a
// text too wide for the view ends in "…".
void drawRegionLabel(QPainter& painter, const QString& text, const QRectF& region, const QRectF& bounds);
// The labels' font, 11 points: proportional, or monospaced for the magnifier's colour readout.
QFont regionLabelFont(bool monospaced);

// The four corner marks of a region outline, each a two-segment line with 12-point arms, in
// bottom-up view points. They lie just outside the region (moved out by half their width), so
// nothing of ours shows inside a region grabbed while the outline is up.
std::array<QPolygonF, 4> regionOutlineCornerMarks(const QRectF& region);
inline constexpr double regionOutlineCornerWidth = 1.5;

// Marks the region of a running scrolling capture on its screen: a two-tone outline and
// accent corner marks (and, with a compositing manager, a light dimming outside). The window
// is shaped to the ring around the region, so the region itself shows the live screen and
// grabs of it never contain the outline. `selection` is in the view's bottom-up points.
class ScrollCaptureRegionView final : public QWidget {
public:
    explicit ScrollCaptureRegionView(bool translucent = false);

    void setSelection(const QRectF& selection);
    const QRectF& selection() const { return selection_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF toWidget(const QRectF& rect) const;
    void updateShape();

    QRectF selection_;
    bool translucent_;
};

} // namespace quillarbor
