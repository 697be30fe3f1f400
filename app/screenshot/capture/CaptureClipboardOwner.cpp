#include "app/screenshot/capture/CaptureClipboardOwner.h"

#include "app/localization/Localization.h"
#include "app/screenshot/capture/CaptureCoordinator.h"
#include "platform/MainThread.h"
#include "platform/Pasteboard.h"

#include <QBuffer>
#include <QImageWriter>

namespace quillarbor {

CaptureClipboardOwner::CaptureClipboardOwner(CaptureCoordinator& coordinator,
    platform::Pasteboard& pasteboard, std::function<void(const QString&)> message)
    : coordinator_(coordinator), pasteboard_(pasteboard), message_(std::move(message))
{
    coordinator_.onError = [this](const QString& text) { message_(text); };
    coordinator_.onCapture = [this](const CaptureResult& result) { copyImage(result.image); };
    coordinator_.onTextRegion = [this](const QImage& image, const QRectF& region) {
        if (onTextRegion) {
            onTextRegion(image, region, translates_);
        }
    };
    coordinator_.onScroll
        = [this](const QRectF& region, const platform::DisplayInfo& display, bool horizontal) {
              if (onScrollRegion) {
                  onScrollRegion(region, display, horizontal);
              }
          };
}

CaptureClipboardOwner::~CaptureClipboardOwner()
{
    // Encodings still running find the owner gone and write nothing.
    life_->alive = false;
}

void CaptureClipboardOwner::encodeInBackground(
    std::function<void(std::function<void()>)> background, platform::MainThread& mainThread)
{
    background_ = std::move(background);
    mainThread_ = &mainThread;
}

void CaptureClipboardOwner::copyImage(QImage image)
{
    const std::uint64_t copy = ++life_->latestCopy;
    if (!background_ || !mainThread_) {
        write(encodePng(image));
        return;
    }
    background_([this, image = std::move(image), copy, life = life_, mainThread = mainThread_]() mutable {
        std::string png = encodePng(image);
        image = QImage();
        mainThread->post([this, png = std::move(png), copy, life] {
            if (life->alive && copy == life->latestCopy) {
                write(png);
            }
        });
    });
}

void CaptureClipboardOwner::write(const std::string& png)
{
    if (png.empty() || !pasteboard_.write({ { { platform::PasteboardFlavour::data("public.png", png) } } })) {
        message_(QString::fromStdString(localized("The screenshot could not be copied.")));
    }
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
