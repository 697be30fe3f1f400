#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/canvas/ShotCanvasCommands.h"
#include "app/screenshot/canvas/ShotCanvasGeometry.h"
#include "app/screenshot/canvas/ShotCanvasInlineText.h"
#include "app/screenshot/canvas/ShotCanvasPainter.h"
#include "app/screenshot/canvas/ShotCanvasPointer.h"
#include "app/screenshot/canvas/ShotCanvasSelectionLayers.h"
#include "app/screenshot/canvas/ShotInlineTextEdit.h"
#include "app/screenshot/canvas/ShotScaledBitmaps.h"
#include "app/screenshot/document/ShotCropHandle.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "base/Scheduler.h"
#include "base/Uuid.h"
#include "platform/KeyCharacters.h"
#include "platform/MainThread.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#endif

class QMenu;

namespace quillarbor {

class ShotMaterials;

// What the canvas needs besides its editor state.
class ShotImageDragSource;

struct ShotCanvasServices {
    base::Scheduler& scheduler; // the pending counter badge and the avoidance animation
    platform::MainThread& mainThread; // where scaled bitmaps come back
    // Runs a job off the main thread (scaling bitmaps).
    std::function<void(std::function<void()>)> background;
    // The tool letters and Ctrl shortcuts read by key, on the first layout group.
    platform::FirstGroupKeySymbol firstGroupKeySymbol = {};
    // Whether the window may paste images now and the clipboard holds some.
    std::function<bool()> canPasteImages = {};
    // Resolves the placed images of the render behind a drag; without it only documents
    // without images get one.
    const ShotMaterials* materials = nullptr;
    // Drags the finished image out on a Ctrl-drag, as the footer's handle does; absent: the
    // drag carries the rendered preview as image data alone.
    ShotImageDragSource* exportDragSource = nullptr;
};

// The editor's drawing surface: shows the document of one editor state, fitted, zoomed or
// panned, from the state's renders and the annotations' vectors, and turns pointer, wheel
// and keys into edits through the state's commit path. The view keeps the framing (pan,
// zoom, the shift away from a panel) and hands its events to the parts it owns: the
// painter, the pointer's gestures, the commands of keys and menu, and the text typed in
// place. Gestures change only the pointer's own fields until the release commits once.
class ShotCanvasView final : public QWidget {
    Q_OBJECT

public:
    explicit ShotCanvasView(ShotCanvasServices services, QWidget* parent = nullptr);
    ~ShotCanvasView() override;

    // Set by the host. Without a state the view draws its background and ignores input.
    ScreenshotEditorState* state() const { return state_.data(); }
    void setState(ScreenshotEditorState* state);
    bool showsOutput = false; // shows the rendered output rather than the editable canvas
    QMarginsF insets; // covered by the editor's bars
    double trailingObstruction() const { return trailingObstruction_; }
    void setTrailingObstruction(double width);
    // Set by the workspace while a captured image flies into the editor.
    bool hidesDocument = false;

    // Geometry, in view points.
    ShotViewport viewport() const;
    double backingScale() const;
    double displayScale() const { return viewport().displayScale(); }
    QRectF documentRect() const { return viewport().documentRect(); }
    QPointF documentPoint(QPointF viewPoint) const;
    QPointF viewPoint(QPointF documentPoint) const;
    QRectF viewportContentRect() const;
    QPointF pan() const { return pan_; }
    // Moves the document to `pan`; `byUser`: the user framed it, rather than an edit keeping
    // its caret in view.
    void setPan(QPointF pan, bool byUser);
    bool userFramed() const { return userFramed_; }
    double avoidanceShift() const { return avoidanceShift_; }

    void syncViewport();
    // Repaints what a change of the state can have moved: wherever the document may still
    // show from earlier paints and where it lies now. The rest of the view is the plain
    // backdrop, and the bars and panels over it need not paint again.
    void updateDocumentArea();
    // Zooms about a view point, 0.02 to 16, and leaves fit mode.
    void setZoom(double zoom, QPointF anchor);

    // Gesture geometry the drawing shares.
    QRectF displayedFrame(const base::Uuid& id, const QRectF& frame, bool locked, bool keepsAspect) const;
    ShotObject displayedObject(const ShotObject& object) const;
    bool canDrawLive() const;
    bool showsSelectionFrame(const ShotObject& object) const;
    std::optional<ShotObject> objectHit(QPointF point) const;
    void commitPendingStamp();
    bool hasPendingStamp() const { return pointer_.pendingStamp().has_value(); }
    // Selects an annotation with the select tool; an unlocked text opens in place.
    void editAnnotation(const ShotObject& object);
    // Opens the in-place editor on a text annotation; `isNew`: not in the document yet.
    // An editor still open is committed first.
    void beginInlineTextEditing(const ShotObject& object, bool isNew);
    // Ends in-place editing, committing the text; nothing when none is open.
    void finishInlineEditing();
    ShotInlineTextEdit* inlineText() const { return text_.editor(); }

    // The pointer's shape over a crop being chosen: an open hand inside it, and over the 18 ×
    // 18 point zones of its corners and edge midpoints the shape of that handle's drag;
    // nothing elsewhere or without a crop.
    std::optional<Qt::CursorShape> cropCursor(QPointF viewPoint) const;
    // Shows the pointer shape for where the pointer is now; the host runs it after changes.
    void updateCursor();

    // The context menu for a point of the view; none while a crop is chosen.
    std::unique_ptr<QMenu> makeContextMenu(QPointF viewPoint);

    ShotScaledBitmaps& scaledBitmaps() { return painter_.scaledBitmaps(); }

    // What stands still while the selection moves, when the document cannot be drawn live:
    // one render of it without the selected unlocked items, made off the main thread when a
    // press grabs the selection or an annotation opens in place, and the moving images.
    void prepareSelectionLayers();
    const QImage& selectionBase() const { return layers_.base(); }
    bool rendersSelectionBase() const { return layers_.rendering(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void press(QMouseEvent* event, int clickCount);
    void updateAvoidanceShift();
    void animateAvoidance(double from, double to, base::Scheduler::TimePoint started);
    void resetSelectionLayers();
    bool shiftHeld() const;
    void updateCursor(QPointF viewPoint);

    ShotCanvasServices services_;
    QPointer<ScreenshotEditorState> state_;
    double trailingObstruction_ = 0;
    double avoidanceShift_ = 0;
    base::Scheduler::Token avoidanceTimer_ = 0;
    bool userFramed_ = false;
    QPointF pan_;
    std::int64_t lastViewportReset_ = 0;
    std::int64_t lastExpansionRevision_ = 0;
    std::optional<QRectF> viewportContent_;
    QPointF viewportTranslation_;
    double viewportScale_ = 1;
    std::optional<double> preservedFitScale_;
    // The parts, in the order they need each other.
    ShotCanvasSelectionLayers layers_;
    ShotCanvasInlineText text_;
    ShotCanvasPointer pointer_;
    ShotCanvasCommands commands_;
    ShotCanvasPainter painter_;
};

} // namespace quillarbor
