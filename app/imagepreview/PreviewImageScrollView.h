#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointF>
#include <QRectF>

#ifndef Q_MOC_RUN
#include "app/imagepreview/ImageZoomCommand.h"
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#endif

namespace quillarbor {

// What the image preview hands its scroll view on every change: the image, the zoom command
// with its revision (a new revision applies the command once more), and the callback run
// when the user zooms by gesture.
struct ZoomablePreviewImage {
    QImage image;
    ImageZoomCommand command = ImageZoomCommand::fit;
    int commandRevision = 0;
    std::function<void()> onMagnify;
};

// Shows one image between magnification 0.001 and 16: fitted to the visible area (never
// enlarged), at actual pixels, zoomed in steps, by pinch or Ctrl+wheel, toggled by a double
// click, centred while smaller than the visible area, panned by dragging. Geometry is kept in
// document coordinates, where the image is its pixel size divided by the screen's device
// pixel ratio, so magnification 1 shows one image pixel per device pixel. Below
// magnification 1 it paints from a downscaled copy made once per zoom step: a quick sampled
// one at once, replaced by a smooth one made on a worker. Main thread.
class PreviewImageScrollView : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr double minimumMagnification = 0.001;
    static constexpr double maximumMagnification = 16.0;

    explicit PreviewImageScrollView(QWidget* parent = nullptr);
    ~PreviewImageScrollView() override;

    using QAbstractScrollArea::update;
    // The bridge's update: the callback, the image, then the command once per new revision.
    void update(const ZoomablePreviewImage& bridge);

    void updateImage(const QImage& image);
    void fitToWindow();
    void apply(ImageZoomCommand command);
    // Zooms by (1 + delta) around a point of the document.
    void magnify(double delta, QPointF documentPoint);
    // The double click: from fit to max(2 × current, 1), else back to fit.
    void toggleZoom();

    std::function<void()> onMagnify;

    double magnification() const { return magnification_; }
    // The visible part of the document: its origin and the visible size in document units.
    QRectF clipBounds() const;
    QSizeF documentSize() const { return documentSize_; }
    bool fitsWindow() const { return fitsWindow_; }
    bool pendingActualSize() const { return pendingActualSize_; }
    int lastCommandRevision() const { return lastCommandRevision_; }
    double imageDensity() const { return imageDensity_; }
    const QImage& image() const { return image_; }
    // Whether painting at the current magnification smooths the image.
    bool drawsSmoothly() const { return magnification_ < 1.0; }
    // Whether the reduced copy painted last is the worker's smooth one, not the quick sample.
    bool showsSmoothCopy() const { return reducedSmooth_; }
    // Runs the smooth reduction; the thread pool unless replaced (tests order the work).
    std::function<void(std::function<void()>)> background;

    // Sets the magnification and puts the given document point in the middle of the view.
    void setMagnification(double magnification, QPointF centre);
    void scrollClipTo(QPointF origin);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPointF documentPointAt(QPointF viewportPoint) const;
    QPointF visibleCentre() const;
    double clampedMagnification(double value) const;
    double screenScale() const;
    QPointF constrained(QPointF origin) const;
    void reduce(QSize size, double dpr);

    QImage image_;
    QSizeF documentSize_;
    double magnification_ = 1.0;
    QPointF origin_;
    bool fitsWindow_ = true;
    double imageDensity_ = 0.0;
    bool pendingActualSize_ = false;
    int lastCommandRevision_ = -1;
    std::optional<QPointF> dragStart_;
    // The image reduced to the current magnification, while below 1.
    QImage reduced_;
    double reducedMagnification_ = 0.0;
    qint64 reducedKey_ = 0;
    bool reducedSmooth_ = false;
    // Counts the requests for a smooth copy; a worker's result for an older one is dropped.
    std::shared_ptr<std::atomic<quint64>> reduction_ = std::make_shared<std::atomic<quint64>>(0);
};

} // namespace quillarbor
