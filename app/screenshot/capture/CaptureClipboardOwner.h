#pragma once

#include "app/screenshot/capture/CaptureTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace quillarbor::platform {
struct DisplayInfo;
class MainThread;
class Pasteboard;
} // namespace quillarbor::platform

namespace quillarbor {

class CaptureCoordinator;

// A capture owner that puts each capture onto the clipboard as PNG and reports errors as a
// short message; text and scroll regions go to the handlers set below, if any.
class CaptureClipboardOwner {
public:
    CaptureClipboardOwner(CaptureCoordinator& coordinator, platform::Pasteboard& pasteboard,
        std::function<void(const QString&)> message);
    ~CaptureClipboardOwner();
    CaptureClipboardOwner(const CaptureClipboardOwner&) = delete;
    CaptureClipboardOwner& operator=(const CaptureClipboardOwner&) = delete;

    // Encodes on a worker (`background` runs its work there) and writes from the main thread:
    // a stitched scrolling capture may hold a hundred million pixels, seconds of PNG encoding.
    // Without it the encoding runs inside copyImage.
    void encodeInBackground(
        std::function<void(std::function<void()>)> background, platform::MainThread& mainThread);
    // Puts `image` on the clipboard as PNG, or says it could not. Only the latest image asked
    // for is written: an earlier one still encoding when a later one is asked for is dropped.
    void copyImage(QImage image);

    // How a capture starts: its mode, and whether it takes the previous area again.
    struct Start {
        ScreenshotCaptureMode mode;
        bool previousArea = false;
        // "Translate text": the region's text is translated rather than only copied.
        bool translates = false;
    };
    void begin(Start start);

    // Reads a selected text region (global coordinates) with the translate flag of the
    // capture that selected it; without it a text region is dropped.
    std::function<void(const QImage&, const QRectF&, bool translates)> onTextRegion;
    // Starts a scrolling capture of a region (bottom-up global points) on its display, along
    // the horizontal axis or the vertical; without it a scroll region is dropped.
    std::function<void(const QRectF&, const platform::DisplayInfo&, bool horizontal)> onScrollRegion;
    // Runs before each capture starts (a text recognition still showing is closed).
    std::function<void()> beforeCapture;

    // PNG bytes of an image; empty when it cannot be encoded.
    static std::string encodePng(const QImage& image);

private:
    struct Life {
        bool alive = true;
        std::uint64_t latestCopy = 0;
    };
    void write(const std::string& png);

    CaptureCoordinator& coordinator_;
    platform::Pasteboard& pasteboard_;
    std::function<void(const QString&)> message_;
    bool translates_ = false;
    std::function<void(std::function<void()>)> background_;
    platform::MainThread* mainThread_ = nullptr;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

} // namespace quillarbor
