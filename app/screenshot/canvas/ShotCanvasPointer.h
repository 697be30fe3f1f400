#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ShotCropHandle.h"
#include "base/Scheduler.h"
#include "base/Uuid.h"

#include <QPointF>
#include <QRectF>

#include <optional>

class QMouseEvent;
class QWheelEvent;

namespace quillarbor {

class ShotCanvasInlineText;
class ShotCanvasSelectionLayers;
class ShotCanvasView;
struct ShotCanvasServices;

// The pointer's editing gestures on the canvas: drawing a new annotation, moving and resizing
// the selection, dragging a line's handles, choosing a crop, panning, zooming with the wheel,
// and dragging the finished image out. A gesture changes only these fields until its release
// commits it into the state once; the drawing reads them to show the gesture as it goes.
class ShotCanvasPointer {
public:
    ShotCanvasPointer(ShotCanvasView& view, ShotCanvasServices& services, ShotCanvasSelectionLayers& layers,
        const ShotCanvasInlineText& text);
    ~ShotCanvasPointer();
    ShotCanvasPointer(const ShotCanvasPointer&) = delete;
    ShotCanvasPointer& operator=(const ShotCanvasPointer&) = delete;

    // `panning`: a held key turns the press into a pan.
    void press(QMouseEvent& event, int clickCount, bool panning);
    void move(QMouseEvent& event);
    void release(QMouseEvent& event);
    void wheel(QWheelEvent& event);

    // A pointer gesture on the document is under way, from its press to its release.
    bool active() const { return start_.has_value(); }
    // The annotation being drawn, or the counter badge waiting for a second click.
    const std::optional<ShotObject>& draft() const { return draft_; }
    const std::optional<ShotObject>& pendingStamp() const { return pendingStamp_; }
    void commitPendingStamp();

    // Where an item of the selection shows while the gesture moves or resizes it.
    QRectF displayedFrame(const base::Uuid& id, const QRectF& frame, bool locked, bool keepsAspect) const;
    ShotObject displayedObject(const ShotObject& object) const;
    // A paint of the whole view in the gesture's look lets the next steps repaint less.
    void noteWholeViewPainted() { wholeViewPainted_ = true; }

    std::optional<Qt::CursorShape> cropCursor(QPointF viewPoint) const;

private:
    struct ArrowHandle {
        base::Uuid id;
        int index = 0;
    };
    struct CropDrag {
        ShotCropHandle handle;
        QRectF rect;
    };

    void selectWithHandles(QPointF point, const std::optional<ShotObject>& hit, bool shift);
    ShotObject newDraft(QPointF point) const;
    ShotObject newTextAnnotation(QPointF point) const;
    void dragOut(QPointF down);
    void releaseGesture(Qt::KeyboardModifiers modifiers);
    void finishGesture();
    // The view rectangle that the moving parts of a pointer gesture cover now; none when they
    // reach beyond any rectangle (a spotlight darkens the whole canvas) or no frame without
    // them has been painted since the press.
    std::optional<QRectF> gestureDamage() const;

    ShotCanvasView& view_;
    ShotCanvasServices& services_;
    ShotCanvasSelectionLayers& layers_;
    const ShotCanvasInlineText& text_;
    std::optional<QPointF> exportDown_;
    std::optional<CropDrag> cropDrag_;
    std::optional<QPointF> start_;
    std::optional<ShotObject> draft_;
    QPointF dragOffset_;
    std::optional<QPointF> panStart_;
    std::optional<base::Uuid> resizeID_;
    int resizeCorner_ = 3;
    std::optional<base::Uuid> objectAtMouseDown_;
    std::optional<ShotObject> pendingStamp_;
    base::Scheduler::Token stampTimer_ = 0;
    std::optional<ArrowHandle> arrowHandle_;
    std::optional<QPointF> arrowHandlePoint_;
    Qt::KeyboardModifiers dragModifiers_;
    // A drag step repaints only what its moving parts covered before and after it, once the
    // whole view has been painted in the gesture's own look (no shadow, no clip).
    bool wholeViewPainted_ = false;
};

} // namespace quillarbor
