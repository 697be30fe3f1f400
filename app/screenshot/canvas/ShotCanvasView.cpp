#include "app/screenshot/canvas/ShotCanvasView.h"

#include "app/localization/LocalizedText.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace quillarbor {

namespace {

constexpr double bodyTolerance = 6;
constexpr std::chrono::milliseconds avoidanceFrame { 8 };
constexpr double avoidanceSeconds = 0.18;

} // namespace

ShotCanvasView::ShotCanvasView(ShotCanvasServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)),
      layers_(*this, { services_.background, services_.mainThread, services_.materials },
          [this](const ShotSelection& selection) {
              return state_ && state_->selectedIDs() == selection && (pointer_.active() || text_.editingID());
          }),
      text_(*this, layers_), pointer_(*this, services_, layers_, text_), commands_(*this, services_),
      painter_(*this, services_, pointer_, text_, layers_)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // the crop's pointer shapes follow the pointer
    setAccessibleName(localizedText("Image canvas"));
    grabGesture(Qt::PinchGesture);
}

ShotCanvasView::~ShotCanvasView()
{
    // A window closed mid-edit keeps what was typed: the state outlives its canvas.
    finishInlineEditing();
    services_.scheduler.cancel(avoidanceTimer_);
}

void ShotCanvasView::setState(ScreenshotEditorState* state)
{
    if (state_ == state) {
        return;
    }
    state_ = state;
    update();
}

void ShotCanvasView::setTrailingObstruction(double width)
{
    if (trailingObstruction_ == width) {
        return;
    }
    trailingObstruction_ = width;
    updateAvoidanceShift();
}

// MARK: geometry

double ShotCanvasView::backingScale() const
{
    const double ratio = devicePixelRatioF();
    return ratio > 0 ? ratio : 1;
}

ShotViewport ShotCanvasView::viewport() const
{
    ShotViewport viewport;
    viewport.bounds = QRectF(rect());
    viewport.insets = insets;
    viewport.backingScale = backingScale();
    viewport.pan = pan_;
    viewport.avoidanceShift = avoidanceShift_;
    viewport.userFramed = userFramed_;
    viewport.preservedFitScale = preservedFitScale_;
    viewport.obstruction = trailingObstruction_;
    if (ScreenshotEditorState* state = state_.data()) {
        viewport.fit = state->fitCanvas();
        viewport.zoom = state->zoom();
        viewport.displayedSize
            = displayedDocumentSize(state->document(), state->cropDraft().has_value(), showsOutput);
    }
    return viewport;
}

QPointF ShotCanvasView::documentPoint(QPointF point) const
{
    const ShotViewport geometry = viewport();
    const QRectF rect = geometry.documentRect();
    const double s = geometry.displayScale();
    const QPointF output((point.x() - rect.x()) / s, (point.y() - rect.y()) / s);
    ScreenshotEditorState* state = state_.data();
    return state ? documentPointForOutputPoint(state->document(), state->cropDraft().has_value(), output)
                 : output;
}

QPointF ShotCanvasView::viewPoint(QPointF point) const
{
    const ShotViewport geometry = viewport();
    ScreenshotEditorState* state = state_.data();
    const QPointF output = state
        ? outputPointForDocumentPoint(state->document(), state->cropDraft().has_value(), point)
        : point;
    return geometry.documentRect().topLeft() + output * geometry.displayScale();
}

QRectF ShotCanvasView::viewportContentRect() const
{
    ScreenshotEditorState* state = state_.data();
    if (!state) {
        return {};
    }
    const ScreenshotDocument& document = state->document();
    if (state->cropDraft()) {
        return QRectF(QPointF(), document.canvasSize);
    }
    const QRectF crop = document.effectiveCrop();
    const QPointF frame = document.contentFrame().topLeft();
    return QRectF(crop.topLeft() - frame, document.outputSize());
}

void ShotCanvasView::syncViewport()
{
    ScreenshotEditorState* state = state_.data();
    if (!state) {
        return;
    }
    if (state->viewportReset() != lastViewportReset_) {
        pan_ = QPointF();
        preservedFitScale_.reset();
        lastViewportReset_ = state->viewportReset();
        userFramed_ = false;
        services_.scheduler.cancel(std::exchange(avoidanceTimer_, 0));
        avoidanceShift_ = viewport().targetAvoidanceShift(trailingObstruction_);
        text_.layout();
    } else if (!showsOutput && state->canvasExpansionRevision() != lastExpansionRevision_
        && viewportContent_) {
        if (state->fitCanvas()) {
            preservedFitScale_ = viewportScale_;
        }
        const QRectF now = viewportContentRect();
        const QPointF translation = state->canvasTranslation();
        pan_ += viewportScale_
            * ((now.center() - viewportContent_->center()) - translation + viewportTranslation_);
        text_.layout();
    }
    if (!state->fitCanvas()) {
        preservedFitScale_.reset();
    }
    if (!pointer_.active() && !text_.editingID() && !state->isRendering() && layers_.holdsAnything()) {
        resetSelectionLayers();
    }
    lastExpansionRevision_ = state->canvasExpansionRevision();
    viewportContent_ = viewportContentRect();
    viewportTranslation_ = state->canvasTranslation();
    viewportScale_ = displayScale();
    // Renders inside a gesture need no more of the output than the canvas can show. In whole
    // steps, so a drag that moves the scale a little keeps one size, and with it one decoded
    // copy of each image.
    const double b = backingScale();
    const QRectF shown = documentRect();
    const double longest = b * std::max({ double(width()), double(height()), shown.width(), shown.height() });
    constexpr double displayStep = 256;
    state->setDisplayPixelSize(static_cast<int>(std::ceil(longest / displayStep) * displayStep));
}

void ShotCanvasView::setPan(QPointF pan, bool byUser)
{
    pan_ = pan;
    if (byUser) {
        userFramed_ = true;
    }
    text_.layout();
    update();
}

void ShotCanvasView::setZoom(double zoom, QPointF anchor)
{
    ScreenshotEditorState* state = state_.data();
    if (!state) {
        return;
    }
    const double clamped = std::clamp(zoom, 0.02, 16.0);
    pan_ = viewport().panZoomedAbout(anchor, clamped / std::max(backingScale(), 1.0));
    state->setFitCanvas(false);
    state->setZoom(clamped);
    userFramed_ = true;
    update();
    text_.layout();
}

void ShotCanvasView::updateAvoidanceShift()
{
    services_.scheduler.cancel(std::exchange(avoidanceTimer_, 0));
    const double from = avoidanceShift_;
    const double to
        = state_ && !state_->cropDraft() ? viewport().targetAvoidanceShift(trailingObstruction_) : 0;
    if (std::abs(to - from) > 0.5 && QApplication::isEffectEnabled(Qt::UI_AnimateCombo)) {
        animateAvoidance(from, to, services_.scheduler.now());
        return;
    }
    avoidanceShift_ = to;
    text_.layout();
    update();
}

void ShotCanvasView::animateAvoidance(double from, double to, base::Scheduler::TimePoint started)
{
    const double elapsed = std::chrono::duration<double>(services_.scheduler.now() - started).count();
    const double t = std::min(elapsed / avoidanceSeconds, 1.0);
    avoidanceShift_ = from + (to - from) * (1 - std::pow(1 - t, 3));
    text_.layout();
    update();
    if (t >= 1) {
        avoidanceTimer_ = 0;
        return;
    }
    avoidanceTimer_ = services_.scheduler.schedule(
        avoidanceFrame, [this, from, to, started] { animateAvoidance(from, to, started); });
}

void ShotCanvasView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (avoidanceTimer_ == 0) {
        avoidanceShift_
            = state_ && !state_->cropDraft() ? viewport().targetAvoidanceShift(trailingObstruction_) : 0;
        text_.layout();
    }
    if (text_.editor()) {
        syncViewport();
        text_.layout();
    }
}

// MARK: gesture geometry

bool ShotCanvasView::shiftHeld() const
{
    return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
}

QRectF ShotCanvasView::displayedFrame(
    const base::Uuid& id, const QRectF& frame, bool locked, bool keepsAspect) const
{
    return pointer_.displayedFrame(id, frame, locked, keepsAspect);
}

ShotObject ShotCanvasView::displayedObject(const ShotObject& object) const
{
    return pointer_.displayedObject(object);
}

bool ShotCanvasView::canDrawLive() const
{
    ScreenshotEditorState* state = state_.data();
    if (!state) {
        return false;
    }
    const ScreenshotDocument& document = state->document();
    // Filters, and more annotations than a paint can draw quickly, come from the rendered base.
    if (vectorSplitPoint(document) > 0) {
        return false;
    }
    return std::ranges::all_of(document.images,
        [state](const ShotImage& image) { return state->canvasImages().contains(image.id); });
}

bool ShotCanvasView::showsSelectionFrame(const ShotObject& object) const
{
    ScreenshotEditorState* state = state_.data();
    if (!state || !state->selectedIDs().contains(object.id)) {
        return false;
    }
    if (state->tool() == ShotTool::select && usesArrowGeometry(object.tool)) {
        return false;
    }
    return text_.editingID() != object.id;
}

std::optional<ShotObject> ShotCanvasView::objectHit(QPointF point) const
{
    ScreenshotEditorState* state = state_.data();
    if (!state) {
        return std::nullopt;
    }
    const double tolerance = bodyTolerance / displayScale();
    const auto& objects = state->document().objects;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const bool hit = usesArrowGeometry(it->tool)
            ? it->arrowHitTest(point, tolerance)
            : it->frame.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(point);
        if (hit) {
            return *it;
        }
    }
    return std::nullopt;
}

// MARK: parts

void ShotCanvasView::hideEvent(QHideEvent* event)
{
    // A closed editor's window is kept to be shown again: its scaled copies, and the full-size
    // bitmaps they hold, would stay until a paint that may never come. Minimizing (a hide the
    // window system sends) keeps them for the return.
    if (!event->spontaneous() && !pointer_.active() && !text_.editingID()) {
        painter_.scaledBitmaps().clear();
        resetSelectionLayers();
    }
    QWidget::hideEvent(event);
}

void ShotCanvasView::resetSelectionLayers()
{
    layers_.reset();
}

void ShotCanvasView::prepareSelectionLayers()
{
    ScreenshotEditorState* state = state_.data();
    if (!state || state->selectedIDs().empty()) {
        return;
    }
    layers_.prepare(*state, canDrawLive());
}

void ShotCanvasView::editAnnotation(const ShotObject& object)
{
    ScreenshotEditorState* state = state_.data();
    if (!state) {
        return;
    }
    state->setTool(ShotTool::select);
    state->setSelectedIDs({ object.id });
    state->setShowsBackground(false);
    if (object.tool == ShotTool::text && !object.locked) {
        beginInlineTextEditing(object, false);
    }
    state->autoShowInspector();
    update();
}

void ShotCanvasView::beginInlineTextEditing(const ShotObject& object, bool isNew)
{
    text_.begin(object, isNew);
}

void ShotCanvasView::finishInlineEditing()
{
    text_.finish();
}

void ShotCanvasView::commitPendingStamp()
{
    pointer_.commitPendingStamp();
}

void ShotCanvasView::updateDocumentArea()
{
    painter_.updateDocumentArea();
}

std::unique_ptr<QMenu> ShotCanvasView::makeContextMenu(QPointF viewPoint)
{
    return commands_.makeContextMenu(viewPoint);
}

std::optional<Qt::CursorShape> ShotCanvasView::cropCursor(QPointF viewPoint) const
{
    return pointer_.cropCursor(viewPoint);
}

void ShotCanvasView::updateCursor()
{
    if (underMouse()) {
        updateCursor(mapFromGlobal(QCursor::pos()));
    } else if (!commands_.spaceHeld()) {
        unsetCursor();
    }
}

void ShotCanvasView::updateCursor(QPointF point)
{
    if (commands_.spaceHeld()) {
        return; // the pan's hand stays while Space is held
    }
    if (std::optional<Qt::CursorShape> shape = cropCursor(point)) {
        setCursor(*shape);
    } else {
        unsetCursor();
    }
}

// MARK: events

void ShotCanvasView::paintEvent(QPaintEvent* event)
{
    painter_.paint(*event);
}

void ShotCanvasView::mousePressEvent(QMouseEvent* event)
{
    press(event, 1);
}

void ShotCanvasView::mouseDoubleClickEvent(QMouseEvent* event)
{
    press(event, 2);
}

void ShotCanvasView::press(QMouseEvent* event, int clickCount)
{
    if (event->button() == Qt::RightButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pointer_.press(*event, clickCount, commands_.spaceHeld());
}

void ShotCanvasView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton) {
        updateCursor(event->position());
    }
    pointer_.move(*event);
}

void ShotCanvasView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    pointer_.release(*event);
}

void ShotCanvasView::wheelEvent(QWheelEvent* event)
{
    pointer_.wheel(*event);
}

bool ShotCanvasView::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            setZoom(displayScale() * backingScale() * (1 + gesture->value()), gesture->position());
            return true;
        }
        if (gesture->gestureType() == Qt::SmartZoomNativeGesture) {
            if (state_ && state_->fitCanvas()) {
                setZoom(1, gesture->position());
            } else {
                if (state_) {
                    state_->fitToWindow();
                }
                syncViewport();
                update();
            }
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride && state_) {
        // The canvas's own Ctrl keys come before the window's shortcuts; any other goes on.
        if (commands_.ownsShortcut(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void ShotCanvasView::keyPressEvent(QKeyEvent* event)
{
    if (!commands_.keyPress(*event)) {
        QWidget::keyPressEvent(event);
    }
}

void ShotCanvasView::keyReleaseEvent(QKeyEvent* event)
{
    if (!commands_.keyRelease(*event)) {
        QWidget::keyReleaseEvent(event);
    }
}

void ShotCanvasView::focusOutEvent(QFocusEvent* event)
{
    commands_.focusLost();
    QWidget::focusOutEvent(event);
}

void ShotCanvasView::contextMenuEvent(QContextMenuEvent* event)
{
    commands_.showContextMenu(event->pos(), event->globalPos());
}

} // namespace quillarbor

#include "moc_ShotCanvasView.cpp"
