// The capture side of the workspace, which its capture receiver runs.
#include "app/screenshot/workspace/ScreenshotWorkspace.h"

#include "app/screenshot/editor/ScreenshotEditorState.h"

namespace quillarbor {

void ScreenshotWorkspace::beginCapture(bool repeatingLastArea, ScreenshotCaptureMode mode, bool translates)
{
    receiver_->beginCapture(repeatingLastArea, mode, translates);
}

void ScreenshotWorkspace::handleCaptureResult(const CaptureResult& result)
{
    receiver_->handleCaptureResult(result);
}

void ScreenshotWorkspace::composeDocument(
    std::vector<ClipboardEntry> entries, bool isCapture, QImage image, Composed done)
{
    composer_->compose(std::move(entries), isCapture, std::move(image), std::move(done));
}

void ScreenshotWorkspace::returnUnkeptEntry(const ClipboardEntry& entry)
{
    model_.history().returnUnkeptFiles(entry);
}

} // namespace quillarbor
