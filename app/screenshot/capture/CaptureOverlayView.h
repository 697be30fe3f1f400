#pragma once

#include "platform/Screens.h"

#include <QImage>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace quillarbor {

class CaptureCoordinator;

// The overlay over one display: shows the display's frozen image, dims everything outside
// the selection, and draws the selection frame, the size label, the hints, the pointer
// cross, the magnifier and, in text mode, the text blocks. Mouse and keys go to the
// coordinator; the key panel holds the keyboard and pointer grabs, so one press can drag
// across displays. An override-redirect window: it never takes another window's place.
class CaptureOverlayView final : public QWidget {
    Q_OBJECT
public:
    CaptureOverlayView(CaptureCoordinator& coordinator, const platform::DisplayInfo& display, QImage bitmap,
        QRect topLeftGeometry, std::function<bool()> reduceMotion);

    const platform::DisplayInfo& display() const { return display_; }
    // Readies a kept overlay for the next session: a window of this size costs far more to
    // make (and its backing store to fault in) than to reuse.
    void prepare(const platform::DisplayInfo& display, QImage bitmap, QRect topLeftGeometry);
    // Heads the dimming mask towards the coordinator's target and repaints.
    void updateMask();
    double maskOpacity() const { return maskOpacity_; }
    // Takes the keyboard and the pointer; false when the server refuses the keyboard.
    bool takeInput();
    // The pointer as last seen, in bottom-up global points; set by the tests' screenshots.
    void setPointer(const QPointF& global) { pointer_ = global; }
    // Draws the overlay for `pointer` into an image of the display's size (tests and
    // screenshots use it without a display server).
    QImage render();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paint(QPainter& painter);
    void drawFeedback(QPainter& painter);
    void drawTextFeedback(QPainter& painter, const QRectF& selection);
    void drawPointerCross(QPainter& painter);
    void drawLabel(QPainter& painter, const QString& text, const QRectF& anchor);
    // Bottom-up global <-> this widget's coordinates.
    QRectF toWidget(const QRectF& global) const;
    QPointF toWidget(const QPointF& global) const;
    QPointF toGlobal(const QPointF& widgetGlobalTopLeft) const;

    QPointer<CaptureCoordinator> coordinator_;
    platform::DisplayInfo display_;
    QImage bitmap_;
    QRect topLeftGeometry_;
    std::function<bool()> reduceMotion_;
    double maskTarget_ = 0;
    double maskOpacity_ = 0;
    QVariantAnimation maskAnimation_;
    QPointF pointer_;
};

} // namespace quillarbor
