#include "app/screenshot/capture/CaptureClipboardOwner.h"

#include "app/localization/Localization.h"
#include "app/screenshot/capture/CaptureCoordinator.h"
#include "platform/Pasteboard.h"

#include <QBuffer>
#include <QImageWriter>

namespace quillarbor {

CaptureClipboardOwner::CaptureClipboardOwner(CaptureCoordinator& coordinator,
    platform::Pasteboard& pasteboard, std::function<void(const QString&)> message)
    : coordinator_(coordinator), pasteboard_(pasteboard), message_(std::move(message))
{
    coordinator_.onError = [this](const QString& text) { message_(text); };
    coordinator_.onCapture = [this](const CaptureResult& result) {
        const std::string png = encodePng(result.image);
        if (png.empty()
            || !pasteboard_.write({ { { platform::PasteboardFlavour::data("public.png", png) } } })) {
            message_(QString::fromStdString(localized("The screenshot could not be copied.")));
        }
    };
    coordinator_.onTextRegion = [this](const QImage& image, const QRectF& region) {
        if (onTextRegion) {
            onTextRegion(image, region, translates_);
            return;
        }
        message_(QString::fromStdString(localized("Text recognition is not available yet.")));
    };
    coordinator_.onScroll = [this](const QRectF&, const platform::DisplayInfo&, bool) {
        message_(QString::fromStdString(localized("Scrolling capture is not available yet.")));
    };
}

std::optional<CaptureClipboardOwner::Start> CaptureClipboardOwner::startFor(std::string_view action)
{
    struct Entry {
        std::string_view action;
        ScreenshotCaptureMode mode;
        bool previousArea;
        bool translates;
    };
    static constexpr Entry table[] = {
        { "captureScreenshot", ScreenshotCaptureMode::area, false, false },
        { "capturePreviousArea", ScreenshotCaptureMode::area, true, false },
        { "recognizeScreenText", ScreenshotCaptureMode::text, false, false },
        { "translateScreenText", ScreenshotCaptureMode::text, false, true },
        { "captureActiveWindow", ScreenshotCaptureMode::activeWindow, false, false },
        { "captureWindow", ScreenshotCaptureMode::window, false, false },
        { "captureScreen", ScreenshotCaptureMode::screen, false, false },
        { "captureAllDisplays", ScreenshotCaptureMode::allDisplays, false, false },
        { "captureScrollVertical", ScreenshotCaptureMode::scrollVertical, false, false },
        { "captureScrollHorizontal", ScreenshotCaptureMode::scrollHorizontal, false, false },
    };
    for (const Entry& entry : table) {
        if (entry.action == action) {
            return Start { entry.mode, entry.previousArea, entry.translates };
        }
    }
    return std::nullopt;
}

void CaptureClipboardOwner::begin(Start start)
{
    if (beforeCapture) {
        beforeCapture();
    }
    translates_ = start.translates;
    coordinator_.beginCapture(start.previousArea, start.mode);
}

std::string CaptureClipboardOwner::encodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        return {};
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace quillarbor
