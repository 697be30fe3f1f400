#pragma once

#include <functional>

#include <QImage>
#include <QPoint>

class QWidget;

namespace quillarbor {

struct ScreenshotDocument;

// The view that drags an editor's finished image out to other applications. It lives above the
// editor (with the previews, which drag their tiles the same way), so the canvas and the editor
// window's footer handle reach it through this interface; the workspace makes one per editor,
// marked export-only, and keeps it beside the editor's state.
class ShotImageDragSource {
public:
    virtual ~ShotImageDragSource();

    // The picture the view shows and drags while the document's own render is prepared.
    virtual void setImage(const QImage& image) = 0;
    // Sets the document shown and dragged; a new revision restarts the preparation of the
    // drag payload.
    virtual void update(const ScreenshotDocument& document) = 0;
    // As update, with the document's finished image in hand: the drag file is encoded from it
    // instead of from a render of its own, which for a large document held that render's
    // bitmaps beside the editor's.
    virtual void updateFinished(const ScreenshotDocument& document, const QImage& finished)
    {
        (void)finished;
        update(document);
    }
    // Starts a drag from `from` (the canvas on a Ctrl-drag), the drag image centred on the
    // press. Does nothing while the view has no image.
    virtual void beginDragging(QWidget* from, QPoint pressPosition) = 0;
    // Run when a press begins on the view, before a drag can start: ends text editing.
    virtual void setCommitEditing(std::function<void()> commitEditing) = 0;
    // The view itself, for the footer to show; owned by whoever made the source.
    virtual QWidget* widget() = 0;
    // The width of the "Drag Image" label in the view's font plus its icon and padding.
    virtual int dragLabelWidth() const = 0;
};

} // namespace quillarbor
