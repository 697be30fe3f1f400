#pragma once

#include <QPointer>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;

namespace quillarbor {

class ScreenshotEditorState;
class ShotImageDragSource;

// The footer's handle for dragging the finished image out to other applications. It shows the
// editor's drag view (made by the workspace, owned beside the editor state, possibly absent)
// and keeps the view's picture and document in step with the state; a press on it first ends
// text editing so the dragged document holds the typed text. While a crop is drawn it is
// dimmed and takes no input. Without a drag view it shows a disabled "Drag Image" label.
//
// Placement: the footer puts it in the middle of its row; it fixes its own size (the drag
// view's label width by 28 points). The drag view outlives the handle: the handle gives it
// back (unparented) when it goes.
class ShotEditorDragHandle : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 28;
    static constexpr double croppingOpacity = 0.4;

    ShotEditorDragHandle(
        ScreenshotEditorState& state, ShotImageDragSource* source, QWidget* parent = nullptr);
    ~ShotEditorDragHandle() override;

    bool hasSource() const { return source_ != nullptr; }
    // Dimmed and closed to the pointer while a crop is drawn.
    bool isDimmed() const;
    // The tooltip the drag view gets.
    static QString helpText();

private:
    void updateSource();
    void followCrop();

    QPointer<ScreenshotEditorState> state_;
    ShotImageDragSource* source_;
    QPointer<QWidget> view_;
    QGraphicsOpacityEffect* dim_ = nullptr;
};

} // namespace quillarbor
