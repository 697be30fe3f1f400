#include "app/screenshot/editor/EditorViewport.h"

#include "app/screenshot/editor/ChangeNotifying.h"

namespace quillarbor {

EditorViewport::EditorViewport(QObject* parent) : QObject(parent)
{ }

void EditorViewport::setZoom(double zoom)
{
    storeNotifying(*this, zoom_, zoom, &EditorViewport::zoomChanged);
}

void EditorViewport::setFitCanvas(bool fit)
{
    storeNotifying(*this, fitCanvas_, fit, &EditorViewport::fitCanvasChanged);
}

void EditorViewport::setCanvasTranslation(QPointF translation)
{
    if (canvasTranslation_.x() == translation.x() && canvasTranslation_.y() == translation.y()) {
        return;
    }
    canvasTranslation_ = translation;
    Q_EMIT canvasTranslationChanged();
}

void EditorViewport::fitToWindow()
{
    setFitCanvas(true);
    resetView();
}

void EditorViewport::resetView()
{
    ++viewportReset_;
    Q_EMIT viewportResetChanged();
}

void EditorViewport::followContent(QPointF offset)
{
    canvasTranslation_.rx() += offset.x();
    Q_EMIT canvasTranslationChanged();
    canvasTranslation_.ry() += offset.y();
    Q_EMIT canvasTranslationChanged();
}

void EditorViewport::noteExpansion()
{
    ++canvasExpansionRevision_;
    Q_EMIT canvasExpansionRevisionChanged();
}

} // namespace quillarbor

#include "moc_EditorViewport.cpp"
