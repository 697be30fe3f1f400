#include "app/screenshot/previews/ShotImageDragView.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/previews/ShotDragMimeData.h"
#include "platform/MainThread.h"

#include <QCursor>
#include <QDrag>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QScreen>
#include <QWheelEvent>

#include <cmath>

namespace quillarbor {

namespace {

constexpr double clickSlop = 5.0;
// A drop within this far of the corner's screen edge after carrying the image this far toward
// it ends the tile as a push off the edge would.
constexpr int edgeDropTravel = 60;
constexpr int edgeDropGap = 28;

QFont dragLabelFont()
{
    QFont font;
    font.setPixelSize(11);
    font.setWeight(QFont::Medium);
    return font;
}

} // namespace

ShotDragOutcome runQtDrag(QWidget* source, QMimeData* data, const QPixmap& pixmap, QPoint hotSpot)
{
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    drag->setPixmap(pixmap);
    drag->setHotSpot(hotSpot);
    const Qt::DropAction action = drag->exec(Qt::CopyAction, Qt::CopyAction);
    return { action != Qt::IgnoreAction, QCursor::pos() };
}

ShotImageDragView::ShotImageDragView(ShotImageDragEnvironment environment, QWidget* parent)
    : QWidget(parent), environment_(std::move(environment)), layer_(*environment_.clock),
      // Twice the largest drag image covers a display scale of 2; a press then never scales a
      // 5K capture on the main thread.
      thumbnail_({ environment_.mainThread, environment_.background,
                     [this] {
                         if (onThumbnail) {
                             onThumbnail();
                         }
                     } },
          dragImageLimit * 2),
      preparation_({ environment_.mainThread, environment_.background, environment_.folder }),
      edge_({ environment_.clock, &layer_, environment_.reduceMotion, [this] { return isEmbedded_; },
          [this] { return leftCorner(); },
          [this](double distance, double duration) {
              if (onEdgeMotion) {
                  onEdgeMotion(distance, duration);
              }
          },
          [this] {
              if (onDismiss) {
                  onDismiss();
              }
          } }),
      swipeSession_(*environment_.clock)
{
    setAccessibleName(localizedText("Drag image to another app"));
    setToolTip(localizedText("Drag inward to use · Double-click to edit · Drag toward the edge to dismiss"));
    setCursor(Qt::OpenHandCursor);
    setFocusPolicy(Qt::ClickFocus);
    layer_.setOnFrame([this] { applyPresented(); });
}

ShotImageDragView::~ShotImageDragView() = default;

void ShotImageDragView::setExportOnly(bool exportOnly)
{
    exportOnly_ = exportOnly;
    setToolTip(exportOnly
            ? QString()
            : localizedText("Drag inward to use · Double-click to edit · Drag toward the edge to dismiss"));
    QWidget::update();
}

int ShotImageDragView::dragLabelWidth() const
{
    const QFontMetricsF metrics(dragLabelFont());
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(localizedText("Drag Image")) + 39.0 + 14.0));
}

double ShotImageDragView::now() const
{
    return std::chrono::duration<double>(environment_.clock->now().time_since_epoch()).count();
}

void ShotImageDragView::setImage(const QImage& image)
{
    image_ = image;
    thumbnail_.make(image_);
    QWidget::update();
}

QPixmap ShotImageDragView::dragPixmap(QSize limit) const
{
    const QSizeF points = image_.deviceIndependentSize();
    const double scale = std::min(
        limit.width() / std::max(points.width(), 1.0), limit.height() / std::max(points.height(), 1.0));
    const QSize size(qRound(points.width() * scale), qRound(points.height() * scale));
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    // Until the worker's copy is back, a fast scale of the full image: a press must never
    // wait for a smooth one.
    const QImage& source = thumbnail_.image().isNull() ? image_ : thumbnail_.image();
    QPixmap pixmap = QPixmap::fromImage(source.scaled(pixels, Qt::IgnoreAspectRatio,
        thumbnail_.image().isNull() ? Qt::FastTransformation : Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

void ShotImageDragView::update(const ScreenshotDocument& document)
{
    preparation_.prepare(document, environment_.render);
}

void ShotImageDragView::updateFinished(const ScreenshotDocument& document, const QImage& finished)
{
    if (finished.isNull()) {
        preparation_.prepare(document, environment_.render);
        return;
    }
    preparation_.prepare(document,
        [finished](
            const ScreenshotDocument&, std::stop_token) -> std::expected<QByteArray, ShotPayloadFailure> {
            auto png = encodeScreenshotImage(finished, QStringLiteral("image/png"), 0.9);
            if (!png) {
                return std::unexpected(ShotPayloadFailure {
                    ShotPayloadFailure::Kind::render, "the image could not be encoded as PNG" });
            }
            return *png;
        });
}

void ShotImageDragView::cancelPreparation()
{
    preparation_.cancel();
}

void ShotImageDragView::releasePayload()
{
    preparation_.release();
}

void ShotImageDragView::beginDragging(QWidget* from, QPoint pressPosition)
{
    const std::shared_ptr<const ScreenshotDocument>& document = preparation_.document();
    if (image_.isNull() || !document || from == nullptr) {
        return;
    }
    QMimeData* data = nullptr;
    if (preparation_.payload()) {
        data = new ShotDragMimeData(*preparation_.payload());
    } else {
        data = new ShotDragMimeData(
            std::make_shared<ShotFilePromise>(*document, environment_.folder, environment_.render));
    }
    QSize limit = dragImageLimit;
    if (!exportOnly_) {
        limit = limit.boundedTo(from->size());
    }
    const QPixmap pixmap = dragPixmap(limit);
    const QPoint centre = from == this ? QPoint(width() / 2, height() / 2) : pressPosition;
    const QSize shown = pixmap.deviceIndependentSize().toSize();
    // The hot spot keeps the image centred where it was pressed (the tile's centre, or the
    // canvas point), as the press point sits inside it.
    const QPoint hotSpot = QPoint(shown.width() / 2, shown.height() / 2) + (pressPosition - centre);

    isDraggingImage_ = true;
    draggedRevision_ = shotRevisionKey(*document);
    if (environment_.folder) {
        environment_.folder->holdForDrag(draggedRevision_, true);
    }
    if (exportOnly_) {
        if (onExportBegan) {
            onExportBegan();
        }
    } else {
        setDragAlpha(0.35);
    }
    QPointer<ShotImageDragView> self(this);
    const ShotDragOutcome outcome = environment_.runDrag(from, data, pixmap, hotSpot);
    if (!self) {
        return;
    }
    QScreen* screen = QWidget::screen();
    finishDragSession(outcome, screen != nullptr ? screen->geometry() : QRect());
}

void ShotImageDragView::finishDragSession(const ShotDragOutcome& outcome, const QRect& screen)
{
    setDragAlpha(1.0);
    isDraggingImage_ = false;
    dropPoint_ = outcome.dropPoint;
    if (environment_.folder && !draggedRevision_.empty()) {
        environment_.folder->holdForDrag(std::exchange(draggedRevision_, {}), false);
    }
    if (exportOnly_) {
        const auto& report = outcome.accepted ? onExportAccepted : onExportCancelled;
        if (report) {
            report();
        }
        return;
    }
    if (outcome.accepted) {
        finishEdgeGesture(true, 0.0);
        return;
    }
    const QPointF drop = outcome.dropPoint;
    const double travel = leftCorner() ? dragStart_.x() - drop.x() : drop.x() - dragStart_.x();
    // QRect::right() is the last pixel column; the edge is the one after it.
    const double gap = leftCorner() ? drop.x() - screen.left() : screen.left() + screen.width() - drop.x();
    if (travel > edgeDropTravel && gap < edgeDropGap) {
        finishEdgeGesture(true, 0.0);
    }
}

void ShotImageDragView::setDragAlpha(double alpha)
{
    if (isEmbedded_) {
        layer_.setValue(LayerProperty::opacity, alpha);
    } else if (window() != nullptr) {
        window()->setWindowOpacity(alpha);
    }
}

bool ShotImageDragView::inControlRegion(QPoint local) const
{
    if (exportOnly_) {
        return false;
    }
    // Qt's y grows downward: the close button's square is at the top right, the control bar's
    // band centred on the bottom edge.
    const QRect close(width() - 40, 0, 40, 40);
    const QRect bar(width() / 2 - 88, height() - 52, 176, 52);
    return close.contains(local) || bar.contains(local);
}

bool ShotImageDragView::event(QEvent* event)
{
    // The tile's controls sit above these regions; a press that reaches the view there (a
    // control hidden while the pointer is away) is not the view's.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (inControlRegion(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            event->ignore();
            return false;
        }
        if (exportOnly_) {
            QWidget::update();
        }
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::Enter:
    case QEvent::Leave:
        // The label answers the pointer as a button does.
        if (exportOnly_) {
            QWidget::update();
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ShotImageDragView::paintEvent(QPaintEvent*)
{
    if (!exportOnly_) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A capsule tinted with the accent colour, deeper under the pointer and while held: a
    // dark window needs more of the tint to show it at all.
    const bool dark = palette().color(QPalette::Window).lightnessF() < 0.5;
    const bool hovered = underMouse() && isEnabled();
    const float strength = down_ ? 0.26f : (hovered ? 0.18f : 0.1f);
    QColor tint = palette().color(QPalette::Highlight);
    tint.setAlphaF(dark ? strength * 1.6f : strength);
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor edge = tint;
    edge.setAlphaF(std::min(1.0f, tint.alphaF() * 1.8f));
    painter.setPen(QPen(edge, 1.0));
    painter.setBrush(tint);
    painter.drawRoundedRect(bounds, bounds.height() / 2.0, bounds.height() / 2.0);
    if (!image_.isNull()) {
        const QSizeF points = image_.deviceIndependentSize();
        const double scale
            = std::min(23.0 / std::max(points.width(), 1.0), 20.0 / std::max(points.height(), 1.0));
        const QSizeF size = points * scale;
        const QRectF thumbnail(
            QPointF(10.0 + (23.0 - size.width()) / 2.0, (height() - size.height()) / 2.0), size);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QImage& source = thumbnail_.image().isNull() ? image_ : thumbnail_.image();
        QPainterPath corners;
        corners.addRoundedRect(thumbnail, 3.0, 3.0);
        painter.save();
        painter.setClipPath(corners);
        painter.drawImage(thumbnail, source);
        painter.restore();
        // A hairline keeps a picture of the window's own colour apart from it.
        QColor line = palette().color(QPalette::WindowText);
        line.setAlphaF(0.18f);
        painter.setPen(QPen(line, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(thumbnail.adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    }
    painter.setFont(dragLabelFont());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(39.0, 0.0, bounds.width() - 39.0, bounds.height()),
        Qt::AlignLeft | Qt::AlignVCenter, localizedText("Drag Image"));
}

void ShotImageDragView::keyPressEvent(QKeyEvent* event)
{
    const auto modifiers = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!exportOnly_ && event->key() == Qt::Key_Space && modifiers == Qt::NoModifier) {
        if (!event->isAutoRepeat() && onPreview) {
            onPreview();
        }
        event->accept();
        return;
    }
    // Escape on the editor's handle belongs to the editor window: the handle never slides away.
    if (!exportOnly_ && event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        cancelOperation();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ShotImageDragView::mousePressEvent(QMouseEvent* event)
{
    pressed(event, false);
}

void ShotImageDragView::mouseDoubleClickEvent(QMouseEvent* event)
{
    pressed(event, true);
}

void ShotImageDragView::pressed(QMouseEvent* event, bool doubleClick)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // The second press of a double-click still opens when the first one started the exit.
    doubleClicked_ = doubleClick;
    if (edge_.exitPending()) {
        return;
    }
    if (commitEditing_) {
        commitEditing_();
    }
    setFocus(Qt::MouseFocusReason);
    if (takeKeyFocus) {
        takeKeyFocus(static_cast<std::uint32_t>(event->timestamp()));
    } else if (!isEmbedded_ && window() != nullptr) {
        window()->activateWindow();
    }
    if (!preparation_.payload() && preparation_.revision().empty() && preparation_.document()) {
        const std::shared_ptr<const ScreenshotDocument> document = preparation_.document();
        update(*document);
    }
    down_ = Press { event->position().toPoint(), event->globalPosition() };
    // A press ends any scroll gesture.
    swipeSession_.cancel();
    dragStart_ = down_->global;
    restingPosition_ = window() != nullptr ? window()->pos() : QPoint();
    isDismissing_ = false;
    motion_ = {};
    motion_.record(0.0, now());
}

void ShotImageDragView::mouseMoveEvent(QMouseEvent* event)
{
    if (!down_ && !isDismissing_) {
        return;
    }
    const QPointF delta = event->globalPosition() - dragStart_;
    const double dx = delta.x();
    const double dy = delta.y();
    if (!isDismissing_ && std::hypot(dx, dy) <= clickSlop) {
        return;
    }
    const double edgeDistance = leftCorner() ? -dx : dx;
    if (exportOnly_) {
        const QPoint press = down_->local;
        down_.reset();
        beginDragging(this, press);
        return;
    }
    if (isDismissing_) {
        motion_.record(edgeDistance, now());
        applyEdgeOffset(edgeDistance);
        return;
    }
    if (edgeDistance > 0.0 && std::abs(dy) < std::abs(dx)) {
        beginEdgeTracking();
        isDismissing_ = true;
        motion_.record(edgeDistance, now());
        applyEdgeOffset(edgeDistance);
        return;
    }
    const QPoint press = down_->local;
    down_.reset();
    beginDragging(this, press);
}

void ShotImageDragView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (isDismissing_) {
        isDismissing_ = false;
        down_.reset();
        const double sinceMovement = now() - motion_.lastMovement;
        const double velocity = sinceMovement < shotStaleVelocitySeconds ? motion_.velocity : 0.0;
        finishEdgeGesture(shotReleaseCommits(motion_.distance, velocity), velocity);
        return;
    }
    down_.reset();
    if (std::exchange(doubleClicked_, false) && onOpen) {
        onOpen();
    }
}

void ShotImageDragView::wheelEvent(QWheelEvent* event)
{
    if (handleScroll(*event)) {
        event->accept();
    } else {
        event->ignore();
    }
}

bool ShotImageDragView::handleScroll(const QWheelEvent& event)
{
    if (exportOnly_) {
        return false;
    }
    // X11 reports neither a gesture phase nor the natural-scrolling setting: one wheel notch
    // (buttons 4 to 7, or the touchpad's valuators in the same units) is 15 points, and scrolling
    // right or down moves toward the right or bottom edge.
    const QPointF points = -QPointF(event.angleDelta()) / 8.0;
    ShotPreviewSwipeSession::Event swipe;
    swipe.dx = points.x();
    swipe.dy = corner_.startsWith(QStringLiteral("top")) ? -points.y() : points.y();
    swipe.timestamp = now();
    // Folding the stack takes a touchpad: its smooth scrolling comes with a pixel delta, where a
    // mouse wheel's notches have none, and a wheel turned at the stack's end must not fold it.
    const bool collapsible = !event.pixelDelta().isNull() && canCollapse && canCollapse();
    std::weak_ptr<Guard> alive = guard_;
    return swipeSession_.handleScroll(swipeID_, swipe, leftCorner(), collapsible,
        [this, alive](const ShotPreviewSwipeSession::Feedback& feedback) {
            if (!alive.expired()) {
                handleSwipeFeedback(feedback);
            }
        });
}

void ShotImageDragView::handleSwipeFeedback(const ShotPreviewSwipeSession::Feedback& feedback)
{
    using Kind = ShotPreviewSwipeSession::Feedback::Kind;
    if (edge_.exitPending()) {
        return;
    }
    switch (feedback.kind) {
    case Kind::began:
        beginEdgeTracking();
        break;
    case Kind::changed:
        applyEdgeOffset(feedback.distance);
        break;
    case Kind::ended:
        finishEdgeGesture(feedback.commit, feedback.velocity);
        break;
    case Kind::collapseBegan:
    case Kind::collapseChanged:
    case Kind::collapseEnded:
        if (onCollapseFeedback) {
            onCollapseFeedback(feedback);
        }
        break;
    }
}

void ShotImageDragView::beginEdgeTracking()
{
    if (!isEmbedded_) {
        restingPosition_ = window() != nullptr ? window()->pos() : QPoint();
    }
    edge_.begin();
}

void ShotImageDragView::applyEdgeOffset(double edgeDistance)
{
    edge_.follow(edgeDistance);
}

void ShotImageDragView::finishEdgeGesture(bool commit, double velocity)
{
    edge_.finish(commit, velocity, width());
}

void ShotImageDragView::cancelOperation()
{
    if (exportOnly_) {
        return;
    }
    if (isDismissing_) {
        isDismissing_ = false;
        down_.reset();
        finishEdgeGesture(false, 0.0);
        return;
    }
    if (edge_.isTracking()) {
        // The session reports the swipe's end as not committed, which springs the tile back.
        swipeSession_.cancel();
        if (edge_.isTracking()) {
            finishEdgeGesture(false, 0.0);
        }
        return;
    }
    finishEdgeGesture(true, 0.0);
}

void ShotImageDragView::resetMotion()
{
    isDismissing_ = false;
    down_.reset();
    edge_.reset();
}

void ShotImageDragView::applyPresented()
{
    const double translation = layer_.presented(LayerProperty::translationX);
    const double opacity = layer_.presented(LayerProperty::opacity);
    if (applyLayer) {
        applyLayer(translation, opacity);
        return;
    }
    if (!isEmbedded_ && window() != nullptr) {
        window()->move(restingPosition_ + QPoint(qRound(translation), 0));
        window()->setWindowOpacity(opacity);
    }
}

} // namespace quillarbor

#include "moc_ShotImageDragView.cpp"
