#include "app/screenshot/editor/view/ShotEditorDragHandle.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/canvas/ShotImageDragSource.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>

namespace quillarbor {

QString ShotEditorDragHandle::helpText()
{
    return localizedText("Drag the edited image to another app · Or Ctrl-drag on the canvas");
}

ShotEditorDragHandle::ShotEditorDragHandle(
    ScreenshotEditorState& state, ShotImageDragSource* source, QWidget* parent)
    : QWidget(parent), state_(&state), source_(source)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    dim_ = new QGraphicsOpacityEffect(this);
    dim_->setOpacity(1);
    dim_->setEnabled(false);
    setGraphicsEffect(dim_);

    if (!source_) {
        auto* label = new QLabel(localizedText("Drag Image"), this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        row->addWidget(label);
        setEnabled(false);
        setFixedSize(label->sizeHint().width() + 24, height);
        return;
    }

    view_ = source_->widget();
    view_->setToolTip(helpText());
    row->addWidget(view_);
    setFixedSize(source_->dragLabelWidth(), height);

    QPointer<QWidget> view = view_;
    QPointer<ScreenshotEditorState> target = state_;
    ShotImageDragSource* dragSource = source_;
    source_->setCommitEditing([view, target, dragSource] {
        if (!view || !target) {
            return;
        }
        // Taking the focus from the canvas's text field commits what was typed into the
        // document before the drag takes it.
        if (QWidget* focused = view->window()->focusWidget()) {
            focused->clearFocus();
        }
        if (target->finishInlineEditing) {
            target->finishInlineEditing();
        }
        dragSource->update(target->document());
    });
    connect(&state, &ScreenshotEditorState::previewChanged, this, &ShotEditorDragHandle::updateSource);
    connect(&state, &ScreenshotEditorState::documentChanged, this, &ShotEditorDragHandle::updateSource);
    connect(&state, &ScreenshotEditorState::isRenderingChanged, this, &ShotEditorDragHandle::updateSource);
    connect(&state, &ScreenshotEditorState::cropDraftChanged, this, &ShotEditorDragHandle::followCrop);
    updateSource();
    followCrop();
}

ShotEditorDragHandle::~ShotEditorDragHandle()
{
    if (source_) {
        source_->setCommitEditing({});
    }
    if (view_) {
        view_->hide();
        view_->setParent(nullptr);
    }
}

bool ShotEditorDragHandle::isDimmed() const
{
    return dim_->isEnabled();
}

void ShotEditorDragHandle::updateSource()
{
    if (!source_ || !state_) {
        return;
    }
    source_->setImage(state_->preview());
    // The drag file follows the editor's render: made beside it, it rendered the document a
    // second time and held that render's bitmaps beside the editor's. Until the first render
    // (the window is built before it starts) and while one runs, a press prepares it at once.
    if (!state_->isRendering() && !state_->preview().isNull()) {
        source_->updateFinished(state_->document(), state_->finishedImage());
    }
    if (view_) {
        view_->update();
    }
}

void ShotEditorDragHandle::followCrop()
{
    const bool cropping = state_ && state_->cropDraft().has_value();
    dim_->setEnabled(cropping);
    dim_->setOpacity(cropping ? croppingOpacity : 1.0);
    setAttribute(Qt::WA_TransparentForMouseEvents, cropping);
    if (view_) {
        view_->setAttribute(Qt::WA_TransparentForMouseEvents, cropping);
    }
}

} // namespace quillarbor

#include "moc_ShotEditorDragHandle.cpp"
