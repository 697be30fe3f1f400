#include "app/screenshot/editor/view/ScreenshotWorkspaceOperations.h"

namespace quillarbor {

// Out of line so the interface's type information lives in one object file.
ScreenshotWorkspaceOperations::~ScreenshotWorkspaceOperations() = default;

} // namespace quillarbor
