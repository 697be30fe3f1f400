#pragma once

#include <QColor>
#include <QMargins>
#include <QPainterPath>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace quillarbor::platform {
class DesktopCapabilities;
}

namespace quillarbor {

// A rounded rectangle with continuous (curvature-smooth) corners: each corner eases in over
// about 1.53 radii instead of meeting the edge with a circular arc. The radius shrinks to fit
// small rectangles; 0 gives square corners.
QPainterPath continuousRoundedRect(const QRectF& rect, qreal radius);
// A capsule (radius half the shorter side) with continuous corners.
QPainterPath continuousCapsule(const QRectF& rect);

// The look of the application's floating surfaces (Quick Panel, editor toolbars): a panel
// with a hairline border inside its edge and a soft two-layer shadow, in a light and a dark
// variant. Shadows are blurred once per size and cached, so a repaint is a few blits.
struct FloatingPanelStyle {
    qreal cornerRadius = 0;
    bool dark = false;

    struct Layer {
        QColor color;
        qreal radius;
        qreal offsetY;
    };
    QColor borderColor() const;
    qreal borderWidth() const;
    // The large shadow, then the tight one.
    Layer largeShadow() const;
    Layer smallShadow() const;
    // The panel's fill: translucent where a compositor blends it, else opaque.
    QColor background(bool translucent) const;

    // Room the shadows need around the panel rectangle.
    static QMargins shadowMargins();

    // Paints shadows, background and border for the panel occupying `panel` (the widget's
    // rectangle less shadowMargins()). Without translucency no shadow is painted: the window
    // manager draws its own, and the margins stay unused.
    void paint(QPainter& painter, const QRectF& panel, bool translucent) const;

private:
    void paintParts(QPainter& painter, const QRectF& panel, bool translucent) const;
};

// A faint capsule behind a control while the pointer is over it; nothing otherwise.
struct FloatingHoverCapsule {
    static QColor fill(bool dark, const QColor& primary, bool hovered);
    static void paint(QPainter& painter, const QRectF& rect, bool dark, const QColor& primary, bool hovered);
};

// A raised chip of the given shape behind a selected control; nothing when off.
struct FloatingSelectedChip {
    static QColor fill(bool dark);
    static QColor shadow(bool dark);
    static void paint(QPainter& painter, const QPainterPath& shape, bool dark, bool isOn);
};

// A frameless top-level surface drawn with FloatingPanelStyle; its layout goes inside the
// panel rectangle. Translucent only while a compositor owns the screen; the colour scheme is
// read from the application's appearance at each paint.
class FloatingPanel : public QWidget {
    Q_OBJECT
public:
    FloatingPanel(
        qreal cornerRadius, const platform::DesktopCapabilities* capabilities, QWidget* parent = nullptr);

    bool isTranslucent() const { return translucent_; }
    QRectF panelRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FloatingPanelStyle style_;
    bool translucent_ = false;
};

} // namespace quillarbor
