#include "app/screenshot/workspace/ScreenshotWorkspace.h"

namespace quillarbor {

// ---- The history's entries, which the history editing takes in

void ScreenshotWorkspace::edit(const std::vector<ClipboardEntry>& entries)
{
    historyEditing_->edit(entries);
}

void ScreenshotWorkspace::editRecentImage()
{
    historyEditing_->editRecentImage();
}

void ScreenshotWorkspace::pin(const std::vector<ClipboardEntry>& entries)
{
    historyEditing_->pin(entries);
}

} // namespace quillarbor
