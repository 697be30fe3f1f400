#include "app/screenshot/canvas/ScreenshotCanvas.h"

#include "app/screenshot/canvas/ShotCanvasView.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"

namespace quillarbor {

ScreenshotCanvas::ScreenshotCanvas(ScreenshotEditorState& state, ShotCanvasView& view, QObject* parent)
    : QObject(parent), state_(&state), view_(&view)
{
    view.setState(&state);
    using S = ScreenshotEditorState;
    for (auto signal :
        { &S::cropDraftChanged, &S::cropPreviewChanged, &S::viewportResetChanged, &S::canvasPreviewChanged,
            &S::canvasVectorBaseChanged, &S::documentChanged, &S::selectedIDsChanged, &S::toolChanged,
            &S::zoomChanged, &S::fitCanvasChanged, &S::previewChanged }) {
        connect(&state, signal, this, &ScreenshotCanvas::scheduleUpdate);
    }
    for (auto signal :
        { &EditorRenderPipeline::canvasShadowChanged, &EditorRenderPipeline::canvasImagesChanged }) {
        connect(&state.renders(), signal, this, &ScreenshotCanvas::scheduleUpdate);
    }
    const QPointer<ShotCanvasView> weakView = &view;
    state.finishInlineEditing = [weakView] {
        if (weakView) {
            weakView->finishInlineEditing();
        }
    };
    runUpdate();
}

ScreenshotCanvas::~ScreenshotCanvas()
{
    // The hook must not outlive the binding it came with.
    if (state_) {
        state_->finishInlineEditing = nullptr;
    }
}

void ScreenshotCanvas::setShowsOutput(bool shows)
{
    showsOutput_ = shows;
    scheduleUpdate();
}

void ScreenshotCanvas::setInsets(const QMarginsF& insets)
{
    insets_ = insets;
    scheduleUpdate();
}

void ScreenshotCanvas::setTrailingObstruction(double width)
{
    trailingObstruction_ = width;
    scheduleUpdate();
}

void ScreenshotCanvas::scheduleUpdate()
{
    if (pending_) {
        return;
    }
    pending_ = true;
    QMetaObject::invokeMethod(this, &ScreenshotCanvas::runUpdate, Qt::QueuedConnection);
}

void ScreenshotCanvas::runUpdate()
{
    pending_ = false;
    ShotCanvasView* view = view_.data();
    if (!view || !state_) {
        return;
    }
    ++updates_;
    view->setState(state_.data());
    if (view->insets != insets_) {
        view->insets = insets_;
    }
    view->setTrailingObstruction(trailingObstruction_);
    view->showsOutput = showsOutput_;
    view->syncViewport();
    view->updateDocumentArea();
    view->updateCursor();
}

} // namespace quillarbor

#include "moc_ScreenshotCanvas.cpp"
