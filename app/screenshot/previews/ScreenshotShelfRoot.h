#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <vector>

namespace quillarbor {

namespace base {
class Scheduler;
}

class ScreenshotShelfShadowView;

// The stack as drawn while it moves: each tile's picture, cached at rest, at its place in the
// root, clipped to the stack's viewport. While every tile rests in its slot, `sheet` holds the
// whole stack in one picture, drawn at `sheetAt` in place of the tiles' own.
struct ScreenshotShelfStackPicture {
    struct Tile {
        QPixmap picture;
        QPointF at;
        double opacity = 1.0;
    };
    std::vector<Tile> tiles;
    QRectF clip;
    QPixmap sheet;
    QPointF sheetAt;
};

// The shelf panel's content: the viewport with the stack's scroll view (whose offset is ours)
// and the count bar along the panel's screen edge. While `holdsLayout` is set its own layout
// leaves the scroll view and the bar where the shelf's motion puts them.
class ScreenshotShelfRoot final : public QWidget {
    Q_OBJECT
public:
    explicit ScreenshotShelfRoot(base::Scheduler& clock, QWidget* parent = nullptr);

    bool holdsLayout = false;
    bool isTop() const { return isTop_; }
    bool isLeft() const { return isLeft_; }
    void setTop(bool top);
    void setLeft(bool left);

    // The clip of the stack and the document inside it, flipped: y grows down from the top.
    QWidget& scroll() { return *scroll_; }
    QWidget& document() { return *document_; }
    QPointer<QWidget> bar;

    // Lays out the scroll view and the bar unless the layout is held.
    void layoutChildren();

    // The fold boundary (y in the root) with the fold's band across it.
    void moveFold(double boundary);
    double foldBoundary() const { return foldBoundary_; }
    // The shade against the screen-side edge beside a tile pushed `distance` toward it (rect in
    // the root); with the stack's outer 18 points faded while it shows. A distance of 0 hides it,
    // over `duration`, and with duration 0 ends the fade too.
    void showEdgeShade(const QRectF& rect, double distance, double duration);
    // The shade beside the part of a tile's `content` inside the stack's viewport; hidden when
    // the content is not in the stack.
    void showEdgeShade(QWidget& content, double distance, double duration);
    bool edgeFaded() const { return edgeFaded_; }
    ScreenshotShelfShadowView& edgeShade() { return *edgeShade_; }
    ScreenshotShelfShadowView& foldShade() { return *foldShade_; }

    // While the stack moves the root draws its pictures, hidden on the bar's side of the fold
    // boundary and fading in over the feather, in place of the live tiles.
    void setStackPicture(ScreenshotShelfStackPicture picture);
    void clearStackPicture();
    bool showsStackPicture() const { return !picture_.tiles.empty(); }
    const ScreenshotShelfStackPicture& stackPicture() const { return picture_; }
    // What the picture covers, for the window's shape where nothing blends it.
    QRegion stackPictureRegion() const;
    // The picture composed: tiles, fold clip and edge fade, as the root paints it.
    QImage composedStackPicture() const;

    // The two locations (0 at the bottom of the viewport, 1 at its top) of the stack mask's
    // soft edge for a fold boundary at `y` (bottom-up, in the viewport): the stack is hidden on
    // the bar's side and fades in over the feather on the other.
    static std::array<double, 2> foldLocations(double y, double viewportHeight, bool top);

    static constexpr double barStrip = 40.0;
    static constexpr double barHeight = 36.0;
    static constexpr int barWidth = 172;
    static constexpr double foldFeather = 22.0;
    static constexpr double edgeShadeWidth = 36.0;
    static constexpr double edgeShadeOverhang = 12.0;
    static constexpr double edgeFadeWidth = 18.0;
    static constexpr double foldShadeHeight = 52.0;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What of the stack's picture shows: its clip, less the bar's side of the fold boundary.
    QRectF shownStackArea() const;
    void paintStackPicture(QPainter& painter) const;
    void drawStackLayer(QPainter& painter) const;

    QWidget* scroll_ = nullptr;
    QWidget* document_ = nullptr;
    bool isTop_ = false;
    bool isLeft_ = false;
    bool edgeFaded_ = false;
    double foldBoundary_ = 0.0;
    ScreenshotShelfShadowView* edgeShade_ = nullptr;
    ScreenshotShelfShadowView* foldShade_ = nullptr;
    ScreenshotShelfStackPicture picture_;
};

} // namespace quillarbor
