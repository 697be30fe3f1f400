#include "app/quickpanel/preview/QuickPanelPreviewModel.h"

namespace quillarbor {
namespace {

// Images are the same when they are the same picture object (or both absent).
bool sameImage(const QImage& a, const QImage& b)
{
    return a.isNull() ? b.isNull() : !b.isNull() && a.cacheKey() == b.cacheKey();
}

} // namespace

void QuickPanelPreviewModel::setEntry(std::optional<ClipboardEntry> entry)
{
    if (entry_ != entry) {
        entry_ = std::move(entry);
        Q_EMIT changed();
    }
}

void QuickPanelPreviewModel::setImage(QImage image)
{
    if (!sameImage(image_, image)) {
        image_ = std::move(image);
        Q_EMIT changed();
    }
}

void QuickPanelPreviewModel::setText(std::optional<QuickPanelTextDocument> text)
{
    text_ = std::move(text);
    Q_EMIT changed();
}

void QuickPanelPreviewModel::setPointerX(double pointerX)
{
    if (pointerX_ != pointerX) {
        pointerX_ = pointerX;
        Q_EMIT changed();
    }
}

void QuickPanelPreviewModel::setContentOpacity(double opacity)
{
    if (contentOpacity_ != opacity) {
        contentOpacity_ = opacity;
        Q_EMIT changed();
    }
}

void QuickPanelPreviewModel::setContentScale(double scale)
{
    if (contentScale_ != scale) {
        contentScale_ = scale;
        Q_EMIT changed();
    }
}

void QuickPanelPreviewModel::setZoomCommand(ImageZoomCommand command)
{
    if (zoomCommand_ != command) {
        zoomCommand_ = command;
        Q_EMIT changed();
    }
}

void QuickPanelPreviewModel::setZoomRevision(int revision)
{
    if (zoomRevision_ != revision) {
        zoomRevision_ = revision;
        Q_EMIT changed();
    }
}

void QuickPanelPreviewModel::setOnUpload(UploadCallback callback)
{
    onUpload_ = std::move(callback);
    Q_EMIT changed();
}

} // namespace quillarbor
