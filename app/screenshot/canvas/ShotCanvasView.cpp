#include "app/screenshot/canvas/ShotCanvasView.h"

#include "app/screenshot/canvas/ShotImageDragSource.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/canvas/EditorBackgroundColor.h"
#include "app/screenshot/canvas/ScreenshotKeyboardGuide.h"
#include "app/screenshot/canvas/ShotInlineTextEdit.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ShotBackgroundPainter.h"
#include "app/screenshot/document/ShotColor.h"
#include "app/screenshot/document/ShotImageCache.h"
#include "app/screenshot/document/ShotMaterials.h"
#include "app/screenshot/document/ShotObjectPainter.h"
#include "app/screenshot/document/ShotText.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHideEvent>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextCursor>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace quillarbor {

namespace {

constexpr double bodyTolerance = 6;
constexpr double lineHandleTolerance = 8;
constexpr double cropHandleTolerance = 9;
constexpr double cornerTolerance = 10;
constexpr std::chrono::milliseconds avoidanceFrame { 8 };
constexpr double avoidanceSeconds = 0.18;

QPointF cornerOf(const QRectF& frame, int corner)
{
    return QPointF(corner == 0 || corner == 2 ? frame.left() : frame.right(),
        corner == 0 || corner == 1 ? frame.top() : frame.bottom());
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

QColor shotQColor(const ShotColor& color)
{
    return color.toQColor();
}

const ShotObject* findObject(const ScreenshotDocument& document, const base::Uuid& id)
{
    auto found = std::ranges::find(document.objects, id, &ShotObject::id);
    return found == document.objects.end() ? nullptr : &*found;
}

const ShotImage* findImage(const ScreenshotDocument& document, const base::Uuid& id)
{
    auto found = std::ranges::find(document.images, id, &ShotImage::id);
    return found == document.images.end() ? nullptr : &*found;
}

// Where a crop handle's square or bar lies around the crop rectangle, in document units.
QRectF cropHandleRect(const QRectF& crop, ShotCropHandle handle, double scale)
{
    const QPointF direction = handle.direction();
    const QPointF centre(crop.center().x() + direction.x() * crop.width() / 2,
        crop.center().y() + direction.y() * crop.height() / 2);
    const bool horizontalBar = direction.x() == 0;
    const bool verticalBar = direction.y() == 0;
    const double width = (horizontalBar ? 18 : 6) / scale;
    const double height = (verticalBar ? 18 : 6) / scale;
    return QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

// Where drawing an annotation can leave ink, in document units: its outline, and for text and
// counters the laid-out text with room for glyphs past their advance. None for a spotlight,
// which darkens the whole canvas outside its frame.
std::optional<QRectF> inkBounds(const ShotObject& object)
{
    if (object.tool == ShotTool::spotlight) {
        return std::nullopt;
    }
    QRectF box = object.bounds().normalized();
    if (object.tool == ShotTool::text || object.tool == ShotTool::counter) {
        const QRectF frame = object.frame.normalized();
        QRectF text(QPointF(), measureShotText(object.text, object.fontSize));
        if (object.tool == ShotTool::text) {
            text.moveTopLeft(frame.topLeft() + QPointF(8, 6));
        } else {
            text.moveCenter(frame.center());
        }
        const double slack = object.fontSize / 2 + 2;
        box = box.united(text.adjusted(-slack, -slack, slack, slack));
    }
    return box;
}

} // namespace

ShotCanvasView::ShotCanvasView(ShotCanvasServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)),
      scaled_(
          services_.background, services_.mainThread, [this] { updateDocumentArea(); }, &services_.scheduler)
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
    dragStop_.request_stop();
    services_.scheduler.cancel(stampTimer_);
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
    viewport.keptClear = keptClear_;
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
        // A fit that follows pasted images (or any fit with a selection) is made so that the
        // inspector, which a selection opens, does not cover what was just selected.
        keptClear_ = showsOutput
            ? std::nullopt
            : selectionOutputRect(state->document(), state->selectedIDs(), state->cropDraft().has_value());
        services_.scheduler.cancel(std::exchange(avoidanceTimer_, 0));
        avoidanceShift_ = viewport().targetAvoidanceShift(trailingObstruction_);
        layoutInlineText();
    } else if (!showsOutput && state->canvasExpansionRevision() != lastExpansionRevision_
        && viewportContent_) {
        if (state->fitCanvas()) {
            preservedFitScale_ = viewportScale_;
        }
        const QRectF now = viewportContentRect();
        const QPointF translation = state->canvasTranslation();
        pan_ += viewportScale_
            * ((now.center() - viewportContent_->center()) - translation + viewportTranslation_);
        layoutInlineText();
    }
    if (!state->fitCanvas()) {
        preservedFitScale_.reset();
    }
    if (!start_ && !editingID_ && !state->isRendering() && (!dragBase_.isNull() || dragRendering_)) {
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
    layoutInlineText();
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
    layoutInlineText();
    update();
}

void ShotCanvasView::animateAvoidance(double from, double to, base::Scheduler::TimePoint started)
{
    const double elapsed = std::chrono::duration<double>(services_.scheduler.now() - started).count();
    const double t = std::min(elapsed / avoidanceSeconds, 1.0);
    avoidanceShift_ = from + (to - from) * (1 - std::pow(1 - t, 3));
    layoutInlineText();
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
        layoutInlineText();
    }
    if (inlineText_) {
        syncViewport();
        layoutInlineText();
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
    if (locked) {
        return frame;
    }
    if (!resizeID_) {
        return frame.translated(dragOffset_);
    }
    if (*resizeID_ != id) {
        return frame;
    }
    return resizedFrame(
        frame, resizeCorner_, dragOffset_, keepsAspect && !(dragModifiers_ & Qt::ShiftModifier));
}

ShotObject ShotCanvasView::displayedObject(const ShotObject& object) const
{
    if (arrowHandle_ && arrowHandle_->id == object.id && arrowHandlePoint_) {
        return object.setArrowHandle(arrowHandle_->index, *arrowHandlePoint_);
    }
    ScreenshotEditorState* state = state_.data();
    if (!state || !state->selectedIDs().contains(object.id)) {
        return object;
    }
    if (!object.locked && resizeID_ == object.id
        && (object.tool == ShotTool::counter || object.tool == ShotTool::text)) {
        return resizedObject(object, resizeCorner_, dragOffset_);
    }
    return objectInFrame(object, displayedFrame(object.id, object.frame, object.locked, false));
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
    return editingID_ != object.id;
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

// MARK: pointer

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
    syncViewport();
    ScreenshotEditorState* state = state_.data();
    if (!state) {
        return;
    }
    const bool wasEditing = inlineText_;
    finishInlineEditing();
    resetSelectionLayers();
    wholeViewPainted_ = false;
    setFocus(Qt::MouseFocusReason);
    if (clickCount >= 2) {
        services_.scheduler.cancel(std::exchange(stampTimer_, 0));
        pendingStamp_.reset();
    } else {
        commitPendingStamp();
    }
    objectAtMouseDown_.reset();
    draft_.reset();
    resizeID_.reset();
    arrowHandle_.reset();
    arrowHandlePoint_.reset();
    dragModifiers_ = event->modifiers();

    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if ((modifiers & Qt::ControlModifier) && !state->cropDraft()) {
        exportDown_ = event->position();
        return;
    }
    const QPointF p = documentPoint(event->position());
    start_ = p;
    dragOffset_ = QPointF();
    if ((showsOutput && !state->cropDraft()) || spaceHeld_ || event->button() == Qt::MiddleButton
        || (modifiers & Qt::AltModifier)) {
        panStart_ = event->position();
        return;
    }
    if (const OptionalRect& crop = state->cropDraft()) {
        const std::optional<ShotCropHandle> handle
            = ShotCropHandle::hitTest(p, *crop, cropHandleTolerance / displayScale());
        cropDrag_ = handle ? std::optional(CropDrag { *handle, *crop }) : std::nullopt;
        update();
        return;
    }
    const std::optional<ShotObject> hit = objectHit(p);
    if (clickCount >= 2 && hit) {
        start_.reset();
        editAnnotation(*hit);
        return;
    }
    if (state->tool() == ShotTool::text) {
        start_.reset();
        if (hit && hit->tool == ShotTool::text && !hit->locked) {
            beginInlineTextEditing(*hit, false);
        } else if (!wasEditing) {
            beginInlineTextEditing(newTextAnnotation(p), true);
        }
        update();
        return;
    }
    if (hit) {
        objectAtMouseDown_ = hit->id;
    }
    if (state->tool() != ShotTool::select) {
        state->setSelectedIDs({});
        draft_ = newDraft(p);
        return;
    }
    selectWithHandles(p, hit, modifiers & Qt::ShiftModifier);
}

void ShotCanvasView::selectWithHandles(QPointF p, const std::optional<ShotObject>& hit, bool shift)
{
    ScreenshotEditorState& state = *state_;
    const ScreenshotDocument& document = state.document();
    const ShotSelection& selected = state.selectedIDs();
    const double s = displayScale();
    for (auto it = document.objects.rbegin(); it != document.objects.rend(); ++it) {
        if (!selected.contains(it->id) || it->locked) {
            continue;
        }
        if (usesArrowGeometry(it->tool)) {
            const std::vector<QPointF> handles = it->arrowHandlePoints();
            for (std::size_t index = 0; index < handles.size(); ++index) {
                if (distance(handles[index], p) < lineHandleTolerance / s) {
                    arrowHandle_ = ArrowHandle { it->id, int(index) };
                    arrowHandlePoint_ = p;
                    prepareSelectionLayers();
                    update();
                    return;
                }
            }
            continue;
        }
        for (int corner = 0; corner < 4; ++corner) {
            if (distance(cornerOf(it->frame, corner), p) < cornerTolerance / s) {
                resizeID_ = it->id;
                resizeCorner_ = corner;
                prepareSelectionLayers();
                update();
                return;
            }
        }
    }
    for (auto it = document.images.rbegin(); it != document.images.rend(); ++it) {
        if (!selected.contains(it->id) || it->locked) {
            continue;
        }
        for (int corner = 0; corner < 4; ++corner) {
            if (distance(cornerOf(it->frame, corner), p) < cornerTolerance / s) {
                resizeID_ = it->id;
                resizeCorner_ = corner;
                prepareSelectionLayers();
                update();
                return;
            }
        }
    }

    std::optional<base::Uuid> target = hit ? std::optional(hit->id) : std::nullopt;
    if (!target) {
        for (auto it = document.images.rbegin(); it != document.images.rend(); ++it) {
            if (it->frame.contains(p)) {
                target = it->id;
                break;
            }
        }
    }
    ShotSelection next = selected;
    if (!target) {
        next.clear();
    } else if (shift) {
        if (!next.erase(*target)) {
            next.insert(*target);
        }
    } else if (!next.contains(*target)) {
        next = { *target };
    }
    if (hit && hit->groupID) {
        for (const ShotObject& object : document.objects) {
            if (object.groupID == hit->groupID) {
                next.insert(object.id);
            }
        }
    }
    state.setSelectedIDs(next);
    if (target && next.contains(*target)) {
        prepareSelectionLayers();
    }
    update();
}

ShotObject ShotCanvasView::newDraft(QPointF p) const
{
    const ScreenshotEditorState& state = *state_;
    ShotObject draft;
    draft.tool = state.tool();
    draft.frame = QRectF(p, QSizeF(1, 1));
    draft.points = { p };
    draft.color = state.color();
    draft.lineWidth = state.lineWidth();
    draft.fontSize = state.currentFontSize(state.tool());
    draft.filled = state.currentFill();
    draft.opacity = state.opacity();
    draft.arrowStyle = state.arrowStyle();
    if (draft.tool == ShotTool::counter) {
        draft.text = QString::number(state.nextCounterNumber());
        const double c = state.counterFontSize();
        const double width = measureShotText(draft.text, c).width();
        const double h = std::round(1.7 * c);
        const double w = std::max(h, std::round(width - 17 + 0.6 * c));
        draft.frame = QRectF(p.x() - w / 2, p.y() - h / 2, w, h);
    }
    return draft;
}

ShotObject ShotCanvasView::newTextAnnotation(QPointF p) const
{
    const ScreenshotEditorState& state = *state_;
    const double height = measureShotText(QString(), state.fontSize()).height();
    ShotObject text;
    text.tool = ShotTool::text;
    text.frame = QRectF(p.x() - 8, p.y() - 6 - (height - 13) / 2, 1, 1);
    text.color = state.color();
    text.lineWidth = 5;
    text.fontSize = state.fontSize();
    text.filled = state.currentFill();
    text.opacity = state.opacity();
    return text;
}

void ShotCanvasView::mouseMoveEvent(QMouseEvent* event)
{
    ScreenshotEditorState* state = state_.data();
    if (event->buttons() == Qt::NoButton) {
        updateCursor(event->position());
    }
    if (exportDown_) {
        const QPointF down = *exportDown_;
        if (distance(event->position(), down) > 5) {
            exportDown_.reset();
            if (state && services_.exportDragSource != nullptr) {
                // Brought up to date first: the handle may not have seen the last edit yet.
                services_.exportDragSource->setImage(state->preview());
                services_.exportDragSource->update(state->document());
                services_.exportDragSource->beginDragging(this, down.toPoint());
            } else if (state && !state->preview().isNull()) {
                // The rendered image, offered as an image the receiver converts on demand.
                auto* drag = new QDrag(this);
                auto* data = new QMimeData;
                data->setImageData(state->preview());
                drag->setMimeData(data);
                drag->exec(Qt::CopyAction);
            }
        }
        return;
    }
    if (!state || !start_) {
        return;
    }
    dragModifiers_ = event->modifiers();
    if (panStart_) {
        const QPointF v = event->position();
        pan_ += v - *panStart_;
        layoutInlineText();
        panStart_ = v;
        userFramed_ = true;
        update();
        return;
    }
    QPointF p = documentPoint(event->position());
    if (state->cropDraft()) {
        if (cropDrag_) {
            const QRectF bounds(QPointF(), state->document().canvasSize);
            state->setCropDraft(cropDrag_->handle.resize(
                event->modifiers() & Qt::ShiftModifier, cropDrag_->rect, p - *start_, bounds));
        }
        update();
        return;
    }
    if (state->tool() == ShotTool::highlighter && state->snapHighlightToText()
        && !state->textGuides().empty()) {
        for (const QRectF& guide : state->textGuides()) {
            if (guide.adjusted(8, 8, -8, -8).contains(*start_)
                && std::abs(guide.center().y() - p.y()) < guide.height()) {
                if (draft_) {
                    draft_->points = { QPointF(std::max(guide.left(), start_->x()), guide.center().y()),
                        QPointF(std::min(p.x(), guide.right()), guide.center().y()) };
                    draft_->lineWidth = std::max(0.25 * guide.height(), 1.0);
                    draft_->frame = QRectF(std::min(start_->x(), p.x()), guide.top(),
                        std::max(std::abs(p.x() - start_->x()), 1.0), guide.height());
                }
                update();
                return;
            }
        }
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        if (!arrowHandle_) {
            p = constrainedDragPoint(p, *start_, state->tool());
        } else {
            p = std::abs(p.y() - start_->y()) < std::abs(p.x() - start_->x()) ? QPointF(p.x(), start_->y())
                                                                              : QPointF(start_->x(), p.y());
        }
    }
    const std::optional<QRectF> before = gestureDamage();
    if (arrowHandle_) {
        arrowHandlePoint_ = p;
    } else if (state->tool() == ShotTool::select) {
        dragOffset_ = p - *start_;
    } else if (draft_ && draft_->tool == ShotTool::counter) {
        draft_->frame.moveCenter(p);
    } else if (draft_) {
        draft_->frame = QRectF(std::min(p.x(), start_->x()), std::min(p.y(), start_->y()),
            std::max(std::abs(p.x() - start_->x()), 1.0), std::max(std::abs(p.y() - start_->y()), 1.0));
        if (draft_->tool == ShotTool::pencil || draft_->tool == ShotTool::highlighter) {
            draft_->points.push_back(p);
        } else {
            draft_->points = { *start_, p };
        }
    }
    const std::optional<QRectF> after = gestureDamage();
    if (before && after) {
        // Whole rows: a gradient's colour steps from where its span starts, so a span cut at
        // another x would come out a shade off.
        const QRect rows = before->united(*after).toAlignedRect();
        update(QRect(0, rows.top(), width(), rows.height()));
    } else {
        update();
    }
}

std::optional<QRectF> ShotCanvasView::gestureDamage() const
{
    ScreenshotEditorState* state = state_.data();
    if (!state || !wholeViewPainted_ || showsOutput || hidesDocument || state->cropDraft()) {
        return std::nullopt;
    }
    const ScreenshotDocument& document = state->document();
    const ShotSelection& selected = state->selectedIDs();
    const double s = displayScale();
    // Selection outlines stand 3 points out under a 1 point pen; line handles are 3.5 point
    // discs under a 1.25 point pen.
    const double chrome = 6 / s;
    std::optional<QRectF> area;
    const auto add = [&area](const QRectF& rect) { area = area ? area->united(rect) : rect; };
    for (const ShotObject& object : document.objects) {
        const bool grabbed = arrowHandle_ && arrowHandle_->id == object.id;
        if (!grabbed && !(selected.contains(object.id) && !object.locked)) {
            continue;
        }
        const ShotObject shown = displayedObject(object);
        const std::optional<QRectF> ink = inkBounds(shown);
        if (!ink) {
            return std::nullopt;
        }
        QRectF box = ink->united(shown.frame.normalized());
        if (usesArrowGeometry(shown.tool)) {
            for (QPointF point : shown.arrowHandlePoints()) {
                box = box.united(QRectF(point, QSizeF(0.001, 0.001)));
            }
        }
        add(box.adjusted(-chrome, -chrome, chrome, chrome));
    }
    for (const ShotImage& image : document.images) {
        if (selected.contains(image.id) && !image.locked) {
            add(displayedFrame(image.id, image.frame, false, true)
                    .adjusted(-chrome, -chrome, chrome, chrome));
        }
    }
    if (const std::optional<ShotObject>& shown = draft_ ? draft_ : pendingStamp_) {
        if (shown->tool == ShotTool::blur || shown->tool == ShotTool::pixelate
            || shown->tool == ShotTool::crop) {
            add(shown->frame.normalized());
        } else if (const std::optional<QRectF> ink = inkBounds(*shown)) {
            add(*ink);
        } else {
            return std::nullopt;
        }
    }
    if (!area) {
        return QRectF(); // nothing on screen moves
    }
    const QRectF R = documentRect();
    const QPointF toDocument = document.contentFrame().topLeft() - document.effectiveCrop().topLeft();
    const QRectF shownArea(R.topLeft() + s * (area->topLeft() + toDocument), area->size() * s);
    // Antialiased edges reach into the next device pixel.
    const double pixel = 2 / backingScale();
    return shownArea.adjusted(-pixel, -pixel, pixel, pixel);
}

void ShotCanvasView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    exportDown_.reset();
    if (!state_) {
        return;
    }
    releaseGesture(event->modifiers());
}

void ShotCanvasView::releaseGesture(Qt::KeyboardModifiers modifiers)
{
    ScreenshotEditorState& state = *state_;
    if (panStart_ || state.cropDraft()) {
        finishPointerGesture();
        return;
    }
    const ScreenshotDocument& document = state.document();
    if (arrowHandle_) {
        const ArrowHandle handle = *arrowHandle_;
        const QPointF point = arrowHandlePoint_.value_or(start_.value_or(QPointF()) + dragOffset_);
        state.updateSelectedObjects([handle, point](ShotObject& object) {
            if (object.id == handle.id) {
                object = object.setArrowHandle(handle.index, point);
            }
        });
        finishPointerGesture();
        return;
    }
    // A corner resize ends where its last drag step showed it, Shift constraint included.
    const QPointF offset = start_ ? dragOffset_ : QPointF();
    if (resizeID_ && findObject(document, *resizeID_)) {
        const base::Uuid id = *resizeID_;
        const int corner = resizeCorner_;
        state.updateSelectedObjects([id, corner, offset](ShotObject& object) {
            if (object.id == id) {
                object = resizedObject(object, corner, offset);
            }
        });
        finishPointerGesture();
        return;
    }
    if (resizeID_ && findImage(document, *resizeID_)) {
        const base::Uuid id = *resizeID_;
        const int corner = resizeCorner_;
        const bool keepsAspect = !(modifiers & Qt::ShiftModifier);
        state.commitDocumentEdit([id, corner, offset, keepsAspect](ScreenshotDocument& edited) {
            for (ShotImage& image : edited.images) {
                if (image.id == id) {
                    image.frame = resizedFrame(image.frame, corner, offset, keepsAspect);
                }
            }
        });
        finishPointerGesture();
        return;
    }
    if (state.tool() == ShotTool::select) {
        if (std::abs(dragOffset_.x()) + std::abs(dragOffset_.y()) > 0) {
            state.moveSelection(std::round(dragOffset_.x()), std::round(dragOffset_.y()));
        }
        finishPointerGesture();
        return;
    }
    if (!draft_ || (draft_->frame.width() <= 2 && draft_->frame.height() <= 2)) {
        finishPointerGesture();
        return;
    }
    if (objectAtMouseDown_ && start_ && draft_->tool == ShotTool::counter
        && distance(*start_, draft_->frame.center()) < 3 / displayScale()) {
        pendingStamp_ = draft_;
        services_.scheduler.cancel(stampTimer_);
        stampTimer_ = services_.scheduler.schedule(
            std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval()), [this] {
                stampTimer_ = 0;
                commitPendingStamp();
            });
        finishPointerGesture();
        return;
    }
    const ShotObject committed = *draft_;
    state.commitDocumentEdit(
        [committed](ScreenshotDocument& edited) { edited.objects.push_back(committed); });
    state.setSelectedIDs({ committed.id });
    finishPointerGesture();
}

void ShotCanvasView::finishPointerGesture()
{
    cropDrag_.reset();
    start_.reset();
    objectAtMouseDown_.reset();
    draft_.reset();
    panStart_.reset();
    resizeID_.reset();
    arrowHandle_.reset();
    arrowHandlePoint_.reset();
    dragOffset_ = QPointF();
    if (!editingID_ && state_ && !state_->isRendering()) {
        resetSelectionLayers();
    }
    update();
}

void ShotCanvasView::commitPendingStamp()
{
    services_.scheduler.cancel(std::exchange(stampTimer_, 0));
    ScreenshotEditorState* state = state_.data();
    if (!pendingStamp_ || !state) {
        return;
    }
    const ShotObject badge = *std::exchange(pendingStamp_, std::nullopt);
    state->commitDocumentEdit([badge](ScreenshotDocument& edited) { edited.objects.push_back(badge); });
    state->setSelectedIDs({ badge.id });
    update();
}

void ShotCanvasView::wheelEvent(QWheelEvent* event)
{
    if (!state_) {
        return;
    }
    event->accept();
    const double s = displayScale();
    const double b = backingScale();
    if (event->modifiers() & Qt::ControlModifier) {
        const double d
            = !event->pixelDelta().isNull() ? event->pixelDelta().y() : event->angleDelta().y() / 8.0;
        setZoom(s * b * std::exp(0.012 * d), event->position());
        return;
    }
    QPointF delta = !event->pixelDelta().isNull()
        ? QPointF(event->pixelDelta())
        : QPointF(event->angleDelta()) / 120.0 * QApplication::wheelScrollLines() * 12;
    if (event->modifiers() & Qt::ShiftModifier) {
        // Sideways, whichever axis the wheel reported.
        delta = QPointF(delta.x() != 0 ? delta.x() : delta.y(), 0);
    }
    pan_ += delta;
    layoutInlineText();
    userFramed_ = true;
    update();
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
        auto* key = static_cast<QKeyEvent*>(event);
        static const QStringList canvasKeys { QStringLiteral("z"), QStringLiteral("c"), QStringLiteral("s"),
            QStringLiteral("u"), QStringLiteral("d"), QStringLiteral("i"), QStringLiteral("a"),
            QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("+"), QStringLiteral("="),
            QStringLiteral("-") };
        if ((key->modifiers() & Qt::ControlModifier) && canvasKeys.contains(keyCharacters(*key))) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

// MARK: keys

void ShotCanvasView::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(event)) {
        QWidget::keyPressEvent(event);
    }
}

QString ShotCanvasView::keyCharacters(const QKeyEvent& event) const
{
    const int key = event.key();
    const std::optional<std::uint32_t> toolkitSymbol
        = key >= 0x20 && key < 0x7f ? std::optional(std::uint32_t(key)) : std::nullopt;
    return QString::fromStdString(platform::charactersIgnoringModifiers(
        event.nativeScanCode(), toolkitSymbol, services_.firstGroupKeySymbol));
}

bool ShotCanvasView::handleKey(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shift = modifiers & Qt::ShiftModifier;
    if (key == Qt::Key_Space) {
        spaceHeld_ = true;
        setCursor(Qt::OpenHandCursor);
        return true;
    }
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && shift)) {
        QPointF at = rect().center();
        if (state_) {
            for (const ShotObject& object : state_->document().objects) {
                if (state_->selectedIDs().contains(object.id)) {
                    at = viewPoint(object.frame.center());
                    break;
                }
            }
        }
        showContextMenu(at, mapToGlobal(at.toPoint()));
        return true;
    }
    ScreenshotEditorState* state = state_.data();
    if (!state) {
        return true;
    }
    const double step = shift ? 10 : 1;
    const bool isReturn = key == Qt::Key_Return || key == Qt::Key_Enter;
    QPointF arrow;
    switch (key) {
    case Qt::Key_Left:
        arrow = QPointF(-step, 0);
        break;
    case Qt::Key_Right:
        arrow = QPointF(step, 0);
        break;
    case Qt::Key_Up:
        arrow = QPointF(0, -step);
        break;
    case Qt::Key_Down:
        arrow = QPointF(0, step);
        break;
    default:
        break;
    }
    if (const OptionalRect& crop = state->cropDraft()) {
        if (isReturn) {
            const QRectF whole
                = QRectF(crop->toAlignedRect()).intersected(QRectF(QPointF(), state->document().canvasSize));
            state->setTool(ShotTool::select);
            state->applyCrop(whole);
            update();
            return true;
        }
        if (key == Qt::Key_Escape) {
            state->setTool(ShotTool::select);
            update();
            return true;
        }
        if (!arrow.isNull()) {
            const QSizeF canvas = state->document().canvasSize;
            QRectF moved = crop->translated(arrow);
            const double x = std::min(std::max(moved.x(), 0.0), canvas.width() - moved.width());
            const double y = std::min(std::max(moved.y(), 0.0), canvas.height() - moved.height());
            moved.moveTo(x, y);
            state->setCropDraft(moved);
            update();
            return true;
        }
    }
    const QString characters = keyCharacters(*event);
    if (modifiers & Qt::ControlModifier) {
        if (characters == u"z") {
            shift ? state->redo() : state->undo();
        } else if (characters == u"c" || characters == u"s" || characters == u"u") {
            const std::function<void()>& hook = characters == u"c" ? state->onCopy
                : characters == u"s"                               ? state->onExport
                                                                   : state->onUpload;
            if (hook) {
                hook();
            }
        } else if (characters == u"d") {
            state->setSelectedIDs(state->duplicateSelection());
        } else if (characters == u"i") {
            state->toggleInspector();
        } else if (characters == u"a") {
            ShotSelection all;
            for (const ShotObject& object : state->document().objects) {
                all.insert(object.id);
            }
            state->setSelectedIDs(all);
        } else if (characters == u"0") {
            state->fitToWindow();
            syncViewport();
        } else if (characters == u"1") {
            state->setFitCanvas(false);
            state->setZoom(1);
            pan_ = QPointF();
            layoutInlineText();
            userFramed_ = true;
        } else if (characters == u"+" || characters == u"=") {
            state->setZoom(std::min(displayScale() * backingScale() * 1.2, 8.0));
            state->setFitCanvas(false);
        } else if (characters == u"-") {
            state->setZoom(std::max(displayScale() * backingScale() / 1.2, 0.05));
            state->setFitCanvas(false);
        } else {
            return false;
        }
        update();
        return true;
    }
    if (isReturn) {
        if (state->selectedIDs().size() == 1) {
            for (const ShotObject& object : state->document().objects) {
                if (state->selectedIDs().contains(object.id)) {
                    editAnnotation(object);
                    return true;
                }
            }
        }
        return false;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        state->deleteSelection();
        state->setSelectedIDs({});
    } else if (key == Qt::Key_Escape) {
        state->setSelectedIDs({});
        state->setTool(ShotTool::select);
    } else if (!arrow.isNull()) {
        state->moveSelection(arrow.x(), arrow.y());
    } else if (std::optional<ShotTool> tool = ScreenshotKeyboardGuide::tool(characters);
               tool && !(modifiers & (Qt::AltModifier | Qt::MetaModifier))) {
        state->selectTool(*tool);
    } else {
        return false;
    }
    update();
    return true;
}

void ShotCanvasView::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceHeld_ = false;
        updateCursor();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void ShotCanvasView::focusOutEvent(QFocusEvent* event)
{
    spaceHeld_ = false;
    updateCursor();
    QWidget::focusOutEvent(event);
}

// MARK: context menu

void ShotCanvasView::contextMenuEvent(QContextMenuEvent* event)
{
    showContextMenu(event->pos(), event->globalPos());
}

void ShotCanvasView::showContextMenu(QPointF viewPoint, QPoint globalPoint)
{
    if (std::unique_ptr<QMenu> menu = makeContextMenu(viewPoint)) {
        QMenu* shown = menu.release();
        shown->setAttribute(Qt::WA_DeleteOnClose);
        shown->popup(globalPoint);
    }
}

std::unique_ptr<QMenu> ShotCanvasView::makeContextMenu(QPointF at)
{
    ScreenshotEditorState* state = state_.data();
    if (!state || state->cropDraft()) {
        return nullptr;
    }
    auto menu = std::make_unique<QMenu>(this);
    const QPointer<ScreenshotEditorState> target = state;
    QAction* paste = menu->addAction(localizedText("Paste Image"), [target] {
        if (target && target->onPasteImages) {
            target->onPasteImages();
        }
    });
    paste->setEnabled(services_.canPasteImages && services_.canPasteImages());
    if (showsOutput) {
        return menu;
    }
    const std::optional<ShotObject> hit = objectHit(documentPoint(at));
    if (!hit) {
        return menu;
    }
    commitPendingStamp();
    finishInlineEditing();
    setFocus(Qt::PopupFocusReason);
    state->setTool(ShotTool::select);
    state->setSelectedIDs({ hit->id });
    update();

    const QPointer<ShotCanvasView> canvas = this;
    menu->addSeparator();
    menu->addAction(localizedText("Edit Annotation"), [canvas] {
        if (canvas && canvas->state_) {
            for (const ShotObject& object : canvas->state_->document().objects) {
                if (canvas->state_->selectedIDs().contains(object.id)) {
                    canvas->editAnnotation(object);
                    return;
                }
            }
        }
    });
    menu->addAction(localizedText("Duplicate"), [canvas] {
        if (canvas && canvas->state_) {
            canvas->state_->setSelectedIDs(canvas->state_->duplicateSelection());
            canvas->update();
        }
    });
    menu->addSeparator();
    QAction* forward = menu->addAction(localizedText("Bring Forward"), [canvas] {
        if (canvas && canvas->state_) {
            canvas->state_->arrangeSelection(true);
            canvas->update();
        }
    });
    QAction* backward = menu->addAction(localizedText("Send Backward"), [canvas] {
        if (canvas && canvas->state_) {
            canvas->state_->arrangeSelection(false);
            canvas->update();
        }
    });
    menu->addAction(localizedText(hit->locked ? "Unlock Annotation" : "Lock Annotation"), [canvas] {
        if (canvas && canvas->state_) {
            for (const ShotObject& object : canvas->state_->document().objects) {
                if (canvas->state_->selectedIDs().contains(object.id)) {
                    canvas->state_->setSelectionLocked(!object.locked);
                    canvas->update();
                    return;
                }
            }
        }
    });
    menu->addSeparator();
    QAction* remove = menu->addAction(localizedText("Delete"), [canvas] {
        if (canvas && canvas->state_) {
            canvas->state_->deleteSelection();
            canvas->state_->setSelectedIDs({});
            canvas->update();
        }
    });
    forward->setEnabled(!hit->locked);
    backward->setEnabled(!hit->locked);
    remove->setEnabled(!hit->locked);
    return menu;
}

// MARK: in-place text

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

void ShotCanvasView::finishInlineEditing()
{
    if (ShotInlineTextEdit* editor = inlineText_.data()) {
        editor->commit();
    }
}

void ShotCanvasView::beginInlineTextEditing(const ShotObject& object, bool isNew)
{
    ScreenshotEditorState* state = state_.data();
    if (!state) {
        return;
    }
    // One editor at a time: the one still open keeps its text.
    finishInlineEditing();
    ShotObject edited = object;
    if (!isNew) {
        const ShotObject* current = findObject(state->document(), object.id);
        if (!current) {
            return;
        }
        edited = *current;
    }
    syncViewport();
    editingID_ = edited.id;
    editingObject_ = edited;
    state->setSelectedIDs(isNew ? ShotSelection {} : ShotSelection { edited.id });
    if (!isNew) {
        // Renders the document without the annotation, so its old text is not seen under
        // the editor when the canvas shows a render.
        prepareSelectionLayers();
    }

    auto* editor = new ShotInlineTextEdit(this);
    inlineText_ = editor;
    editor->setPlainText(edited.text);
    const QColor color = shotQColor(edited.color);
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Text, edited.filled ? QColor(Qt::white) : color);
    palette.setColor(QPalette::Base, Qt::transparent);
    editor->setPalette(palette);
    editor->setAutoFillBackground(false);
    editor->viewport()->setAutoFillBackground(false);
    if (edited.opacity < 1) {
        auto* opacity = new QGraphicsOpacityEffect(editor);
        opacity->setOpacity(edited.opacity);
        editor->setGraphicsEffect(opacity);
    }
    layoutInlineText();
    const QPointer<ShotCanvasView> canvas = this;
    const QPointer<ShotInlineTextEdit> weakEditor = editor;
    connect(editor, &QTextEdit::cursorPositionChanged, this, &ShotCanvasView::keepInlineCaretInView);
    editor->onChange = [canvas] {
        if (canvas) {
            canvas->inlineTextChanged();
        }
    };
    // The commit holds the state itself: closing the editor commits before the state goes.
    const QPointer<ScreenshotEditorState> heldState = state;
    editor->onCommit = [canvas, weakEditor, isNew, edited, heldState] {
        if (!canvas || !weakEditor || !heldState) {
            return;
        }
        const QString text = weakEditor->toPlainText();
        canvas->commitInlineText(isNew, edited, text);
    };
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    editor->selectAll();
    inlineTextChanged();
}

void ShotCanvasView::layoutInlineText()
{
    ShotInlineTextEdit* editor = inlineText_.data();
    ScreenshotEditorState* state = state_.data();
    if (!editor || !editingObject_ || !state) {
        return;
    }
    const double s = displayScale();
    const double fontSize = editingObject_->fontSize;
    const QSizeF measured = measureShotText(editor->toPlainText(), fontSize);
    const double width = std::max(measured.width(), 0.6 * fontSize + 16);
    const QPointF origin = viewPoint(editingObject_->frame.topLeft());
    // Annotation sizes are points of a 72 dpi canvas; the editor's screen has its own dpi.
    QFont font = shotTextFont(fontSize * s * 72.0 / std::max(editor->logicalDpiY(), 1));
    if (editor->font() != font) {
        editor->setFont(font);
        editor->document()->setDefaultFont(font);
    }
    editor->document()->setDocumentMargin(0);
    editor->setTextMargins(int(std::round(8 * s)), int(std::round(6 * s)));
    QTextCursor cursor(editor->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(0.12 * fontSize * s, QTextBlockFormat::LineDistanceHeight);
    const QSignalBlocker quiet(editor);
    cursor.mergeBlockFormat(format);
    const QRect placed = QRectF(origin, QSizeF(s * width, s * measured.height())).toAlignedRect();
    if (editor->geometry() != placed) {
        editor->setGeometry(placed);
        // A pan or zoom moves the caret on screen without moving it in the text: an input
        // method's candidate window must follow it.
        if (editor->hasFocus()) {
            QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
        }
    }
}

void ShotCanvasView::inlineTextChanged()
{
    ShotInlineTextEdit* editor = inlineText_.data();
    if (!editor || !editingObject_) {
        return;
    }
    const bool empty = editor->toPlainText().isEmpty();
    const QColor color = shotQColor(editingObject_->color);
    editor->setStyleSheet(editingObject_->filled && !empty
            ? QStringLiteral("QTextEdit { background: %1; border-radius: %2px; }")
                  .arg(color.name(QColor::HexArgb))
                  .arg(8 * displayScale())
            : QStringLiteral("QTextEdit { background: transparent; }"));
    layoutInlineText();
    keepInlineCaretInView();
    update();
}

void ShotCanvasView::keepInlineCaretInView()
{
    ShotInlineTextEdit* editor = inlineText_.data();
    if (!editor) {
        return;
    }
    // The caret's outer corner stays 24 points inside the canvas; the pan this takes is the
    // edit's, not the user's framing.
    const QRect caret = editor->cursorRect();
    const QPointF point = editor->viewport()->mapTo(this, caret.bottomRight());
    const QRectF bounds = rect();
    const auto inside = [](double value, double low, double high) {
        return value > high ? high - value : value < low ? low - value : 0.0;
    };
    const QPointF shift(
        inside(point.x(), 24, bounds.right() - 24), inside(point.y(), 24, bounds.bottom() - 24));
    if (!shift.isNull()) {
        pan_ += shift;
        layoutInlineText();
        update();
    }
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void ShotCanvasView::commitInlineText(bool isNew, const ShotObject& original, const QString& text)
{
    ScreenshotEditorState* state = state_.data();
    editingID_.reset();
    editingObject_.reset();
    if (ShotInlineTextEdit* editor = inlineText_.data()) {
        inlineText_.clear();
        editor->hide();
        editor->deleteLater();
    }
    resetSelectionLayers();
    if (!state) {
        return;
    }
    const bool blank = text.trimmed().isEmpty();
    if (!isNew) {
        const base::Uuid id = original.id;
        state->commitDocumentEdit([id, text, blank](ScreenshotDocument& document) {
            if (blank) {
                std::erase_if(document.objects, [&id](const ShotObject& object) { return object.id == id; });
            } else if (auto found = std::ranges::find(document.objects, id, &ShotObject::id);
                       found != document.objects.end()) {
                found->text = text;
            }
        });
        if (!findObject(state->document(), id)) {
            ShotSelection selected = state->selectedIDs();
            selected.erase(id);
            state->setSelectedIDs(selected);
        }
    } else if (!blank) {
        ShotObject added = original;
        added.text = text;
        state->commitDocumentEdit(
            [added](ScreenshotDocument& document) { document.objects.push_back(added); });
        state->setSelectedIDs({ added.id });
    }
    syncViewport();
    update();
}

// MARK: cursors

std::optional<Qt::CursorShape> ShotCanvasView::cropCursor(QPointF point) const
{
    ScreenshotEditorState* state = state_.data();
    const OptionalRect& crop = state ? state->cropDraft() : OptionalRect();
    if (!crop) {
        return std::nullopt;
    }
    const QRectF R = documentRect();
    const double s = displayScale();
    const QRectF K(R.x() + crop->x() * s, R.y() + crop->y() * s, crop->width() * s, crop->height() * s);
    // The handles' zones reach past the crop's edge and win over the inside.
    for (ShotCropHandle::Value value : ShotCropHandle::allCases) {
        if (value == ShotCropHandle::move) {
            continue;
        }
        const QPointF direction = ShotCropHandle { value }.direction();
        const QPointF centre(
            K.center().x() + direction.x() * K.width() / 2, K.center().y() + direction.y() * K.height() / 2);
        if (QRectF(centre - QPointF(9, 9), QSizeF(18, 18)).contains(point)) {
            return direction.x() == 0 ? Qt::SizeVerCursor
                : direction.y() == 0  ? Qt::SizeHorCursor
                                      : Qt::CrossCursor;
        }
    }
    if (K.contains(point)) {
        return Qt::OpenHandCursor;
    }
    return std::nullopt;
}

void ShotCanvasView::updateCursor()
{
    if (underMouse()) {
        updateCursor(mapFromGlobal(QCursor::pos()));
    } else if (!spaceHeld_) {
        unsetCursor();
    }
}

void ShotCanvasView::updateCursor(QPointF point)
{
    if (spaceHeld_) {
        return; // the pan's hand stays while Space is held
    }
    if (std::optional<Qt::CursorShape> shape = cropCursor(point)) {
        setCursor(*shape);
    } else {
        unsetCursor();
    }
}

// MARK: selection layers

void ShotCanvasView::hideEvent(QHideEvent* event)
{
    // A closed editor's window is kept to be shown again: its scaled copies, and the full-size
    // bitmaps they hold, would stay until a paint that may never come. Minimizing (a hide the
    // window system sends) keeps them for the return.
    if (!event->spontaneous() && !start_ && !editingID_) {
        scaled_.clear();
        resetSelectionLayers();
    }
    QWidget::hideEvent(event);
}

void ShotCanvasView::resetSelectionLayers()
{
    ++dragToken_;
    dragStop_.request_stop();
    dragRendering_ = false;
    dragBase_ = QImage();
    dragImages_.clear();
}

void ShotCanvasView::prepareSelectionLayers()
{
    ScreenshotEditorState* state = state_.data();
    if (!state || state->selectedIDs().empty()) {
        return;
    }
    const ScreenshotDocument& document = state->document();
    const ShotSelection& selected = state->selectedIDs();
    if (canDrawLive()) {
        resetSelectionLayers();
        return;
    }
    if (!state->canvasVectorBase().isNull()) {
        // Items from the vector start on are drawn over the base as vectors already.
        const std::size_t first
            = std::min<std::size_t>(std::size_t(state->canvasVectorStart()), document.objects.size());
        const bool allVectors = std::ranges::all_of(selected, [&](const base::Uuid& id) {
            auto found = std::ranges::find(document.objects, id, &ShotObject::id);
            return found != document.objects.end() && std::size_t(found - document.objects.begin()) >= first;
        });
        if (allVectors) {
            resetSelectionLayers();
            return;
        }
    }
    const std::uint64_t token = ++dragToken_;
    dragStop_.request_stop();
    dragStop_ = std::stop_source();
    dragRendering_ = true;
    const QRectF rect = document.crop ? *document.crop : QRectF(QPointF(), document.canvasSize);
    const QPointF translation = state->canvasTranslation();
    ScreenshotDocument still = document;
    std::vector<std::pair<ShotImage, QImage>> moving;
    for (const ShotImage& image : document.images) {
        if (selected.contains(image.id) && !image.locked) {
            auto decoded = state->canvasImages().find(image.id);
            moving.emplace_back(image, decoded != state->canvasImages().end() ? decoded->second : QImage());
        }
    }
    std::erase_if(still.objects,
        [&selected](const ShotObject& object) { return selected.contains(object.id) && !object.locked; });
    std::erase_if(still.images,
        [&selected](const ShotImage& image) { return selected.contains(image.id) && !image.locked; });

    const QPointer<ShotCanvasView> canvas = this;
    platform::MainThread& mainThread = services_.mainThread;
    const ShotMaterials* materials = services_.materials;
    services_.background([canvas, token, selection = ShotSelection(selected), still = std::move(still),
                             moving = std::move(moving), rect, translation, materials, &mainThread,
                             stop = dragStop_.get_token()]() mutable {
        std::expected<QImage, ShotRenderFailure> base = renderScreenshotDocument(
            still, std::nullopt, false, { .materials = materials, .stopToken = stop });
        ShotCanvasImages images;
        for (auto& [image, bitmap] : moving) {
            if (!base) {
                break;
            }
            if (bitmap.isNull() && materials) {
                // Only a stored material is read, never the path text the document carries.
                if (std::optional<std::filesystem::path> file = materials->resolve(image.assetPath)) {
                    if (auto loaded
                        = loadScreenshotThumbnail(QString::fromStdString(file->string()), std::nullopt)) {
                        bitmap = *loaded;
                    }
                }
            }
            if (bitmap.isNull()) {
                base = std::unexpected(ShotRenderFailure { ShotError::imageUnavailable });
                break;
            }
            images.emplace(image.id, std::move(bitmap));
        }
        mainThread.post([canvas, token, selection = std::move(selection), base = std::move(base),
                            images = std::move(images), rect, translation]() mutable {
            if (!canvas || canvas->dragToken_ != token) {
                return;
            }
            canvas->dragRendering_ = false;
            ScreenshotEditorState* state = canvas->state_.data();
            if (!base || !state || state->selectedIDs() != selection
                || !(canvas->start_ || canvas->editingID_)) {
                return;
            }
            canvas->dragRenderedRect_ = rect;
            canvas->dragRenderedTranslation_ = translation;
            canvas->dragBase_ = std::move(*base);
            canvas->dragImages_ = std::move(images);
            canvas->update();
        });
    });
}

// MARK: drawing

void ShotCanvasView::drawBitmap(QPainter& painter, const QImage& image, const QRectF& target)
{
    if (image.isNull()) {
        return;
    }
    const QRectF device = painter.transform().mapRect(target);
    const double b = backingScale();
    const QSize pixels(int(std::ceil(device.width() * b)), int(std::ceil(device.height() * b)));
    QImage drawable = scaled_.drawable(image, pixels, b);
    if (drawable.size() == pixels && painter.transform().type() <= QTransform::TxScale) {
        // A copy made for this size is placed pixel for pixel: a plain blit, not a scaling.
        if (drawable.devicePixelRatio() != b) {
            drawable.setDevicePixelRatio(b);
        }
        painter.save();
        painter.resetTransform();
        painter.drawImage(device.topLeft(), drawable);
        painter.restore();
        return;
    }
    painter.drawImage(target, drawable);
}

std::optional<QRectF> ShotCanvasView::documentExtent() const
{
    const ScreenshotEditorState* state = state_.data();
    if (!state || hidesDocument) {
        return QRectF();
    }
    if (state->cropDraft() || draft_ || pendingStamp_ || start_ || editingID_
        || !state->selectedIDs().empty()) {
        return std::nullopt;
    }
    // Antialiased edges, and the border's stroke, which straddles the content's edge.
    const double margin = 2 + state->document().background.border * displayScale();
    return documentRect().adjusted(-margin, -margin, margin, margin);
}

void ShotCanvasView::updateDocumentArea()
{
    const std::optional<QRectF> now = documentExtent();
    if (!now || !shownExtent_) {
        update();
        return;
    }
    const QRect area = shownExtent_->united(*now).toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
    if (!area.isEmpty()) {
        update(area);
    }
}

void ShotCanvasView::paintEvent(QPaintEvent* event)
{
    syncViewport();
    const bool wholeView = QRegion(rect()).subtracted(event->region()).isEmpty();
    if (wholeView) {
        wholeViewPainted_ = true;
    }
    // A paint that leaves part of where the document showed untouched leaves that part on
    // screen: the next change must repaint it too.
    const std::optional<QRectF> extent = documentExtent();
    if (wholeView
        || (extent && shownExtent_
            && QRegion(shownExtent_->united(*extent).toAlignedRect())
                   .subtracted(event->region())
                   .isEmpty())) {
        shownExtent_ = extent;
    } else if (extent && shownExtent_) {
        shownExtent_ = shownExtent_->united(*extent);
    } else {
        shownExtent_.reset();
    }
    QPainter painter(this);
    painter.fillRect(rect(), editorBackgroundColor());
    ScreenshotEditorState* state = state_.data();
    if (hidesDocument || !state) {
        scaled_.endPaint();
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = displayScale();
    const double b = backingScale();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, s * b < 1);
    const QRectF R = documentRect();
    const ScreenshotDocument& document = state->document();
    if (const OptionalRect& crop = state->cropDraft()) {
        paintCropOverlay(painter, *crop);
        scaled_.endPaint();
        return;
    }
    const QSizeF outputSize = document.outputSize();
    if (showsOutput && !state->preview().isNull()) {
        const QSizeF expected = document.quarterTurns % 2 != 0 ? outputSize.transposed() : outputSize;
        const QSizeF previewSize = state->preview().deviceIndependentSize();
        if (document.quarterTurns != 0 || document.flipHorizontal || document.flipVertical
            || previewSize == expected) {
            drawBitmap(painter, state->preview(), R);
            scaled_.endPaint();
            return;
        }
    }
    painter.save();
    painter.translate(R.topLeft());
    painter.scale(s, s);
    drawShotBackground(document, painter, std::nullopt, nullptr);
    const QPainterPath outer = document.outerClipPath();
    if (!start_ && !editingID_ && !state->isRendering() && !state->canvasShadow().isNull()) {
        painter.save();
        painter.setClipPath(outer);
        drawBitmap(painter, state->canvasShadow(), QRectF(state->canvasShadowArea()));
        painter.restore();
    }
    const QPointF contentOrigin = document.effectiveCrop().topLeft();
    const QPointF toDocument = document.contentFrame().topLeft() - contentOrigin;
    painter.translate(toDocument);
    const bool transparent = document.background.kind == ShotBackground::Kind::transparent;
    const double innerRadius = transparent ? 0 : document.background.innerRadius();
    const QPainterPath content = shotRoundedRect(document.effectiveCrop(), innerRadius, innerRadius);
    painter.save();
    if (!(start_ && !state->selectedIDs().empty())) {
        painter.setClipPath(content);
        painter.setClipPath(outer.translated(-toDocument), Qt::IntersectClip);
    }
    // What a partial repaint shows, in document units, with a device pixel to spare.
    const QRectF dirty = QRectF(event->region().boundingRect()).adjusted(-1, -1, 1, 1);
    paintContent(painter, document, painter.transform().inverted().mapRect(dirty));
    painter.restore();
    if (!transparent && document.background.border > 0) {
        painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.55f), document.background.border));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(content);
    }
    const QRectF canvasBounds(QPointF(), document.canvasSize);
    if (const std::optional<ShotObject>& shown = draft_ ? draft_ : pendingStamp_) {
        if (shown->tool == ShotTool::blur || shown->tool == ShotTool::pixelate
            || shown->tool == ShotTool::crop) {
            QColor accent = palette().color(QPalette::Highlight);
            accent.setAlphaF(0.18f);
            painter.fillRect(shown->frame, accent);
        } else {
            drawShotObject(*shown, painter, canvasBounds);
        }
    }
    if (!state->selectedIDs().empty()) {
        paintSelectionOverlay(painter, document);
    }
    painter.restore();
    scaled_.endPaint();
}

void ShotCanvasView::paintContent(
    QPainter& painter, const ScreenshotDocument& document, const QRectF& visible)
{
    ScreenshotEditorState& state = *state_;
    const ShotSelection& selected = state.selectedIDs();
    const QRectF canvasBounds(QPointF(), document.canvasSize);
    const auto drawObject = [&](const ShotObject& object) {
        if (editingID_ == object.id) {
            return;
        }
        const ShotObject shown = displayedObject(object);
        // A drag step repaints a small area; what cannot reach it is not stroked at all.
        if (const std::optional<QRectF> ink = inkBounds(shown); ink && !ink->intersects(visible)) {
            return;
        }
        drawShotObject(shown, painter, canvasBounds);
    };
    if (canDrawLive()) {
        for (const ShotImage& image : document.images) {
            auto found = state.canvasImages().find(image.id);
            if (found == state.canvasImages().end()) {
                continue;
            }
            const QRectF frame = selected.contains(image.id)
                ? displayedFrame(image.id, image.frame, image.locked, true)
                : image.frame;
            drawBitmap(painter, found->second, frame);
        }
        for (const ShotObject& object : document.objects) {
            drawObject(object);
        }
        return;
    }
    if (!dragBase_.isNull()) {
        const QPointF moved = state.canvasTranslation() - dragRenderedTranslation_;
        drawBitmap(painter, dragBase_, dragRenderedRect_.translated(moved));
        for (const ShotImage& image : document.images) {
            auto found = dragImages_.find(image.id);
            if (selected.contains(image.id) && !image.locked && found != dragImages_.end()) {
                drawBitmap(painter, found->second, displayedFrame(image.id, image.frame, false, true));
            }
        }
        for (const ShotObject& object : document.objects) {
            if (selected.contains(object.id) && !object.locked) {
                drawObject(object);
            }
        }
        return;
    }
    const QPointF shift = state.canvasTranslation() - state.canvasRenderedTranslation();
    const QRectF rendered = state.canvasRenderedRect().translated(shift);
    if (!state.canvasVectorBase().isNull()) {
        drawBitmap(painter, state.canvasVectorBase(), rendered);
        const std::size_t first
            = std::min<std::size_t>(std::size_t(state.canvasVectorStart()), document.objects.size());
        for (std::size_t index = first; index < document.objects.size(); ++index) {
            drawObject(document.objects[index]);
        }
        return;
    }
    if (!state.canvasPreview().isNull()) {
        drawBitmap(painter, state.canvasPreview(), rendered);
    }
}

void ShotCanvasView::paintSelectionOverlay(QPainter& painter, const ScreenshotDocument& document)
{
    ScreenshotEditorState& state = *state_;
    const double s = displayScale();
    const QColor accent = palette().color(QPalette::Highlight);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(accent, 1 / s));
    const double grow = 3 / s;
    for (const ShotObject& object : document.objects) {
        if (showsSelectionFrame(object)) {
            const ShotObject shown = displayedObject(object);
            const QRectF frame = usesArrowGeometry(shown.tool) ? shown.bounds() : shown.frame;
            painter.drawRect(frame.adjusted(-grow, -grow, grow, grow));
        }
    }
    for (const ShotImage& image : document.images) {
        if (state.selectedIDs().contains(image.id)) {
            const QRectF frame
                = image.locked ? image.frame : displayedFrame(image.id, image.frame, false, true);
            painter.drawRect(frame.adjusted(-grow, -grow, grow, grow));
        }
    }
    for (const ShotObject& object : document.objects) {
        if (state.tool() != ShotTool::select || !state.selectedIDs().contains(object.id)
            || !usesArrowGeometry(object.tool)) {
            continue;
        }
        const std::vector<QPointF> points = displayedObject(object).arrowHandlePoints();
        if (points.size() == 3) {
            QColor guide = accent;
            guide.setAlphaF(0.35f);
            QPen dashed(guide, 1 / s);
            dashed.setDashPattern({ 3.0, 3.0 });
            painter.setPen(dashed);
            painter.drawPolyline(points.data(), 3);
        }
        painter.setPen(QPen(accent, 1.25 / s));
        painter.setBrush(Qt::white);
        for (QPointF point : points) {
            painter.drawEllipse(point, 3.5 / s, 3.5 / s);
        }
        painter.setBrush(Qt::NoBrush);
    }
    painter.restore();
}

void ShotCanvasView::paintCropOverlay(QPainter& painter, const QRectF& crop)
{
    ScreenshotEditorState& state = *state_;
    const ScreenshotDocument& document = state.document();
    const double s = displayScale();
    const QRectF canvas(QPointF(), document.canvasSize);
    painter.save();
    painter.translate(documentRect().topLeft());
    painter.scale(s, s);
    painter.fillRect(canvas, palette().color(QPalette::Base));
    if (!state.cropPreview().isNull()) {
        drawBitmap(painter, state.cropPreview(), canvas);
    } else if (canDrawLive()) {
        for (const ShotImage& image : document.images) {
            if (auto found = state.canvasImages().find(image.id); found != state.canvasImages().end()) {
                drawBitmap(painter, found->second, image.frame);
            }
        }
        for (const ShotObject& object : document.objects) {
            drawShotObject(object, painter, canvas);
        }
    } else if (!state.canvasPreview().isNull()) {
        drawBitmap(painter, state.canvasPreview(), state.canvasRenderedRect());
    }
    QPainterPath dim;
    dim.setFillRule(Qt::OddEvenFill);
    dim.addRect(canvas);
    dim.addRect(crop);
    painter.fillPath(dim, QColor::fromRgbF(0, 0, 0, 0.45f));
    QPainterPath thirds;
    for (int i = 1; i <= 2; ++i) {
        const double x = crop.left() + i * crop.width() / 3;
        const double y = crop.top() + i * crop.height() / 3;
        thirds.moveTo(x, crop.top());
        thirds.lineTo(x, crop.bottom());
        thirds.moveTo(crop.left(), y);
        thirds.lineTo(crop.right(), y);
    }
    painter.strokePath(thirds, QPen(QColor::fromRgbF(1, 1, 1, 0.35f), 0.5 / s));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.6f), 3 / s));
    painter.drawRect(crop);
    painter.setPen(QPen(Qt::white, 1 / s));
    painter.drawRect(crop);
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.6f), 1 / s));
    painter.setBrush(Qt::white);
    for (ShotCropHandle::Value value : ShotCropHandle::allCases) {
        if (value != ShotCropHandle::move) {
            painter.drawRoundedRect(cropHandleRect(crop, ShotCropHandle { value }, s), 1 / s, 1 / s);
        }
    }
    painter.restore();
}

} // namespace quillarbor

#include "moc_ShotCanvasView.cpp"
