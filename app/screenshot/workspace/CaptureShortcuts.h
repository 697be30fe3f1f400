#pragma once

#include "app/model/ShortcutAction.h"
#include "app/screenshot/capture/CaptureClipboardOwner.h"

#include <optional>

namespace quillarbor {

// The capture each shortcut starts; none for the shortcuts that start no capture. Every action
// is named, with no default, so that a new action does not build until it says whether it
// captures, and a misspelt one cannot build at all.
constexpr std::optional<CaptureClipboardOwner::Start> captureStartFor(ShortcutAction action)
{
    using Start = CaptureClipboardOwner::Start;
    switch (action) {
    case ShortcutAction::captureScreenshot:
        return Start { .mode = ScreenshotCaptureMode::area };
    case ShortcutAction::capturePreviousArea:
        return Start { .mode = ScreenshotCaptureMode::area, .previousArea = true };
    case ShortcutAction::recognizeScreenText:
        return Start { .mode = ScreenshotCaptureMode::text };
    case ShortcutAction::translateScreenText:
        return Start { .mode = ScreenshotCaptureMode::text, .translates = true };
    case ShortcutAction::captureActiveWindow:
        return Start { .mode = ScreenshotCaptureMode::activeWindow };
    case ShortcutAction::captureWindow:
        return Start { .mode = ScreenshotCaptureMode::window };
    case ShortcutAction::captureScreen:
        return Start { .mode = ScreenshotCaptureMode::screen };
    case ShortcutAction::captureAllDisplays:
        return Start { .mode = ScreenshotCaptureMode::allDisplays };
    case ShortcutAction::captureScrollVertical:
        return Start { .mode = ScreenshotCaptureMode::scrollVertical };
    case ShortcutAction::captureScrollHorizontal:
        return Start { .mode = ScreenshotCaptureMode::scrollHorizontal };
    case ShortcutAction::openQuickPanel:
    case ShortcutAction::editRecentImage:
    case ShortcutAction::paste:
    case ShortcutAction::copyOnly:
    case ShortcutAction::pastePlainText:
    case ShortcutAction::preview:
    case ShortcutAction::togglePin:
    case ShortcutAction::deleteSelection:
    case ShortcutAction::revealInFinder:
    case ShortcutAction::moreActions:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace quillarbor
