#pragma once

#include <QPolygonF>
#include <QRectF>
#include <QWidget>

#include <array>

namespace quillarbor {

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
