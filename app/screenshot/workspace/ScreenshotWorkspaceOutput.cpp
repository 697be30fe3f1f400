#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/workspace/ScreenshotWorkspace.h"

namespace quillarbor {

// ---- Keeping a document's history entry current

const ClipboardEntry* ScreenshotWorkspace::historyEntry(const base::Uuid& key) const
{
    return history_->historyEntry(key);
}

void ScreenshotWorkspace::recordInHistory(ScreenshotDocument document, bool force, Recorded done,
    QImage rendered, std::shared_ptr<PreparedCaptureImage> prepared)
{
    history_->record(std::move(document), force, std::move(done), std::move(rendered), std::move(prepared));
}

void ScreenshotWorkspace::recordThen(ScreenshotEditorState& state, AfterRecording use)
{
    output_->recordThen(state, std::move(use));
}

// ---- What leaves an editor

void ScreenshotWorkspace::copy(ScreenshotEditorState& state)
{
    output_->copy(state);
}

void ScreenshotWorkspace::copyOriginal(ScreenshotEditorState& state)
{
    output_->copyOriginal(state);
}

void ScreenshotWorkspace::copyImageReference(ScreenshotEditorState& state)
{
    output_->copyImageReference(state);
}

void ScreenshotWorkspace::printImage(ScreenshotEditorState& state)
{
    output_->printImage(state);
}

void ScreenshotWorkspace::shareImage(ScreenshotEditorState& state)
{
    output_->shareImage(state);
}

void ScreenshotWorkspace::saveAs(ScreenshotEditorState& state, bool project)
{
    output_->saveAs(state, project);
}

void ScreenshotWorkspace::upload(ScreenshotEditorState& state, std::optional<QUuid> profileID)
{
    output_->upload(state, profileID);
}

void ScreenshotWorkspace::upload(ScreenshotEditorState& state, std::optional<QString> profileID)
{
    output_->upload(state, std::move(profileID));
}

void ScreenshotWorkspace::upload(const ClipboardEntry& entry, std::optional<Uuid> profileID)
{
    output_->upload(entry, profileID);
}

bool ScreenshotWorkspace::isUploading(const base::Uuid& id) const
{
    return output_->isUploading(id);
}

void ScreenshotWorkspace::openImageHostingSettings()
{
    output_->openImageHostingSettings();
}

void ScreenshotWorkspace::prepareForTermination(std::function<void(std::optional<std::string>)> completion)
{
    std::vector<ScreenshotDocument> documents;
    for (const auto& [id, state] : editors()) {
        documents.push_back(state->document());
    }
    output_->finishForQuit(std::move(documents), std::move(completion));
}

// ---- Pins

void ScreenshotWorkspace::pin(ScreenshotEditorState& state)
{
    pinBoard_->pin(state);
}

void ScreenshotWorkspace::togglePinnedImages()
{
    pinBoard_->toggle();
}

void ScreenshotWorkspace::unlockPinnedImages()
{
    pinBoard_->unlockAll();
}

void ScreenshotWorkspace::closePinnedImages()
{
    pinBoard_->closeAll();
}

} // namespace quillarbor
