#pragma once

#include "app/screenshot/capture/CaptureTypes.h"

#include <functional>
#include <optional>

namespace quillarbor::platform {
class Pasteboard;
}

namespace quillarbor {

class CaptureCoordinator;

// The capture's owner until the screenshot workspace exists: each capture goes onto the
// clipboard as PNG; errors, text regions and scroll regions become a short message.
class CaptureClipboardOwner {
public:
    CaptureClipboardOwner(CaptureCoordinator& coordinator, platform::Pasteboard& pasteboard,
        std::function<void(const QString&)> message);

    // The mode of a screenshot shortcut (its raw name), with the previous-area flag; none for
    // names that start no capture.
    struct Start {
        ScreenshotCaptureMode mode;
        bool previousArea = false;
        // "Translate text": the region's text is translated rather than only copied.
        bool translates = false;
    };
    static std::optional<Start> startFor(std::string_view shortcutAction);
    void begin(Start start);

    // Reads a selected text region (global coordinates) with the translate flag of the
    // capture that selected it; without it a text region only says it cannot be read.
    std::function<void(const QImage&, const QRectF&, bool translates)> onTextRegion;
    // Runs before each capture starts (a text recognition still showing is closed).
    std::function<void()> beforeCapture;

    // PNG bytes of an image; empty when it cannot be encoded.
    static std::string encodePng(const QImage& image);

private:
    CaptureCoordinator& coordinator_;
    platform::Pasteboard& pasteboard_;
    std::function<void(const QString&)> message_;
    bool translates_ = false;
};

} // namespace quillarbor
