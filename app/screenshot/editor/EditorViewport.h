#pragma once

#include <QObject>
#include <QPointF>

#include <cstdint>

namespace quillarbor {

// How the canvas shows the document: the zoom, whether it fits the window, the pan, and two
// counters the canvas follows: a reset of the view (fit again, the visible area changed)
// and an expansion of the canvas by normalisation. Counters always notify.
class EditorViewport final : public QObject {
    Q_OBJECT

public:
    explicit EditorViewport(QObject* parent = nullptr);

    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    bool fitCanvas() const { return fitCanvas_; }
    void setFitCanvas(bool fit);
    std::int64_t viewportReset() const { return viewportReset_; }
    const QPointF& canvasTranslation() const { return canvasTranslation_; }
    // Exact comparison: a pan by a tiny amount is still a pan.
    void setCanvasTranslation(QPointF translation);
    std::int64_t canvasExpansionRevision() const { return canvasExpansionRevision_; }

    // Fits the canvas to the window again.
    void fitToWindow();
    void resetView();
    // Normalisation moved the content by `offset`: the pan follows it, one axis at a time.
    void followContent(QPointF offset);
    void noteExpansion();

Q_SIGNALS:
    void zoomChanged();
    void fitCanvasChanged();
    void viewportResetChanged();
    void canvasTranslationChanged();
    void canvasExpansionRevisionChanged();

private:
    double zoom_ = 1;
    bool fitCanvas_ = true;
    std::int64_t viewportReset_ = 0;
    QPointF canvasTranslation_;
    std::int64_t canvasExpansionRevision_ = 0;
};

} // namespace quillarbor
