#include "app/screenshot/canvas/ShotCanvasPointer.h"

#include "app/screenshot/canvas/ShotCanvasInlineText.h"
#include "app/screenshot/canvas/ShotCanvasSelectionLayers.h"
#include "app/screenshot/canvas/ShotCanvasView.h"
#include "app/screenshot/canvas/ShotCanvasView_p.h"
#include "app/screenshot/canvas/ShotImageDragSource.h"
#include "app/screenshot/document/ShotText.h"

#include <QApplication>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace quillarbor {

using namespace canvas;

namespace {

constexpr double lineHandleTolerance = 8;
constexpr double cropHandleTolerance = 9;
constexpr double cornerTolerance = 10;

QPointF cornerOf(const QRectF& frame, int corner)
{
    return QPointF(corner == 0 || corner == 2 ? frame.left() : frame.right(),
        corner == 0 || corner == 1 ? frame.top() : frame.bottom());
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

const ShotImage* findImage(const ScreenshotDocument& document, const base::Uuid& id)
{
    auto found = std::ranges::find(document.images, id, &ShotImage::id);
    return found == document.images.end() ? nullptr : &*found;
}

} // namespace

ShotCanvasPointer::ShotCanvasPointer(ShotCanvasView& view, ShotCanvasServices& services,
    ShotCanvasSelectionLayers& layers, const ShotCanvasInlineText& text)
    : view_(view), services_(services), layers_(layers), text_(text)
{ }

ShotCanvasPointer::~ShotCanvasPointer()
{
    services_.scheduler.cancel(stampTimer_);
}

// MARK: what the gesture shows

QRectF ShotCanvasPointer::displayedFrame(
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

ShotObject ShotCanvasPointer::displayedObject(const ShotObject& object) const
{
    if (arrowHandle_ && arrowHandle_->id == object.id && arrowHandlePoint_) {
        return object.setArrowHandle(arrowHandle_->index, *arrowHandlePoint_);
    }
    ScreenshotEditorState* state = view_.state();
    if (!state || !state->selectedIDs().contains(object.id)) {
        return object;
    }
    if (!object.locked && resizeID_ == object.id
        && (object.tool == ShotTool::counter || object.tool == ShotTool::text)) {
        return resizedObject(object, resizeCorner_, dragOffset_);
    }
    return objectInFrame(object, displayedFrame(object.id, object.frame, object.locked, false));
}

// MARK: press

void ShotCanvasPointer::press(QMouseEvent& event, int clickCount, bool panning)
{
    view_.syncViewport();
    ScreenshotEditorState* state = view_.state();
    if (!state) {
        return;
    }
    const bool wasEditing = view_.inlineText();
    view_.finishInlineEditing();
    layers_.reset();
    wholeViewPainted_ = false;
    view_.setFocus(Qt::MouseFocusReason);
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
    dragModifiers_ = event.modifiers();

    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if ((modifiers & Qt::ControlModifier) && !state->cropDraft()) {
        exportDown_ = event.position();
        return;
    }
    const QPointF p = view_.documentPoint(event.position());
    start_ = p;
    dragOffset_ = QPointF();
    if ((view_.showsOutput && !state->cropDraft()) || panning || event.button() == Qt::MiddleButton
        || (modifiers & Qt::AltModifier)) {
        panStart_ = event.position();
        return;
    }
    if (const OptionalRect& crop = state->cropDraft()) {
        const std::optional<ShotCropHandle> handle
            = ShotCropHandle::hitTest(p, *crop, cropHandleTolerance / view_.displayScale());
        cropDrag_ = handle ? std::optional(CropDrag { *handle, *crop }) : std::nullopt;
        view_.update();
        return;
    }
    const std::optional<ShotObject> hit = view_.objectHit(p);
    if (clickCount >= 2 && hit) {
        start_.reset();
        view_.editAnnotation(*hit);
        return;
    }
    if (state->tool() == ShotTool::text) {
        start_.reset();
        if (hit && hit->tool == ShotTool::text && !hit->locked) {
            view_.beginInlineTextEditing(*hit, false);
        } else if (!wasEditing) {
            view_.beginInlineTextEditing(newTextAnnotation(p), true);
        }
        view_.update();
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

void ShotCanvasPointer::selectWithHandles(QPointF p, const std::optional<ShotObject>& hit, bool shift)
{
    ScreenshotEditorState& state = *view_.state();
    const ScreenshotDocument& document = state.document();
    const ShotSelection& selected = state.selectedIDs();
    const double s = view_.displayScale();
    // A selected object or image starts resizing where `p` is on a corner of its frame.
    const auto grabbedCorner = [&](const auto& item) {
        for (int corner = 0; corner < 4; ++corner) {
            if (distance(cornerOf(item.frame, corner), p) < cornerTolerance / s) {
                resizeID_ = item.id;
                resizeCorner_ = corner;
                view_.prepareSelectionLayers();
                view_.update();
                return true;
            }
        }
        return false;
    };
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
                    view_.prepareSelectionLayers();
                    view_.update();
                    return;
                }
            }
            continue;
        }
        if (grabbedCorner(*it)) {
            return;
        }
    }
    for (auto it = document.images.rbegin(); it != document.images.rend(); ++it) {
        if (!selected.contains(it->id) || it->locked) {
            continue;
        }
        if (grabbedCorner(*it)) {
            return;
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
        view_.prepareSelectionLayers();
    }
    view_.update();
}

ShotObject ShotCanvasPointer::newDraft(QPointF p) const
{
    const ScreenshotEditorState& state = *view_.state();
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

ShotObject ShotCanvasPointer::newTextAnnotation(QPointF p) const
{
    const ScreenshotEditorState& state = *view_.state();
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

// MARK: move

void ShotCanvasPointer::dragOut(QPointF down)
{
    ScreenshotEditorState* state = view_.state();
    if (state && services_.exportDragSource != nullptr) {
        // Brought up to date first: the handle may not have seen the last edit yet.
        services_.exportDragSource->setImage(state->preview());
        services_.exportDragSource->update(state->document());
        services_.exportDragSource->beginDragging(&view_, down.toPoint());
    } else if (state && !state->preview().isNull()) {
        // The rendered image, offered as an image the receiver converts on demand.
        auto* drag = new QDrag(&view_);
        auto* data = new QMimeData;
        data->setImageData(state->preview());
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }
}

void ShotCanvasPointer::move(QMouseEvent& event)
{
    ScreenshotEditorState* state = view_.state();
    if (exportDown_) {
        const QPointF down = *exportDown_;
        if (distance(event.position(), down) > 5) {
            exportDown_.reset();
            dragOut(down);
        }
        return;
    }
    if (!state || !start_) {
        return;
    }
    dragModifiers_ = event.modifiers();
    if (panStart_) {
        const QPointF v = event.position();
        const QPointF delta = v - *panStart_;
        panStart_ = v;
        view_.setPan(view_.pan() + delta, true);
        return;
    }
    QPointF p = view_.documentPoint(event.position());
    if (state->cropDraft()) {
        if (cropDrag_) {
            const QRectF bounds(QPointF(), state->document().canvasSize);
            state->setCropDraft(cropDrag_->handle.resize(
                event.modifiers() & Qt::ShiftModifier, cropDrag_->rect, p - *start_, bounds));
        }
        view_.update();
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
                view_.update();
                return;
            }
        }
    }
    if (event.modifiers() & Qt::ShiftModifier) {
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
        view_.update(QRect(0, rows.top(), view_.width(), rows.height()));
    } else {
        view_.update();
    }
}

std::optional<QRectF> ShotCanvasPointer::gestureDamage() const
{
    ScreenshotEditorState* state = view_.state();
    if (!state || !wholeViewPainted_ || view_.showsOutput || view_.hidesDocument || state->cropDraft()) {
        return std::nullopt;
    }
    const ScreenshotDocument& document = state->document();
    const ShotSelection& selected = state->selectedIDs();
    const double s = view_.displayScale();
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
    const QRectF R = view_.documentRect();
    const QPointF toDocument = document.contentFrame().topLeft() - document.effectiveCrop().topLeft();
    const QRectF shownArea(R.topLeft() + s * (area->topLeft() + toDocument), area->size() * s);
    // Antialiased edges reach into the next device pixel.
    const double pixel = 2 / view_.backingScale();
    return shownArea.adjusted(-pixel, -pixel, pixel, pixel);
}

// MARK: release

void ShotCanvasPointer::release(QMouseEvent& event)
{
    exportDown_.reset();
    if (!view_.state()) {
        return;
    }
    releaseGesture(event.modifiers());
}

void ShotCanvasPointer::releaseGesture(Qt::KeyboardModifiers modifiers)
{
    ScreenshotEditorState& state = *view_.state();
    if (panStart_ || state.cropDraft()) {
        finishGesture();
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
        finishGesture();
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
        finishGesture();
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
        finishGesture();
        return;
    }
    if (state.tool() == ShotTool::select) {
        if (std::abs(dragOffset_.x()) + std::abs(dragOffset_.y()) > 0) {
            state.moveSelection(std::round(dragOffset_.x()), std::round(dragOffset_.y()));
        }
        finishGesture();
        return;
    }
    if (!draft_ || (draft_->frame.width() <= 2 && draft_->frame.height() <= 2)) {
        finishGesture();
        return;
    }
    if (objectAtMouseDown_ && start_ && draft_->tool == ShotTool::counter
        && distance(*start_, draft_->frame.center()) < 3 / view_.displayScale()) {
        pendingStamp_ = draft_;
        services_.scheduler.cancel(stampTimer_);
        stampTimer_ = services_.scheduler.schedule(
            std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval()), [this] {
                stampTimer_ = 0;
                commitPendingStamp();
            });
        finishGesture();
        return;
    }
    const ShotObject committed = *draft_;
    state.commitDocumentEdit(
        [committed](ScreenshotDocument& edited) { edited.objects.push_back(committed); });
    state.setSelectedIDs({ committed.id });
    finishGesture();
}

void ShotCanvasPointer::finishGesture()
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
    if (!text_.editingID() && view_.state() && !view_.state()->isRendering()) {
        layers_.reset();
    }
    view_.update();
}

void ShotCanvasPointer::commitPendingStamp()
{
    services_.scheduler.cancel(std::exchange(stampTimer_, 0));
    ScreenshotEditorState* state = view_.state();
    if (!pendingStamp_ || !state) {
        return;
    }
    const ShotObject badge = *std::exchange(pendingStamp_, std::nullopt);
    state->commitDocumentEdit([badge](ScreenshotDocument& edited) { edited.objects.push_back(badge); });
    state->setSelectedIDs({ badge.id });
    view_.update();
}

void ShotCanvasPointer::wheel(QWheelEvent& event)
{
    if (!view_.state()) {
        return;
    }
    event.accept();
    const double s = view_.displayScale();
    const double b = view_.backingScale();
    if (event.modifiers() & Qt::ControlModifier) {
        const double d = !event.pixelDelta().isNull() ? event.pixelDelta().y() : event.angleDelta().y() / 8.0;
        view_.setZoom(s * b * std::exp(0.012 * d), event.position());
        return;
    }
    QPointF delta = !event.pixelDelta().isNull()
        ? QPointF(event.pixelDelta())
        : QPointF(event.angleDelta()) / 120.0 * QApplication::wheelScrollLines() * 12;
    if (event.modifiers() & Qt::ShiftModifier) {
        // Sideways, whichever axis the wheel reported.
        delta = QPointF(delta.x() != 0 ? delta.x() : delta.y(), 0);
    }
    view_.setPan(view_.pan() + delta, true);
}

// MARK: cursors

std::optional<Qt::CursorShape> ShotCanvasPointer::cropCursor(QPointF point) const
{
    ScreenshotEditorState* state = view_.state();
    const OptionalRect& crop = state ? state->cropDraft() : OptionalRect();
    if (!crop) {
        return std::nullopt;
    }
    const QRectF R = view_.documentRect();
    const double s = view_.displayScale();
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

} // namespace quillarbor
