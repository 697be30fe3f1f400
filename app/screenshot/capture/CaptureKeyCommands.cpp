#include "app/screenshot/capture/CaptureKeyCommands.h"

namespace quillarbor {

void CaptureKeyCommands::handle(CaptureKey key, bool shift, bool finishing, ScreenshotCaptureMode mode) const
{
    if (finishing) {
        if (key == CaptureKey::escape) {
            actions_.endSession();
        }
        return;
    }
    const double step = shift ? 10 : 1;
    switch (key) {
    case CaptureKey::escape:
        actions_.endSession();
        break;
    case CaptureKey::returnKey:
        actions_.finishSelection();
        break;
    case CaptureKey::tab:
        actions_.cycleWindow(shift);
        break;
    case CaptureKey::space:
        if (mode == ScreenshotCaptureMode::area || mode == ScreenshotCaptureMode::window
            || mode == ScreenshotCaptureMode::activeWindow) {
            actions_.toggleWindowMode();
        }
        break;
    case CaptureKey::left:
        actions_.nudgeSelection(-step, 0);
        break;
    case CaptureKey::right:
        actions_.nudgeSelection(step, 0);
        break;
    case CaptureKey::down:
        actions_.nudgeSelection(0, -step);
        break;
    case CaptureKey::up:
        actions_.nudgeSelection(0, step);
        break;
    case CaptureKey::other:
        break;
    }
}

} // namespace quillarbor
