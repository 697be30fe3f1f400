#include "app/quickpanel/preview/QuickPanelPreviewModel.h"

namespace quillarbor {
namespace {

// Images are the same when they are the same picture object (or both absent).
bool sameImage(const QImage& a, const QImage& b)
{
    return a.isNull() ? b.isNull() : !b.isNull() && a.cacheKey() == b.cacheKey();
}

} // namespace

template<typename T> void QuickPanelPreviewModel::update(T& field, T value)
{
    if (field != value) {
        field = std::move(value);
        Q_EMIT changed();
    }
}

void QuickPanelPreviewModel::setEntry(std::optional<ClipboardEntry> entry)
{
    update(entry_, std::move(entry));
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

void QuickPanelPreviewModel::setMasked(bool masked)
{
    update(masked_, masked);
}

void QuickPanelPreviewModel::setPointerX(double pointerX)
{
    update(pointerX_, pointerX);
}

void QuickPanelPreviewModel::setContentOpacity(double opacity)
{
    update(contentOpacity_, opacity);
}

void QuickPanelPreviewModel::setContentScale(double scale)
{
    update(contentScale_, scale);
}

void QuickPanelPreviewModel::setZoomCommand(ImageZoomCommand command)
{
    update(zoomCommand_, command);
}

void QuickPanelPreviewModel::setZoomRevision(int revision)
{
    update(zoomRevision_, revision);
}

void QuickPanelPreviewModel::setOnUpload(UploadCallback callback)
{
    onUpload_ = std::move(callback);
    Q_EMIT changed();
}

} // namespace quillarbor

#include "moc_QuickPanelPreviewModel.cpp"
