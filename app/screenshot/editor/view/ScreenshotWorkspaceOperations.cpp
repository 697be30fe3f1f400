#include "app/screenshot/editor/view/ScreenshotWorkspaceOperations.h"

namespace quillarbor {

// Out of line so the interface's type information lives in one object file.
ScreenshotWorkspaceOperations::~ScreenshotWorkspaceOperations() = default;

// A workspace without a preset store has nothing to write.
void ScreenshotWorkspaceOperations::deletePreset(
    const base::Uuid&, ScreenshotEditorState&, Completion completion)
{
    if (completion) {
        completion({});
    }
}

void ScreenshotWorkspaceOperations::importPresets(ScreenshotEditorState&)
{ }

void ScreenshotWorkspaceOperations::exportPresets(ScreenshotEditorState&)
{ }

} // namespace quillarbor
