#include "app/imagepreview/PreviewImageScrollView.h"

#include "app/localization/Localization.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QThreadPool>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quillarbor {
namespace {

constexpr double zoomInFactor = 1.5;
constexpr double zoomOutFactor = 0.6666666666666666;
// A magnification this close to the fit is left alone, so a refit on every layout does not
// disturb the picture.
constexpr double fitTolerance = 0.0001;
// One notch of a mouse wheel (120 units) zooms by 10 % with Ctrl held.
constexpr double wheelZoomPerNotch = 0.1;
// One notch scrolls by this many points when the wheel sends no pixel distance.
constexpr double wheelScrollPerNotch = 48.0;

// A nearest-pixel copy at `size`. For 32-bit pixels it reads only the pixels it keeps: Qt's own
// fast scaling first converts a whole 5K image to another format, a few hundred milliseconds
// of fresh memory on the first frame.
QImage sampledCopy(const QImage& image, QSize size)
{
    if (image.depth() != 32) {
        return image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    QImage copy(size, image.format());
    if (copy.isNull()) {
        return copy;
    }
    copy.setColorSpace(image.colorSpace());
    std::vector<int> columns(static_cast<std::size_t>(size.width()));
    for (int x = 0; x < size.width(); ++x) {
        columns[static_cast<std::size_t>(x)]
            = std::min(image.width() - 1, static_cast<int>((x + 0.5) * image.width() / size.width()));
    }
    for (int y = 0; y < size.height(); ++y) {
        const int row
            = std::min(image.height() - 1, static_cast<int>((y + 0.5) * image.height() / size.height()));
        const auto* in = reinterpret_cast<const quint32*>(image.constScanLine(row));
        auto* out = reinterpret_cast<quint32*>(copy.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            out[x] = in[columns[static_cast<std::size_t>(x)]];
        }
    }
    return copy;
}

} // namespace

PreviewImageScrollView::PreviewImageScrollView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No background of its own: the bubble behind it shows through.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents, false);
    viewport()->setAccessibleName(QString::fromStdString(localized("Image Preview")));
    setFocusPolicy(Qt::NoFocus);
}

PreviewImageScrollView::~PreviewImageScrollView() = default;

void PreviewImageScrollView::update(const ZoomablePreviewImage& bridge)
{
    onMagnify = bridge.onMagnify;
    updateImage(bridge.image);
    if (lastCommandRevision_ != bridge.commandRevision) {
        lastCommandRevision_ = bridge.commandRevision;
        apply(bridge.command);
    }
}

double PreviewImageScrollView::screenScale() const
{
    if (const QWindow* window = windowHandle()) {
        return window->devicePixelRatio();
    }
    if (const QWidget* top = this->window(); top != nullptr && top->windowHandle() != nullptr) {
        return top->windowHandle()->devicePixelRatio();
    }
    return devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
}

void PreviewImageScrollView::updateImage(const QImage& image)
{
    const double scale = screenScale();
    if (!image_.isNull() && image.cacheKey() == image_.cacheKey() && imageDensity_ == scale) {
        return;
    }
    imageDensity_ = scale;
    const double oldWidth = documentSize_.width();
    const QPointF oldOrigin = origin_;
    image_ = image;
    reduced_ = QImage();
    reducedMagnification_ = 0.0;
    reducedSmooth_ = false;
    ++*reduction_;
    // An image's own device pixel ratio says how many of its pixels make one pixel of the
    // picture it stands for (a thumbnail shown at its original's size).
    documentSize_ = image_.isNull() ? QSizeF() : image_.deviceIndependentSize() / scale;
    viewport()->update();
    if (fitsWindow_) {
        fitToWindow();
        return;
    }
    if (oldWidth > 0) {
        const double ratio = documentSize_.width() / oldWidth;
        if (ratio > 0) {
            // A larger or smaller rendition of the same picture keeps its place on screen.
            magnification_ = clampedMagnification(magnification_ / ratio);
            scrollClipTo(QPointF(oldOrigin.x() * ratio, oldOrigin.y() * ratio));
        }
        if (lastCommandRevision_ >= 0 && pendingActualSize_) {
            apply(ImageZoomCommand::actualSize);
        }
    }
}

void PreviewImageScrollView::fitToWindow()
{
    const QSize content = viewport()->size();
    if (documentSize_.width() <= 0 || documentSize_.height() <= 0 || content.width() <= 0
        || content.height() <= 0) {
        return;
    }
    const double fit = std::min(
        { content.width() / documentSize_.width(), content.height() / documentSize_.height(), 1.0 });
    if (std::abs(magnification_ - fit) > fitTolerance) {
        magnification_ = std::max(fit, minimumMagnification);
        viewport()->update();
    }
    const QRectF bounds = clipBounds();
    scrollClipTo(QPointF(
        (documentSize_.width() - bounds.width()) * 0.5, (documentSize_.height() - bounds.height()) * 0.5));
}

void PreviewImageScrollView::apply(ImageZoomCommand command)
{
    pendingActualSize_ = command == ImageZoomCommand::actualSize;
    switch (command) {
    case ImageZoomCommand::fit:
        fitsWindow_ = true;
        fitToWindow();
        break;
    case ImageZoomCommand::actualSize:
        fitsWindow_ = false;
        setMagnification(1.0, QPointF(documentSize_.width() / 2, documentSize_.height() / 2));
        break;
    case ImageZoomCommand::zoomIn:
    case ImageZoomCommand::zoomOut:
        fitsWindow_ = false;
        setMagnification(
            magnification_ * (command == ImageZoomCommand::zoomIn ? zoomInFactor : zoomOutFactor),
            visibleCentre());
        break;
    }
}

void PreviewImageScrollView::magnify(double delta, QPointF documentPoint)
{
    fitsWindow_ = false;
    pendingActualSize_ = false;
    if (onMagnify) {
        onMagnify();
    }
    // The point under the gesture stays where it is on screen.
    const double before = magnification_;
    const double after = clampedMagnification(before * (1 + delta));
    const QPointF offset = documentPoint - origin_;
    magnification_ = after;
    scrollClipTo(documentPoint - offset * (before / after));
    viewport()->update();
}

void PreviewImageScrollView::toggleZoom()
{
    if (onMagnify) {
        onMagnify();
    }
    if (fitsWindow_) {
        fitsWindow_ = false;
        pendingActualSize_ = false;
        setMagnification(std::max(magnification_ * 2, 1.0), visibleCentre());
    } else {
        pendingActualSize_ = false;
        fitsWindow_ = true;
        fitToWindow();
    }
}

QRectF PreviewImageScrollView::clipBounds() const
{
    const QSize content = viewport()->size();
    return QRectF(origin_, QSizeF(content.width() / magnification_, content.height() / magnification_));
}

double PreviewImageScrollView::clampedMagnification(double value) const
{
    return std::clamp(value, minimumMagnification, maximumMagnification);
}

QPointF PreviewImageScrollView::visibleCentre() const
{
    return clipBounds().center();
}

void PreviewImageScrollView::setMagnification(double magnification, QPointF centre)
{
    magnification_ = clampedMagnification(magnification);
    const QRectF bounds = clipBounds();
    scrollClipTo(centre - QPointF(bounds.width() / 2, bounds.height() / 2));
    viewport()->update();
}

QPointF PreviewImageScrollView::constrained(QPointF origin) const
{
    // A document narrower or lower than the visible area sits in its middle (a negative
    // origin); a larger one cannot be scrolled past its edges.
    const QRectF bounds(origin, clipBounds().size());
    double x = bounds.x();
    double y = bounds.y();
    if (documentSize_.width() < bounds.width()) {
        x = (documentSize_.width() - bounds.width()) * 0.5;
    } else {
        x = std::clamp(x, 0.0, documentSize_.width() - bounds.width());
    }
    if (documentSize_.height() < bounds.height()) {
        y = (documentSize_.height() - bounds.height()) * 0.5;
    } else {
        y = std::clamp(y, 0.0, documentSize_.height() - bounds.height());
    }
    // On whole device pixels, so the picture is not resampled by a fraction of a pixel.
    const double step = magnification_ * std::max(imageDensity_, 1.0);
    return QPointF(std::round(x * step) / step, std::round(y * step) / step);
}

void PreviewImageScrollView::scrollClipTo(QPointF origin)
{
    const QPointF next = constrained(origin);
    if (next != origin_) {
        origin_ = next;
        viewport()->update();
    }
}

QPointF PreviewImageScrollView::documentPointAt(QPointF viewportPoint) const
{
    return origin_ + viewportPoint / magnification_;
}

void PreviewImageScrollView::paintEvent(QPaintEvent*)
{
    if (image_.isNull()) {
        return;
    }
    if (imageDensity_ != screenScale()) {
        // The window moved to a screen of another scale: the document takes the new size
        // once this paint is over.
        QMetaObject::invokeMethod(
            this, [this] { updateImage(image_); }, Qt::QueuedConnection);
    }
    QPainter painter(viewport());
    const double m = magnification_;
    // The image's place in the viewport, in logical pixels.
    const QRectF target(
        -origin_.x() * m, -origin_.y() * m, documentSize_.width() * m, documentSize_.height() * m);
    const QRectF visible = target.intersected(QRectF(viewport()->rect()));
    if (visible.isEmpty()) {
        return;
    }
    if (m >= 1.0) {
        // Sharp pixels: only the visible part of the image is drawn, without smoothing.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const double toImage = image_.width() / target.width();
        const QRectF source((visible.x() - target.x()) * toImage, (visible.y() - target.y()) * toImage,
            visible.width() * toImage, visible.height() * toImage);
        painter.drawImage(visible, image_, source);
        return;
    }
    // Rescaling a 50-megapixel image on every paint costs hundreds of milliseconds: the
    // reduced copy is made once per magnification and then only copied.
    const double dpr = viewport()->devicePixelRatioF();
    if (reducedMagnification_ != m || reducedKey_ != image_.cacheKey()) {
        reduce(QSize(std::max(1, qRound(target.width() * dpr)), std::max(1, qRound(target.height() * dpr))),
            dpr);
        reducedMagnification_ = m;
        reducedKey_ = image_.cacheKey();
    }
    const QRectF source((visible.x() - target.x()) * dpr, (visible.y() - target.y()) * dpr,
        visible.width() * dpr, visible.height() * dpr);
    painter.drawImage(visible, reduced_, source);
}

void PreviewImageScrollView::reduce(QSize size, double dpr)
{
    // Smoothing a 5K image takes a few hundred milliseconds, too long for the first frame: a
    // sampled copy shows at once and the smooth one takes its place when the worker has it.
    reduced_ = sampledCopy(image_, size);
    reduced_.setDevicePixelRatio(dpr);
    reducedSmooth_ = false;
    const quint64 request = ++*reduction_;
    auto work = [image = image_, size, dpr, request, counter = reduction_,
                    view = QPointer<PreviewImageScrollView>(this)] {
        // A newer zoom step or picture came while this one waited: its work is wasted.
        if (counter->load() != request) {
            return;
        }
        QImage smooth = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        smooth.setDevicePixelRatio(dpr);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [view, counter, request, smooth = std::move(smooth)] {
                if (!view || counter->load() != request) {
                    return;
                }
                view->reduced_ = smooth;
                view->reducedSmooth_ = true;
                view->viewport()->update();
            },
            Qt::QueuedConnection);
    };
    if (background) {
        background(std::move(work));
    } else {
        QThreadPool::globalInstance()->start(std::move(work));
    }
}

void PreviewImageScrollView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (fitsWindow_) {
        fitToWindow();
    } else {
        scrollClipTo(origin_);
    }
}

void PreviewImageScrollView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    if (!image_.isNull()) {
        // The window's device pixel ratio is known only now; the same image at another
        // scale is resized.
        updateImage(image_);
    }
}

void PreviewImageScrollView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragStart_ = event->position();
        setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void PreviewImageScrollView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        toggleZoom();
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void PreviewImageScrollView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragStart_) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    // The image follows the pointer at every magnification.
    const QPointF delta = event->position() - *dragStart_;
    dragStart_ = event->position();
    scrollClipTo(origin_ - delta / magnification_);
    event->accept();
}

void PreviewImageScrollView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && dragStart_) {
        dragStart_.reset();
        unsetCursor();
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void PreviewImageScrollView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        const double notches = event->angleDelta().y() / 120.0;
        if (notches != 0) {
            magnify(notches * wheelZoomPerNotch, documentPointAt(event->position()));
        }
        event->accept();
        return;
    }
    QPointF distance = event->pixelDelta();
    if (distance.isNull()) {
        distance = QPointF(event->angleDelta()) / 120.0 * wheelScrollPerNotch;
    }
    if (event->modifiers().testFlag(Qt::ShiftModifier) && distance.x() == 0) {
        distance = QPointF(distance.y(), 0);
    }
    scrollClipTo(origin_ - distance / magnification_);
    event->accept();
}

bool PreviewImageScrollView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        switch (gesture->gestureType()) {
        case Qt::ZoomNativeGesture:
            magnify(gesture->value(), documentPointAt(gesture->position()));
            return true;
        case Qt::SmartZoomNativeGesture:
            toggleZoom();
            return true;
        default:
            break;
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace quillarbor

#include "moc_PreviewImageScrollView.cpp"
