#include "app/screenshot/document/ScreenshotDocument.h"

#include "app/screenshot/document/ShotValues_p.h"

#include <chrono>
#include <cmath>

namespace quillarbor {

namespace {

// The inset takes effect only in a framed document; a negative or NaN inset counts as 0.
double effectiveInset(const ScreenshotDocument& document)
{
    const ShotBackground& background = document.background;
    if (background.kind == ShotBackground::Kind::transparent || !background.inset) {
        return 0;
    }
    return *background.inset >= 0 ? *background.inset : 0;
}

} // namespace

base::Date shotDateNow()
{
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

QRectF ScreenshotDocument::effectiveCrop() const
{
    return crop.value_or(QRectF(QPointF(0, 0), canvasSize));
}

QSizeF ScreenshotDocument::outputSize() const
{
    QRectF content = effectiveCrop();
    double width = content.width();
    double height = content.height();
    if (background.kind == ShotBackground::Kind::transparent) {
        return { width, height };
    }
    double padding = background.padding + effectiveInset(*this);
    width += 2 * padding;
    height += 2 * padding;
    if (background.aspect > 0) {
        if (width / height < background.aspect) {
            width = background.aspect * height;
        } else {
            height = width / background.aspect;
        }
    }
    return { width, height };
}

QRectF ScreenshotDocument::framedRect() const
{
    QSizeF output = outputSize();
    QRectF content = effectiveCrop();
    double inset = effectiveInset(*this);
    double framedWidth = content.width() + 2 * inset;
    double framedHeight = content.height() + 2 * inset;
    return QRectF((output.width() - framedWidth) * background.alignmentX,
        (output.height() - framedHeight) * background.alignmentY, framedWidth, framedHeight);
}

QRectF ScreenshotDocument::contentFrame() const
{
    QRectF framed = framedRect();
    QRectF content = effectiveCrop();
    double inset = effectiveInset(*this);
    return QRectF(framed.x() + inset, framed.y() + inset, content.width(), content.height());
}

bool ScreenshotDocument::operator==(const ScreenshotDocument& other) const
{
    using namespace shot;
    return schemaVersion == other.schemaVersion && id == other.id && sameText(title, other.title)
        && createdAt == other.createdAt && revision == other.revision
        && sameSize(canvasSize, other.canvasSize) && images == other.images && objects == other.objects
        && background == other.background && sameOptional(crop, other.crop, sameRect)
        && quarterTurns == other.quarterTurns && flipHorizontal == other.flipHorizontal
        && flipVertical == other.flipVertical && historyEntryID == other.historyEntryID
        && savesToHistory == other.savesToHistory && isCapture == other.isCapture
        && sameText(captureTool, other.captureTool) && targetApplication == other.targetApplication
        && sameText(ocrText, other.ocrText);
}

bool ShotImage::operator==(const ShotImage& other) const
{
    using namespace shot;
    return id == other.id && sameText(assetPath, other.assetPath) && sameText(sha256, other.sha256)
        && sameRect(frame, other.frame) && sourceEntryID == other.sourceEntryID && source == other.source
        && locked == other.locked;
}

} // namespace quillarbor
